// The title screen's artwork and its two buttons.
#pragma once

#include "engine/Shapes.h"

namespace sowar {

// Background, the game's name and a fan of picture cards.
class TitleBackdrop : public eng::Node {
 public:
  TitleBackdrop();
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override { return {0, 0, 480, 800}; }
  eng::Rect drawnBounds() const override { return {0, 0, 480, 800}; }  // as far as the stage shows
};

// titleButtons: play_btn and help_btn.
class TitleButtons : public eng::Node {
 public:
  TitleButtons();
};

}  // namespace sowar
