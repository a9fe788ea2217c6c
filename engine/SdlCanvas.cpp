#include "engine/SdlCanvas.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace eng {
namespace {

// Edges are faded over one pixel (half inside, half outside) instead of being cut: cheap
// anti-aliasing for triangle geometry.
constexpr float kFeather = 0.5f;

SDL_Color sdl(Color c, float alpha = 1) {
  return {c.r, c.g, c.b, static_cast<Uint8>(std::clamp(static_cast<float>(c.a) * alpha, 0.f, 255.f))};
}

SDL_Color mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

SDL_Color transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// Segments for a quarter circle of a radius in pixels: as few as keep every chord within a fifth
// of a pixel of the arc (the anti-aliased edge is a pixel wide), at least one.
int segmentsFor(float radius) {
  if (radius < 0.5f) return 0;
  constexpr float kTolerance = 0.2f;
  float step = 2 * std::acos(std::max(-1.f, 1 - kTolerance / radius));  // radians per chord
  return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> / 2 / step)), 1, 24);
}

// The scale at which a logicalW x logicalH stage fits whole into w x h pixels (0: no output).
float fitScale(int w, int h, float logicalW, float logicalH) {
  if (w <= 0 || h <= 0 || logicalW <= 0 || logicalH <= 0) return 0;
  return std::min(static_cast<float>(w) / logicalW, static_cast<float>(h) / logicalH);
}

// The sizes of a line of text on a canvas of that scale, the same for drawing and preparing.
struct LineSize {
  int px = 0;         // rasterised at; 0 when the line draws nothing
  float exact = 0;    // drawn at, in output pixels
  float opacity = 0;
};
LineSize lineSize(const TextStyle& style, std::string_view utf8, float scale, float alpha, float canvasScale) {
  LineSize l;
  l.opacity = static_cast<float>(style.color.a) / 255.f * alpha;
  l.exact = style.size * scale * canvasScale;
  if (!utf8.empty() && l.opacity > 0 && l.exact >= 1) l.px = text::snapPixelSize(l.exact);
  return l;
}

// The key of a rasterised line: face, pixel size, colour (its opacity is applied when drawn), text.
void lineKey(std::string& key, const TextStyle& style, int pixelSize, std::string_view utf8) {
  key.clear();
  key += static_cast<char>('0' + static_cast<int>(style.font));
  key += std::to_string(pixelSize);
  key += ':';
  key += std::to_string((style.color.r << 16) | (style.color.g << 8) | style.color.b);
  key += ':';
  key += utf8;
}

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

// ---- Textures made from texels: drop shadows and small boxes -------------------------------

// A drop shadow's texture: its size, corner and offset to a quarter pixel (so that equal shapes
// anywhere share one), its colour and fade, all in output pixels.
struct ShadowLook {
  std::vector<float> key;
  float w, h, rad, o, a;
  Color shadow;
};
std::optional<ShadowLook> shadowLook(const Rect& p, float radius, float offset, Color shadow, float alpha, float scale) {
  float off = offset * scale;
  if (off <= 0 || p.w <= 0 || p.h <= 0) return std::nullopt;  // drawn as layers of shapes
  // So is a shadow larger than SdlCanvas::kShadowPixels: a card at a phone's density, whose
  // texels cost tens of milliseconds to make, and a new texture at every frame while it grows
  // and fades in.
  if (p.w * p.h > SdlCanvas::kShadowPixels) return std::nullopt;
  auto quarter = [](float v) { return std::round(v * 4) / 4; };
  ShadowLook l;
  l.w = quarter(p.w), l.h = quarter(p.h), l.o = quarter(off), l.rad = quarter(radius * scale);
  l.a = std::clamp(alpha, 0.f, 1.f);
  l.shadow = shadow;
  l.key = {l.w, l.h, l.rad, l.o, float(shadow.r), float(shadow.g), float(shadow.b), float(shadow.a), std::round(l.a * 1024)};
  return l;
}

Texels shadowTexels(const ShadowLook& s) {
  // The layers as Canvas::fillShadow draws them, each anti-aliased over a pixel as the shape
  // edges are, laid over one another (one colour: only the coverage adds up).
  struct Layer {
    float x, y, w, h, r, a;
  };
  std::array<Layer, 3> layers{};
  float left = 0, topEdge = 0, right = s.w, bottomEdge = s.h;
  for (int i = 1; i <= 3; ++i) {
    float grow = static_cast<float>(i) * s.o * 0.5f;
    Layer& l = layers[static_cast<std::size_t>(i - 1)];
    l = {-grow * 0.5f, s.o - grow * 0.3f, s.w + grow, s.h + grow, 0, 0};
    l.r = std::clamp(s.rad + grow, 0.f, std::min(l.w, l.h) / 2);
    l.a = std::clamp(static_cast<float>(s.shadow.a) * s.a / static_cast<float>(i + 1), 0.f, 255.f) / 255;
    left = std::min(left, l.x);
    topEdge = std::min(topEdge, l.y);
    right = std::max(right, l.x + l.w);
    bottomEdge = std::max(bottomEdge, l.y + l.h);
  }
  Texels t;
  t.origin = {std::ceil(-left + 1), std::ceil(-topEdge + 1)};
  t.w = static_cast<int>(std::ceil(t.origin.x + right + 1)), t.h = static_cast<int>(std::ceil(t.origin.y + bottomEdge + 1));
  t.texels.resize(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h));
  for (int ty = 0; ty < t.h; ++ty)
    for (int tx = 0; tx < t.w; ++tx) {
      float x = static_cast<float>(tx) + 0.5f - t.origin.x, y = static_cast<float>(ty) + 0.5f - t.origin.y;
      float clear = 1;
      for (const Layer& l : layers) {
        // Distance outside the rounded rectangle (negative inside).
        float qx = std::abs(x - (l.x + l.w / 2)) - (l.w / 2 - l.r), qy = std::abs(y - (l.y + l.h / 2)) - (l.h / 2 - l.r);
        float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - l.r;
        clear *= 1 - l.a * std::clamp(0.5f - d, 0.f, 1.f);
      }
      auto cover = static_cast<Uint32>(std::lround((1 - clear) * 255));
      t.texels[static_cast<std::size_t>(ty * t.w + tx)] =
          (cover << 24) | (Uint32(s.shadow.r) << 16) | (Uint32(s.shadow.g) << 8) | s.shadow.b;
    }
  return t;
}

// A small rounded box's texture: size, corner and border to a quarter pixel, its colours (its
// fade is applied when drawn), in output pixels.
struct BoxLook {
  std::vector<float> key;
  float w, h, rad, bw;
  Color top, bottom, border;
};
std::optional<BoxLook> boxLook(const Rect& p, float radius, Color top, Color bottom, float borderWidth, Color border, float scale) {
  float rad = std::clamp(radius * scale, 0.f, std::min(p.w, p.h) / 2);
  float bw = borderWidth * scale;
  // Square corners (faded edges that meet the stage's edge), hairlines and large boxes are drawn
  // as shapes.
  if (rad < 0.5f || (bw > 0 && bw < 2 * kFeather) || p.w < 2 || p.h < 2 || p.w > SdlCanvas::kBoxPixels || p.h > SdlCanvas::kBoxPixels)
    return std::nullopt;
  auto quarter = [](float v) { return std::round(v * 4) / 4; };
  BoxLook l;
  l.w = quarter(p.w), l.h = quarter(p.h);
  l.rad = std::min(quarter(rad), std::min(l.w, l.h) / 2);
  l.bw = std::min(quarter(bw), std::min(l.w, l.h) / 2);
  l.top = top, l.bottom = bottom, l.border = border;
  auto pack = [](Color c) { return static_cast<float>((std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b) + static_cast<float>(c.a) / 256; };
  l.key = {l.w, l.h, l.rad, l.bw, pack(top), pack(bottom), l.bw > 0 ? pack(border) : 0};
  return l;
}

Texels boxTexels(const BoxLook& b) {
  // Each edge anti-aliased over a pixel, as the shapes' edges are; the border over the face.
  const float w = b.w, h = b.h, rad = b.rad, bw = b.bw;
  const Color top = b.top, bottom = b.bottom, border = b.border;
  Texels t;
  t.w = static_cast<int>(std::ceil(w)) + 2, t.h = static_cast<int>(std::ceil(h)) + 2;
  t.origin = {1, 1};
  t.texels.resize(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h));
  for (int ty = 0; ty < t.h; ++ty)
    for (int tx = 0; tx < t.w; ++tx) {
      float x = static_cast<float>(tx) + 0.5f - 1, y = static_cast<float>(ty) + 0.5f - 1;
      float qx = std::abs(x - w / 2) - (w / 2 - rad), qy = std::abs(y - h / 2) - (h / 2 - rad);
      float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - rad;
      float inside = std::clamp(0.5f - d, 0.f, 1.f);
      SDL_Color f = mix(top, bottom, y / h);
      float fa = static_cast<float>(f.a) / 255 * inside;
      float ba = bw > 0 ? static_cast<float>(border.a) / 255 * inside * std::clamp(d + bw + 0.5f, 0.f, 1.f) : 0;
      float a = ba + fa * (1 - ba);
      Uint32 out = 0;
      if (a > 0) {
        auto over = [&](Uint8 bc, Uint8 c) {
          return static_cast<Uint32>(std::clamp(std::lround((static_cast<float>(bc) * ba + static_cast<float>(c) * fa * (1 - ba)) / a), 0L, 255L));
        };
        out = (static_cast<Uint32>(std::lround(a * 255)) << 24) | (over(border.r, f.r) << 16) | (over(border.g, f.g) << 8) | over(border.b, f.b);
      }
      t.texels[static_cast<std::size_t>(ty * t.w + tx)] = out;
    }
  return t;
}

// ---- Pictures ------------------------------------------------------------------------------

// The eighths of its natural size a picture drawn over minW x minH pixels is decoded at: the
// smallest step at least that large (8 when the size cannot be read).
int eighthsFor(std::string_view asset, int minW, int minH) {
  Point natural = pictureSize(asset);
  if (natural.x <= 0 || natural.y <= 0) return 8;
  int need = 1;
  while (need < 8 && (std::ceil(natural.x * static_cast<float>(need) / 8) < static_cast<float>(minW) ||
                      std::ceil(natural.y * static_cast<float>(need) / 8) < static_cast<float>(minH)))
    ++need;
  return need;
}

}  // namespace

FramePrerender::FramePrerender(int outW, int outH, float logicalW, float logicalH) : logicalW_(logicalW), logicalH_(logicalH) {
  float s = fitScale(outW, outH, logicalW, logicalH);
  scale_ = s > 0 ? s : 1;
}

void FramePrerender::drawText(const TextStyle& style, std::string_view utf8, const Rect&, float scale, float alpha) {
  int px = lineSize(style, utf8, scale, alpha, scale_).px;
  if (px == 0) return;
  std::string key;
  lineKey(key, style, px, utf8);
  if (made_.lines.count(key)) return;
  if (text::SurfacePtr s = text::renderLine(style.font, px, style.color, utf8)) made_.lines.emplace(std::move(key), std::move(s));
}

void FramePrerender::fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) {
  if (shadow.a == 0 || alpha <= 0 || r.empty()) return;
  auto look = shadowLook({r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}, radius, offset, shadow, alpha, scale_);
  if (look && !made_.shadows.count(look->key)) made_.shadows.emplace(look->key, shadowTexels(*look));
}

void FramePrerender::fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) {
  if (alpha <= 0 || r.empty()) return;
  auto look = boxLook({r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}, radius, top, bottom, borderWidth, border, scale_);
  if (look && !made_.boxes.count(look->key)) made_.boxes.emplace(look->key, boxTexels(*look));
}

void FramePrerender::drawImage(std::string_view asset, const Rect& dst, float alpha) {
  if (alpha <= 0 || dst.empty()) return;
  int minW = static_cast<int>(std::ceil(std::abs(dst.w * scale_))), minH = static_cast<int>(std::ceil(std::abs(dst.h * scale_)));
  int need = eighthsFor(asset, minW, minH);
  for (const auto& p : made_.pictures)
    if (p.asset == asset && p.eighths >= need) return;
  std::string path = picturePath(asset);
  if (path.empty()) return;
  int eighths = 8;
  if (SDL_Surface* read = image::load(path, minW, minH, &eighths)) made_.pictures.push_back({std::string(asset), eighths, text::SurfacePtr(read)});
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  fit(480, 800);
}

SdlCanvas::~SdlCanvas() {
  for (auto& p : pictures_) SDL_DestroyTexture(p.tex.texture);
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  if (scratch_) SDL_DestroyTexture(scratch_);
  for (auto& b : backdrops_)
    if (b.texture) SDL_DestroyTexture(b.texture);
  for (auto& l : layers_) {
    if (l.texture) SDL_DestroyTexture(l.texture);
    if (l.opaque) SDL_DestroyTexture(l.opaque);
  }
  clearTextCache();
  for (auto& g : gradients_) SDL_DestroyTexture(g.second);
  for (auto& sh : shadows_) SDL_DestroyTexture(sh.tex.texture);
  for (auto& b : boxes_) SDL_DestroyTexture(b.tex.texture);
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
  SDL_RenderSetClipRect(renderer_, &stage);
  clip_ = stage;
}

void SdlCanvas::end() {
  flush();
  if (framePending_) startFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  outputDrawn_ = !keep_ || !kept_;
  bool changed = redrawn_.whole || !redrawn_.areas.empty();
  if (keep_ && kept_ && (changed || showPending_)) {
    outputDrawn_ = true;
    showPending_ = false;
    if (!frameTexture_) {
      // Drawn straight into the output, which keeps it.
      prepared_.clear();
      return;
    }
    // The kept frame, texel for pixel.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    if (countFills_) {
      ++calls_;
      triangles_ += 2;
      filled_ += static_cast<double>(frameSize_.x) * frameSize_.y;
    }
  }
  prepared_.clear();
}

void SdlCanvas::solid(const SDL_FRect& r, Color c) {
  SDL_Color col = sdl(c);
  int base = static_cast<int>(vertices_.size());
  vertices_.push_back({{r.x, r.y}, col, {0, 0}});
  vertices_.push_back({{r.x + r.w, r.y}, col, {0, 0}});
  vertices_.push_back({{r.x + r.w, r.y + r.h}, col, {0, 0}});
  vertices_.push_back({{r.x, r.y + r.h}, col, {0, 0}});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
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

void SdlCanvas::snapToPixels(SDL_Vertex* v, std::size_t n) {
  // SDL's software rasteriser takes vertices at whole pixels and then leaves out the last row
  // of a fractional quad, which shows as a seam between neighbouring shapes; at pixel corners it
  // fills exactly the pixels inside, as GL does.
  for (std::size_t i = 0; i < n; ++i) v[i].position = {std::round(v[i].position.x), std::round(v[i].position.y)};
}

void SdlCanvas::flush() {
  if (software_) snapToPixels(vertices_.data(), vertices_.size());
  // Solid shapes are drawn without a texture: under a software GL (Mesa's llvmpipe) sampling even
  // a 1x1 white texel costs about twice as much per pixel as plain colour, while the second
  // pipeline's shader adds only a few milliseconds to the first frame. (Drawing the opaque
  // triangles without blending, in runs of their own, measured no better.)
  if (!indices_.empty())
    draw(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

void SdlCanvas::fillRect(const Rect& r, Color c) {
  if (c.a == 0 || r.empty()) return;
  Rect p = px(r);
  solid(SDL_FRect{p.x, p.y, p.w, p.h}, c);
}

// The outline of a rounded rectangle grown by `grow` pixels (shrunk when negative), clockwise
// from the top-left corner, always with the same number of points for one perCorner.
void SdlCanvas::roundRectOutline(const Rect& r, float radius, float grow, int perCorner, std::vector<SDL_FPoint>& out) const {
  out.clear();
  float x0 = r.x - grow, y0 = r.y - grow;
  float x1 = r.x + r.w + grow, y1 = r.y + r.h + grow;
  if (x1 < x0) x0 = x1 = r.x + r.w / 2;
  if (y1 < y0) y0 = y1 = r.y + r.h / 2;
  float rad = std::max(0.f, radius + grow);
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
    float start = std::numbers::pi_v<float> * (1.f + 0.5f * static_cast<float>(c));
    for (int i = 0; i <= perCorner; ++i) {
      float a = start + std::numbers::pi_v<float> / 2 * static_cast<float>(i) / static_cast<float>(perCorner);
      out.push_back({cx[c] + std::cos(a) * rad, cy[c] + std::sin(a) * rad});
    }
  }
}

// A closed band between two outlines of equal length, colours per outline.
void SdlCanvas::ring(const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b, SDL_Color cb) {
  int n = static_cast<int>(a.size());
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    vertices_.push_back({a[static_cast<std::size_t>(i)], ca, {0, 0}});
    vertices_.push_back({b[static_cast<std::size_t>(i)], cb, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    int a0 = base + 2 * i, b0 = a0 + 1, a1 = base + 2 * j, b1 = a1 + 1;
    indices_.insert(indices_.end(), {a0, b0, b1, a0, b1, a1});
  }
}

void SdlCanvas::band(const std::vector<Row>& rows, Color top, Color bottom, float y0, float h) {
  // Horizontal trapezoids between consecutive rows: tight triangles for software rasterisers,
  // and since colour depends on y alone the vertical gradient is exact.
  int base = static_cast<int>(vertices_.size());
  for (const Row& r : rows) {
    SDL_Color c = h > 0 ? mix(top, bottom, (r.y - y0) / h) : sdl(top);
    vertices_.push_back({{r.left, r.y}, c, {0, 0}});
    vertices_.push_back({{r.right, r.y}, c, {0, 0}});
  }
  for (int i = 0; i + 1 < static_cast<int>(rows.size()); ++i) {
    int l0 = base + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    indices_.insert(indices_.end(), {l0, r0, r1, l0, r1, l1});
  }
}

SDL_Texture* SdlCanvas::gradient(SDL_Color from, SDL_Color to) {
  auto pack = [](SDL_Color c) { return (Uint64(c.r) << 24) | (Uint64(c.g) << 16) | (Uint64(c.b) << 8) | c.a; };
  Uint64 key = (pack(from) << 32) | pack(to);
  for (auto it = gradients_.begin(); it != gradients_.end(); ++it) {
    if (it->first == key) {
      gradients_.splice(gradients_.begin(), gradients_, it);
      return it->second;
    }
  }
  constexpr int kSteps = 256;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, kSteps);
  if (!t) return nullptr;
  Uint32 texels[kSteps];
  for (int i = 0; i < kSteps; ++i) {
    float f = static_cast<float>(i) / (kSteps - 1);
    auto lerp = [f](Uint8 a, Uint8 b) { return static_cast<Uint32>(std::lround(a + (static_cast<float>(b) - a) * f)); };
    texels[i] = (lerp(from.a, to.a) << 24) | (lerp(from.r, to.r) << 16) | (lerp(from.g, to.g) << 8) | lerp(from.b, to.b);
  }
  SDL_UpdateTexture(t, nullptr, texels, sizeof(Uint32));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  gradients_.emplace_front(key, t);
  while (gradients_.size() > 64) {
    SDL_DestroyTexture(gradients_.back().second);
    gradients_.pop_back();
  }
  return t;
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
  auto colourAt = [&](float y) { return mix(top, bottom, (y - p.y) / p.h); };

  // Inside: the inner outline cut into rows. Its points run clockwise from the top-left corner;
  // corner c has k + 1 points (1 when square), so the left side is corners 0 (reversed) and 3,
  // the right side corners 1 and 2, pairwise at equal heights.
  int per = k == 0 ? 1 : k + 1;
  auto at = [&](int corner, int i) { return inner[static_cast<std::size_t>(corner * per + i)]; };
  std::vector<Row> topCap, bottomCap;
  for (int i = 0; i < per; ++i) topCap.push_back({at(1, i).y, at(0, per - 1 - i).x, at(1, i).x});
  for (int i = 0; i < per; ++i) bottomCap.push_back({at(2, i).y, at(3, per - 1 - i).x, at(2, i).x});
  band(topCap, top, bottom, p.y, p.h);
  band(bottomCap, top, bottom, p.y, p.h);
  // Between the corners the inside is a plain rectangle: filled directly, or with a stretched
  // gradient strip (both far cheaper than per-vertex colour, for software rasterisers above all).
  SDL_FRect body{topCap.back().left, topCap.back().y, topCap.back().right - topCap.back().left,
                 bottomCap.front().y - topCap.back().y};
  if (body.w > 0 && body.h > 0) {
    SDL_Color c0 = colourAt(body.y), c1 = colourAt(body.y + body.h);
    if (std::memcmp(&c0, &c1, sizeof c0) == 0) {
      solid(body, Color{c0.r, c0.g, c0.b, c0.a});
    } else if (!software_) {
      // Colour depends on y alone, so interpolating it over the two triangles is exact.
      band({{body.y, body.x, body.x + body.w}, {body.y + body.h, body.x, body.x + body.w}}, top, bottom, p.y, p.h);
    } else if (SDL_Texture* g = gradient(c0, c1)) {
      copy(g, body, 255);
    }
  }
  // Edge: from the inner outline to transparent on the outer one.
  int n = static_cast<int>(inner.size());
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    SDL_Color c = colourAt(inner[static_cast<std::size_t>(i)].y);
    vertices_.push_back({inner[static_cast<std::size_t>(i)], c, {0, 0}});
    vertices_.push_back({outer[static_cast<std::size_t>(i)], transparent(colourAt(outer[static_cast<std::size_t>(i)].y)), {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    int a0 = base + 2 * i, b0 = a0 + 1, a1 = base + 2 * j, b1 = a1 + 1;
    indices_.insert(indices_.end(), {a0, b0, b1, a0, b1, a1});
  }
}

void SdlCanvas::strokeRoundRect(const Rect& r, float radius, float width, Color c) {
  if (c.a == 0 || r.empty() || width <= 0) return;
  Rect p = px(r);
  float rad = std::clamp(radius * scale_, 0.f, std::min(p.w, p.h) / 2);
  float w = std::min(width * scale_, std::min(p.w, p.h) / 2);
  int k = segmentsFor(rad);
  SDL_Color solid = sdl(c), clear = transparent(solid);
  std::vector<SDL_FPoint> o1, o2, o3, o4;
  roundRectOutline(p, rad, kFeather, k, o1);
  if (w >= 2 * kFeather) {
    roundRectOutline(p, rad, -kFeather, k, o2);
    roundRectOutline(p, rad, -(w - kFeather), k, o3);
    roundRectOutline(p, rad, -(w + kFeather), k, o4);
    ring(o1, clear, o2, solid);
    ring(o2, solid, o3, solid);
    ring(o3, solid, o4, clear);
  } else {
    // Thinner than a pixel: one faded line.
    SDL_Color faint = sdl(c, w / (2 * kFeather));
    roundRectOutline(p, rad, -w / 2, k, o2);
    roundRectOutline(p, rad, -w - kFeather, k, o3);
    ring(o1, clear, o2, faint);
    ring(o2, faint, o3, clear);
  }
}

void SdlCanvas::fillEllipse(const Rect& r, Color c) {
  if (c.a == 0 || r.empty()) return;
  Rect p = px(r);
  float cx = p.x + p.w / 2, cy = p.y + p.h / 2, rx = p.w / 2, ry = p.h / 2;
  // A multiple of 4 points, so that the top and bottom are points and the two sides mirror.
  int n = 4 * std::max(segmentsFor(std::max(rx, ry)), 3);
  float irx = std::max(0.f, rx - kFeather), iry = std::max(0.f, ry - kFeather);
  SDL_Color solid = sdl(c), clear = transparent(solid);
  std::vector<SDL_FPoint> inner, outer;
  for (int i = 0; i < n; ++i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    float ca = std::cos(a), sa = std::sin(a);
    inner.push_back({cx + ca * irx, cy + sa * iry});
    outer.push_back({cx + ca * (rx + kFeather), cy + sa * (ry + kFeather)});
  }
  // Rows from the top point (index 3n/4) down the right side to the bottom (n/4), each with its
  // mirror on the left.
  std::vector<Row> rows;
  for (int k = 0; k <= n / 2; ++k) {
    const SDL_FPoint& right = inner[static_cast<std::size_t>((3 * n / 4 + k) % n)];
    rows.push_back({right.y, 2 * cx - right.x, right.x});
  }
  band(rows, c, c, p.y, 0);
  ring(inner, solid, outer, clear);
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
  SDL_Color solid = sdl(c), clear = transparent(solid);
  int base = static_cast<int>(vertices_.size());
  for (const auto& q : inner) vertices_.push_back({q, solid, {0, 0}});
  for (int i = 1; i + 1 < static_cast<int>(n); ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
  ring(inner, solid, outer, clear);
}

template <class Make>
const SdlCanvas::Shadow* SdlCanvas::keptTexels(std::list<Shadow>& kept, std::size_t limit, std::map<std::vector<float>, Texels>& prepared,
                                               std::vector<float> key, SDL_ScaleMode scaleMode, Make make) {
  auto it = std::find_if(kept.begin(), kept.end(), [&](const Shadow& e) { return e.key == key; });
  if (it != kept.end()) {
    kept.splice(kept.begin(), kept, it);
    return &kept.front();
  }
  auto ready = prepared.find(key);
  bool fromSetUp = ready != prepared.end();
  Texels made = fromSetUp ? std::move(ready->second) : make();
  othersPrepared_ += fromSetUp;
  SDL_Texture* t = upload(made, scaleMode);
  if (!t) return nullptr;
  kept.push_front({std::move(key), {t, made.w, made.h}, made.origin});
  while (kept.size() > limit) {
    SDL_DestroyTexture(kept.back().tex.texture);
    kept.pop_back();
  }
  return &kept.front();
}

void SdlCanvas::fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) {
  if (shadow.a == 0 || alpha <= 0 || r.empty()) return;
  Rect p = px(r);
  auto look = shadowLook(p, radius, offset, shadow, alpha, scale_);
  if (!look) {
    Canvas::fillShadow(r, radius, offset, shadow, alpha);
    return;
  }
  const Shadow* sh = keptTexels(shadows_, kShadowLimit, prepared_.shadows, std::move(look->key), SDL_ScaleModeLinear,
                                [&] { return shadowTexels(*look); });
  if (!sh) {
    Canvas::fillShadow(r, radius, offset, shadow, alpha);
    return;
  }
  copy(sh->tex.texture, SDL_FRect{p.x - sh->origin.x, p.y - sh->origin.y, float(sh->tex.w), float(sh->tex.h)}, 255);
}

SDL_Texture* SdlCanvas::upload(const Texels& t, SDL_ScaleMode scaleMode) {
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.w, t.h);
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex, nullptr, t.texels.data(), t.w * static_cast<int>(sizeof(Uint32)));
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, scaleMode);
  return tex;
}

void SdlCanvas::fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) {
  if (alpha <= 0 || r.empty()) return;
  Rect p = px(r);
  auto look = boxLook(p, radius, top, bottom, borderWidth, border, scale_);
  if (!look) {
    Canvas::fillBox(r, radius, top, bottom, borderWidth, border, alpha);
    return;
  }
  const Shadow* b = keptTexels(boxes_, kBoxLimit, prepared_.boxes, std::move(look->key), SDL_ScaleModeNearest,
                               [&] { return boxTexels(*look); });
  if (!b) {
    Canvas::fillBox(r, radius, top, bottom, borderWidth, border, alpha);
    return;
  }
  // Texel on pixel, at the nearest whole pixel.
  SDL_FRect d{std::round(p.x) - b->origin.x, std::round(p.y) - b->origin.y, float(b->tex.w), float(b->tex.h)};
  copy(b->tex.texture, d, static_cast<Uint8>(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f));
}

const SdlCanvas::Texture* SdlCanvas::image(std::string_view asset, float drawnW, float drawnH) {
  int minW = static_cast<int>(std::ceil(drawnW)), minH = static_cast<int>(std::ceil(drawnH));
  // The step a new decode would take; any copy at least that large serves, the smallest best.
  int need = eighthsFor(asset, minW, minH);
  auto best = pictures_.end();
  for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
    if (it->asset == asset && it->eighths >= need && (best == pictures_.end() || it->eighths < best->eighths)) best = it;
  if (best != pictures_.end()) {
    pictures_.splice(pictures_.begin(), pictures_, best);
    pictures_.front().frame = frame_;
    return &pictures_.front().tex;
  }
  std::string key(asset);
  if (unloadable_.count(key)) return nullptr;
  std::string path = picturePath(asset);
  SDL_Texture* tex = nullptr;
  int eighths = 8;
  auto ready = std::find_if(prepared_.pictures.begin(), prepared_.pictures.end(),
                            [&](const PreparedFrame::Picture& p) { return p.asset == asset && p.eighths >= need; });
  if (path.empty()) {
    // A picture still on its way is asked for again at its next drawing.
    if (pictureMissing(asset)) return nullptr;
    SDL_Log("no picture asset %s", key.c_str());
  } else if (ready != prepared_.pictures.end()) {
    tex = SDL_CreateTextureFromSurface(renderer_, ready->surface.get());
    eighths = ready->eighths;
    prepared_.pictures.erase(ready);
    ++othersPrepared_;
  } else if (SDL_Surface* read = image::load(path, minW, minH, &eighths)) {
    tex = SDL_CreateTextureFromSurface(renderer_, read);
    SDL_FreeSurface(read);
  }
  if (!tex) {
    if (!path.empty()) SDL_Log("picture %s cannot be loaded: %s", path.c_str(), SDL_GetError());
    unloadable_[key] = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Picture made{key, eighths, {tex, 0, 0}, frame_};
  SDL_QueryTexture(tex, nullptr, nullptr, &made.tex.w, &made.tex.h);
  picturePixels_ += static_cast<long long>(made.tex.w) * made.tex.h;
  pictures_.push_front(std::move(made));
  // Beyond the budget the least recently drawn go, but none drawn in this frame.
  while (picturePixels_ > kPicturePixels && pictures_.back().frame != frame_) dropOldestPicture();
  return &pictures_.front().tex;
}

void SdlCanvas::drawImage(std::string_view asset, const Rect& dst, float alpha) {
  if (alpha <= 0 || dst.empty()) return;
  Rect p = px(dst);
  const Texture* t = image(asset, std::abs(p.w), std::abs(p.h));
  if (!t) return;
  SDL_FRect d{p.x, p.y, p.w, p.h};
  copy(t->texture, d, static_cast<Uint8>(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f));
}

const SdlCanvas::Texture* SdlCanvas::text(const TextStyle& style, int pixelSize, std::string_view utf8) {
  lineKey(keyScratch_, style, pixelSize, utf8);
  if (auto it = textIndex_.find(keyScratch_); it != textIndex_.end()) {
    ++textHits_;
    texts_.splice(texts_.begin(), texts_, it->second);
    it->second->frame = frame_;
    return it->second->tex.texture ? &it->second->tex : nullptr;
  }
  ++textMisses_;
  Texture t;
  text::SurfacePtr s;
  if (auto ready = prepared_.lines.find(keyScratch_); ready != prepared_.lines.end()) {
    s = std::move(ready->second);
    prepared_.lines.erase(ready);
    ++textPrepared_;
  } else {
    s = text::renderLine(style.font, pixelSize, style.color, utf8);
  }
  if (s) {
    if (SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s.get())) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
      t = {tex, s->w, s->h};
    }
  }
  texts_.push_front({keyScratch_, t, frame_});
  textIndex_[keyScratch_] = texts_.begin();
  textPixels_ += static_cast<long long>(t.w) * t.h;
  while ((texts_.size() > kTextLimit || textPixels_ > kTextPixels) && texts_.back().frame != frame_) dropOldestText();
  return texts_.front().tex.texture ? &texts_.front().tex : nullptr;
}

const SdlCanvas::Texture* SdlCanvas::placeText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha,
                                               SDL_FRect& d, float& opacity) {
  auto [snapped, exact, o] = lineSize(style, utf8, scale, alpha, scale_);
  if (snapped == 0) return nullptr;
  const Texture* t = text(style, snapped, utf8);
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

void SdlCanvas::dropOldestPicture() {
  Picture& last = pictures_.back();
  picturePixels_ -= static_cast<long long>(last.tex.w) * last.tex.h;
  SDL_DestroyTexture(last.tex.texture);
  pictures_.pop_back();
}

void SdlCanvas::dropOldestText() {
  TextEntry& last = texts_.back();
  if (last.tex.texture) SDL_DestroyTexture(last.tex.texture);
  textPixels_ -= static_cast<long long>(last.tex.w) * last.tex.h;
  textIndex_.erase(last.key);
  texts_.pop_back();
}

void SdlCanvas::shrinkCaches() {
  while (picturePixels_ > kPicturePixels / 4 && pictures_.back().frame != frame_) dropOldestPicture();
  while (textPixels_ > kTextPixels / 4 && texts_.back().frame != frame_) dropOldestText();
}

void SdlCanvas::clearTextCache() {
  for (auto& e : texts_)
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  texts_.clear();
  textIndex_.clear();
  textPixels_ = 0;
}

}  // namespace eng
