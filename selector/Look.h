// The stage selector's artwork: palette, layout and the few drawn parts (icons with drawn
// stand-ins, arrow buttons, the progress bar) shared by the selector and its shelves.
#pragma once

#include <memory>
#include <string>

#include "engine/Clip.h"
#include "engine/Shapes.h"

namespace sowar::look {

// Where the selector stands in the root; everything inside is laid out in root coordinates and
// moved by this much.
inline constexpr float kOriginX = 243.95f;
inline constexpr float kOriginY = 314.45f;
inline constexpr float kShelfY = 40;      // a shelf's y in the strip
// The strip reads right to left: each group's shelf stands 500 px left of the one before, so
// that the next group slides in from the left.
inline constexpr float kShelfStep = -500;

// A point of the root given in the selector's coordinates, or in a shelf's at rest.
inline eng::Point inSelector(float rootX, float rootY) { return {rootX - kOriginX, rootY - kOriginY}; }
inline eng::Point inShelf(float rootX, float rootY) { return {rootX - kOriginX, rootY - kOriginY - kShelfY}; }

// Stage buttons: four columns and three rows of thumb-sized tiles, the first at the top right.
inline constexpr float kTile = 96;
inline constexpr float kGridLeft = 30, kGridTop = 236;
inline constexpr float kColStep = 108, kRowStep = 110;

// A picture asset from assets/ui scaled to size x size, or, when the asset is missing, a drawn
// stand-in ("ui/lock", "ui/star" and "ui/home" have one).
std::shared_ptr<eng::Node> icon(const std::string& asset, float size, const std::string& name = {});

// A five-pointed star polygon inside a size x size box.
std::shared_ptr<eng::Polygon> starShape(const std::string& name, float size, eng::Color fill);

// A round arrow button pointing right (or left); inert buttons are dimmed.
std::shared_ptr<eng::Button> arrowButton(const std::string& name, bool right, bool working);

// A round button holding an icon.
std::shared_ptr<eng::Button> roundIconButton(const std::string& name, const std::string& asset, float size);

// The progress bar: 36 frames, the fill growing from the right (the reading side) with the frame.
class ProgressBar : public eng::Clip {
 public:
  ProgressBar(std::string name, float w, float h);
  float w, h;
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override { return {0, 0, w, h}; }
};

// The full-stage background of the selector, drawn at the stage's origin.
class Backdrop : public eng::Node {
 public:
  Backdrop();
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override { return {0, 0, 480, 800}; }
  eng::Rect drawnBounds() const override { return {0, 0, 480, 800}; }  // as far as the stage shows
};

// The group's name as a shelf shows it ("المجموعة الأولى").
std::string groupName(int group);

}  // namespace sowar::look
