/*
 * Turns shapes into coloured triangles appended to one shared pair of vertex and index lists.
 * Outline points are worked out first, by segmentsFor and roundRectOutline, and ring, fan and
 * fadedEdge then turn such points into triangles. Each adding method takes the vertex count on
 * entry as its base, so its indices stay right whatever was queued before. Snapping moves only the
 * vertices already queued, so it has to follow the shapes it is meant for.
 */
#include "engine/ShapeBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

SDL_Color sdlColour(Color c, float alpha) {
  // Clamped before the cast, as converting an out-of-range float to Uint8 is undefined. The
  // fraction is dropped: 255 at alpha 0.5 gives 127.
  return {c.r, c.g, c.b, static_cast<Uint8>(std::clamp(static_cast<float>(c.a) * alpha, 0.f, 255.f))};
}

SDL_Color mixColour(Color a, Color b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

int segmentsFor(float radius) {
  if (radius < 0.5f) return 0;
  constexpr float kTolerance = 0.2f;
  // A chord spanning `step` strays from the arc by radius * (1 - cos(step / 2)); this solves that
  // for the tolerance. Radius 10 gives about 0.4 radians, so 4 segments per quarter. Above a
  // radius of about 373 the cap of 24 decides instead.
  float step = 2 * std::acos(std::max(-1.f, 1 - kTolerance / radius));  // radians per chord
  return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> / 2 / step)), 1, 24);
}

void roundRectOutline(const Rect& r, float radius, float grow, int perCorner, std::vector<SDL_FPoint>& out) {
  out.clear();
  float x0 = r.x - grow, y0 = r.y - grow;
  float x1 = r.x + r.w + grow, y1 = r.y + r.h + grow;
  // Shrunk past nothing, the outline collapses onto its centre line: width 4 with grow -3 puts
  // both sides at r.x + 2. The point count stays the same, so it still pairs with other outlines.
  if (x1 < x0) x0 = x1 = r.x + r.w / 2;
  if (y1 < y0) y0 = y1 = r.y + r.h / 2;
  float rad = std::max(0.f, radius + grow);
  // At most half the shorter side, or the arcs of neighbouring corners would cross.
  rad = std::min({rad, (x1 - x0) / 2, (y1 - y0) / 2});
  const float cx[4] = {x0 + rad, x1 - rad, x1 - rad, x0 + rad};
  const float cy[4] = {y0 + rad, y0 + rad, y1 - rad, y1 - rad};
  const float cornerX[4] = {x0, x1, x1, x0};
  const float cornerY[4] = {y0, y0, y1, y1};
  for (int c = 0; c < 4; ++c) {
    if (perCorner == 0) {
      out.push_back({cornerX[c], cornerY[c]});
      continue;
    }
    // With y pointing down, corner 0 sweeps from its left end (pi) to its top (1.5 pi), and each
    // later corner starts a quarter turn on. Both ends are included, so perCorner 4 gives 20
    // points.
    float start = std::numbers::pi_v<float> * (1.f + 0.5f * static_cast<float>(c));
    for (int i = 0; i <= perCorner; ++i) {
      float a = start + std::numbers::pi_v<float> / 2 * static_cast<float>(i) / static_cast<float>(perCorner);
      out.push_back({cx[c] + std::cos(a) * rad, cy[c] + std::sin(a) * rad});
    }
  }
}

void ShapeBatch::solid(const SDL_FRect& r, Color c) {
  SDL_Color col = sdlColour(c);
  int base = static_cast<int>(vertices_.size());
  vertices_.push_back({{r.x, r.y}, col, {0, 0}});
  vertices_.push_back({{r.x + r.w, r.y}, col, {0, 0}});
  vertices_.push_back({{r.x + r.w, r.y + r.h}, col, {0, 0}});
  vertices_.push_back({{r.x, r.y + r.h}, col, {0, 0}});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Expects the two outlines' vertices interleaved, a then b. With n = 4 the last step joins base +
// 6 and base + 7 to base and base + 1.
void ShapeBatch::closeRing(int base, int n) {
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    int a0 = base + 2 * i, b0 = a0 + 1, a1 = base + 2 * j, b1 = a1 + 1;
    indices_.insert(indices_.end(), {a0, b0, b1, a0, b1, a1});
  }
}

void ShapeBatch::ring(const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b, SDL_Color cb) {
  int n = static_cast<int>(a.size());
  int base = static_cast<int>(vertices_.size());
  // The count comes from a alone, so b needs at least as many points.
  for (int i = 0; i < n; ++i) {
    vertices_.push_back({a[static_cast<std::size_t>(i)], ca, {0, 0}});
    vertices_.push_back({b[static_cast<std::size_t>(i)], cb, {0, 0}});
  }
  closeRing(base, n);
}

void ShapeBatch::band(const std::vector<Row>& rows, Color top, Color bottom, float y0, float h) {
  int base = static_cast<int>(vertices_.size());
  for (const Row& r : rows) {
    // Rows beyond the gradient's ends take the end colours, since mixColour clamps.
    SDL_Color c = h > 0 ? mixColour(top, bottom, (r.y - y0) / h) : sdlColour(top);
    vertices_.push_back({{r.left, r.y}, c, {0, 0}});
    vertices_.push_back({{r.right, r.y}, c, {0, 0}});
  }
  for (int i = 0; i + 1 < static_cast<int>(rows.size()); ++i) {
    int l0 = base + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    indices_.insert(indices_.end(), {l0, r0, r1, l0, r1, l1});
  }
}

void ShapeBatch::fan(const std::vector<SDL_FPoint>& points, SDL_Color c) {
  int base = static_cast<int>(vertices_.size());
  for (const auto& q : points) vertices_.push_back({q, c, {0, 0}});
  // Fewer than three points add vertices but no triangles, so empty() can still be true.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void ShapeBatch::fadedEdge(const std::vector<SDL_FPoint>& inner, const std::vector<SDL_FPoint>& outer, Color top, Color bottom, float y0,
                           float h) {
  // Needs h above 0, as it divides without band's check for a flat shape.
  auto colourAt = [&](float y) { return mixColour(top, bottom, (y - y0) / h); };
  int n = static_cast<int>(inner.size());
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint& in = inner[static_cast<std::size_t>(i)];
    const SDL_FPoint& out = outer[static_cast<std::size_t>(i)];
    vertices_.push_back({in, colourAt(in.y), {0, 0}});
    vertices_.push_back({out, transparent(colourAt(out.y)), {0, 0}});
  }
  closeRing(base, n);
}

void ShapeBatch::snap() { snapToPixels(vertices_.data(), vertices_.size()); }

void snapToPixels(SDL_Vertex* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) v[i].position = {std::round(v[i].position.x), std::round(v[i].position.y)};
}

}  // namespace eng
