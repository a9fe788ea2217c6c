// The window canvas's textures, made once and kept: pictures decoded at about the size drawn,
// rasterised lines of text, the texels of drop shadows and small boxes, and gradient strips. Each
// cache drops its least recently drawn beyond a budget, never one the current frame has drawn.
// Also what those textures are made from (the looks and texels of shadows and boxes, the size
// and key of a line), shared with FramePrerender, which makes them ahead without a renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Text.h"

namespace eng {

// Texels (ARGB8888) made for a texture, and where the rectangle they were made for has its
// top-left corner in them.
struct Texels {
  std::vector<std::uint32_t> texels;
  int w = 0, h = 0;
  Point origin;
};

// What a frame needs made before it can be drawn, made ahead (see FramePrerender): rasterised
// lines of text, decoded pictures, and the texels of drop shadows and boxes, each under the key
// the canvas caches it by.
struct PreparedFrame {
  struct Picture {
    std::string asset;
    int eighths = 8;  // decoded at this many eighths of its natural size
    text::SurfacePtr surface;
  };
  std::unordered_map<std::string, text::SurfacePtr> lines;
  std::vector<Picture> pictures;
  std::map<std::vector<float>, Texels> shadows, boxes;
  bool empty() const { return lines.empty() && pictures.empty() && shadows.empty() && boxes.empty(); }
  void clear() {
    lines.clear();
    pictures.clear();
    shadows.clear();
    boxes.clear();
  }
};

// ---- What textures are made from ------------------------------------------------------------

// The scale at which a logicalW x logicalH stage fits whole into w x h pixels (0: no output).
float fitScale(int w, int h, float logicalW, float logicalH);

// A drop shadow's texture: its size, corner and offset to a quarter pixel (so that equal shapes
// anywhere share one), its colour and fade, all in output pixels.
struct ShadowLook {
  std::vector<float> key;
  float w, h, rad, o, a;
  Color shadow;
};
// Shadows of rectangles over this many pixels are drawn as their layers.
constexpr float kShadowPixels = 128 * 1024;
// Of a shadow under `pixels` (output pixels); none when it is drawn as layers of shapes.
std::optional<ShadowLook> shadowLook(const Rect& pixels, float radius, float offset, Color shadow, float alpha, float scale);
Texels shadowTexels(const ShadowLook& s);

// A small rounded box's texture: size, corner and border to a quarter pixel, its colours (its
// fade is applied when drawn), in output pixels.
struct BoxLook {
  std::vector<float> key;
  float w, h, rad, bw;
  Color top, bottom, border;
};
// Boxes up to kBoxPixels a side are drawn from a texture.
constexpr float kBoxPixels = 200;
// Of a box over `pixels`; none when it is drawn as shapes (square corners, hairlines, large).
std::optional<BoxLook> boxLook(const Rect& pixels, float radius, Color top, Color bottom, float borderWidth, Color border, float scale);
Texels boxTexels(const BoxLook& b);

// The eighths of its natural size a picture drawn over minW x minH pixels is decoded at: the
// smallest step at least that large (8 when the size cannot be read).
int eighthsFor(std::string_view asset, int minW, int minH);

// The sizes of a line of text on a canvas of that scale, the same for drawing and preparing.
struct LineSize {
  int px = 0;       // rasterised at; 0 when the line draws nothing
  float exact = 0;  // drawn at, in output pixels
  float opacity = 0;
};
LineSize lineSize(const TextStyle& style, std::string_view utf8, float scale, float alpha, float canvasScale);
// The key of a rasterised line: face, pixel size, colour (its opacity is applied when drawn), text.
void lineKey(std::string& key, const TextStyle& style, int pixelSize, std::string_view utf8);

// ---- The caches -----------------------------------------------------------------------------

struct Texture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

// Pictures decoded at about the size they are drawn (a larger drawing decodes its own larger
// copy), the least recently drawn dropped beyond kPixels in all.
class PictureCache {
 public:
  static constexpr long long kPixels = 1 << 19;
  explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  // A copy at least drawnW x drawnH pixels, drawn in `frame`: kept, else made from what was
  // prepared for it or decoded; null when the picture cannot be had (yet).
  const Texture* get(std::string_view asset, float drawnW, float drawnH, std::uint64_t frame, PreparedFrame& prepared);
  // Down to `budget` pixels, none drawn in `frame` dropped.
  void shrink(long long budget, std::uint64_t frame);
  // A picture made ahead, kept as if drawn in `frame`; false when a copy as large is kept already
  // (or it cannot be made into a texture).
  bool keep(PreparedFrame::Picture picture, std::uint64_t frame);
  std::size_t count() const { return pictures_.size(); }
  long long pixels() const { return pixels_; }
  std::uint64_t prepared() const { return prepared_; }  // made from prepared pictures
  std::uint64_t decoded() const { return decoded_; }    // decoded while drawn

 private:
  struct Picture {
    std::string asset;
    int eighths = 8;  // decoded at this many eighths of its natural size
    Texture tex;
    std::uint64_t frame = 0;  // last drawn in
  };
  SDL_Texture* make(std::string_view asset, int minW, int minH, int need, PreparedFrame& prepared, int& eighths);
  void add(std::string asset, int eighths, SDL_Texture* tex, std::uint64_t frame);  // in front, then within the budget
  void dropOldest();

  SDL_Renderer* renderer_;
  std::list<Picture> pictures_;  // most recently drawn first
  std::unordered_map<std::string, bool> unloadable_;
  long long pixels_ = 0;
  std::uint64_t prepared_ = 0, decoded_ = 0;
};

// Rendered lines of text, the least recently drawn dropped beyond kLimit lines or budget() pixels
// in all: kPixels where a stage unit is an output pixel, as many times more as a unit covers
// pixels on a denser output (a line there is that much larger), so that the same lines are kept
// at any density.
class TextCache {
 public:
  static constexpr std::size_t kLimit = 400;
  static constexpr long long kPixels = 1 << 18;
  // The budget for a canvas of `scale` output pixels per unit (at least kPixels).
  static long long budgetAt(float scale);
  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache() { clear(); }
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  // The line at that pixel size, drawn in `frame`; null when it renders nothing.
  const Texture* get(const TextStyle& style, int pixelSize, std::string_view utf8, std::uint64_t frame,
                     std::unordered_map<std::string, text::SurfacePtr>& prepared);
  void shrink(long long budget, std::uint64_t frame);
  void clear();
  // The canvas's scale, which sets the budget.
  void setScale(float scale) { budget_ = budgetAt(scale); }
  long long budget() const { return budget_; }
  // A line made ahead under its key (lineKey), kept as if drawn in `frame`; false when it is kept
  // already or renders nothing.
  bool keep(const std::string& key, text::SurfacePtr line, std::uint64_t frame);
  std::size_t count() const { return texts_.size(); }
  long long pixels() const { return pixels_; }
  std::uint64_t hits() const { return hits_; }
  std::uint64_t misses() const { return misses_; }
  std::uint64_t prepared() const { return prepared_; }  // misses met by prepared lines

 private:
  struct Entry {
    std::string key;
    Texture tex;
    std::uint64_t frame = 0;  // last drawn in
  };
  Texture make(const TextStyle& style, int pixelSize, std::string_view utf8, std::unordered_map<std::string, text::SurfacePtr>& prepared);
  Texture upload(const text::SurfacePtr& line);
  void add(const std::string& key, Texture t, std::uint64_t frame);  // in front, then within the budget
  void dropOldest();

  SDL_Renderer* renderer_;
  std::list<Entry> texts_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  long long pixels_ = 0, budget_ = kPixels;
  std::uint64_t hits_ = 0, misses_ = 0, prepared_ = 0;
  std::string keyScratch_;
};

// Textures made from texels under a key (drop shadows, boxes), at most `limit`, the least
// recently drawn dropped.
class TexelCache {
 public:
  struct Entry {
    std::vector<float> key;
    Texture tex;
    Point origin;  // where the rectangle's top-left corner lies in the texture
  };
  TexelCache(SDL_Renderer* renderer, std::size_t limit, SDL_ScaleMode scaleMode)
      : renderer_(renderer), limit_(limit), scaleMode_(scaleMode) {}
  ~TexelCache();
  TexelCache(const TexelCache&) = delete;
  TexelCache& operator=(const TexelCache&) = delete;
  // The texture kept for `key` (moved to the front), else made from what was prepared for it or
  // from make(); null when the renderer makes no texture.
  template <class Make>
  const Entry* get(std::vector<float> key, std::map<std::vector<float>, Texels>& prepared, Make make) {
    if (const Entry* kept = find(key)) return kept;
    auto ready = prepared.find(key);
    bool fromSetUp = ready != prepared.end();
    Texels made = fromSetUp ? std::move(ready->second) : make();
    prepared_ += fromSetUp;
    return add(std::move(key), made);
  }
  // Texels made ahead, made into a texture unless one is kept for `key` already; whether it was.
  bool keep(std::vector<float> key, const Texels& made) { return !find(key) && add(std::move(key), made); }
  std::size_t count() const { return kept_.size(); }
  std::uint64_t prepared() const { return prepared_; }

 private:
  const Entry* find(const std::vector<float>& key);
  const Entry* add(std::vector<float> key, const Texels& made);

  SDL_Renderer* renderer_;
  std::size_t limit_;
  SDL_ScaleMode scaleMode_;
  std::list<Entry> kept_;  // most recently drawn first
  std::uint64_t prepared_ = 0;
};

// Vertical gradient strips (256 texels high) between two colours, for renderers that draw
// per-vertex colour slowly; at most kLimit kept.
class GradientCache {
 public:
  static constexpr std::size_t kLimit = 64;
  explicit GradientCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~GradientCache();
  GradientCache(const GradientCache&) = delete;
  GradientCache& operator=(const GradientCache&) = delete;
  SDL_Texture* get(SDL_Color from, SDL_Color to);

 private:
  SDL_Renderer* renderer_;
  std::list<std::pair<std::uint64_t, SDL_Texture*>> kept_;  // most recently used first
};

// A static texture of the texels, blended, scaled so; null when the renderer makes none.
SDL_Texture* uploadTexels(SDL_Renderer* renderer, const Texels& t, SDL_ScaleMode scaleMode);

}  // namespace eng
