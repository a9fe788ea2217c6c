// Message overlays: the first message (how to play), the final victory overlay and the banner.
#pragma once

#include <functional>

#include "engine/Clip.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"
#include "ui/GameContext.h"

namespace sowar {

// How to play ("first_msg"): 1 stop (closed); 2..4 opening; 5 stop and subscribe close (waiting);
// then closing to 1.
// While it waits, a finger on it presses the card in, as it does a button.
class FirstMessage : public eng::Clip {
 public:
  static constexpr int kClosed = 1, kOpening = 2, kWaiting = 5;
  FirstMessage();
  void close(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
  bool takesPress() const override;

 protected:
  void frameChanged() override;

 private:
  static constexpr float kOpeningTime = 0.2f;  // seconds the opening is drawn over
  float openT_ = 0;
  eng::Runtime::TweenId opening_ = 0;
};

// After the last stage is won ("finalWining_mc"): 1 stop (hidden); 2..9 its animation; 10 stop
// and subscribe exitGame, which leaves the game (leaveGame: the finished game backed up, the game
// ended). Its backdrop comes in with it and hides the stage beneath once whole; confetti greets it.
class FinalVictory : public eng::Clip {
 public:
  static constexpr int kHidden = 1, kWaiting = 10;
  explicit FinalVictory(std::function<void()> leaveGame);
  void exitGame(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
  bool takesPress() const override;

 protected:
  void frameChanged() override;

 private:
  std::function<void()> leaveGame_;
};

// The one-star banner ("newLev_mc"): 1 stop (hidden); when started it plays once, requesting
// "begin" at 30. It belongs to the puzzle screen it was earned on: screenShown says whether that
// screen is still shown.
class StarBanner : public eng::Clip {
 public:
  explicit StarBanner(GameContext& game);
  std::function<bool()> screenShown;
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;

 private:
  static constexpr int kAwayFade = 4;  // frames the banner takes to go once its screen has gone
  GameContext& game_;
  int awayFrames_ = 0;
};

}  // namespace sowar
