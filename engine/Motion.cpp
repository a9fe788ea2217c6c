// Flights, screen entrances, ghosts of screens that left, and confetti.
#include "engine/Motion.h"

#include <cmath>

#include "engine/Render.h"

namespace eng {

Point pointIn(const Node& from, Point local, const Node& to) {
  // Goes by way of global coordinates, so the two nodes may sit at different depths and under
  // different scales.
  Point global = from.globalXform().apply(local);
  return to.globalXform().invert(global);
}

Runtime::TweenId fly(Node& layer, const NodePtr& node, Point from, Point to, int frames, Ease e, float lift,
                     std::function<void()> done) {
  // Placed before it is added, so that it is not drawn at its old position first.
  node->x = from.x;
  node->y = from.y;
  node->mouseEnabled = false;
  node->mouseChildren = false;
  node->floats = true;
  layer.addChild(node);
  Node* n = node.get();
  return Runtime::current().glide(
      node, frames,
      [n, from, to, e, lift](float t) {
        float k = ease(e, t);
        n->x = from.x + (to.x - from.x) * k;
        // The arc follows raw time, not the eased k, so it peaks at half the frames whatever the
        // easing. With lift 40, t = 0.25 gives 40 * 4 * 0.25 * 0.75 = 30 units and t = 0.5 gives
        // the full 40; it is subtracted because y grows downwards.
        n->y = from.y + (to.y - from.y) * k - lift * 4 * t * (1 - t);
      },
      [n, done = std::move(done)] {
        // The layer may hold the last reference, so this one keeps the node alive until done has
        // returned. By then the node has no parent, and done may put it somewhere else.
        NodePtr keep = n->shared_from_this();
        n->removeFromParent();
        if (done) done();
      });
}

Runtime::TweenId countUp(const std::shared_ptr<TextField>& field, long long from, long long to, int wait, int frames,
                         std::function<void(long long)> shown) {
  TextField* f = field.get();
  f->shownText = std::to_string(from);
  if (shown) shown(from);
  // At least one counting frame, which keeps the division below from being by zero.
  int total = std::max(0, wait) + std::max(1, frames);
  return Runtime::current().glide(
      field, total,
      [f, from, to, wait, total, shown = std::move(shown)](float t) {
        // Back from the fraction to a whole frame. With wait 10 and frames 20, counting 100 to
        // 200, t = 0.5 is frame 15 of 30, k is 5 / 20 = 0.25 and the field shows 125; the last
        // frame gives k = 1 and exactly `to`.
        int frame = static_cast<int>(std::lround(t * static_cast<float>(total)));
        float k = frame <= wait ? 0.f : static_cast<float>(frame - wait) / static_cast<float>(total - wait);
        long long number = from + std::llround(static_cast<double>(to - from) * k);
        f->shownText = std::to_string(number);
        if (shown) shown(number);
      },
      [f] { f->shownText.clear(); });
}

Runtime::TweenId enter(const NodePtr& node, float dx, float dy, int frames, bool fade) {
  Node* n = node.get();
  // The starting look is set now, not at the first tick, so that the node does not flash at its
  // resting place.
  n->look.dx = dx;
  n->look.dy = dy;
  n->look.fade = fade ? 0 : 1;
  return Runtime::current().glide(
      node, frames,
      [n, dx, dy, fade](float t) {
        float k = ease(Ease::CubicOut, t);
        n->look.dx = dx * (1 - k);
        n->look.dy = dy * (1 - k);
        // Fully opaque at two thirds of the way, before the slide has ended.
        if (fade) n->look.fade = std::min(1.f, t * 1.5f);
      },
      [n] {
        n->look.dx = n->look.dy = 0;
        n->look.fade = 1;
      });
}

namespace {
// Ends at once the ghosts of content among parent's children (it is shown again).
void dropGhosts(Node& parent, const Node* content) {
  // Gathered first and removed afterwards, since removing a child changes the list being walked.
  std::vector<Node*> gone;
  for (const NodePtr& child : parent.children())
    if (auto* g = dynamic_cast<Ghost*>(child.get()); g && g->content.get() == content) gone.push_back(g);
  for (Node* g : gone) {
    NodePtr keep = g->shared_from_this();
    static_cast<Ghost*>(g)->content.reset();
    parent.removeChild(g);
  }
}
}  // namespace

Runtime::TweenId popIn(const NodePtr& node, int frames, float fromScale) {
  Node* n = node.get();
  if (Node* parent = n->parent()) dropGhosts(*parent, n);
  n->look.scale = fromScale;
  n->look.fade = 0;
  return Runtime::current().glide(
      node, frames,
      [n, fromScale](float t) {
        // BackOut runs past 1 before it settles, which makes the overshoot: from 0.9, an eased
        // value of 1.1 draws at scale 1.01.
        n->look.scale = fromScale + (1 - fromScale) * ease(Ease::BackOut, t);
        n->look.fade = std::min(1.f, t * 4);  // opaque early: parts drawn one by one show through one another while faded
      },
      [n] {
        n->look.scale = 1;
        n->look.fade = 1;
      });
}

Ghost::Ghost(NodePtr c) : Node("ghost"), content(std::move(c)) {
  mouseEnabled = false;
  mouseChildren = false;
}

void Ghost::draw(Canvas& c, const Xform& xf) const {
  // The content is drawn from outside the tree, with its own position and scale applied below xf.
  // After the reset that ends a ghost there is nothing to draw.
  if (content) renderSubtree(*content, xf, c);
}

Rect Ghost::contentBounds() const { return content ? content->boundsInParent() : Rect{}; }

std::shared_ptr<Ghost> leave(Node& parent, std::size_t index, NodePtr content, float dx, float dy, int frames, bool fade) {
  auto ghost = make<Ghost>(std::move(content));
  parent.addChildAt(ghost, index);
  Ghost* g = ghost.get();
  Runtime::current().glide(
      ghost, frames,
      [g, dx, dy, fade](float t) {
        float k = ease(Ease::QuadIn, t);
        // QuadIn starts slowly while the fade is linear: half-way through, a dx of 100 has moved
        // 25 units and the opacity is already 0.5.
        g->look.dx = dx * k;
        g->look.dy = dy * k;
        if (fade) g->look.fade = 1 - t;
      },
      [g] {
        NodePtr keep = g->shared_from_this();
        // Lets go of the content here, so a caller still holding the returned ghost does not keep
        // the old screen alive.
        g->content.reset();
        g->removeFromParent();
      });
  return ghost;
}

std::shared_ptr<Ghost> fadeAway(const NodePtr& content, int frames, float toScale) {
  Node* parent = content->parent();
  if (!parent) return nullptr;
  // Hiding again during an earlier fade would otherwise stack two ghosts of the same content.
  dropGhosts(*parent, content.get());
  auto ghost = make<Ghost>(content);
  parent->addChildAbove(ghost, content.get());
  Ghost* g = ghost.get();
  Runtime::current().glide(
      ghost, frames,
      [g, toScale](float t) {
        float k = ease(Ease::QuadIn, t);
        // With toScale 0.92, half the time gives k = 0.25, so scale 0.98 and opacity 0.75.
        g->look.scale = 1 + (toScale - 1) * k;
        g->look.fade = 1 - k;
      },
      [g] {
        NodePtr keep = g->shared_from_this();
        g->content.reset();
        g->removeFromParent();
      });
  return ghost;
}

void showPoppingIn(const NodePtr& node, int frames, float fromScale) {
  bool was = node->visible;
  node->visible = true;
  // Only a change from hidden pops in, so repeated calls do not restart the animation.
  if (!was && node->onDisplay()) popIn(node, frames, fromScale);
}

void hideFadingAway(const NodePtr& node, int frames, float toScale) {
  bool was = node->visible;
  // Hidden before the ghost is made, so the node and its ghost are not both drawn. The node itself
  // stays in its parent.
  node->visible = false;
  if (was && node->onDisplay()) fadeAway(node, frames, toScale);
}


namespace {
// A small deterministic generator for the pieces (xorshift).
struct Pieces {
  std::uint32_t s;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The low 24 bits over 2^24 give a value from 0 up to but not including 1, and a float holds
    // 24 bits exactly, so it cannot round up to 1.
    return static_cast<float>(s & 0xffffff) / static_cast<float>(0x1000000);
  }
};
constexpr Color kConfettiColours[] = {Color::rgb(0xffd166), Color::rgb(0xef476f), Color::rgb(0x06d6a0), Color::rgb(0x118ab2),
                                      Color::rgb(0xffffff), Color::rgb(0xf78c6b)};
}  // namespace

Confetti::Confetti(Rect area, int pieces, int frames, std::uint32_t seed, int shower)
    : Node("confetti"), area_(area), frames_(std::max(1, frames)) {
  mouseEnabled = false;
  mouseChildren = false;
  floats = true;
  // Xorshift never leaves a state of zero, so a zero seed is replaced. The order of the draws
  // below is part of the result: moving one changes the whole picture for a given seed.
  Pieces rnd{seed ? seed : 1};
  for (int i = 0; i < pieces; ++i) {
    Piece p;
    // From the lower middle of the area, fanning up and out; sized for a phone's thumb-width.
    p.x = area.x + area.w * (0.35f + 0.3f * rnd.next());
    p.y = area.y + area.h * (0.55f + 0.15f * rnd.next());
    // Straight up is minus a quarter turn, as y grows downwards; the fan reaches 1.1 radians to
    // either side.
    float angle = -3.14159265f / 2 + (rnd.next() - 0.5f) * 2.2f;
    float speed = area.h * (0.05f + 0.05f * rnd.next());
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.w = 6 + 5 * rnd.next();
    p.h = 9 + 6 * rnd.next();
    p.phase = rnd.next() * 6.283f;
    p.spin = 0.25f + 0.35f * rnd.next();
    p.drag = 0.96f;
    p.gravity = area.h * 0.004f;
    p.delay = 0;
    p.sway = 0;
    p.color = kConfettiColours[i % std::size(kConfettiColours)];
    pieces_.push_back(p);
  }
  for (int i = 0; i < shower; ++i) {
    Piece p;
    // Across the whole width, starting above the top at staggered moments, and falling slowly
    // enough to flutter: the screen fills and keeps filling for most of the run.
    p.x = area.x + area.w * rnd.next();
    p.y = area.y - 20 - area.h * 0.35f * rnd.next();
    p.vx = (rnd.next() - 0.5f) * 2;
    p.vy = 2 + 3 * rnd.next();
    p.w = 7 + 6 * rnd.next();
    p.h = 10 + 8 * rnd.next();
    p.phase = rnd.next() * 6.283f;
    p.spin = 0.12f + 0.25f * rnd.next();
    // The gravity below carries a factor (1 - drag) that draw divides out again, so drag sets how
    // soon a piece reaches its falling speed, not the speed itself.
    p.drag = 0.93f;
    // A falling speed of about 0.25 to 0.45 of the area's height a second at 30 frames a second.
    p.gravity = (1 - p.drag) * area.h * (0.008f + 0.007f * rnd.next());
    // The product of two random numbers leans towards small values: most pieces start early and
    // stragglers follow, all within the first 40% of the run.
    p.delay = static_cast<float>(frames_) * 0.4f * rnd.next() * rnd.next();
    p.sway = 6 + 10 * rnd.next();
    p.color = kConfettiColours[(i + 3) % std::size(kConfettiColours)];
    pieces_.push_back(p);
  }
}

std::shared_ptr<Confetti> Confetti::burst(Node& parent, Rect area, int pieces, int frames, std::uint32_t seed, int shower) {
  auto c = make<Confetti>(area, pieces, frames, seed, shower);
  parent.addChild(c);
  Confetti* raw = c.get();
  Runtime::current().glide(
      c, raw->frames_, [raw](float t) { raw->at(t * static_cast<float>(raw->frames_)); },
      [raw] {
        NodePtr keep = raw->shared_from_this();
        raw->removeFromParent();
      });
  return c;
}

void Confetti::draw(Canvas& c, const Xform& xf) const {
  float t = age_ / static_cast<float>(frames_);
  // Full opacity for three quarters of the run, then a linear fade: in 36 frames it begins at 27
  // and is at half by 31.5.
  float a = xf.alpha * (t < 0.75f ? 1.f : std::max(0.f, (1 - t) / 0.25f));
  if (a <= 0) return;
  for (const Piece& p : pieces_) {
    float n = age_ - p.delay;
    if (n <= 0) continue;
    // Each frame keeps `drag` of the speed and adds `gravity` downwards: after n frames (n need
    // not be whole) the piece has gone vx * D and vy * D + gravity / (1 - drag) * (n - D), where
    // D = (1 - drag^n) / (1 - drag).
    float k = 1 - p.drag;
    // Check with drag 0.96 and n = 2: d is 1.96, so y moves by 1.96 * vy + gravity, the same as
    // stepping vy and then 0.96 * vy + gravity.
    float d = (1 - std::pow(p.drag, n)) / k;
    float phase = p.phase + p.spin * n;
    float x = p.x + p.vx * d + p.sway * std::sin(phase * 0.5f);
    float y = p.y + p.vy * d + p.gravity / k * (n - d);
    // Skips pieces below the area or more than its height above it. One that is too high may still
    // fall back, so it is skipped for this drawing only.
    if (y - p.h > area_.y + area_.h || y + p.h < area_.y - area_.h) continue;
    // Tumbling: the piece shows its edge and its face in turn.
    float w = p.w * (0.25f + 0.75f * std::fabs(std::cos(phase)));
    c.fillRect(xf.apply(Rect{x - w / 2, y - p.h / 2, w, p.h}), p.color.faded(a));
  }
}

}  // namespace eng
