// Timeline clips: integer frames from 1, an optional action per frame, stopped or playing.
// A playing clip advances one frame per display frame and continues at frame 1 after its last.
// play() reaches the next frame (and runs its action) at the next display frame; gotoAndPlay and
// gotoAndStop make the target frame current at once and run its action inside the call.
// A clip's initialisation runs the action of frame 1, unless the clip was jumped before it.
#pragma once

#include <functional>
#include <map>

#include "engine/Node.h"

namespace eng {

class Clip : public Node {
 public:
  Clip(std::string name, int totalFrames);
  ~Clip() override;

  int currentFrame() const { return frame_; }
  int totalFrames() const { return total_; }
  bool isPlaying() const { return playing_; }

  void setFrameAction(int frame, std::function<void()> action);
  void play();
  void stop();
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);

  void init() override;
  // One display frame: the next frame becomes current and its action runs. Called by the runtime.
  void advance();

 protected:
  // Called whenever the current frame changes, before the frame's action; for artwork updates.
  virtual void frameChanged() {}

 private:
  void enter(int frame);
  void setPlaying(bool on);
  int total_;
  int frame_ = 1;
  bool playing_ = false;
  bool jumped_ = false;
  std::map<int, std::function<void()>> actions_;
};

}  // namespace eng
