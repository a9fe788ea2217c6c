// The daily bonus panel: 3 helps for a Play press on the UTC day after the previous one.
#pragma once

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "platform/Platform.h"

namespace sowar {

class DailyBonus : public eng::Clip {
 public:
  DailyBonus();
  eng::TextField* helps_txt = nullptr;
  std::int64_t openedAt = 0;  // the panel's start time (ms)
  plat::Store* dayStore = nullptr;
  void grantDailyBonus();
  std::int64_t daysSince(std::int64_t year, std::int64_t month, std::int64_t day);
  void closePanel(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;
};

}  // namespace sowar
