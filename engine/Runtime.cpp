// One display frame at a time: clips, tweens, timers, deferred initialisation; taps and keys.
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Clip.h"

namespace eng {

namespace {
// The runtime that current() hands out on this thread. Each runtime keeps what stood here before
// in previous_ and puts it back when destroyed, so nested runtimes must go in reverse order of
// creation.
thread_local Runtime* g_current = nullptr;
}

float ease(Ease e, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::BackOut: {
      const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
      // At t = 0, u is -1 and the terms give 1 - 2.70158 + 1.70158 = 0; at t = 1, u is 0 and the
      // result is 1. In between it peaks at about 1.1 near t = 0.58.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::CubicOut: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::Spring: {
      // A damped oscillation whose envelope also closes linearly, so it rests exactly at t = 1.
      constexpr float kPi = 3.14159265f;
      // The cosine first reaches 0 at t = 1/6, where the curve crosses 1. At t = 1/3 it is -1,
      // giving 1 + (2/3) * exp(-1), about 1.245.
      return 1 - (1 - t) * std::exp(-3 * t) * std::cos(3 * kPi * t);
    }
  }
  return t;
}

Runtime::Runtime(int fps, float w, float h) : fps_(fps), stageWidth_(w), stageHeight_(h) {
  previous_ = g_current;
  g_current = this;
  stage_ = std::make_shared<Node>("stage");
  // Whatever was queued while the stage was made is dropped and the stage is marked initialised by
  // hand, so flushInit() does not run init() on it.
  pending_.clear();
  stage_->initialised_ = true;
}

Runtime::~Runtime() {
  // Callbacks go first, so that whatever they captured is released while the stage and the node
  // containers still exist.
  tweens_.clear();
  timers_.clear();
  stage_.reset();
  // Nodes held from elsewhere outlive the runtime; they must not keep a pointer to it.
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

Runtime::Detached::Detached() : saved_(g_current) { g_current = nullptr; }
Runtime::Detached::~Detached() { g_current = saved_; }

void Runtime::adopt() {
  // Without this return previous_ would point at this runtime itself, and the destructor would
  // leave g_current pointing at a destroyed object.
  if (g_current == this) return;
  previous_ = g_current;
  g_current = this;
}

void Runtime::registerNode(Node* n) {
  n->runtime_ = this;
  // Serials rise in creation order. They order playing_ and are the keys of pressTweens_.
  n->serial_ = nextSerial_++;
  pending_.push_back(n);
  live_.insert(n);
}

void Runtime::unregisterNode(Node* n) {
  live_.erase(n);
  ++nodesGone_;
  for (auto it = pending_.begin(); it != pending_.end(); ++it)
    if (*it == n) {
      pending_.erase(it);
      break;
    }
  // Entries are ordered by serial first, so searching with a null clip finds this node's entry
  // without needing its Clip pointer.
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
    // Taken off before init() runs, because init() may add nodes to the queue, which this same
    // loop then reaches, or destroy nodes, which erases them from it.
    pending_.pop_front();
    n->initialised_ = true;
    // Holds the node through its own init(), which may drop the last other reference.
    std::shared_ptr<Node> keep = n->weak_from_this().lock();
    n->init();
    dirty_ = true;
  }
}

void Runtime::tick() {
  atFrame();  // a frame drawn in between is over
  // With phase_ at 0 and ticking_ set, a tween or glide started by a callback below counts as born
  // exactly on this frame.
  phase_ = 0;
  ticking_ = true;
  ++frames_;
  ++moment_;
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
  // Callbacks may add or cancel tweens and so move the vector's elements, hence ids instead of
  // iterators. A tween added during this loop takes its first step on the next tick.
  for (const auto& t : tweens_) ids.push_back(t.id);
  for (TweenId id : ids) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const TweenState& t) { return t.id == id; });
    if (it == tweens_.end()) continue;
    NodePtr node = it->node.lock();
    if (!node) {
      tweens_.erase(it);
      continue;
    }
    ++it->frame;
    // The frame was counted up first, so a tween of 9 frames steps at 1/9, 2/9 and so on, and ends
    // at 9/9.
    float t = static_cast<float>(it->frame) / static_cast<float>(it->frames);
    bool last = it->frame >= it->frames;
    if (it->step) {
      auto step = it->step;  // it may add or cancel animations
      step(last ? 1.f : t);
      it = std::find_if(tweens_.begin(), tweens_.end(), [&](const TweenState& s) { return s.id == id; });
      if (it == tweens_.end()) continue;
    } else {
      if (!it->started) {
        // The start value is read at the first step, not when tween() was called, so changes made
        // to the field in the meantime count.
        it->from = (*node).*(it->field);
        it->started = true;
      }
      (*node).*(it->field) = last ? it->to : it->from + (it->to - it->from) * ease(it->ease, t);
    }
    if (last) {
      // The tween is removed before done runs, so done is free to start or cancel tweens; the
      // iterator is not used afterwards.
      auto done = std::move(it->done);
      tweens_.erase(it);
      if (done) done();
    }
  }

  // Timers due by this frame.
  std::vector<std::function<void()>> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    // Due timers are moved out before any runs, so a callback may call after(). Its new timer is
    // due at the next tick at the earliest.
    if (it->due <= frames_) {
      due.push_back(std::move(it->fn));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : due) fn();

  flushInit();
  ticking_ = false;
}

Node* Runtime::hitTest(Point p) { return stage_->hitTest(p); }

Node* Runtime::tap(Point p) {
  pointerDown(p);
  return pointerUp(p);
}

Node* Runtime::pressableOf(Node* n) {
  // The nearest pressable node decides alone: if it takes no press or is not shown, the answer is
  // null and nodes further up are not tried.
  for (; n; n = n->parent())
    if (n->pressable) return n->takesPress() && n->shownOnDisplay() ? n : nullptr;
  return nullptr;
}

Node* Runtime::held() const {
  NodePtr h = held_.lock();
  return h && h->onDisplay() ? h.get() : nullptr;
}

void Runtime::pointerDown(Point p) {
  ++moment_;
  releaseHeld(true);
  fingerDown_ = true;
  Node* pressed = pressableOf(hitTest(p));
  // pressed_ remembers the node for the whole gesture, while held_ is set only while the finger is
  // over it. That is how pointerMove() can press it again.
  pressed_ = pressed ? pressed->weak_from_this() : std::weak_ptr<Node>{};
  if (pressed) {
    auto t = pressTweens_.find(pressed->serial());
    if (t != pressTweens_.end()) {
      // A spring-back still running would overwrite press at its next step. Its entry is erased
      // here because a cancelled tween never calls done.
      cancelTween(t->second);
      pressTweens_.erase(t);
    }
    pressed->press = 1;
    held_ = pressed_;
  }
  dirty_ = true;
}

void Runtime::pointerMove(Point p) {
  if (!fingerDown_) return;
  NodePtr pressed = pressed_.lock();
  if (!pressed) return;
  bool over = pressed->contains(hitTest(p));
  NodePtr h = held_.lock();
  if (!over && h) {
    releaseHeld(true);
  } else if (over && !h) {
    auto t = pressTweens_.find(pressed->serial());
    if (t != pressTweens_.end()) {
      cancelTween(t->second);
      pressTweens_.erase(t);
    }
    pressed->press = 1;
    held_ = pressed;
    dirty_ = true;
  }
}

Node* Runtime::pointerUp(Point p) {
  if (!fingerDown_) pointerDown(p);  // a release with no press seen: a tap there
  fingerDown_ = false;
  NodePtr pressed = pressed_.lock();
  pressed_.reset();
  Node* hit = hitTest(p);
  // Two nulls match, so a tap where nothing is pressable still clicks the node hit.
  if (pressed.get() != pressableOf(hit)) {
    // The finger slid off what it pressed, or onto a button it did not press: whatever was
    // pressed springs back and nothing is clicked.
    releaseHeld(true);
    dirty_ = true;
    return nullptr;
  }
  held_.reset();  // the click below lets it spring back
  if (hit) deliverClick(hit, p);
  flushInit();
  dirty_ = true;
  return hit;
}

void Runtime::releaseHeld(bool spring) {
  NodePtr h = held_.lock();
  held_.reset();
  if (h && spring) springBack(*h);
}

void Runtime::springBack(Node& n) {
  auto old = pressTweens_.find(n.serial());
  if (old != pressTweens_.end()) cancelTween(old->second);
  float from = n.press;
  std::uint64_t serial = n.serial();
  // The tween holds the node weakly and checks it before each step, so the raw pointer in the pose
  // is used only while the node lives. From press 1, the pose at t = 1/3 is about -0.245, the
  // overshoot, and at t = 1 it is 0.
  pressTweens_[serial] = glide(
      n.shared_from_this(), framesFor(0.3f), [node = &n, from](float t) { node->press = from * (1 - ease(Ease::Spring, t)); },
      [this, serial] { pressTweens_.erase(serial); });
  dirty_ = true;
}

void Runtime::pulse(Node& n) {
  n.press = 1;
  springBack(n);
}

void Runtime::deliverClick(Node* target, Point p) {
  // The route is fixed and held before any handler runs, so a handler that removes nodes cannot
  // cut it short or destroy a node still to be visited.
  std::vector<NodePtr> chain;
  for (Node* n = target; n; n = n->parent()) {
    auto keep = n->weak_from_this().lock();
    if (keep) chain.push_back(keep);
  }
  if (Node* pressed = pressableOf(target)) {
    pulse(*pressed);
    if (onPress && pressed->pressSounds) onPress(*pressed);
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
  ++moment_;
  NodePtr target = focus_.lock();
  // A focused node that is off the display gets no keys; the stage takes them, though focus()
  // still returns that node.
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
  // 0.3 seconds at 30 frames a second gives 9 frames; a duration that rounds to 0 still takes one.
  int frames = std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(fps_))));
  TweenId id = nextTween_++;
  tweens_.push_back(TweenState{id, node, field, 0, to, 0, frames, e, std::move(done), false, {}, false, ticking_ ? 0.f : phase_, 0, false});
  return id;
}

Runtime::TweenId Runtime::animate(const NodePtr& owner, int frames, std::function<void(float)> step, std::function<void()> done) {
  TweenId id = nextTween_++;
  // tick() and between() tell animations from field tweens by step being set, so step must not be
  // empty: field is null here.
  tweens_.push_back(TweenState{id, owner, nullptr, 0, 0, 0, std::max(1, frames), Ease::Linear, std::move(done), true, std::move(step), false, 0, 0, false});
  return id;
}

Runtime::TweenId Runtime::glide(const NodePtr& owner, int frames, std::function<void(float)> pose, std::function<void()> done) {
  pose(0);
  TweenId id = animate(owner, frames, std::move(pose), std::move(done));
  // animate() has just appended this entry, so it is the last one.
  tweens_.back().glide = true;
  tweens_.back().bornPhase = ticking_ ? 0.f : phase_;
  return id;
}

float Runtime::tweenT(const TweenState& t, float phase) const {
  float frames = static_cast<float>(t.frames);
  if (t.frame == 0) {
    // Started since the last tick: from where it started to its first frame's place.
    float span = 1 - t.bornPhase;
    // Born at phase 0.4 and drawn at 0.7, k is 0.3 / 0.6 = 0.5, half of the way to the first
    // frame's place.
    float k = span > 0 ? std::clamp((phase - t.bornPhase) / span, 0.f, 1.f) : 0.f;
    return k / frames;
  }
  return std::min(1.f, (static_cast<float>(t.frame) + phase) / frames);
}

bool Runtime::between(float phase) {
  // A phase that is not a number would pass through clamp unchanged, so it is replaced by 0.
  phase = std::isfinite(phase) ? std::clamp(phase, 0.f, 1.f) : 0.f;
  between_ = true;
  phase_ = phase;
  bool any = false;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    TweenState& t = tweens_[i];
    NodePtr node = t.node.lock();
    if (!node) continue;
    if (t.step) {
      if (!t.glide) continue;
      any = true;
      float at = tweenT(t, phase);
      t.step(at);
    } else {
      any = true;
      float& field = (*node).*(t.field);
      // between() may run several times after one tick; only the first call sees the field as that
      // tick left it.
      if (!t.saved) {
        t.atFrame = field;
        t.saved = true;
      }
      float from = t.started ? t.from : t.atFrame;
      field = from + (t.to - from) * ease(t.ease, tweenT(t, phase));
    }
  }
  return any;
}

void Runtime::atFrame() {
  // Does nothing unless between() has posed something since the last call, so calling it
  // repeatedly is harmless.
  if (!between_) return;
  between_ = false;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    TweenState& t = tweens_[i];
    NodePtr node = t.node.lock();
    if (!node) {
      t.saved = false;
      continue;
    }
    if (t.step) {
      // As the last tick posed it (the same value, computed the same way), or as it started.
      if (t.glide) t.step(t.frame == 0 ? 0.f : static_cast<float>(t.frame) / static_cast<float>(t.frames));
    } else if (t.saved) {
      (*node).*(t.field) = t.atFrame;
    }
    t.saved = false;
  }
}

bool Runtime::gliding() const {
  for (const TweenState& t : tweens_)
    if ((t.glide || !t.step) && !t.node.expired()) return true;
  return false;
}

int Runtime::framesFor(float seconds) const { return std::max(1, framesIn(seconds)); }

int Runtime::framesIn(float seconds) const { return static_cast<int>(std::lround(seconds * static_cast<float>(fps_))); }

void Runtime::cancelTween(TweenId id) {
  // Neither step nor done is called for a cancelled tween, and an unknown id changes nothing.
  std::erase_if(tweens_, [&](const TweenState& t) { return t.id == id; });
}

void Runtime::after(int frames, std::function<void()> fn) {
  // At least one frame ahead: after(0) called at frame 10 is due at frame 11.
  timers_.push_back({frames_ + static_cast<std::uint64_t>(std::max(1, frames)), std::move(fn)});
}

bool Runtime::animating() const {
  return !playing_.empty() || !tweens_.empty() || !timers_.empty() || !pending_.empty();
}

}  // namespace eng
