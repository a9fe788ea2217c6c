// Ready-made nodes: boxes, ellipses, polygons, bitmaps, text fields and buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Node.h"

namespace eng {

// A rounded rectangle with a vertical gradient, an optional border and a soft drop shadow.
// Its origin is its top-left corner. A fully transparent box still takes taps (a hit area).
class Box : public Node {
 public:
  Box(std::string name, float w, float h, Color fill = Color::rgb(0xffffff), float radius = 0);
  float w, h, radius;
  Color top, bottom;
  Color border{0, 0, 0, 0};
  float borderWidth = 0;
  Color shadow{0, 0, 0, 0};
  float shadowOffset = 3;
  Rect contentBounds() const override { return {0, 0, w, h}; }
  Rect drawnBounds() const override;  // with the shadow
  void draw(Canvas& c, const Xform& xf) const override;
};

class Ellipse : public Node {
 public:
  Ellipse(std::string name, float w, float h, Color fill);
  float w, h;
  Color fill;
  Color border{0, 0, 0, 0};
  float borderWidth = 0;
  Rect contentBounds() const override { return {0, 0, w, h}; }
  Rect drawnBounds() const override { return {-borderWidth, -borderWidth, w + 2 * borderWidth, h + 2 * borderWidth}; }
  void draw(Canvas& c, const Xform& xf) const override;
};

class Polygon : public Node {
 public:
  Polygon(std::string name, std::vector<Point> points, Color fill);
  std::vector<Point> points;
  Color fill;
  Rect contentBounds() const override;
  Rect drawnBounds() const override { return contentBounds(); }
  void draw(Canvas& c, const Xform& xf) const override;
};

// A bitmap made from a picture asset; its natural size is the picture's. Scale it freely
// (setWidth/setHeight, or scaleX/scaleY).
class Bitmap : public Node {
 public:
  explicit Bitmap(std::string asset, std::string name = {});
  std::string asset;
  float naturalW, naturalH;
  Rect contentBounds() const override { return {0, 0, naturalW, naturalH}; }
  Rect drawnBounds() const override { return contentBounds(); }
  void draw(Canvas& c, const Xform& xf) const override;
};

// A text field in a box of w by h, origin at the top-left. Hiding it keeps its text. One line,
// vertically centred; or, wrapping, lines no wider than w and of even lengths, lineSpacing sizes
// apart, the block vertically centred.
class TextField : public Node {
 public:
  TextField(std::string name, float w, float h, TextStyle style = {});
  std::string text;
  float w, h;
  TextStyle style;
  // Presentation only: drawn in place of text while not empty (a count that is still counting
  // up to the text's value, say); never read as the field's text.
  std::string shownText;
  bool wrap = false;
  float lineSpacing = 1.5f;
  // The lines drawn (the text itself when not wrapping), and the height they take.
  const std::vector<std::string>& lines() const;
  float textHeight() const { return static_cast<float>(lines().size()) * lineSpacing * style.size; }
  Rect contentBounds() const override { return {0, 0, w, h}; }
  // A line may be wider than its box (it is centred on it, never cut) and taller than a short box.
  Rect drawnBounds() const override;
  void draw(Canvas& c, const Xform& xf) const override;

 private:
  struct Wrapped {
    std::string text;
    float w = -1, size = -1;
    Font font{};
    bool wrap = false;
    std::vector<std::string> lines;
  };
  mutable Wrapped wrapped_;  // the last breaking, redone when what it depends on changes
};

// A button: a container whose taps are delivered to it as a whole (its parts are not targets),
// pressable: it shows a pressed state while held and springs back on release.
class Button : public Node {
 public:
  explicit Button(std::string name);
};

}  // namespace eng
