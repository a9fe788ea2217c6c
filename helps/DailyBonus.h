// The daily bonus panel: 3 helps for a Play press on the UTC day after the previous one.
#pragma once

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "platform/Platform.h"
#include "ui/GameContext.h"

namespace sowar {

// The panel ("shuHelp_mc"): 1 rest, where it opens its store; 2-6 in; 7 it waits for a tap; 8-14
// out.
class DailyBonus : public eng::Clip {
 public:
  static constexpr int kAtRest = 1, kComingIn = 2, kWaiting = 7;
  explicit DailyBonus(GameContext& game);
  eng::TextField* helps_txt = nullptr;
  plat::Store* dayStore = nullptr;  // "hCW": the day of the last Play press
  // On each Play press: the bonus when the last press was on the day before; then today is stored.
  void checkNewDay();
  // Whole calendar days from the given UTC date (month 0..11) to today's, the day of the press.
  std::int64_t daysSince(std::int64_t year, std::int64_t month, std::int64_t day);
  void closePanel(eng::Event&);
  // The panel belongs to the selector: dismissing the selector hides it, and a bonus that was
  // still coming in or waiting for its tap shows again at the next Play press.
  void hideWithSelector();
  void showAgain();
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
  bool takesPress() const override;  // while it waits for its tap, a finger presses the card in

 protected:
  void frameChanged() override;

 private:
  float shownT() const;  // how far in it stands, 0 to 1, by its frames
  GameContext& game_;
  bool heldBack_ = false;
};

}  // namespace sowar
