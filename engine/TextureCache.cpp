/*
 * Turns what a canvas is about to draw into SDL textures and keeps them for later frames. Free
 * functions first reduce a shadow, a box or a line of text to rounded sizes and a key, and the
 * texel functions compute its pixels on the CPU without a renderer. The caches search by key, move
 * a hit to the front of a list, and on a miss upload prepared or freshly made pixels and drop
 * entries from the back. Pictures and lines carry the number of the frame that last used them,
 * which ends the dropping early. Textures belong to their cache, so the renderer has to outlive
 * it.
 */
#include "engine/TextureCache.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/ShapeBatch.h"

namespace eng {
namespace {

// The distance of a point outside a rounded rectangle (negative inside), from how far it lies
// past the straight parts of the edges (qx, qy) and the corner's radius. A square root rather
// than std::hypot, which guards against overflows these sizes never reach and is several times
// slower in WebAssembly; the texels below ask it for every pixel.
float outside(float qx, float qy, float radius) {
  // Past a corner both parts count: (3, 4) with radius 5 gives 5 - 5 = 0, exactly on the edge.
  // Within the straight parts the square root is 0 and the nearer edge decides: (-2, -6) with
  // radius 5 gives -7.
  float mx = std::max(qx, 0.f), my = std::max(qy, 0.f);
  return std::sqrt(mx * mx + my * my) + std::min(std::max(qx, qy), 0.f) - radius;
}

}  // namespace

float fitScale(int w, int h, float logicalW, float logicalH) {
  if (w <= 0 || h <= 0 || logicalW <= 0 || logicalH <= 0) return 0;
  // The tighter side decides: a 1000 x 500 stage in 2000 x 800 pixels gets min(2, 1.6) = 1.6.
  return std::min(static_cast<float>(w) / logicalW, static_cast<float>(h) / logicalH);
}

LineSize lineSize(const TextStyle& style, std::string_view utf8, float scale, float alpha, float canvasScale) {
  LineSize l;
  l.opacity = static_cast<float>(style.color.a) / 255.f * alpha;
  l.exact = style.size * scale * canvasScale;
  // px stays 0 for empty text, full transparency or a size under one pixel, while exact and
  // opacity are filled in regardless.
  if (!utf8.empty() && l.opacity > 0 && l.exact >= 1) l.px = text::snapPixelSize(l.exact);
  return l;
}

// The font takes one character and each number ends at a colon, so the text can come last and hold
// colons itself without two lines sharing a key. Font value 1 at 24 pixels in pure blue gives
// "124:255:" and then the text. Alpha is left out, so a fading line keeps its key.
void lineKey(std::string& key, const TextStyle& style, int pixelSize, std::string_view utf8) {
  key.clear();
  key += static_cast<char>('0' + static_cast<int>(style.font));
  key += std::to_string(pixelSize);
  key += ':';
  key += std::to_string((style.color.r << 16) | (style.color.g << 8) | style.color.b);
  key += ':';
  key += utf8;
}


std::optional<ShadowLook> shadowLook(const Rect& p, float radius, float offset, Color shadow, float alpha, float scale) {
  float off = offset * scale;
  if (off <= 0 || p.w <= 0 || p.h <= 0) return std::nullopt;  // drawn as layers of shapes
  // So is a shadow larger than kShadowPixels: a card at a phone's density, whose texels cost
  // tens of milliseconds to make, and a new texture at every frame while it grows and fades in.
  if (p.w * p.h > kShadowPixels) return std::nullopt;
  // Rounds to the nearest quarter: 10.1 becomes 10 and 10.15 becomes 10.25.
  auto quarter = [](float v) { return std::round(v * 4) / 4; };
  ShadowLook l;
  l.w = quarter(p.w), l.h = quarter(p.h), l.o = quarter(off), l.rad = quarter(radius * scale);
  l.a = std::clamp(alpha, 0.f, 1.f);
  l.shadow = shadow;
  // The fade enters the key in steps of 1/1024 but stays exact in l.a, so the first look made
  // under a key settles the texels for the others that round to it.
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
    // Each layer is larger and fainter than the one before. With an offset of 8 they grow by 4, 8
    // and 12 pixels, start at x = -2, -4 and -6, and take 1/2, 1/3 and 1/4 of the shadow's alpha.
    float grow = static_cast<float>(i) * s.o * 0.5f;
    Layer& l = layers[static_cast<std::size_t>(i - 1)];
    l = {-grow * 0.5f, s.o - grow * 0.3f, s.w + grow, s.h + grow, 0, 0};
    l.r = std::clamp(s.rad + grow, 0.f, std::min(l.w, l.h) / 2);
    l.a = std::clamp(static_cast<float>(s.shadow.a) * s.a / static_cast<float>(i + 1), 0.f, 255.f) / 255;
    // The bounds start from the rectangle itself and widen to take in every layer, so the origin
    // computed from them is never negative.
    left = std::min(left, l.x);
    topEdge = std::min(topEdge, l.y);
    right = std::max(right, l.x + l.w);
    bottomEdge = std::max(bottomEdge, l.y + l.h);
  }
  Texels t;
  // One extra pixel on each side leaves room for the soft edge, and rounding up keeps the origin
  // on a whole texel. For a width of 40 and an offset of 8, left is -6 and right is 46, so
  // origin.x is 7 and the texture is 54 wide.
  t.origin = {std::ceil(-left + 1), std::ceil(-topEdge + 1)};
  t.w = static_cast<int>(std::ceil(t.origin.x + right + 1)), t.h = static_cast<int>(std::ceil(t.origin.y + bottomEdge + 1));
  t.texels.resize(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h));
  // How far each column and each row lies past the straight parts of each layer's edges.
  std::vector<std::array<float, 3>> columns(static_cast<std::size_t>(t.w));
  // The horizontal part depends only on the column and the vertical part only on the row, so each
  // is worked out once and the inner loop just combines them.
  for (int tx = 0; tx < t.w; ++tx)
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      // Takes the texel's centre into the rectangle's coordinates, then measures from the layer's
      // middle; the result is negative along the straight part of the edge.
      columns[static_cast<std::size_t>(tx)][i] = std::abs(static_cast<float>(tx) + 0.5f - t.origin.x - (l.x + l.w / 2)) - (l.w / 2 - l.r);
    }
  for (int ty = 0; ty < t.h; ++ty) {
    std::array<float, 3> row{};
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      row[i] = std::abs(static_cast<float>(ty) + 0.5f - t.origin.y - (l.y + l.h / 2)) - (l.h / 2 - l.r);
    }
    for (int tx = 0; tx < t.w; ++tx) {
      // The share of the background still showing through. Layers of 0.5 and 0.25 at full cover
      // leave 0.5 * 0.75 = 0.375, a cover of 0.625.
      float clear = 1;
      for (std::size_t i = 0; i < layers.size(); ++i) {
        float d = outside(columns[static_cast<std::size_t>(tx)][i], row[i], layers[i].r);
        // Cover is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside.
        clear *= 1 - layers[i].a * std::clamp(0.5f - d, 0.f, 1.f);
      }
      auto cover = static_cast<Uint32>(std::lround((1 - clear) * 255));
      // The colour is not multiplied by the cover and is written even where the cover is 0, so
      // filtering between texels changes only the alpha.
      t.texels[static_cast<std::size_t>(ty * t.w + tx)] =
          (cover << 24) | (Uint32(s.shadow.r) << 16) | (Uint32(s.shadow.g) << 8) | s.shadow.b;
    }
  }
  return t;
}

std::optional<BoxLook> boxLook(const Rect& p, float radius, Color top, Color bottom, float borderWidth, Color border, float scale) {
  float rad = std::clamp(radius * scale, 0.f, std::min(p.w, p.h) / 2);
  float bw = borderWidth * scale;
  // Square corners (faded edges that meet the stage's edge), hairlines and large boxes are drawn
  // as shapes.
  if (rad < 0.5f || (bw > 0 && bw < 2 * kFeather) || p.w < 2 || p.h < 2 || p.w > kBoxPixels || p.h > kBoxPixels)
    return std::nullopt;
  auto quarter = [](float v) { return std::round(v * 4) / 4; };
  BoxLook l;
  l.w = quarter(p.w), l.h = quarter(p.h);
  // Rounding the side and the radius separately can leave the radius too large: a circle 10.3
  // across becomes 10.25, its radius 5.15 would become 5.25, and it is cut back to 5.125.
  l.rad = std::min(quarter(rad), std::min(l.w, l.h) / 2);
  l.bw = std::min(quarter(bw), std::min(l.w, l.h) / 2);
  l.top = top, l.bottom = bottom, l.border = border;
  auto pack = [](Color c) { return static_cast<float>((std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b) + static_cast<float>(c.a) / 256; };
  // Without a border its colour counts as 0, so boxes that differ only in an unused border colour
  // share a texture.
  l.key = {l.w, l.h, l.rad, l.bw, pack(top), pack(bottom), l.bw > 0 ? pack(border) : 0};
  return l;
}

Texels boxTexels(const BoxLook& b) {
  // Each edge anti-aliased over a pixel, as the shapes' edges are; the border over the face.
  const float w = b.w, h = b.h, rad = b.rad, bw = b.bw;
  const Color top = b.top, bottom = b.bottom, border = b.border;
  Texels t;
  // Two more texels each way leave a margin around the box for its soft edge; the origin of (1, 1)
  // records it.
  t.w = static_cast<int>(std::ceil(w)) + 2, t.h = static_cast<int>(std::ceil(h)) + 2;
  t.origin = {1, 1};
  t.texels.resize(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h));
  for (int ty = 0; ty < t.h; ++ty)
    for (int tx = 0; tx < t.w; ++tx) {
      // The texel's centre in the box's own coordinates, with the one-texel margin taken off.
      float x = static_cast<float>(tx) + 0.5f - 1, y = static_cast<float>(ty) + 0.5f - 1;
      float qx = std::abs(x - w / 2) - (w / 2 - rad), qy = std::abs(y - h / 2) - (h / 2 - rad);
      float d = outside(qx, qy, rad);
      float inside = std::clamp(0.5f - d, 0.f, 1.f);
      SDL_Color f = mixColour(top, bottom, y / h);
      float fa = static_cast<float>(f.a) / 255 * inside;
      // The border is the band from the edge to bw inside it, soft on both sides. With bw = 2, d =
      // -1 gives full border, d = -2 half and d = -3 none.
      float ba = bw > 0 ? static_cast<float>(border.a) / 255 * inside * std::clamp(d + bw + 0.5f, 0.f, 1.f) : 0;
      float a = ba + fa * (1 - ba);
      Uint32 out = 0;
      if (a > 0) {
        auto over = [&](Uint8 bc, Uint8 c) {
          // Composites border over face and divides by the joint alpha, as the texture holds
          // colours not multiplied by alpha. With ba and fa both 0.5, a is 0.75, and 200 over 100
          // gives (100 + 25) / 0.75, rounded to 167. The test for a > 0 keeps this from dividing
          // by zero.
          return static_cast<Uint32>(std::clamp(std::lround((static_cast<float>(bc) * ba + static_cast<float>(c) * fa * (1 - ba)) / a), 0L, 255L));
        };
        out = (static_cast<Uint32>(std::lround(a * 255)) << 24) | (over(border.r, f.r) << 16) | (over(border.g, f.g) << 8) | over(border.b, f.b);
      }
      t.texels[static_cast<std::size_t>(ty * t.w + tx)] = out;
    }
  return t;
}


int eighthsFor(std::string_view asset, int minW, int minH) {
  Point natural = pictureSize(asset);
  if (natural.x <= 0 || natural.y <= 0) return 8;
  int need = 1;
  // Both sides have to be large enough. An 800 x 600 picture asked for at 350 x 200 gives 300 at
  // three eighths, too narrow, and 400 at four, so 4 is returned. A request beyond the natural
  // size stops at 8.
  while (need < 8 && (std::ceil(natural.x * static_cast<float>(need) / 8) < static_cast<float>(minW) ||
                      std::ceil(natural.y * static_cast<float>(need) / 8) < static_cast<float>(minH)))
    ++need;
  return need;
}

// ---- Pictures ------------------------------------------------------------------------------

PictureCache::~PictureCache() {
  for (auto& p : pictures_) SDL_DestroyTexture(p.tex.texture);
}

const Texture* PictureCache::get(std::string_view asset, float drawnW, float drawnH, std::uint64_t frame, PreparedFrame& prepared) {
  int minW = static_cast<int>(std::ceil(drawnW)), minH = static_cast<int>(std::ceil(drawnH));
  // The step a new decode would take; any copy at least that large serves, the smallest best.
  int need = eighthsFor(asset, minW, minH);
  auto best = pictures_.end();
  for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
    if (it->asset == asset && it->eighths >= need && (best == pictures_.end() || it->eighths < best->eighths)) best = it;
  if (best != pictures_.end()) {
    // splice relinks the node without copying it, so the iterator and pointers handed out earlier
    // stay valid until the entry is dropped.
    pictures_.splice(pictures_.begin(), pictures_, best);
    pictures_.front().frame = frame;
    return &pictures_.front().tex;
  }
  std::string key(asset);
  // Checked after the kept copies, so a picture marked unloadable is still served if keep() has
  // supplied a large enough copy.
  if (unloadable_.count(key)) return nullptr;
  int eighths = 8;
  SDL_Texture* tex = make(asset, minW, minH, need, prepared, eighths);
  if (!tex) return nullptr;
  add(std::move(key), eighths, tex, frame);
  return &pictures_.front().tex;
}

bool PictureCache::keep(PreparedFrame::Picture picture, std::uint64_t frame) {
  // Only a copy as large or larger makes this one needless; a smaller copy stays in the list
  // beside it.
  for (const Picture& p : pictures_)
    if (p.asset == picture.asset && p.eighths >= picture.eighths) return false;
  SDL_Texture* tex = picture.surface ? SDL_CreateTextureFromSurface(renderer_, picture.surface.get()) : nullptr;
  if (!tex) return false;
  add(std::move(picture.asset), picture.eighths, tex, frame);
  return true;
}

// Takes over tex, which must not be null. The new entry carries the current frame, so the dropping
// loop stops at it at the latest and the caller can rely on front(). A frame that needs more than
// the budget may therefore exceed it.
void PictureCache::add(std::string asset, int eighths, SDL_Texture* tex, std::uint64_t frame) {
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Picture made{std::move(asset), eighths, {tex, 0, 0}, frame};
  SDL_QueryTexture(tex, nullptr, nullptr, &made.tex.w, &made.tex.h);
  pixels_ += static_cast<long long>(made.tex.w) * made.tex.h;
  pictures_.push_front(std::move(made));
  // Beyond the budget the least recently drawn go, but none drawn in this frame.
  while (pixels_ > kPixels && pictures_.back().frame != frame) dropOldest();
}

SDL_Texture* PictureCache::make(std::string_view asset, int minW, int minH, int need, PreparedFrame& prepared, int& eighths) {
  std::string key(asset);
  std::string path = picturePath(asset);
  SDL_Texture* tex = nullptr;
  auto ready = std::find_if(prepared.pictures.begin(), prepared.pictures.end(),
                            [&](const PreparedFrame::Picture& p) { return p.asset == asset && p.eighths >= need; });
  // A return here leaves no mark, so the next drawing tries again. The branch that logs falls
  // through to the block below and marks the picture.
  if (path.empty()) {
    // A picture still on its way is asked for again at its next drawing.
    if (pictureMissing(asset)) return nullptr;
    SDL_Log("no picture asset %s", key.c_str());
  } else if (ready != prepared.pictures.end()) {
    tex = SDL_CreateTextureFromSurface(renderer_, ready->surface.get());
    // Read before the erase, which frees the surface and invalidates the iterator.
    eighths = ready->eighths;
    prepared.pictures.erase(ready);
    ++prepared_;
  } else if (SDL_Surface* read = image::load(path, minW, minH, &eighths)) {
    tex = SDL_CreateTextureFromSurface(renderer_, read);
    SDL_FreeSurface(read);
    ++decoded_;
  }
  if (!tex) {
    if (!path.empty()) SDL_Log("picture %s cannot be loaded: %s", path.c_str(), SDL_GetError());
    // Nothing removes this mark, so a failed load or upload is logged once and not repeated at
    // every frame.
    unloadable_[key] = true;
  }
  return tex;
}

// Needs a non-empty list. The size is subtracted and the texture destroyed before the pop, because
// last refers into the node being removed.
void PictureCache::dropOldest() {
  Picture& last = pictures_.back();
  pixels_ -= static_cast<long long>(last.tex.w) * last.tex.h;
  SDL_DestroyTexture(last.tex.texture);
  pictures_.pop_back();
}

// The budget must not be negative: an empty list counts 0 pixels, and that is what ends the loop
// before back() is called on it.
void PictureCache::shrink(long long budget, std::uint64_t frame) {
  while (pixels_ > budget && pictures_.back().frame != frame) dropOldest();
}

// ---- Lines of text ---------------------------------------------------------------------------

const Texture* TextCache::get(const TextStyle& style, int pixelSize, std::string_view utf8, std::uint64_t frame,
                              std::unordered_map<std::string, text::SurfacePtr>& prepared) {
  // The key is built in a member so that its buffer is reused, and make() reads it from there to
  // search the prepared lines.
  lineKey(keyScratch_, style, pixelSize, utf8);
  if (auto it = index_.find(keyScratch_); it != index_.end()) {
    ++hits_;
    texts_.splice(texts_.begin(), texts_, it->second);
    it->second->frame = frame;
    // A line that rendered nothing is kept as an entry without a texture, so it counts as a hit
    // and is not rendered again.
    return it->second->tex.texture ? &it->second->tex : nullptr;
  }
  ++misses_;
  add(keyScratch_, make(style, pixelSize, utf8, prepared), frame);
  return texts_.front().tex.texture ? &texts_.front().tex : nullptr;
}

long long TextCache::budgetAt(float scale) {
  // Pixels grow with the square of the scale: at 2 the budget is four times kPixels, and below 1
  // it stays at kPixels.
  double area = std::max(1.0, static_cast<double>(scale) * scale);
  return static_cast<long long>(static_cast<double>(kPixels) * area);
}

bool TextCache::keep(const std::string& key, text::SurfacePtr line, std::uint64_t frame) {
  // An entry without a texture counts as kept too. Unlike get(), this function records nothing for
  // a line that yields no texture.
  if (index_.count(key)) return false;
  Texture t = upload(line);
  if (!t.texture) return false;
  add(key, t, frame);
  return true;
}

// The key must not be in the index yet, as both callers ensure; otherwise the older entry would
// stay in the list with nothing pointing to it. The limit on lines also bounds entries without a
// texture, which add no pixels.
void TextCache::add(const std::string& key, Texture t, std::uint64_t frame) {
  texts_.push_front({key, t, frame});
  index_[key] = texts_.begin();
  pixels_ += static_cast<long long>(t.w) * t.h;
  while ((texts_.size() > kLimit || pixels_ > budget_) && texts_.back().frame != frame) dropOldest();
}

Texture TextCache::make(const TextStyle& style, int pixelSize, std::string_view utf8, std::unordered_map<std::string, text::SurfacePtr>& prepared) {
  text::SurfacePtr s;
  // Relies on get() having just put this line's key in keyScratch_. The surface is moved out
  // before its map entry is erased, and is freed when s goes out of scope.
  if (auto ready = prepared.find(keyScratch_); ready != prepared.end()) {
    s = std::move(ready->second);
    prepared.erase(ready);
    ++prepared_;
  } else {
    s = text::renderLine(style.font, pixelSize, style.color, utf8);
  }
  return upload(s);
}

Texture TextCache::upload(const text::SurfacePtr& s) {
  if (!s) return {};
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s.get());
  if (!tex) return {};
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return {tex, s->w, s->h};
}

void TextCache::dropOldest() {
  Entry& last = texts_.back();
  if (last.tex.texture) SDL_DestroyTexture(last.tex.texture);
  pixels_ -= static_cast<long long>(last.tex.w) * last.tex.h;
  // Has to come before the pop, since the key is read from the entry itself.
  index_.erase(last.key);
  texts_.pop_back();
}

void TextCache::shrink(long long budget, std::uint64_t frame) {
  while (pixels_ > budget && texts_.back().frame != frame) dropOldest();
}

void TextCache::clear() {
  for (auto& e : texts_)
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  texts_.clear();
  // The index holds iterators into the list, so the two are emptied together. The budget and the
  // hit and miss counts stay.
  index_.clear();
  pixels_ = 0;
}

// ---- Shadows and boxes -------------------------------------------------------------------------

TexelCache::~TexelCache() {
  for (auto& e : kept_) SDL_DestroyTexture(e.tex.texture);
}

const TexelCache::Entry* TexelCache::find(const std::vector<float>& key) {
  // Compares the floats exactly, which works for keys whose values were rounded before they were
  // stored.
  auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Entry& e) { return e.key == key; });
  if (it == kept_.end()) return nullptr;
  // A search counts as a use, also when it comes from keep().
  kept_.splice(kept_.begin(), kept_, it);
  return &kept_.front();
}

const TexelCache::Entry* TexelCache::add(std::vector<float> key, const Texels& made) {
  SDL_Texture* t = uploadTexels(renderer_, made, scaleMode_);
  if (!t) return nullptr;
  kept_.push_front({std::move(key), {t, made.w, made.h}, made.origin});
  // The limit has to be at least 1, or the new entry would be dropped before front() is returned.
  // An entry's pointer holds until later additions push it off the end.
  while (kept_.size() > limit_) {
    SDL_DestroyTexture(kept_.back().tex.texture);
    kept_.pop_back();
  }
  return &kept_.front();
}

SDL_Texture* uploadTexels(SDL_Renderer* renderer, const Texels& t, SDL_ScaleMode scaleMode) {
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.w, t.h);
  if (!tex) return nullptr;
  // The row length is in bytes: 54 texels make 216. The texel vector has to hold w * h values,
  // which are copied, so the caller may free them afterwards.
  SDL_UpdateTexture(tex, nullptr, t.texels.data(), t.w * static_cast<int>(sizeof(Uint32)));
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, scaleMode);
  return tex;
}

// ---- Gradients ---------------------------------------------------------------------------------

GradientCache::~GradientCache() {
  for (auto& g : kept_) SDL_DestroyTexture(g.second);
}

SDL_Texture* GradientCache::get(SDL_Color from, SDL_Color to) {
  auto pack = [](SDL_Color c) { return (Uint64(c.r) << 24) | (Uint64(c.g) << 16) | (Uint64(c.b) << 8) | c.a; };
  // Two 32-bit colours fill the 64 bits, so different pairs cannot collide, and a pair reversed is
  // a strip of its own.
  Uint64 key = (pack(from) << 32) | pack(to);
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->first == key) {
      kept_.splice(kept_.begin(), kept_, it);
      return it->second;
    }
  }
  constexpr int kSteps = 256;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, kSteps);
  if (!t) return nullptr;
  Uint32 texels[kSteps];
  for (int i = 0; i < kSteps; ++i) {
    // Dividing by 255 rather than 256 makes the first texel exactly from and the last exactly to.
    float f = static_cast<float>(i) / (kSteps - 1);
    // The difference is taken in float, so falling channels work too: 200 to 100 at i = 51 gives
    // 200 - 100 * 0.2 = 180.
    auto lerp = [f](Uint8 a, Uint8 b) { return static_cast<Uint32>(std::lround(a + (static_cast<float>(b) - a) * f)); };
    texels[i] = (lerp(from.a, to.a) << 24) | (lerp(from.r, to.r) << 16) | (lerp(from.g, to.g) << 8) | lerp(from.b, to.b);
  }
  // The strip is one texel wide, so a row is the size of a single texel.
  SDL_UpdateTexture(t, nullptr, texels, sizeof(Uint32));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  kept_.emplace_front(key, t);
  // The new strip is in front and survives. The cache still owns what it returns, so callers must
  // not destroy it.
  while (kept_.size() > kLimit) {
    SDL_DestroyTexture(kept_.back().second);
    kept_.pop_back();
  }
  return t;
}

}  // namespace eng
