// The canvas over an SDL renderer: logical stage units mapped to pixels by one scale and an
// offset (the stage centred and letterboxed in any output size), shapes as anti-aliased triangle
// geometry, pictures and text as textures cached per renderer.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Canvas.h"
#include "engine/DrawList.h"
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
  void clear() {
    lines.clear();
    pictures.clear();
    shadows.clear();
    boxes.clear();
  }
};

// Destroys a texture that has been a render target, and lets the renderer's driver free it. SDL's
// GL renderers keep one framebuffer for each target size and leave the last texture drawn into
// attached to it, which keeps that texture's memory alive after it is destroyed: a session of
// layers and backdrops of many sizes would hold one dead texture per size. So the texture is
// detached from its framebuffer first. Whatever was queued with SDL is drawn before (switching
// targets hands it over); the current target stays, its clipping reset when it is a texture.
void destroyTarget(SDL_Renderer* renderer, SDL_Texture* texture);

class SdlCanvas : public Canvas {
 public:
  // The renderer stays the caller's and must outlive the canvas.
  explicit SdlCanvas(SDL_Renderer* renderer);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Fit a stage of logicalW x logicalH units into the renderer's current output: the largest
  // scale that shows it whole, centred; the rest of the output is the letterbox.
  void fit(float logicalW, float logicalH);
  // Or set the mapping directly: pixel = offset + logical * scale.
  void setMapping(float scale, float offsetX, float offsetY, float logicalW, float logicalH);
  float scale() const { return scale_; }
  Point offset() const { return {offX_, offY_}; }
  // The stage's area in output pixels.
  SDL_Rect stagePixels() const;
  Point toLogical(Point pixel) const { return {(pixel.x - offX_) / scale_, (pixel.y - offY_) / scale_}; }

  // Start a frame: the whole output in the letterbox colour, the stage in its background colour;
  // drawing is clipped to the stage until end().
  void begin(Color letterbox, Color background);
  void end();

  void fillRect(const Rect& r, Color c) override;
  void fillRoundRect(const Rect& r, float radius, Color top, Color bottom) override;
  // The border lies inside r.
  void strokeRoundRect(const Rect& r, float radius, float width, Color c) override;
  void fillEllipse(const Rect& r, Color c) override;
  // From a texture of the three layers made once for each size and colour (one textured quad
  // instead of three layers of triangles); at most kShadowLimit such textures are kept.
  void fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) override;
  static constexpr std::size_t kShadowLimit = 32;
  // Shadows of rectangles over this many pixels are drawn as their layers.
  static constexpr float kShadowPixels = 128 * 1024;
  std::size_t shadowCount() const { return shadows_.size(); }
  // Boxes up to kBoxPixels a side from a texture made once for each size and look, copied at
  // whole pixels and faded as a whole; at most kBoxLimit such textures are kept.
  void fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) override;
  static constexpr float kBoxPixels = 200;
  static constexpr std::size_t kBoxLimit = 48;
  std::size_t boxCount() const { return boxes_.size(); }
  void fillPolygon(const std::vector<Point>& points, Color c) override;
  void drawImage(std::string_view asset, const Rect& dst, float alpha) override;
  void drawText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha) override;
  Rect visibleArea() const override { return {0, 0, logicalW_, logicalH_}; }
  float unitsPerPixel() const override { return 1 / scale_; }
  void backgroundHidden() override { backgroundHidden_ = true; }
  void letterboxGround(Color top, Color bottom) override {
    letterbox_ = top;
    letterboxBottom_ = bottom;
  }
  // The bars' colours of the frame last begun, above and below the stage: the topmost screen's
  // ground shown (letterboxGround), else the letterbox colour begin() was given.
  Color barsTop() const { return letterbox_; }
  Color barsBottom() const { return letterboxBottom_; }
  // Frames kept: the canvas holds the last frame in a texture of the output's size (or the output
  // holds it, see outputKeepsFrame()), and drawFrame() redraws only where the new frame's
  // operations differ from the last's (what changed, appeared, went or moved, at its old and new
  // place); end() then copies the texture to the output. Off (the default): every frame is drawn
  // whole, straight into the output.
  void keepFrames(bool on);
  bool keepsFrames() const { return keep_; }
  // Whether the output still holds the frame last drawn into it when the next one starts (a
  // surface of its own, or a window whose presenting copies its pixels out and leaves them):
  // frames kept are then drawn straight into the output, only where they changed, with no
  // texture between and nothing to copy. Off (the default): kept in a texture and copied.
  void outputKeepsFrame(bool on);
  // The next frame is drawn whole (the kept texture's pixels were lost, say).
  void forgetFrame() { kept_ = false; }
  // The output is drawn at the next end() even when nothing changed (the window was exposed).
  void showAgain() { showPending_ = true; }
  // Whether the last end() drew the output: with frames kept, a frame in which nothing changed
  // leaves the output as it was, and need not be presented.
  bool outputDrawn() const { return outputDrawn_; }
  // Draws the frame between begin() and end(); `list` is left holding the frame before it.
  void drawFrame(DrawList& list);
  // What the last drawFrame() redrew: the areas, in output pixels, and whether that was all of it.
  struct Redrawn {
    std::vector<SDL_Rect> areas;
    bool whole = false;
    std::size_t ops = 0;  // operations drawn, an operation drawn into two areas counting twice
    bool backdrop = false;  // a kept backdrop was copied instead of drawn
  };
  // Backdrops kept as textures (see Node::unchanging), at most kBackdropLimit, only those the
  // last frame showed.
  std::size_t backdropsKept() const;
  const Redrawn& redrawn() const { return redrawn_; }
  // The output pixels an operation may touch, within the stage (empty when none).
  SDL_Rect reach(const DrawOp& op);
  // A node's layer (Node::movesWhole): `ops` draw the node and all below it with the node at the
  // origin; `at` is where the node stands, in root units. Once those operations are the same as
  // in the frame before, `op` is set to the operation that copies their picture there (made when
  // first drawn, kept while they stay the same) and true returned; while they change, false: the
  // nodes are drawn as usual.
  bool layer(const void* node, const std::vector<DrawOp>& ops, Point at, DrawOp& op);
  std::size_t layersKept() const;  // pictures made and kept

  // Overdraw: while counting, the pixels each frame fills (the clear, every triangle's area inside
  // the clip), summed from begin(); a pixel filled twice counts twice.
  void countFills(bool on) { countFills_ = on; }
  double pixelsFilled() const { return filled_; }
  std::size_t drawCalls() const { return calls_; }
  std::size_t triangles() const { return triangles_; }

  // Pictures are decoded at about the size they are drawn (a larger drawing decodes its own larger
  // copy) and kept as textures, the least recently drawn dropped beyond kPicturePixels in all
  // (never one the current frame has drawn).
  static constexpr long long kPicturePixels = 1 << 19;
  std::size_t pictureCount() const { return pictures_.size(); }
  long long picturePixels() const { return picturePixels_; }

  // Rendered lines kept as textures, the least recently drawn dropped beyond kTextLimit lines or
  // kTextPixels in all (never one the current frame has drawn).
  static constexpr std::size_t kTextLimit = 400;
  static constexpr long long kTextPixels = 1 << 18;
  std::size_t textCount() const { return texts_.size(); }
  long long textPixels() const { return textPixels_; }
  std::uint64_t textHits() const { return textHits_; }
  std::uint64_t textMisses() const { return textMisses_; }
  std::uint64_t textPrepared() const { return textPrepared_; }  // misses met by adopted lines
  std::uint64_t othersPrepared() const { return othersPrepared_; }  // pictures, shadows and boxes likewise
  void clearTextCache();
  // What a closed screen leaves behind: pictures beyond a quarter of their budget and lines of
  // text beyond a quarter of theirs go, the least recently drawn first, none the last frame drew.
  void shrinkCaches();
  // What the next frame needs, made ahead (see FramePrerender): that frame uploads it instead of
  // making it; what it does not draw is dropped at its end.
  void adopt(PreparedFrame prepared) { prepared_ = std::move(prepared); }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  struct TextEntry {
    std::string key;
    Texture tex;
    std::uint64_t frame = 0;  // last drawn in
  };
  Point px(Point p) const { return {offX_ + p.x * scale_, offY_ + p.y * scale_}; }
  Rect px(const Rect& r) const { return {offX_ + r.x * scale_, offY_ + r.y * scale_, r.w * scale_, r.h * scale_}; }
  void roundRectOutline(const Rect& r, float radius, float grow, int perCorner, std::vector<SDL_FPoint>& out) const;
  struct Row {
    float y, left, right;
  };
  void ring(const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b, SDL_Color cb);
  void band(const std::vector<Row>& rows, Color top, Color bottom, float y0, float h);
  void flush();  // draws the queued shapes in one call: before any texture, and at the end
  void copy(SDL_Texture* texture, const SDL_FRect& d, Uint8 alpha);  // the whole texture into d
  static void snapToPixels(SDL_Vertex* v, std::size_t n);
  void draw(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni);  // counts when asked
  void startFrame();  // the background and the letterbox, before the frame's first drawing
  void solid(const SDL_FRect& r, Color c);  // a rectangle in output pixels, queued for flush()
  SDL_Texture* gradient(SDL_Color from, SDL_Color to);
  const Texture* image(std::string_view asset, float drawnW, float drawnH);
  SDL_Texture* upload(const Texels& t, SDL_ScaleMode scaleMode);
  // destroyTarget() for a texture of this canvas's, null afterwards; the canvas's own queue is
  // handed to SDL first and its cut put back after.
  void dropTarget(SDL_Texture*& texture);
  void dropOldestPicture();
  void dropOldestText();
  const Texture* text(const TextStyle& style, int pixelSize, std::string_view utf8);
  // Where a line of text is drawn, in output pixels, and at what opacity; null when it draws nothing.
  const Texture* placeText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha, SDL_FRect& d,
                           float& opacity);

  SDL_Renderer* renderer_;
  bool software_ = false;  // SDL's own software renderer
  bool countFills_ = false;
  bool framePending_ = false, backgroundHidden_ = false;
  Color letterbox_, letterboxBottom_, background_;  // the bars' top and bottom colours
  double filled_ = 0;
  std::size_t calls_ = 0, triangles_ = 0;
  SDL_Rect clip_{0, 0, 0, 0};
  float scale_ = 1, offX_ = 0, offY_ = 0, logicalW_ = 0, logicalH_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  struct Picture {
    std::string asset;
    int eighths = 8;  // decoded at this many eighths of its natural size
    Texture tex;
    std::uint64_t frame = 0;  // last drawn in
  };
  std::list<Picture> pictures_;  // most recently drawn first
  // Frames kept: the last frame's pixels and its operations, each with its reach.
  bool keep_ = false, kept_ = false, showPending_ = true, outputDrawn_ = false;
  bool straight_ = false;                // outputKeepsFrame(): kept in the output itself
  SDL_Texture* frameTexture_ = nullptr;  // else kept here (null while drawn straight)
  SDL_Texture* scratch_ = nullptr;  // the software renderer's: areas are drawn whole here, then copied
  SDL_Point frameSize_{0, 0};
  std::array<float, 5> frameMapping_{};
  Color frameBars_, frameBarsBottom_, frameBackground_;
  DrawList last_;
  std::vector<SDL_Rect> reach_, lastReach_;  // per operation
  Redrawn redrawn_;
  const std::vector<SDL_Rect>* countCuts_ = nullptr;
  // A screen's backdrop with its unchanging decorations (Node::unchanging), kept as a texture of
  // the output's pixels once it has drawn the same operations in two frames running.
  struct Backdrop {
    const void* node = nullptr;
    std::vector<DrawOp> ops;
    std::array<float, 5> mapping{};
    SDL_Texture* texture = nullptr;
    std::uint64_t frame = 0;  // last drawn in
  };
  std::list<Backdrop> backdrops_;  // most recently drawn first
  struct Layer {
    const void* node = nullptr;
    std::vector<DrawOp> ops;
    float scale = 0;
    SDL_Rect box{0, 0, 0, 0};  // in output pixels, the node's origin at (0, 0)
    SDL_Texture* texture = nullptr;  // its pixels over transparent, colours premultiplied
    SDL_Texture* opaque = nullptr;   // the same colours without alpha, where the renderer has no premultiplied blending
    std::uint32_t version = 0;
    std::uint64_t frame = 0;  // last drawn in
  };
  std::list<Layer> layers_;
  int premultiplied_ = -1;  // whether the renderer blends premultiplied colour (-1: not yet asked)
  SDL_BlendMode premultipliedBlend() const;
  bool makeLayer(Layer& l);
  void drawLayer(const DrawOp& op);
  void dropLayers(Layer& l);
  void replayOp(const DrawOp& op);  // replay(), and layers
  SDL_Rect reach(const DrawOp& op, const SDL_Rect& within);
  static constexpr std::size_t kBackdropLimit = 2;
  bool makeFrameTextures(int w, int h);
  void drawAreas(const DrawList& list, const std::vector<SDL_Rect>& areas, bool whole);
  SDL_Texture* keptBackdrop(const DrawList& list, std::size_t first, std::size_t end);
  struct Shadow {
    std::vector<float> key;  // size, radius, offset (output pixels) and colour
    Texture tex;
    Point origin;  // where the rectangle's top-left corner lies in the texture
  };
  std::list<Shadow> shadows_;  // most recently drawn first
  std::list<Shadow> boxes_;    // likewise
  // The texture kept in `kept` for `key` (moved to the front), else made from what the set-up
  // thread made for it or from make(), kept and the list held to `limit`; null when the renderer
  // makes no texture.
  template <class Make>
  const Shadow* keptTexels(std::list<Shadow>& kept, std::size_t limit, std::map<std::vector<float>, Texels>& prepared,
                           std::vector<float> key, SDL_ScaleMode scaleMode, Make make);
  std::unordered_map<std::string, bool> unloadable_;
  long long picturePixels_ = 0;
  std::uint64_t frame_ = 0;
  std::list<std::pair<std::uint64_t, SDL_Texture*>> gradients_;  // most recently used first
  std::list<TextEntry> texts_;  // most recently used first
  std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex_;
  long long textPixels_ = 0;
  std::uint64_t textHits_ = 0, textMisses_ = 0, textPrepared_ = 0, othersPrepared_ = 0;
  std::string keyScratch_;
  PreparedFrame prepared_;
};

// A canvas that draws nothing and makes what a frame drawn by an SdlCanvas with the same mapping
// would make first: its lines of text rasterised, its pictures decoded at the size drawn, the
// texels of its shadows and boxes. It needs no renderer, so a frame's making can be done on
// another thread while the window opens.
class FramePrerender : public Canvas {
 public:
  // The mapping SdlCanvas::fit gives an output of outW x outH pixels.
  FramePrerender(int outW, int outH, float logicalW, float logicalH);
  void fillRect(const Rect&, Color) override {}
  void fillRoundRect(const Rect&, float, Color, Color) override {}
  void strokeRoundRect(const Rect&, float, float, Color) override {}
  void fillEllipse(const Rect&, Color) override {}
  void fillPolygon(const std::vector<Point>&, Color) override {}
  void fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) override;
  void fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) override;
  void drawImage(std::string_view asset, const Rect& dst, float alpha) override;
  void drawText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha) override;
  // As the canvas sees the stage, so that covers leave out the same nodes.
  Rect visibleArea() const override { return {0, 0, logicalW_, logicalH_}; }
  float unitsPerPixel() const override { return 1 / scale_; }
  PreparedFrame take() { return std::move(made_); }

 private:
  float scale_ = 1, logicalW_ = 0, logicalH_ = 0;
  PreparedFrame made_;
};

}  // namespace eng
