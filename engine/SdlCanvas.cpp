#include "engine/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace eng {
namespace {

// The area of a triangle inside a rectangle (the triangle clipped to each side in turn).
double areaInside(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, const SDL_Rect& clip) {
  std::vector<SDL_FPoint> poly{a, b, c}, next;
  const float edges[4] = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.x + clip.w),
                          static_cast<float>(clip.y + clip.h)};
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    auto in = [&](const SDL_FPoint& p) {
      switch (side) {
        case 0: return p.x >= edges[0];
        case 1: return p.y >= edges[1];
        case 2: return p.x <= edges[2];
        default: return p.y <= edges[3];
      }
    };
    auto cross = [&](const SDL_FPoint& p, const SDL_FPoint& q) {
      float t = side % 2 == 0 ? (edges[side] - p.x) / (q.x - p.x) : (edges[side] - p.y) / (q.y - p.y);
      return SDL_FPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
    };
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const SDL_FPoint& p = poly[i];
      const SDL_FPoint& q = poly[(i + 1) % poly.size()];
      if (in(p)) {
        next.push_back(p);
        if (!in(q)) next.push_back(cross(p, q));
      } else if (in(q)) {
        next.push_back(cross(p, q));
      }
    }
    poly.swap(next);
  }
  double area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const SDL_FPoint& p = poly[i];
    const SDL_FPoint& q = poly[(i + 1) % poly.size()];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(area) / 2;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer)
    : renderer_(renderer),
      pictures_(renderer),
      texts_(renderer),
      shadows_(renderer, kShadowLimit, SDL_ScaleModeLinear),
      boxes_(renderer, kBoxLimit, SDL_ScaleModeNearest),
      gradients_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  fit(480, 800);
}

SdlCanvas::~SdlCanvas() {
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  if (scratch_) SDL_DestroyTexture(scratch_);
  for (auto& b : backdrops_)
    if (b.texture) SDL_DestroyTexture(b.texture);
  for (auto& l : layers_) {
    if (l.texture) SDL_DestroyTexture(l.texture);
    if (l.opaque) SDL_DestroyTexture(l.opaque);
  }
}

void SdlCanvas::fit(float logicalW, float logicalH) {
  int w = 0, h = 0;
  float s = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 ? fitScale(w, h, logicalW, logicalH) : 0;
  if (s <= 0) {
    setMapping(1, 0, 0, logicalW, logicalH);
    return;
  }
  setMapping(s, std::round((static_cast<float>(w) - logicalW * s) / 2), std::round((static_cast<float>(h) - logicalH * s) / 2),
             logicalW, logicalH);
}

void SdlCanvas::setMapping(float scale, float offsetX, float offsetY, float logicalW, float logicalH) {
  scale_ = scale > 0 ? scale : 1;
  texts_.setScale(scale_);
  offX_ = offsetX;
  offY_ = offsetY;
  logicalW_ = logicalW;
  logicalH_ = logicalH;
}

SDL_Rect SdlCanvas::stagePixels() const {
  return {static_cast<int>(std::lround(offX_)), static_cast<int>(std::lround(offY_)),
          static_cast<int>(std::lround(logicalW_ * scale_)), static_cast<int>(std::lround(logicalH_ * scale_))};
}

void SdlCanvas::begin(Color letterbox, Color background) {
  // Nothing is drawn yet: covers may hide the stage's background (backgroundHidden()).
  letterbox_ = letterboxBottom_ = letterbox;
  background_ = background;
  framePending_ = true;
  backgroundHidden_ = false;
  ++frame_;
  // A kept frame is drawn into its texture by drawFrame(), and copied to the output by end().
  if (keep_ && kept_) framePending_ = false;
  redrawn_ = {};
  filled_ = 0;
  calls_ = triangles_ = 0;
}

void SdlCanvas::startFrame() {
  framePending_ = false;
  // The whole output in the stage's colour, then the bars beside or above and below it; when
  // covers hide the stage, only the bars.
  SDL_RenderSetClipRect(renderer_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  clip_ = {0, 0, w, h};
  if (!backgroundHidden_) {
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(renderer_);
    filled_ += static_cast<double>(w) * h;
  }
  SDL_Rect stage = stagePixels();
  barsAround(stage, w, h);
  SDL_RenderSetClipRect(renderer_, &stage);
  clip_ = stage;
}

void SdlCanvas::barsAround(const SDL_Rect& stage, int w, int h) {
  // The bars' colour at a height of the output: the top colour above the stage, the bottom one
  // below it, and beside it the gradient as the stage runs from one to the other.
  auto barAt = [&](int y) {
    float k = stage.h > 0 ? std::clamp(static_cast<float>(y - stage.y) / static_cast<float>(stage.h), 0.f, 1.f) : 0.f;
    auto mix = [k](std::uint8_t a, std::uint8_t b) { return static_cast<Uint8>(std::lround(a + (b - a) * k)); };
    return SDL_Color{mix(letterbox_.r, letterboxBottom_.r), mix(letterbox_.g, letterboxBottom_.g), mix(letterbox_.b, letterboxBottom_.b), 255};
  };
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  auto pixels = [&](int x, int y, int bw, int bh) {
    if (bw <= 0 || bh <= 0) return;
    int base = static_cast<int>(v.size());
    float x0 = float(x), y0 = float(y), x1 = float(x + bw), y1 = float(y + bh);
    SDL_Color top = barAt(y), bottom = barAt(y + bh);
    v.push_back({{x0, y0}, top, {0.5f, 0.5f}});
    v.push_back({{x1, y0}, top, {0.5f, 0.5f}});
    v.push_back({{x1, y1}, bottom, {0.5f, 0.5f}});
    v.push_back({{x0, y1}, bottom, {0.5f, 0.5f}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  pixels(0, 0, stage.x, h);
  pixels(stage.x + stage.w, 0, w - stage.x - stage.w, h);
  pixels(stage.x, 0, stage.w, stage.y);
  pixels(stage.x, stage.y + stage.h, stage.w, h - stage.y - stage.h);
  if (!idx.empty()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    draw(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
}

void SdlCanvas::end() {
  flush();
  if (framePending_) startFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  outputDrawn_ = !keep_ || !kept_;
  bool changed = redrawn_.whole || !redrawn_.areas.empty() || floats_.ops != shownFloats_.ops;
  if (keep_ && kept_ && (changed || showPending_)) {
    outputDrawn_ = true;
    // Else drawn straight into the output, which keeps it.
    if (into_) showFrame();
    showPending_ = false;
  }
  prepared_.clear();
}

void SdlCanvas::copy(SDL_Texture* texture, const SDL_FRect& d, Uint8 alpha) {
  flush();  // the shapes queued so far lie below
  // As geometry rather than SDL_RenderCopy: one vertex layout for every call.
  SDL_Color c{255, 255, 255, alpha};
  const SDL_Vertex quad[4] = {{{d.x, d.y}, c, {0, 0}},
                              {{d.x + d.w, d.y}, c, {1, 0}},
                              {{d.x + d.w, d.y + d.h}, c, {1, 1}},
                              {{d.x, d.y + d.h}, c, {0, 1}}};
  static const int order[6] = {0, 1, 2, 0, 2, 3};
  if (software_) {
    SDL_Vertex snapped[4] = {quad[0], quad[1], quad[2], quad[3]};
    snapToPixels(snapped, 4);
    draw(texture, snapped, 4, order, 6);
    return;
  }
  draw(texture, quad, 4, order, 6);
}

void SdlCanvas::countFilled(std::size_t calls, std::size_t triangles, double pixels) {
  if (!countFills_) return;
  calls_ += calls;
  triangles_ += triangles;
  filled_ += pixels;
}

void SdlCanvas::draw(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (framePending_) startFrame();
  SDL_RenderGeometry(renderer_, texture, v, nv, idx, ni);
  if (!countFills_) return;
  ++calls_;
  triangles_ += static_cast<std::size_t>(ni / 3);
  // Drawn uncut for several areas at once (see drawAreas), counted as cut to each in turn.
  const SDL_Rect* cuts = countCuts_ ? countCuts_->data() : &clip_;
  std::size_t nc = countCuts_ ? countCuts_->size() : 1;
  for (std::size_t c = 0; c < nc; ++c)
    for (int i = 0; i + 2 < ni; i += 3)
      filled_ += areaInside(v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position, cuts[c]);
}

void SdlCanvas::flush() {
  if (software_) shapes_.snap();
  // Solid shapes are drawn without a texture: under a software GL (Mesa's llvmpipe) sampling even
  // a 1x1 white texel costs about twice as much per pixel as plain colour, while the second
  // pipeline's shader adds only a few milliseconds to the first frame. (Drawing the opaque
  // triangles without blending, in runs of their own, measured no better.)
  if (!shapes_.empty())
    draw(nullptr, shapes_.vertices().data(), static_cast<int>(shapes_.vertices().size()), shapes_.indices().data(),
         static_cast<int>(shapes_.indices().size()));
  shapes_.clear();
}

void SdlCanvas::fillRect(const Rect& r, Color c) {
  if (c.a == 0 || r.empty()) return;
  Rect p = px(r);
  shapes_.solid(SDL_FRect{p.x, p.y, p.w, p.h}, c);
}

void SdlCanvas::fillRoundRect(const Rect& r, float radius, Color top, Color bottom) {
  if ((top.a == 0 && bottom.a == 0) || r.empty()) return;
  Rect p = px(r);
  float rad = std::clamp(radius * scale_, 0.f, std::min(p.w, p.h) / 2);
  int k = segmentsFor(rad);
  // A square edge on the stage's edge is not faded: nothing shows beyond it to fade into, and the
  // stage's outermost pixels are then as opaque as the shape (a full-stage background hides
  // what lies below it to the last pixel). The shape grows past the edge and is cut there.
  Rect q = p;
  if (k == 0) {
    SDL_Rect st = stagePixels();
    if (p.x <= static_cast<float>(st.x) + kFeather) q.x -= 2 * kFeather, q.w += 2 * kFeather;
    if (p.y <= static_cast<float>(st.y) + kFeather) q.y -= 2 * kFeather, q.h += 2 * kFeather;
    if (p.x + p.w >= static_cast<float>(st.x + st.w) - kFeather) q.w += 2 * kFeather;
    if (p.y + p.h >= static_cast<float>(st.y + st.h) - kFeather) q.h += 2 * kFeather;
  }
  std::vector<SDL_FPoint> inner, outer;
  roundRectOutline(q, rad, -kFeather, k, inner);
  roundRectOutline(q, rad, kFeather, k, outer);
  auto colourAt = [&](float y) { return mixColour(top, bottom, (y - p.y) / p.h); };

  // Inside: the inner outline cut into rows. Its points run clockwise from the top-left corner;
  // corner c has k + 1 points (1 when square), so the left side is corners 0 (reversed) and 3,
  // the right side corners 1 and 2, pairwise at equal heights.
  int per = k == 0 ? 1 : k + 1;
  auto at = [&](int corner, int i) { return inner[static_cast<std::size_t>(corner * per + i)]; };
  std::vector<ShapeBatch::Row> topCap, bottomCap;
  for (int i = 0; i < per; ++i) topCap.push_back({at(1, i).y, at(0, per - 1 - i).x, at(1, i).x});
  for (int i = 0; i < per; ++i) bottomCap.push_back({at(2, i).y, at(3, per - 1 - i).x, at(2, i).x});
  shapes_.band(topCap, top, bottom, p.y, p.h);
  shapes_.band(bottomCap, top, bottom, p.y, p.h);
  // Between the corners the inside is a plain rectangle: filled directly, or with a stretched
  // gradient strip (both far cheaper than per-vertex colour, for software rasterisers above all).
  SDL_FRect body{topCap.back().left, topCap.back().y, topCap.back().right - topCap.back().left,
                 bottomCap.front().y - topCap.back().y};
  if (body.w > 0 && body.h > 0) {
    SDL_Color c0 = colourAt(body.y), c1 = colourAt(body.y + body.h);
    if (std::memcmp(&c0, &c1, sizeof c0) == 0) {
      shapes_.solid(body, Color{c0.r, c0.g, c0.b, c0.a});
    } else if (!software_) {
      // Colour depends on y alone, so interpolating it over the two triangles is exact.
      shapes_.band({{body.y, body.x, body.x + body.w}, {body.y + body.h, body.x, body.x + body.w}}, top, bottom, p.y, p.h);
    } else if (SDL_Texture* g = gradients_.get(c0, c1)) {
      copy(g, body, 255);
    }
  }
  // Edge: from the inner outline to transparent on the outer one.
  shapes_.fadedEdge(inner, outer, top, bottom, p.y, p.h);
}

void SdlCanvas::strokeRoundRect(const Rect& r, float radius, float width, Color c) {
  if (c.a == 0 || r.empty() || width <= 0) return;
  Rect p = px(r);
  float rad = std::clamp(radius * scale_, 0.f, std::min(p.w, p.h) / 2);
  float w = std::min(width * scale_, std::min(p.w, p.h) / 2);
  int k = segmentsFor(rad);
  SDL_Color solid = sdlColour(c), clear = transparent(solid);
  std::vector<SDL_FPoint> o1, o2, o3, o4;
  roundRectOutline(p, rad, kFeather, k, o1);
  if (w >= 2 * kFeather) {
    roundRectOutline(p, rad, -kFeather, k, o2);
    roundRectOutline(p, rad, -(w - kFeather), k, o3);
    roundRectOutline(p, rad, -(w + kFeather), k, o4);
    shapes_.ring(o1, clear, o2, solid);
    shapes_.ring(o2, solid, o3, solid);
    shapes_.ring(o3, solid, o4, clear);
  } else {
    // Thinner than a pixel: one faded line.
    SDL_Color faint = sdlColour(c, w / (2 * kFeather));
    roundRectOutline(p, rad, -w / 2, k, o2);
    roundRectOutline(p, rad, -w - kFeather, k, o3);
    shapes_.ring(o1, clear, o2, faint);
    shapes_.ring(o2, faint, o3, clear);
  }
}

void SdlCanvas::fillEllipse(const Rect& r, Color c) {
  if (c.a == 0 || r.empty()) return;
  Rect p = px(r);
  float cx = p.x + p.w / 2, cy = p.y + p.h / 2, rx = p.w / 2, ry = p.h / 2;
  // A multiple of 4 points, so that the top and bottom are points and the two sides mirror.
  int n = 4 * std::max(segmentsFor(std::max(rx, ry)), 3);
  float irx = std::max(0.f, rx - kFeather), iry = std::max(0.f, ry - kFeather);
  SDL_Color solid = sdlColour(c), clear = transparent(solid);
  std::vector<SDL_FPoint> inner, outer;
  for (int i = 0; i < n; ++i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    float ca = std::cos(a), sa = std::sin(a);
    inner.push_back({cx + ca * irx, cy + sa * iry});
    outer.push_back({cx + ca * (rx + kFeather), cy + sa * (ry + kFeather)});
  }
  // Rows from the top point (index 3n/4) down the right side to the bottom (n/4), each with its
  // mirror on the left.
  std::vector<ShapeBatch::Row> rows;
  for (int k = 0; k <= n / 2; ++k) {
    const SDL_FPoint& right = inner[static_cast<std::size_t>((3 * n / 4 + k) % n)];
    rows.push_back({right.y, 2 * cx - right.x, right.x});
  }
  shapes_.band(rows, c, c, p.y, 0);
  shapes_.ring(inner, solid, outer, clear);
}

void SdlCanvas::fillPolygon(const std::vector<Point>& points, Color c) {
  if (c.a == 0 || points.size() < 3) return;
  std::vector<SDL_FPoint> p;
  p.reserve(points.size());
  for (const Point& q : points) {
    Point m = px(q);
    p.push_back({m.x, m.y});
  }
  std::size_t n = p.size();
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  if (area == 0) return;
  float side = area > 0 ? 1.f : -1.f;  // which side of an edge is outside
  // Each corner moved along its mitre by half a pixel in and out.
  std::vector<SDL_FPoint> inner(n), outer(n);
  auto normal = [&](const SDL_FPoint& a, const SDL_FPoint& b) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len == 0) return SDL_FPoint{0, 0};
    return SDL_FPoint{side * dy / len, -side * dx / len};
  };
  for (std::size_t i = 0; i < n; ++i) {
    SDL_FPoint n1 = normal(p[(i + n - 1) % n], p[i]), n2 = normal(p[i], p[(i + 1) % n]);
    SDL_FPoint m{n1.x + n2.x, n1.y + n2.y};
    float d = 1 + n1.x * n2.x + n1.y * n2.y;
    if (d > 1e-3f) {
      m = {m.x / d, m.y / d};
    }
    float len = std::hypot(m.x, m.y);
    if (len > 2.5f) m = {m.x * 2.5f / len, m.y * 2.5f / len};
    inner[i] = {p[i].x - m.x * kFeather, p[i].y - m.y * kFeather};
    outer[i] = {p[i].x + m.x * kFeather, p[i].y + m.y * kFeather};
  }
  SDL_Color solid = sdlColour(c), clear = transparent(solid);
  shapes_.fan(inner, solid);
  shapes_.ring(inner, solid, outer, clear);
}

void SdlCanvas::fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) {
  if (shadow.a == 0 || alpha <= 0 || r.empty()) return;
  Rect p = px(r);
  auto look = shadowLook(p, radius, offset, shadow, alpha, scale_);
  if (!look) {
    Canvas::fillShadow(r, radius, offset, shadow, alpha);
    return;
  }
  const TexelCache::Entry* sh = shadows_.get(std::move(look->key), prepared_.shadows, [&] { return shadowTexels(*look); });
  if (!sh) {
    Canvas::fillShadow(r, radius, offset, shadow, alpha);
    return;
  }
  copy(sh->tex.texture, SDL_FRect{p.x - sh->origin.x, p.y - sh->origin.y, float(sh->tex.w), float(sh->tex.h)}, 255);
}

void SdlCanvas::fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) {
  if (alpha <= 0 || r.empty()) return;
  Rect p = px(r);
  auto look = boxLook(p, radius, top, bottom, borderWidth, border, scale_);
  if (!look) {
    Canvas::fillBox(r, radius, top, bottom, borderWidth, border, alpha);
    return;
  }
  const TexelCache::Entry* b = boxes_.get(std::move(look->key), prepared_.boxes, [&] { return boxTexels(*look); });
  if (!b) {
    Canvas::fillBox(r, radius, top, bottom, borderWidth, border, alpha);
    return;
  }
  // Texel on pixel, at the nearest whole pixel.
  SDL_FRect d{std::round(p.x) - b->origin.x, std::round(p.y) - b->origin.y, float(b->tex.w), float(b->tex.h)};
  copy(b->tex.texture, d, static_cast<Uint8>(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f));
}

void SdlCanvas::drawImage(std::string_view asset, const Rect& dst, float alpha) {
  if (alpha <= 0 || dst.empty()) return;
  Rect p = px(dst);
  const Texture* t = pictures_.get(asset, std::abs(p.w), std::abs(p.h), frame_, prepared_);
  if (!t) return;
  SDL_FRect d{p.x, p.y, p.w, p.h};
  copy(t->texture, d, static_cast<Uint8>(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f));
}

const Texture* SdlCanvas::placeText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha,
                                               SDL_FRect& d, float& opacity) {
  auto [snapped, exact, o] = lineSize(style, utf8, scale, alpha, scale_);
  if (snapped == 0) return nullptr;
  const Texture* t = texts_.get(style, snapped, utf8, frame_, prepared_.lines);
  if (!t) return nullptr;
  float k = exact / static_cast<float>(snapped);
  float w = static_cast<float>(t->w) * k, h = static_cast<float>(t->h) * k;
  Rect b = px(box);
  float x = style.align == Align::Left ? b.x : style.align == Align::Right ? b.x + b.w - w : b.x + (b.w - w) / 2;
  float y = b.y + (b.h - h) / 2;
  if (k == 1) {  // unstretched: on whole pixels, so glyphs stay crisp
    x = std::round(x);
    y = std::round(y);
  }
  d = {x, y, w, h};
  opacity = o;
  return t;
}

void SdlCanvas::drawText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha) {
  SDL_FRect d;
  float opacity = 0;
  if (const Texture* t = placeText(style, utf8, box, scale, alpha, d, opacity))
    copy(t->texture, d, static_cast<Uint8>(std::clamp(opacity, 0.f, 1.f) * 255.f + 0.5f));
}

void SdlCanvas::shrinkCaches() {
  pictures_.shrink(kPicturePixels / 4, frame_);
  texts_.shrink(texts_.budget() / 4, frame_);
}

std::size_t SdlCanvas::keepMade(PreparedFrame& made, std::size_t most) {
  // Each kept as if the frame last drawn had drawn it, so that making more ahead does not push
  // out what was made before it.
  std::size_t took = 0;
  for (; took < most && !made.lines.empty(); ++took) {
    auto line = made.lines.extract(made.lines.begin());
    texts_.keep(line.key(), std::move(line.mapped()), frame_);
  }
  for (; took < most && !made.pictures.empty(); ++took) {
    pictures_.keep(std::move(made.pictures.back()), frame_);
    made.pictures.pop_back();
  }
  auto texels = [&](std::map<std::vector<float>, Texels>& from, TexelCache& cache) {
    for (; took < most && !from.empty(); ++took) {
      auto texels = from.extract(from.begin());
      cache.keep(std::move(texels.key()), texels.mapped());
    }
  };
  texels(made.shadows, shadows_);
  texels(made.boxes, boxes_);
  return took;
}

}  // namespace eng
