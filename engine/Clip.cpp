// Timeline semantics: integer frames, actions on reaching a frame, play versus jump.
#include "engine/Clip.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace eng {

// At least one frame, since the clamp in enter() needs an upper bound that is not below 1.
Clip::Clip(std::string n, int totalFrames) : Node(std::move(n)), total_(std::max(1, totalFrames)) {}

Clip::~Clip() {
  if (playing_ && runtime()) runtime()->setClipPlaying(this, false);
}

void Clip::setFrameAction(int frame, std::function<void()> action) { actions_[frame] = std::move(action); }

void Clip::setPlaying(bool on) {
  if (playing_ == on) return;
  playing_ = on;
  if (runtime()) {
    runtime()->setClipPlaying(this, on);
    runtime()->markDirty();
  }
}

void Clip::play() { setPlaying(true); }
void Clip::stop() { setPlaying(false); }

void Clip::gotoAndPlay(int frame) {
  jumped_ = true;
  // The playing state is set before the frame's action runs, so a stop() or another jump inside
  // that action has the last word.
  setPlaying(true);
  enter(frame);
}

void Clip::gotoAndStop(int frame) {
  jumped_ = true;
  setPlaying(false);
  enter(frame);
}

void Clip::init() {
  if (!jumped_) enter(1);
}

void Clip::advance() { enter(frame_ >= total_ ? 1 : frame_ + 1); }

void Clip::enter(int frame) {
  frame_ = std::clamp(frame, 1, total_);
  frameChanged();
  if (runtime()) runtime()->markDirty();
  auto it = actions_.find(frame_);
  if (it == actions_.end()) return;
  auto action = it->second;  // the action may replace itself
  // Keeps the clip alive until its action returns, even if the action drops the last other
  // reference to it; null when no shared_ptr owns the clip.
  std::shared_ptr<Node> keep = weak_from_this().lock();
  action();
}

}  // namespace eng
