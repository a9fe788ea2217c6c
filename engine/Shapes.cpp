/*
 * Turns stage nodes into canvas calls: each draw() maps the node's local geometry through the
 * Xform it is given, applies the inherited shade and opacity to its colours, and issues one or
 * more fill, picture or text operations. The bounds methods answer in the node's own units, before
 * that mapping, and are wider than the nominal w by h where shadows or glyphs spill over. Text is
 * the only part that keeps derived state: its wrapped lines are cached and rebuilt when an input
 * to the wrapping changes.
 */
#include "engine/Shapes.h"

#include "engine/Assets.h"
#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

Box::Box(std::string n, float w_, float h_, Color fill, float r) : Node(std::move(n)), w(w_), h(h_), radius(r), top(fill), bottom(fill) {}

void Box::draw(Canvas& c, const Xform& xf) const {
  Rect r = xf.apply(Rect{0, 0, w, h});
  float rad = radius * xf.sx;
  if (shadow.a > 0) c.fillShadow(r, rad, shadowOffset * xf.sy, shadow, xf.alpha);
  // A transparent border counts as none, so a box with neither fill nor rim issues no box
  // operation, though its shadow may still be drawn.
  bool rim = borderWidth > 0 && border.a > 0;
  if (top.a > 0 || bottom.a > 0 || rim)
    c.fillBox(r, rad, top.drawn(1, xf.shade), bottom.drawn(1, xf.shade), rim ? borderWidth * xf.sx : 0, border.drawn(1, xf.shade), xf.alpha);
}

Rect Box::drawnBounds() const {
  Rect r{0, 0, w, h};
  if (shadow.a == 0) return r;
  // The largest of the three shadow layers drawn below.
  float off = shadowOffset, grow = 1.5f * std::abs(off);
  // With an offset of 4, grow is 6: the shadow spans -6 to w + 6 across and -2 to h + 10 down,
  // united with the box itself.
  return r.unite({-grow, off - grow, w + 2 * grow, h + 2 * grow});
}

Ellipse::Ellipse(std::string n, float w_, float h_, Color f) : Node(std::move(n)), w(w_), h(h_), fill(f) {}

void Ellipse::draw(Canvas& c, const Xform& xf) const {
  Rect r = xf.apply(Rect{0, 0, w, h});
  // The border is a larger ellipse beneath the fill, so it lies outside w by h and shows through a
  // translucent fill.
  if (borderWidth > 0 && border.a > 0) {
    float b = borderWidth * xf.sx;
    c.fillEllipse({r.x - b, r.y - b, r.w + 2 * b, r.h + 2 * b}, border.drawn(xf.alpha, xf.shade));
  }
  c.fillEllipse(r, fill.drawn(xf.alpha, xf.shade));
}

Polygon::Polygon(std::string n, std::vector<Point> pts, Color f) : Node(std::move(n)), points(std::move(pts)), fill(f) {}

Rect Polygon::contentBounds() const {
  if (points.empty()) return {};
  float l = points[0].x, t = points[0].y, r = l, b = t;
  for (const auto& p : points) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

void Polygon::draw(Canvas& c, const Xform& xf) const {
  std::vector<Point> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back(xf.apply(p));
  c.fillPolygon(out, fill.drawn(xf.alpha, xf.shade));
}

Bitmap::Bitmap(std::string a, std::string n) : Node(std::move(n)), asset(std::move(a)) {
  Point size = pictureSize(asset);
  // An unknown size becomes 1, so the natural size is never zero.
  naturalW = size.x > 0 ? size.x : 1;
  naturalH = size.y > 0 ? size.y : 1;
}

void Bitmap::draw(Canvas& c, const Xform& xf) const { c.drawImage(asset, xf.apply(Rect{0, 0, naturalW, naturalH}), xf.alpha); }

TextField::TextField(std::string n, float w_, float h_, TextStyle s) : Node(std::move(n)), w(w_), h(h_), style(s) {
  mouseEnabled = false;
}

const std::vector<std::string>& TextField::lines() const {
  Wrapped& k = wrapped_;
  // Anything else that comes to affect wrapping must join this comparison, or stale lines are
  // returned.
  if (k.text != text || k.w != w || k.size != style.size || k.font != style.font || k.wrap != wrap) {
    k.text = text;
    k.w = w;
    k.size = style.size;
    k.font = style.font;
    k.wrap = wrap;
    k.lines.clear();
    if (!wrap) {
      if (!text.empty()) k.lines.push_back(text);
    } else {
      k.lines = wrapText(style, text, w);
      // Lines of even length: the narrowest width that needs no more lines.
      if (k.lines.size() > 1) {
        // Bisection: hi is always a width known to need no extra lines. For w = 300 and 3 lines it
        // starts at 100 to 300, and eight halvings leave a gap under one unit.
        float lo = w / static_cast<float>(k.lines.size()), hi = w;
        for (int i = 0; i < 8; ++i) {
          float mid = (lo + hi) / 2;
          if (wrapText(style, text, mid).size() > k.lines.size()) lo = mid;
          else hi = mid;
        }
        k.lines = wrapText(style, text, hi);
      }
    }
  }
  return k.lines;
}

Rect TextField::drawnBounds() const {
  if (text.empty() && shownText.empty()) return {0, 0, w, h};
  // A line is centred on its box and never cut, so it may be wider than the box; its glyphs may
  // reach above and below a short box.
  constexpr float kWide = 1e6f;
  float half = std::max(h, wrap ? textHeight() : 0.f) / 2 + style.size * 1.5f;
  return {-kWide, h / 2 - half, 2 * kWide + w, 2 * half};
}

void TextField::draw(Canvas& c, const Xform& xf) const {
  const std::string& shown = shownText.empty() ? text : shownText;
  if (shown.empty()) return;
  // shownText is drawn as a single line even when wrap is set.
  if (!wrap || !shownText.empty()) {
    c.drawText(style, shown, xf.apply(Rect{0, 0, w, h}), xf.sy, xf.alpha);
    return;
  }
  const std::vector<std::string>& ls = lines();
  float step = lineSpacing * style.size;
  // Centres the block vertically; top goes negative when the lines are taller than the box,
  // spilling equally above and below.
  float top = (h - static_cast<float>(ls.size()) * step) / 2;
  for (std::size_t i = 0; i < ls.size(); ++i)
    c.drawText(style, ls[i], xf.apply(Rect{0, top + static_cast<float>(i) * step, w, step}), xf.sy, xf.alpha);
}

Button::Button(std::string n) : Node(std::move(n)) {
  mouseChildren = false;
  pressable = true;
}

}  // namespace eng
