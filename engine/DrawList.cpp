/*
 * Turns Canvas calls into DrawOp records, compares records and plays them back. A Recorder appends
 * one record per drawing call to the vector it was given, storing the arguments in shared fields
 * whose meaning depends on the kind. replay() reads the same fields back, so a recording method
 * and its case in the switch must agree. Fields a kind does not use keep their defaults, which
 * lets equality look at the whole record.
 */
#include "engine/DrawList.h"

namespace eng {
namespace {

bool same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// Floats are compared exactly: a box moved from x 10 to 10.25 is a different operation, and a NaN
// makes a record unequal even to itself. A layer is compared by its address.
bool DrawOp::operator==(const DrawOp& o) const {
  if (kind != o.kind || !same(r, o.r) || radius != o.radius || width != o.width || scale != o.scale || alpha != o.alpha ||
      !same(c1, o.c1) || !same(c2, o.c2) || !same(c3, o.c3) || font != o.font || size != o.size || align != o.align ||
      str != o.str || layer != o.layer || points.size() != o.points.size())
    return false;
  // The sizes are known to be equal here, so one index serves both lists.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].x != o.points[i].x || points[i].y != o.points[i].y) return false;
  return true;
}

// The reference points into the vector and may dangle after the next add(), so callers fill the
// record at once.
DrawOp& Recorder::add(DrawOp::Kind k) {
  DrawOp& op = out_.emplace_back();
  op.kind = k;
  return op;
}

void Recorder::fillRect(const Rect& r, Color c) {
  DrawOp& op = add(DrawOp::Kind::Rect);
  op.r = r;
  op.c1 = c;
}

void Recorder::fillRoundRect(const Rect& r, float radius, Color top, Color bottom) {
  DrawOp& op = add(DrawOp::Kind::RoundRect);
  op.r = r;
  op.radius = radius;
  op.c1 = top;
  op.c2 = bottom;
}

void Recorder::strokeRoundRect(const Rect& r, float radius, float width, Color c) {
  DrawOp& op = add(DrawOp::Kind::Stroke);
  op.r = r;
  op.radius = radius;
  op.width = width;
  op.c1 = c;
}

// Kept as one record with unfaded colours, not as the base class's fill and stroke, so the
// replaying canvas can use its own fillBox.
void Recorder::fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) {
  DrawOp& op = add(DrawOp::Kind::Box);
  op.r = r;
  op.radius = radius;
  op.c1 = top;
  op.c2 = bottom;
  op.width = borderWidth;
  op.c3 = border;
  op.alpha = alpha;
}

void Recorder::fillEllipse(const Rect& r, Color c) {
  DrawOp& op = add(DrawOp::Kind::Ellipse);
  op.r = r;
  op.c1 = c;
}

void Recorder::fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) {
  DrawOp& op = add(DrawOp::Kind::Shadow);
  op.r = r;
  op.radius = radius;
  op.width = offset;
  op.c1 = shadow;
  op.alpha = alpha;
}

void Recorder::fillPolygon(const std::vector<Point>& points, Color c) {
  DrawOp& op = add(DrawOp::Kind::Polygon);
  op.points = points;
  op.c1 = c;
}

void Recorder::drawImage(std::string_view asset, const Rect& dst, float alpha) {
  DrawOp& op = add(DrawOp::Kind::Image);
  // Copies the characters, so the record does not depend on the caller's text staying alive.
  op.str = asset;
  op.r = dst;
  op.alpha = alpha;
}

void Recorder::drawText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha) {
  DrawOp& op = add(DrawOp::Kind::Text);
  op.font = style.font;
  op.size = style.size;
  op.c1 = style.color;
  op.align = style.align;
  op.str = utf8;
  op.r = box;
  op.scale = scale;
  op.alpha = alpha;
}

void replay(const DrawOp& op, Canvas& c) {
  switch (op.kind) {
    case DrawOp::Kind::Rect: c.fillRect(op.r, op.c1); break;
    case DrawOp::Kind::RoundRect: c.fillRoundRect(op.r, op.radius, op.c1, op.c2); break;
    case DrawOp::Kind::Stroke: c.strokeRoundRect(op.r, op.radius, op.width, op.c1); break;
    case DrawOp::Kind::Box: c.fillBox(op.r, op.radius, op.c1, op.c2, op.width, op.c3, op.alpha); break;
    case DrawOp::Kind::Ellipse: c.fillEllipse(op.r, op.c1); break;
    case DrawOp::Kind::Shadow: c.fillShadow(op.r, op.radius, op.width, op.c1, op.alpha); break;
    case DrawOp::Kind::Polygon: c.fillPolygon(op.points, op.c1); break;
    case DrawOp::Kind::Image: c.drawImage(op.str, op.r, op.alpha); break;
    case DrawOp::Kind::Text: c.drawText(TextStyle{op.font, op.size, op.c1, op.align}, op.str, op.r, op.scale, op.alpha); break;
    case DrawOp::Kind::Layer: break;  // only the canvas that keeps it draws it
  }
}

}  // namespace eng
