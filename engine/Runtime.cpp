// One display frame at a time: clips, tweens, timers, deferred initialisation; taps and keys.
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Clip.h"

namespace eng {

namespace {
thread_local Runtime* g_current = nullptr;
}

float ease(Ease e, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::BackOut: {
      const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

Runtime::Runtime(int fps, float w, float h) : fps_(fps), stageWidth_(w), stageHeight_(h) {
  previous_ = g_current;
  g_current = this;
  stage_ = std::make_shared<Node>("stage");
  pending_.clear();
  stage_->initialised_ = true;
}

Runtime::~Runtime() {
  tweens_.clear();
  timers_.clear();
  stage_.reset();
  for (Node* n : live_) n->runtime_ = nullptr;
  live_.clear();
  pending_.clear();
  playing_.clear();
  g_current = previous_;
}

Runtime& Runtime::current() {
  if (!g_current) throw std::logic_error("no runtime");
  return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }

void Runtime::adopt() {
  if (g_current == this) return;
  previous_ = g_current;
  g_current = this;
}

void Runtime::registerNode(Node* n) {
  n->runtime_ = this;
  n->serial_ = nextSerial_++;
  pending_.push_back(n);
  live_.insert(n);
}

void Runtime::unregisterNode(Node* n) {
  live_.erase(n);
  for (auto it = pending_.begin(); it != pending_.end(); ++it)
    if (*it == n) {
      pending_.erase(it);
      break;
    }
  for (auto it = playing_.lower_bound({n->serial_, nullptr}); it != playing_.end() && it->first == n->serial_;)
    it = playing_.erase(it);
  if (focus_.lock().get() == n) focus_.reset();
}

void Runtime::setClipPlaying(Clip* c, bool on) {
  if (on)
    playing_.insert({c->serial(), c});
  else
    playing_.erase({c->serial(), c});
}

void Runtime::flushInit() {
  while (!pending_.empty()) {
    Node* n = pending_.front();
    pending_.pop_front();
    n->initialised_ = true;
    std::shared_ptr<Node> keep = n->weak_from_this().lock();
    n->init();
    dirty_ = true;
  }
}

void Runtime::tick() {
  ++frames_;
  if (!playing_.empty() || !tweens_.empty() || !timers_.empty()) dirty_ = true;

  // Clips that were playing when the frame began advance once, in creation order.
  std::vector<std::pair<std::uint64_t, Clip*>> clips(playing_.begin(), playing_.end());
  for (const auto& entry : clips) {
    if (!playing_.count(entry)) continue;  // stopped or destroyed by an earlier action
    std::shared_ptr<Node> keep = entry.second->weak_from_this().lock();
    entry.second->advance();
  }

  // Tweens that existed when this step began.
  std::vector<TweenId> ids;
  for (const auto& t : tweens_) ids.push_back(t.id);
  for (TweenId id : ids) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const TweenState& t) { return t.id == id; });
    if (it == tweens_.end()) continue;
    NodePtr node = it->node.lock();
    if (!node) {
      tweens_.erase(it);
      continue;
    }
    if (!it->started) {
      it->from = (*node).*(it->field);
      it->started = true;
    }
    ++it->frame;
    float t = static_cast<float>(it->frame) / static_cast<float>(it->frames);
    (*node).*(it->field) = it->from + (it->to - it->from) * ease(it->ease, t);
    if (it->frame >= it->frames) {
      (*node).*(it->field) = it->to;
      auto done = std::move(it->done);
      tweens_.erase(it);
      if (done) done();
    }
  }

  // Timers due by this frame.
  std::vector<std::function<void()>> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= frames_) {
      due.push_back(std::move(it->fn));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : due) fn();

  flushInit();
}

Node* Runtime::hitTest(Point p) { return stage_->hitTest(p); }

Node* Runtime::tap(Point p) {
  Node* hit = hitTest(p);
  if (hit) deliverClick(hit, p);
  flushInit();
  dirty_ = true;
  return hit;
}

void Runtime::deliverClick(Node* target, Point p) {
  std::vector<NodePtr> chain;
  for (Node* n = target; n; n = n->parent()) {
    auto keep = n->weak_from_this().lock();
    if (keep) chain.push_back(keep);
  }
  Event e;
  e.type = Notice::Click;
  e.target = target;
  e.x = p.x;
  e.y = p.y;
  for (auto& n : chain) {
    e.currentTarget = n.get();
    n->events.dispatch(e);
  }
  flushInit();
  dirty_ = true;
}

bool Runtime::key(int code) {
  NodePtr target = focus_.lock();
  if (!target || !target->onDisplay()) target = stage_;
  std::vector<NodePtr> chain;
  for (Node* n = target.get(); n; n = n->parent()) {
    auto keep = n->weak_from_this().lock();
    if (keep) chain.push_back(keep);
  }
  Event e;
  e.type = Notice::KeyDown;
  e.target = target.get();
  e.key = code;
  for (auto& n : chain) {
    e.currentTarget = n.get();
    n->events.dispatch(e);
  }
  flushInit();
  dirty_ = true;
  return e.defaultPrevented;
}

void Runtime::setFocus(Node* node) {
  focus_ = node ? node->weak_from_this() : std::weak_ptr<Node>{};
}

Node* Runtime::focus() const {
  NodePtr f = focus_.lock();
  return f ? f.get() : stage_.get();
}

Runtime::TweenId Runtime::tween(const NodePtr& node, float Node::*field, float to, float seconds, Ease e,
                                std::function<void()> done) {
  int frames = std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(fps_))));
  TweenId id = nextTween_++;
  tweens_.push_back(TweenState{id, node, field, 0, to, 0, frames, e, std::move(done), false});
  return id;
}

void Runtime::cancelTween(TweenId id) {
  std::erase_if(tweens_, [&](const TweenState& t) { return t.id == id; });
}

void Runtime::after(int frames, std::function<void()> fn) {
  timers_.push_back({frames_ + static_cast<std::uint64_t>(std::max(1, frames)), std::move(fn)});
}

bool Runtime::animating() const {
  return !playing_.empty() || !tweens_.empty() || !timers_.empty() || !pending_.empty();
}

}  // namespace eng
