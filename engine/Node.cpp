/*
 * Keeps a tree of display nodes, in which parents share ownership of their children and children
 * point back with a plain pointer. Adding and removing change both sides together, and a subtree
 * taken off the stage is told so from the top down. Sizes are gathered upwards from the children,
 * while positions on the stage come from combining transforms from the root downwards. Hit testing
 * goes the other way, turning a point into each child's coordinates on its way down.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace eng {

Node::Node(std::string n) : name(std::move(n)) {
  if (Runtime* rt = Runtime::currentOrNull()) rt->registerNode(this);
}

Node::~Node() {
  if (runtime_) runtime_->unregisterNode(this);
  // Children held elsewhere outlive this node, and their plain parent pointers would otherwise
  // dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

Node& Node::addChild(NodePtr child) { return addChildAt(std::move(child), children_.size()); }

Node& Node::addChildAt(NodePtr child, std::size_t index) {
  Node* raw = child.get();
  if (raw->parent_ == this) {
    // Moving within the same parent: re-order without leaving the display.
    auto it = std::find(children_.begin(), children_.end(), child);
    // The index counts in the list without the child: moving A to 1 in [A, B, C] gives [B, A, C].
    // No Removed notice is sent on this path.
    children_.erase(it);  // then the child ends at the given index
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), child);
    return *raw;
  }
  // The old parent sends its Removed notices here, before the node is attached anew; child keeps
  // it alive meanwhile.
  if (raw->parent_) raw->parent_->removeChild(raw);
  raw->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), std::move(child));
  if (runtime_) runtime_->markDirty();
  return *raw;
}

Node& Node::addChildAbove(NodePtr child, const Node* sibling) {
  // A sibling that is not found yields children_.size(), and the child then goes on top.
  std::size_t i = childIndex(sibling);
  if (i == children_.size()) return addChild(std::move(child));
  // Taking out a lower child moves the sibling down one place, so i is already just above it: in
  // [A, S, C], A goes to 1 and gives [S, A, C].
  if (child->parent_ == this && childIndex(child.get()) < i) return addChildAt(std::move(child), i);
  return addChildAt(std::move(child), i + 1);
}

NodePtr Node::removeChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  NodePtr keep = *it;  // alive while its removal notices run
  bool wasOnDisplay = onDisplay();
  children_.erase(it);
  keep->parent_ = nullptr;
  if (runtime_) runtime_->markDirty();
  // Sent after detaching, so handlers see the removed node without a parent.
  if (wasOnDisplay) keep->leaveDisplay();
  return keep;
}

NodePtr Node::removeFromParent() { return parent_ ? parent_->removeChild(this) : nullptr; }

void Node::leaveDisplay() {
  NodePtr self = shared_from_this();
  Event e;
  e.type = Notice::Removed;
  e.target = this;
  e.currentTarget = this;
  events.dispatch(e);
  // A copy, because a handler may add or remove children during the walk.
  auto kids = children_;
  for (auto& c : kids) c->leaveDisplay();
}

std::size_t Node::childIndex(const Node* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return i;
  return children_.size();
}

Node* Node::child(std::string_view instanceName) const {
  for (const auto& c : children_)
    if (c->name == instanceName) return c.get();
  return nullptr;
}

Node* Node::find(std::string_view p) const {
  const Node* at = this;
  while (!p.empty() && at) {
    // "a/b" looks up "a", then "b" inside it. An empty path gives this node itself, and a missing
    // part ends the walk with null.
    std::size_t slash = p.find('/');
    std::string_view part = p.substr(0, slash);
    at = at->child(part);
    p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

bool Node::contains(const Node* other) const {
  for (const Node* n = other; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

bool Node::onDisplay() const {
  if (!runtime_) return false;
  const Node* top = this;
  while (top->parent_) top = top->parent_;
  return top == &runtime_->stage();
}

bool Node::shownOnDisplay() const {
  if (!onDisplay()) return false;
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible) return false;
  return true;
}

std::string Node::path() const {
  std::string out;
  // The topmost node's name is left out, so the path can be given to find() on that node. A node
  // without a parent has an empty path.
  for (const Node* n = this; n && n->parent_; n = n->parent_) out = n->name + (out.empty() ? "" : "/" + out);
  return out;
}

Rect Node::bounds() const {
  Rect r = contentBounds();
  // Hidden children count towards the bounds too.
  for (const auto& c : children_) r = r.unite(c->boundsInParent());
  return r;
}

Rect Node::boundsInParent() const {
  Rect b = bounds();
  if (b.empty()) return {};
  return {x + b.x * scaleX, y + b.y * scaleY, b.w * scaleX, b.h * scaleY};
}

Xform Node::globalXform() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  Xform xf;
  // Goes from the root to this node, since each step builds on the transform of the parent before
  // it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) xf = xf.then((*it)->x, (*it)->y, (*it)->scaleX, (*it)->scaleY, (*it)->alpha);
  return xf;
}

Rect Node::globalBounds() const {
  Rect b = bounds();
  if (b.empty()) return {};
  Xform xf = globalXform();
  return xf.apply(b);
}

float Node::width() const { return bounds().w * scaleX; }
float Node::height() const { return bounds().h * scaleY; }

void Node::setWidth(float w) {
  float natural = bounds().w;
  // The natural width leaves out this node's own scale, so repeated calls do not add up: 50 on a
  // width of 200 gives 0.25 each time. A node without width keeps its scale.
  if (natural > 0) scaleX = w / natural;
}

void Node::setHeight(float h) {
  float natural = bounds().h;
  if (natural > 0) scaleY = h / natural;
}

Node* Node::hitTest(Point local) {
  if (!visible) return nullptr;
  // Children first, topmost first. With mouseChildren off, a hit on a child makes this node the
  // target; a node with mouseEnabled off is never the target itself (taps pass through it).
  auto kids = children_;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Node& c = **it;
    // A zero scale would divide by zero on the next line.
    if (!c.visible || c.scaleX == 0 || c.scaleY == 0) continue;
    Point p{(local.x - c.x) / c.scaleX, (local.y - c.y) / c.scaleY};
    if (mouseChildren) {
      if (Node* hit = c.hitTest(p)) return hit;
    } else if (mouseEnabled && c.coversPoint(p)) {
      return this;
    }
  }
  // Tested last, because a node's own content lies beneath its children.
  if (mouseEnabled && contentBounds().contains(local)) return this;
  return nullptr;
}

}  // namespace eng

namespace eng {
// Asks only whether something visible lies at the point, ignoring the mouse flags of the nodes
// below; hitTest uses it when the parent takes its children's taps.
bool Node::coversPoint(Point local) const {
  if (!visible) return false;
  if (contentBounds().contains(local)) return true;
  for (const auto& c : children_) {
    if (!c->visible || c->scaleX == 0 || c->scaleY == 0) continue;
    if (c->coversPoint({(local.x - c->x) / c->scaleX, (local.y - c->y) / c->scaleY})) return true;
  }
  return false;
}
}  // namespace eng
