// What a node may draw. Coordinates are the root's logical units; the canvas maps them to pixels.
// The renderer implements it over SDL; nodes never see SDL.
#pragma once

#include <cstdint>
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
  // A rounded box: its face a vertical gradient, then a border inside it (none when borderWidth
  // is 0), the whole faded by `alpha`.
  virtual void fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) {
    fillRoundRect(r, radius, top.faded(alpha), bottom.faded(alpha));
    if (borderWidth > 0) strokeRoundRect(r, radius, borderWidth, border.faded(alpha));
  }
  virtual void fillEllipse(const Rect& r, Color c) = 0;
  // The soft drop shadow of a rounded rectangle r, `offset` below it: three widening layers of
  // `shadow`, faded by `alpha`, the widest faintest.
  virtual void fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) {
    for (int i = 3; i >= 1; --i) {
      float grow = static_cast<float>(i) * offset * 0.5f;
      Rect s{r.x - grow * 0.5f, r.y + offset - grow * 0.3f, r.w + grow, r.h + grow};
      Color sc = shadow.faded(alpha / static_cast<float>(i + 1));
      fillRoundRect(s, radius + grow, sc, sc);
    }
  }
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
  // Told before anything of the frame is drawn: the letterbox bars around the stage continue
  // this gradient (the stage's top colour to its bottom one) instead of their own colour.
  virtual void letterboxGround(Color /*top*/, Color /*bottom*/) {}
};

}  // namespace eng
