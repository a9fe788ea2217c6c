// The runtime owns the stage (the display surface), the deferred-initialisation queue, the
// playing clips, tweens and timers. One tick() is one display frame. Nothing here reads a clock.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_set>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/Node.h"

namespace eng {

class Clip;

enum class Ease { Linear, QuadOut, QuadInOut, BackOut };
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

  Node& stage() { return *stage_; }
  NodePtr stagePtr() { return stage_; }
  int fps() const { return fps_; }
  float stageWidth() const { return stageWidth_; }
  float stageHeight() const { return stageHeight_; }
  std::uint64_t frames() const { return frames_; }

  // One display frame: clips that were playing at its start advance and run their actions,
  // then tweens step, then timers, then deferred initialisations run.
  void tick();
  // Run pending initialisations now (also those queued by the ones that run).
  void flushInit();
  bool pendingInit() const { return !pending_.empty(); }

  // Input, through the same hit test as a finger. tap() returns the node hit, or null.
  Node* hitTest(Point p);
  Node* tap(Point p);
  // Deliver a click at p to target and then to each of its ancestors.
  void deliverClick(Node* target, Point p);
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
  // A callback after a number of display frames.
  void after(int frames, std::function<void()> fn);

  // Whether the next tick would change anything (a clip plays, a tween or timer runs, or
  // initialisations wait).
  bool animating() const;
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
  std::uint64_t nextSerial_ = 1;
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
  };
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
