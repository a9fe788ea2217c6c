// What a node may draw. Coordinates are the root's logical units; the canvas maps them to pixels.
// The renderer implements it over SDL; nodes never see SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

enum class Font { Naskh, NaskhBold, Kufi, Sans };
enum class Align { Left, Center, Right };

struct TextStyle {
  Font font = Font::NaskhBold;
  float size = 24;  // in logical units
  Color color = Color::rgb(0x222222);
  Align align = Align::Center;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fillRect(const Rect& r, Color c) = 0;
  // Rounded rectangle with a vertical gradient from top to bottom.
  virtual void fillRoundRect(const Rect& r, float radius, Color top, Color bottom) = 0;
  virtual void strokeRoundRect(const Rect& r, float radius, float width, Color c) = 0;
  virtual void fillEllipse(const Rect& r, Color c) = 0;
  // A simple polygon (convex or star-shaped around its first point), filled.
  virtual void fillPolygon(const std::vector<Point>& points, Color c) = 0;
  // A picture asset by name ("img7", "ui/star"), stretched into dst.
  virtual void drawImage(std::string_view asset, const Rect& dst, float alpha) = 0;
  // Shaped text (Arabic right to left) laid out in the box: one line, vertically centred.
  virtual void drawText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha) = 0;

  // Where drawing shows, in logical units (the stage; drawing outside is cut off), and how many
  // logical units one output pixel spans. An empty area: the canvas does not say, and the renderer
  // then draws everything it is given.
  virtual Rect visibleArea() const { return {}; }
  virtual float unitsPerPixel() const { return 1; }
  // Told before anything of the frame is drawn when covers hide the whole visible area: the
  // stage's own background need not be filled.
  virtual void backgroundHidden() {}
  // Draws what `paint` draws for a run of unchanging nodes that starts with node `id`, over
  // `area` (in logical units, opaque); `key` describes the run (its nodes and their transforms).
  // From a copy kept since an earlier frame with the same key where the canvas can keep one.
  virtual void unchanging(std::uint64_t id, const std::vector<float>& key, const Rect& area, const std::function<void()>& paint) {
    (void)id, (void)key, (void)area;
    paint();
  }
};

}  // namespace eng
