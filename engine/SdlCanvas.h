// The canvas over an SDL renderer: logical stage units mapped to pixels by one scale and an
// offset (the stage centred and letterboxed in any output size). Its parts: the drawing
// primitives here and in SdlCanvas.cpp (shapes queued as triangle geometry, ShapeBatch.h), the
// textures it keeps (TextureCache.h: pictures, text, shadows, boxes, gradients), and the frame
// kept between frames with only its damage drawn again (KeptFrame.cpp, the damage itself in
// FrameDamage.h).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/ShapeBatch.h"
#include "engine/Text.h"
#include "engine/TextureCache.h"

namespace eng {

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
  static constexpr float kShadowPixels = eng::kShadowPixels;
  std::size_t shadowCount() const { return shadows_.count(); }
  // Boxes up to kBoxPixels a side from a texture made once for each size and look, copied at
  // whole pixels and faded as a whole; at most kBoxLimit such textures are kept.
  void fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) override;
  static constexpr float kBoxPixels = eng::kBoxPixels;
  static constexpr std::size_t kBoxLimit = 48;
  std::size_t boxCount() const { return boxes_.count(); }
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
  // What floats (Node::floats) and nothing drawn after it overlaps is not drawn into the kept
  // frame but over it, by end(), each time the output is drawn: its moving costs its own pixels
  // and the copy of the kept frame beneath, never a redrawing of that frame. Once something has
  // floated, the kept frame is held in a texture even where the output keeps its pixels; there,
  // only where the frame changed or something floats, or floated the last time, is copied, and
  // while nothing floats the frame is drawn straight into the output again (the texture catching
  // up when something next floats). There, too, what floats over less than a fifth of the stage
  // (a letter in flight) is drawn into the frame as usual: that costs less than the copies.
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
    std::size_t floating = 0;  // operations that float over the kept frame (drawn by end())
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
  static constexpr long long kPicturePixels = PictureCache::kPixels;
  std::size_t pictureCount() const { return pictures_.count(); }
  std::uint64_t picturesDecoded() const { return pictures_.decoded(); }  // while drawing
  long long picturePixels() const { return pictures_.pixels(); }

  // Rendered lines kept as textures, the least recently drawn dropped beyond kTextLimit lines or
  // textBudget() pixels in all (never one the current frame has drawn): kTextPixels at one pixel
  // per unit, more on a denser output (see TextCache).
  static constexpr std::size_t kTextLimit = TextCache::kLimit;
  static constexpr long long kTextPixels = TextCache::kPixels;
  long long textBudget() const { return texts_.budget(); }
  std::size_t textCount() const { return texts_.count(); }
  long long textPixels() const { return texts_.pixels(); }
  std::uint64_t textHits() const { return texts_.hits(); }
  std::uint64_t textMisses() const { return texts_.misses(); }
  std::uint64_t textPrepared() const { return texts_.prepared(); }  // misses met by adopted lines
  // Pictures, shadows and boxes likewise.
  std::uint64_t othersPrepared() const { return pictures_.prepared() + shadows_.prepared() + boxes_.prepared(); }
  void clearTextCache() { texts_.clear(); }
  // What a closed screen leaves behind: pictures beyond a quarter of their budget and lines of
  // text beyond a quarter of theirs go, the least recently drawn first, none the last frame drew.
  void shrinkCaches();
  // What the next frame needs, made ahead (see FramePrerender): that frame uploads it instead of
  // making it; what it does not draw is dropped at its end.
  void adopt(PreparedFrame prepared) { prepared_ = std::move(prepared); }
  // What a FramePrerender made for frames further on, made into textures now and kept as if the
  // last frame had drawn it: up to `most` of its lines, pictures, shadows and boxes, taken out of
  // `made` (those kept already are passed over). Returns how many it took.
  std::size_t keepMade(PreparedFrame& made, std::size_t most);


 private:
  struct AreaDrawing;  // what drawing the damaged areas of one frame shares (KeptFrame.cpp)
  Point px(Point p) const { return {offX_ + p.x * scale_, offY_ + p.y * scale_}; }
  Rect px(const Rect& r) const { return {offX_ + r.x * scale_, offY_ + r.y * scale_, r.w * scale_, r.h * scale_}; }
  // Drawing: shapes are queued in `shapes_` and handed to SDL in one call by flush(), before any
  // texture is drawn and at the end.
  void flush();
  void copy(SDL_Texture* texture, const SDL_FRect& d, Uint8 alpha);  // the whole texture into d
  void draw(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni);  // counts when asked
  void countFilled(std::size_t calls, std::size_t triangles, double pixels);  // while counting fills
  void startFrame();  // the background and the letterbox, before the frame's first drawing
  void barsAround(const SDL_Rect& stage, int w, int h);  // the letterbox's bars beside the stage
  // Where a line of text is drawn, in output pixels, and at what opacity; null when it draws nothing.
  const Texture* placeText(const TextStyle& style, std::string_view utf8, const Rect& box, float scale, float alpha, SDL_FRect& d,
                           float& opacity);
  // destroyTarget() for a texture of this canvas's, null afterwards; the canvas's own queue is
  // handed to SDL first and its cut put back after.
  void dropTarget(SDL_Texture*& texture);

  SDL_Renderer* renderer_;
  bool software_ = false;  // SDL's own software renderer
  bool countFills_ = false;
  bool framePending_ = false, backgroundHidden_ = false;
  Color letterbox_, letterboxBottom_, background_;  // the bars' top and bottom colours
  double filled_ = 0;
  std::size_t calls_ = 0, triangles_ = 0;
  SDL_Rect clip_{0, 0, 0, 0};
  float scale_ = 1, offX_ = 0, offY_ = 0, logicalW_ = 0, logicalH_ = 0;
  std::uint64_t frame_ = 0;
  ShapeBatch shapes_;

  // Textures kept (TextureCache.h), and what the next frame was prepared with.
  PictureCache pictures_;
  TextCache texts_;
  TexelCache shadows_, boxes_;
  GradientCache gradients_;
  PreparedFrame prepared_;

  // Frames kept (KeptFrame.cpp): the last frame's pixels and its operations, each with its reach.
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
  // What floats over the kept frame (Node::floats): this frame's and the one last shown, each
  // operation with its reach; whether anything has floated (the frame is then kept in a texture).
  DrawList floats_, shownFloats_;
  std::vector<SDL_Rect> floatReach_, shownFloatReach_;
  bool floated_ = false;
  // Where the output keeps its pixels, what floats covering less than this share of the stage is
  // drawn into the kept frame as usual.
  static constexpr double kFloatShare = 0.2;
  SDL_Texture* into_ = nullptr;  // what this frame's areas are drawn into: the texture, or the output
  // Drawn straight into the output while the texture was not (nothing floated): the areas the
  // texture lags behind, or all of it.
  std::vector<SDL_Rect> behind_;
  bool behindWhole_ = false;
  void separateFloats(DrawList& list);  // moves what floats from list into floats_
  void showFrame();                     // the kept frame to the output, what floats over it
  void copyParts(std::vector<SDL_Rect> parts, const SDL_Rect& stage);  // of the kept frame, to the output
  bool makeFrameTextures(int w, int h);
  void drawUnkept(const DrawList& list);  // straight into the output, whole
  bool framingChanged() const;  // the mapping or the bars' or background's colours since the kept frame
  std::vector<SDL_Rect> damagedAreas(const DrawList& list);
  void keepFrame(DrawList& list, std::vector<SDL_Rect> areas, bool whole);
  void dropUnshownLayers();
  // Drawing the areas: the whole frame, each area cut in turn, or (SDL's software renderer) the
  // areas uncut through the scratch texture.
  void drawAreas(const DrawList& list, const std::vector<SDL_Rect>& areas, bool whole);
  void drawWhole(AreaDrawing& d);
  void drawEachCut(AreaDrawing& d, const std::vector<SDL_Rect>& areas);
  void drawThroughScratch(AreaDrawing& d, const std::vector<SDL_Rect>& areas);
  void fillBackground(const SDL_Rect& a);
  void copyBackdrop(const AreaDrawing& d, const SDL_Rect& a);
  // Every operation of a node drawn that touches one of the areas, once.
  void drawOpsTouching(const AreaDrawing& d, const SDL_Rect* areas, std::size_t count);
  std::vector<SDL_Rect> opaqueCovers(const DrawList& list) const;  // per node, in output pixels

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
  static constexpr std::size_t kBackdropLimit = 2;
  SDL_Texture* keptBackdrop(const DrawList& list, std::size_t first, std::size_t end);
  SDL_Texture* makeBackdrop(std::vector<DrawOp>::const_iterator begin, std::vector<DrawOp>::const_iterator stop);
  void dropUnshownBackdrops();

  // Layers (Node::movesWhole), drawn into textures of their own.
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
};

// A canvas that draws nothing and makes what a frame drawn by an SdlCanvas with the same mapping
// would make first: its lines of text rasterised, its pictures decoded at the size drawn, the
// texels of its shadows and boxes. It needs no renderer, so a frame's making can be done on
// another thread while the window opens.
class FramePrerender : public Canvas {
 public:
  // The mapping SdlCanvas::fit gives an output of outW x outH pixels.
  FramePrerender(int outW, int outH, float logicalW, float logicalH);
  // The mapping of that canvas.
  explicit FramePrerender(const SdlCanvas& like);
  // Once SDL's performance counter has passed `deadline` (0: never), nothing more is made, except
  // that the first thing asked for after stopAt() always is; unfinished() then tells that
  // something was left unmade since.
  void stopAt(std::uint64_t deadline) {
    deadline_ = deadline;
    unfinished_ = madeOne_ = false;
  }
  bool unfinished() const { return unfinished_; }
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
  bool late();  // whether the deadline has passed: the thing asked for is left unmade
  float scale_ = 1, logicalW_ = 0, logicalH_ = 0;
  std::uint64_t deadline_ = 0;
  bool unfinished_ = false, madeOne_ = false;
  PreparedFrame made_;
};

}  // namespace eng
