// The runtime owns the stage (the display surface), the deferred-initialisation queue, the
// playing clips, tweens and timers. One tick() is one frame of the game. Nothing here reads a
// clock. A window faster than the game's frames draws tweens and glides in between (between()),
// without changing what the game reads.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_set>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/Node.h"

namespace eng {

class Clip;

// Easing curves from 0 at t = 0 to 1 at t = 1. BackOut overshoots once; Spring overshoots and
// settles like a damped spring (what a released button does).
enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, BackOut, CubicOut, Spring };
float ease(Ease e, float t);

class Runtime {
 public:
  explicit Runtime(int fps = 30, float stageWidth = 480, float stageHeight = 800);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this thread; exactly one exists while nodes are made.
  static Runtime& current();
  static Runtime* currentOrNull();
  // Hand a runtime made on another thread (whose work there is over) to the calling thread: it
  // becomes this thread's runtime until it is destroyed, here.
  void adopt();
  // While one lives, the nodes made on this thread belong to no runtime: never initialised,
  // numbered, ticked or counted (scratch nodes that are only drawn from, never shown).
  class Detached {
   public:
    Detached();
    ~Detached();
    Detached(const Detached&) = delete;
    Detached& operator=(const Detached&) = delete;

   private:
    Runtime* saved_;
  };

  Node& stage() { return *stage_; }
  NodePtr stagePtr() { return stage_; }
  int fps() const { return fps_; }
  float stageWidth() const { return stageWidth_; }
  float stageHeight() const { return stageHeight_; }
  std::uint64_t frames() const { return frames_; }
  // A moment is one display frame's work or one outside event's handling (a tap, a key, an
  // advert's answer): what asks for the same effect twice in one moment is one happening.
  // Each tick and each input starts one; the loop starts one for every other event it handles.
  std::uint64_t moment() const { return moment_; }
  void newMoment() { ++moment_; }

  // One display frame: clips that were playing at its start advance and run their actions,
  // then tweens step, then timers, then deferred initialisations run.
  void tick();
  // Run pending initialisations now (also those queued by the ones that run).
  void flushInit();
  bool pendingInit() const { return !pending_.empty(); }

  // Input, through the same hit test as a finger. tap() is a finger put down and lifted at once
  // at p; it returns the node hit, or null.
  Node* hitTest(Point p);
  Node* tap(Point p);
  // A finger held: down at p presses the pressable node under it (the nearest pressable
  // ancestor of the node hit), if any; moving off it lets it spring back, moving onto it again
  // presses it again. Up delivers the click to what lies under the finger when that is the
  // pressable node pressed at the down, or when neither the down nor the up found one: a tap
  // that falls off a button, or slides onto one, clicks nothing. Returns the node clicked, or
  // null.
  void pointerDown(Point p);
  void pointerMove(Point p);
  Node* pointerUp(Point p);
  // The node held pressed by the finger now, or null.
  Node* held() const;
  // Deliver a click at p to target and then to each of its ancestors. The pressable node it
  // reaches first shows its press and springs back (unless a finger still holds it).
  void deliverClick(Node* target, Point p);
  // Called with the pressable node that a delivered click presses, as it gives way and before
  // the click's handlers run: the game sounds a button's tap there.
  std::function<void(Node&)> onPress;
  // The nearest pressable node at or above n that is shown on the display, or null.
  static Node* pressableOf(Node* n);
  // Press a node in at once and let it spring back from the next frame, as a tap does.
  void pulse(Node& n);
  // A key press: KeyDown to the focused node (the stage when none) and its ancestors.
  // Returns whether a handler cancelled the key's default action.
  bool key(int code);
  void setFocus(Node* node);
  Node* focus() const;

  // Tweens move a float field of a node to a target over a number of seconds (counted in
  // frames); the node is held weakly: a tween whose node is gone ends without touching it.
  using TweenId = std::uint64_t;
  TweenId tween(const NodePtr& node, float Node::*field, float to, float seconds, Ease ease,
                std::function<void()> done = {});
  void cancelTween(TweenId id);
  bool tweening() const { return !tweens_.empty(); }
  // A per-frame animation: step(t) runs once per display frame with t from 1/frames up to 1
  // (at the last frame), then done. The owner is held weakly: when it is gone the animation ends
  // without calling either. Cancelled with cancelTween.
  TweenId animate(const NodePtr& owner, int frames, std::function<void(float)> step, std::function<void()> done = {});
  // A glide: an animation of how things are drawn, and of nothing else. pose(t) is applied at
  // once with t = 0 and then as animate()'s step, and also between two frames when the window
  // draws in between (t then lies between two frames' values). So pose must set, from t alone,
  // every field it touches (looks, a flyer's own place, fields read only by drawing), and do
  // nothing else: no nodes added or removed, no sound, no state the game reads. done runs at the
  // last frame, as animate()'s. Cancelled with cancelTween.
  TweenId glide(const NodePtr& owner, int frames, std::function<void(float)> pose, std::function<void()> done = {});

  // Drawing between two frames, for a display faster than the game's 30 frames a second:
  // between(phase) poses every glide and moves every tween `phase` (0 to 1) of a frame further
  // on than the last tick left them (one started since then from where it started) and returns
  // whether any runs; atFrame() puts them back as the last tick left them. What the game reads
  // after atFrame() is what it read before between(). Clips and timers keep to whole frames.
  bool between(float phase);
  void atFrame();
  // Whether a glide or a tween runs: the window then draws at the display's rate.
  bool gliding() const;
  // Frames of a duration in seconds at this runtime's rate (at least 1).
  int framesFor(float seconds) const;
  // The frame, counted from 0, at which a moment `seconds` after a start falls (0 for the start).
  int framesIn(float seconds) const;
  // A callback after a number of display frames.
  void after(int frames, std::function<void()> fn);

  // Whether the next tick would change anything (a clip plays, a tween or timer runs, or
  // initialisations wait).
  bool animating() const;
  // How many nodes have been destroyed so far (a closed screen takes hundreds with it).
  std::uint64_t nodesGone() const { return nodesGone_; }

  // Marks set by input and ticks; the window loop clears it after presenting.
  bool dirty() const { return dirty_; }
  void markDirty() { dirty_ = true; }
  void clearDirty() { dirty_ = false; }

 private:
  friend class Node;
  friend class Clip;
  void registerNode(Node* n);
  void unregisterNode(Node* n);
  void setClipPlaying(Clip* c, bool on);

  int fps_;
  float stageWidth_, stageHeight_;
  std::uint64_t frames_ = 0;
  std::uint64_t moment_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t nodesGone_ = 0;
  bool dirty_ = true;
  NodePtr stage_;
  std::weak_ptr<Node> focus_;
  std::deque<Node*> pending_;
  std::unordered_set<Node*> live_;
  std::set<std::pair<std::uint64_t, Clip*>> playing_;
  struct TweenState {
    TweenId id;
    std::weak_ptr<Node> node;
    float Node::*field;
    float from, to;
    int frame, frames;
    Ease ease;
    std::function<void()> done;
    bool started;
    std::function<void(float)> step;  // set for animate() and glide(): called instead of moving a field
    bool glide = false;  // posed between frames as well
    float bornPhase = 0;  // how far between two frames it started (0 inside a tick)
    float atFrame = 0;    // a tween's field as the last tick left it, while posed between frames
    bool saved = false;   // atFrame holds it
  };
  float phase_ = 0;  // of the last between(), since the last tick
  bool between_ = false;
  bool ticking_ = false;
  float tweenT(const TweenState& t, float phase) const;
  void releaseHeld(bool springBack);
  void springBack(Node& n);
  std::weak_ptr<Node> held_;     // the pressed node a finger holds
  std::weak_ptr<Node> pressed_;  // the pressable node under the finger when it went down
  bool fingerDown_ = false;
  std::map<std::uint64_t, TweenId> pressTweens_;  // by node serial
  std::vector<TweenState> tweens_;
  TweenId nextTween_ = 1;
  struct Timer {
    std::uint64_t due;
    std::function<void()> fn;
  };
  std::vector<Timer> timers_;
  Runtime* previous_ = nullptr;
};

}  // namespace eng
