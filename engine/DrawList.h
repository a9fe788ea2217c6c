// A frame as the list of drawing operations its nodes make, in drawing order: what the window's
// canvas compares with the frame before to redraw only what changed. Every node's drawing goes
// through the Canvas calls, so a node draws the same pixels in two frames exactly when it makes
// the same operations in the same order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Canvas.h"

namespace eng {

// One Canvas call and its arguments, in the root's logical units.
struct DrawOp {
  // Layer: a picture the canvas keeps of a node's whole drawing (see Node::movesWhole), copied
  // at `r` (output pixels); `layer` says which, `size` its version.
  enum class Kind : std::uint8_t { Rect, RoundRect, Stroke, Box, Ellipse, Shadow, Polygon, Image, Text, Layer };
  Kind kind = Kind::Rect;
  Rect r;
  float radius = 0, width = 0, scale = 0, alpha = 1;  // width: a stroke's or a box's border; a shadow's offset
  Color c1, c2, c3;  // colour, or top and bottom (and a box's border)
  Font font = Font::NaskhBold;
  float size = 0;
  Align align = Align::Center;
  std::string str;  // a picture asset, or a line of text
  std::vector<Point> points;
  const void* layer = nullptr;
  bool operator==(const DrawOp& o) const;
};

// The nodes of a frame that draw, each with its run of operations.
struct DrawList {
  struct Entry {
    const void* node = nullptr;  // the node that drew them (its identity only)
    std::uint32_t first = 0, count = 0;
    Rect cover;  // the node's opaque cover in root units while drawn at full opacity; else empty
    bool unchanging = false;  // the node's hint (Node::unchanging)
    bool floats = false;      // the node or one above it floats (Node::floats)
  };
  std::vector<DrawOp> ops;
  std::vector<Entry> entries;
  void clear() {
    ops.clear();
    entries.clear();
  }
};

// A canvas that draws nothing and appends each call to a list; it tells the nodes the visible
// area and pixel size of the canvas the list is for.
class Recorder : public Canvas {
 public:
  Recorder(std::vector<DrawOp>& out, Rect visible, float unitsPerPixel) : out_(out), visible_(visible), unit_(unitsPerPixel) {}
  void fillRect(const Rect& r, Color c) override;
  void fillRoundRect(const Rect& r, float radius, Color top, Color bottom) override;
  void strokeRoundRect(const Rect& r, float radius, float width, Color c) override;
  void fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) override;
  void fillEllipse(const Rect& r, Color c) override;
  void fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) override;
  void fillPolygon(const std::vector<Point>& points, Color c) override;
  void drawImage(std::string_view asset, const Rect& dst, float alpha) override;
  void drawText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha) override;
  Rect visibleArea() const override { return visible_; }
  float unitsPerPixel() const override { return unit_; }

 private:
  DrawOp& add(DrawOp::Kind k);
  std::vector<DrawOp>& out_;
  Rect visible_;
  float unit_;
};

// Replays an operation onto a canvas: the same call the node made.
void replay(const DrawOp& op, Canvas& canvas);

}  // namespace eng
