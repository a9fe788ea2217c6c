// One drawing between two of the game's frames, for a display faster than the game's 30 frames a
// second. Each host (the window, the automation mode's window, the page) decides when it draws
// and how far between two frames that is; this is what such a drawing does to the runtime, in one
// place: while something glides or tweens, it poses the motion `phase` (0 to 1) of a frame past
// the last tick and asks for a drawing; when it goes, after the drawing, everything is put back
// as the last tick left it, so that the game reads what it read before. When nothing glides,
// nothing is posed and no drawing is asked for.
#pragma once

#include "engine/Runtime.h"

namespace eng {

class BetweenFrames {
 public:
  BetweenFrames(Runtime& runtime, float phase) : runtime_(runtime), posed_(runtime.gliding() && runtime.between(phase)) {
    if (posed_) runtime_.markDirty();
  }
  ~BetweenFrames() {
    if (posed_) runtime_.atFrame();
  }
  BetweenFrames(const BetweenFrames&) = delete;
  BetweenFrames& operator=(const BetweenFrames&) = delete;

  // Whether anything was posed (and a drawing asked for).
  bool posed() const { return posed_; }

 private:
  Runtime& runtime_;
  bool posed_;
};

}  // namespace eng
