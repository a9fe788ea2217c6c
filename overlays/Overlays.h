// Message overlays: the first message (how to play), the final victory overlay and the banner.
#pragma once

#include "engine/Clip.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"

namespace sowar {

// How to play ("first_msg"): 1 stop (closed); 2..4 opening; 5 stop and subscribe close (waiting);
// then closing to 1.
// While it waits, a finger on it presses the card in, as it does a button.
class FirstMessage : public eng::Clip {
 public:
  FirstMessage();
  void close(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
  bool takesPress() const override;

 protected:
  void frameChanged() override;

 private:
  static constexpr float kOpening = 0.2f;  // seconds the opening is drawn over
  float openT_ = 0;
  eng::Runtime::TweenId opening_ = 0;
};

// After the last stage is won ("finalWining_mc"): 1 stop (hidden); 2..9 its animation; 10 stop
// and subscribe exitGame, which backs the finished game up and ends the game. Its backdrop comes
// in with it and hides the stage beneath once whole; confetti greets it.
class FinalVictory : public eng::Clip {
 public:
  FinalVictory();
  void exitGame(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
  bool takesPress() const override;

 protected:
  void frameChanged() override;
};

// The one-star banner ("newLev_mc"): 1 stop (hidden); when started it plays once, requesting
// "begin" at 30.
class StarBanner : public eng::Clip {
 public:
  StarBanner();
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;

 private:
  static constexpr int kAwayFade = 4;  // frames the banner takes to go once its screen has gone
  int awayFrames_ = 0;
};

}  // namespace sowar
