#pragma once

#include <algorithm>
#include <cstdint>

namespace eng {

struct Point {
  float x = 0, y = 0;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Point centre() const { return {x + w / 2, y + h / 2}; }
  Rect unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    float l = std::min(x, o.x), t = std::min(y, o.y);
    float r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
  }
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  static constexpr Color rgb(std::uint32_t v, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), alpha};
  }
  Color faded(float f) const { return {r, g, b, static_cast<std::uint8_t>(std::clamp(a * f, 0.f, 255.f))}; }
  // Darkened by a share from 0 (unchanged) to 1 (black), opacity kept.
  Color shaded(float s) const {
    float k = 1 - std::clamp(s, 0.f, 1.f);
    auto dim = [k](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<float>(v) * k + 0.5f); };
    return {dim(r), dim(g), dim(b), a};
  }
  // Faded by an opacity and darkened by a shade: how a face is drawn under an Xform.
  Color drawn(float alpha, float shade) const { return shade > 0 ? shaded(shade).faded(alpha) : faded(alpha); }
};

// Translation and scale from a node's coordinates to the root's, with the accumulated opacity
// and shade (how much darker faces are drawn: a pressed button's, 0 at rest).
struct Xform {
  float tx = 0, ty = 0, sx = 1, sy = 1, alpha = 1, shade = 0;
  Point apply(Point p) const { return {tx + p.x * sx, ty + p.y * sy}; }
  Rect apply(const Rect& r) const { return {tx + r.x * sx, ty + r.y * sy, r.w * sx, r.h * sy}; }
  Point invert(Point p) const { return {(p.x - tx) / sx, (p.y - ty) / sy}; }
  Xform then(float x, float y, float scaleX, float scaleY, float a) const {
    return {tx + x * sx, ty + y * sy, sx * scaleX, sy * scaleY, alpha * a, shade};
  }
};

}  // namespace eng
