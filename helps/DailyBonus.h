// The daily bonus panel: 3 helps for a Play press on the UTC day after the previous one.
#pragma once

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "platform/Platform.h"

namespace sowar {

// The panel ("shuHelp_mc"): 1 rest, where it reads the time and opens its store; 2-6 in; 7 it
// waits for a tap; 8-14 out.
class DailyBonus : public eng::Clip {
 public:
  DailyBonus();
  eng::TextField* helps_txt = nullptr;
  std::int64_t openedAt = 0;        // when the panel last rested at frame 1 (ms): "today" is its day
  plat::Store* dayStore = nullptr;  // "hCW": the day of the last Play press
  // On each Play press: the bonus when the last press was on the day before; then today is stored.
  void checkNewDay();
  // Whole days from the given date to the day of openedAt, counted in local time.
  std::int64_t daysSince(std::int64_t year, std::int64_t month, std::int64_t day);
  void closePanel(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;
};

}  // namespace sowar
