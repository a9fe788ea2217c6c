// The window canvas's kept frame: the last frame's pixels in a texture (or in the output, where
// it keeps them), and only what changed drawn again. What changed is told by comparing the
// frame's drawing operations with the last frame's (FrameDamage.h); the damaged areas are merged
// into a few rectangles, and in each of them everything that touches it is drawn again, in
// order, over the stage's background, the drawing cut to it. Also the layers (Node::movesWhole)
// and the kept backdrops (Node::unchanging) it copies instead of drawing, and what floats over
// the kept frame (Node::floats), drawn over its copy in the output.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/FrameDamage.h"
#include "engine/SdlCanvas.h"

namespace eng {

using namespace rects;

void destroyTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  if (!texture) return;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    bool gl = std::strcmp(info.name, "opengl") == 0, gles = std::strcmp(info.name, "opengles2") == 0;
    using Attach = void(SDLCALL*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture, int level);
    auto attach = gl || gles ? reinterpret_cast<Attach>(SDL_GL_GetProcAddress(gl ? "glFramebufferTexture2DEXT" : "glFramebufferTexture2D"))
                             : nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    // Bound to its framebuffer, then nothing attached there (with no texture, the kind of
    // texture named is not looked at).
    if (attach && SDL_SetRenderTarget(renderer, texture) == 0) {
      constexpr unsigned kFramebuffer = 0x8D40, kColour0 = 0x8CE0, kTexture2D = 0x0DE1;
      attach(kFramebuffer, kColour0, kTexture2D, 0, 0);
      SDL_SetRenderTarget(renderer, before == texture ? nullptr : before);
    }
  }
  SDL_DestroyTexture(texture);
}

void SdlCanvas::dropTarget(SDL_Texture*& texture) {
  if (!texture) return;
  flush();
  destroyTarget(renderer_, texture);
  texture = nullptr;
  SDL_RenderSetClipRect(renderer_, empty(clip_) ? nullptr : &clip_);
}

void SdlCanvas::keepFrames(bool on) {
  keep_ = on;
  kept_ = false;
  if (!on) {
    dropTarget(frameTexture_);
    dropTarget(scratch_);
    frameSize_ = {0, 0};
    last_.clear();
    lastReach_.clear();
    floats_.clear();
    shownFloats_.clear();
    floated_ = false;
    behind_.clear();
    behindWhole_ = false;
  }
}

void SdlCanvas::outputKeepsFrame(bool on) {
  if (on == straight_) return;
  straight_ = on;
  kept_ = false;
  dropTarget(frameTexture_);
  dropTarget(scratch_);
  frameSize_ = {0, 0};
}

bool SdlCanvas::makeFrameTextures(int w, int h) {
  // The frame's own texture unless the output keeps it and nothing has floated over it; the
  // software renderer's scratch texture.
  bool frame = !straight_ || floated_, scratch = software_;
  if (frameSize_.x == w && frameSize_.y == h && (!frame || frameTexture_) && (!scratch || scratch_)) return true;
  dropTarget(frameTexture_);
  dropTarget(scratch_);
  kept_ = false;
  frameSize_ = {0, 0};
  if (w <= 0 || h <= 0) return false;
  auto make = [&] {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
  };
  if (frame) frameTexture_ = make();
  if (scratch) scratch_ = make();
  if ((frame && !frameTexture_) || (scratch && !scratch_)) {
    SDL_Log("no texture to keep the frame in: %s", SDL_GetError());
    dropTarget(frameTexture_);
    dropTarget(scratch_);
    return false;
  }
  frameSize_ = {w, h};
  return true;
}

SDL_Rect SdlCanvas::reach(const DrawOp& op) { return reach(op, stagePixels()); }

SDL_Rect SdlCanvas::reach(const DrawOp& op, const SDL_Rect& stage) {
  auto grown = [&](float l, float t, float r, float b, float m) -> SDL_Rect {
    SDL_Rect out{static_cast<int>(std::floor(l - m)), static_cast<int>(std::floor(t - m)), 0, 0};
    out.w = static_cast<int>(std::ceil(r + m)) - out.x;
    out.h = static_cast<int>(std::ceil(b + m)) - out.y;
    return cut(out, stage);
  };
  auto of = [&](const Rect& r, float m) {
    Rect p = px(r);
    if (p.w < 0) p = {p.x + p.w, p.y, -p.w, p.h};
    if (p.h < 0) p = {p.x, p.y + p.h, p.w, -p.h};
    return grown(p.x, p.y, p.x + p.w, p.y + p.h, m);
  };
  // Each as far as the call draws: edges faded over a pixel, shapes grown past the stage's edge,
  // boxes and copies placed on whole pixels; a pixel or two more.
  constexpr SDL_Rect none{0, 0, 0, 0};
  switch (op.kind) {
    case DrawOp::Kind::Rect: return op.c1.a == 0 || op.r.empty() ? none : of(op.r, 2);
    case DrawOp::Kind::RoundRect: return (op.c1.a == 0 && op.c2.a == 0) || op.r.empty() ? none : of(op.r, 2);
    case DrawOp::Kind::Stroke: return op.c1.a == 0 || op.r.empty() || op.width <= 0 ? none : of(op.r, 2);
    case DrawOp::Kind::Box: return op.alpha <= 0 || op.r.empty() ? none : of(op.r, 3);
    case DrawOp::Kind::Ellipse: return op.c1.a == 0 || op.r.empty() ? none : of(op.r, 2);
    case DrawOp::Kind::Shadow: {
      if (op.c1.a == 0 || op.alpha <= 0 || op.r.empty()) return none;
      // The widest layer reaches three quarters of the offset to the sides and twice it below.
      Rect p = px(op.r);
      float o = std::abs(op.width * scale_);
      return grown(p.x - 0.75f * o, p.y - o, p.x + p.w + 0.75f * o, p.y + p.h + 2.1f * o, 3);
    }
    case DrawOp::Kind::Polygon: {
      if (op.c1.a == 0 || op.points.size() < 3) return none;
      Point a = px(op.points[0]);
      float l = a.x, t = a.y, r = a.x, b = a.y;
      for (const Point& q : op.points) {
        Point m = px(q);
        l = std::min(l, m.x), t = std::min(t, m.y), r = std::max(r, m.x), b = std::max(b, m.y);
      }
      return grown(l, t, r, b, 3);
    }
    case DrawOp::Kind::Image: return op.alpha <= 0 || op.r.empty() ? none : of(op.r, 2);
    case DrawOp::Kind::Text: {
      SDL_FRect d;
      float opacity = 0;
      if (!placeText(TextStyle{op.font, op.size, op.c1, op.align}, op.str, op.r, op.scale, op.alpha, d, opacity)) return none;
      return grown(d.x, d.y, d.x + d.w, d.y + d.h, 2);
    }
    case DrawOp::Kind::Layer: return grown(op.r.x, op.r.y, op.r.x + op.r.w, op.r.y + op.r.h, 0);
  }
  return none;
}

std::size_t SdlCanvas::layersKept() const {
  return static_cast<std::size_t>(std::count_if(layers_.begin(), layers_.end(), [](const Layer& l) { return l.texture; }));
}

SDL_BlendMode SdlCanvas::premultipliedBlend() const {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void SdlCanvas::dropLayers(Layer& l) {
  dropTarget(l.texture);
  dropTarget(l.opaque);
}

bool SdlCanvas::layer(const void* node, const std::vector<DrawOp>& ops, Point at, DrawOp& op) {
  auto it = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.node == node; });
  if (it == layers_.end()) {
    layers_.push_front({});
    it = layers_.begin();
    it->node = node;
  }
  Layer& l = *it;
  l.frame = frame_;
  if (l.scale != scale_ || l.ops != ops) {
    // New or changing: drawn as usual until it has stood still for a frame.
    l.ops = ops;
    l.scale = scale_;
    ++l.version;
    dropLayers(l);
    // Its extent with the node's origin at pixel (0, 0).
    float ox = offX_, oy = offY_;
    offX_ = offY_ = 0;
    constexpr int kFar = 1 << 20;
    SDL_Rect box{0, 0, 0, 0};
    for (const DrawOp& o : l.ops) box = unite(box, reach(o, SDL_Rect{-kFar, -kFar, 2 * kFar, 2 * kFar}));
    offX_ = ox;
    offY_ = oy;
    l.box = box;
    return false;
  }
  if (!l.texture && !makeLayer(l)) return false;
  // On whole pixels: the picture's texels on the output's pixels.
  float x = std::round(offX_ + at.x * scale_), y = std::round(offY_ + at.y * scale_);
  op = DrawOp{};
  op.kind = DrawOp::Kind::Layer;
  op.layer = node;
  op.size = static_cast<float>(l.version);
  op.r = {x + static_cast<float>(l.box.x), y + static_cast<float>(l.box.y), static_cast<float>(l.box.w), static_cast<float>(l.box.h)};
  return true;
}

bool SdlCanvas::makeLayer(Layer& l) {
  if (l.texture) return true;
  if (empty(l.box)) return false;
  if (premultiplied_ < 0) {
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    premultiplied_ = probe && SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0;
    if (probe) SDL_DestroyTexture(probe);
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, l.box.w, l.box.h);
  SDL_Texture* o = premultiplied_ || !t ? nullptr : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, l.box.w, l.box.h);
  if (!t || (!premultiplied_ && !o)) {
    if (t) SDL_DestroyTexture(t);
    return false;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  flush();
  bool pending = framePending_;
  framePending_ = false;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Drawn over transparent with the usual blending, the texels hold premultiplied colour.
  float scale = scale_, ox = offX_, oy = offY_, lw = logicalW_, lh = logicalH_;
  SDL_Rect clip = clip_;
  setMapping(scale, static_cast<float>(-l.box.x), static_cast<float>(-l.box.y), lw, lh);
  clip_ = {0, 0, l.box.w, l.box.h};
  for (const DrawOp& op : l.ops) replay(op, *this);
  flush();
  setMapping(scale, ox, oy, lw, lh);
  clip_ = clip;
  if (o) {
    // Without premultiplied blending: the colours alone, for the second of two passes.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, o);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    SDL_SetTextureBlendMode(o, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(o, SDL_ScaleModeNearest);
  } else {
    SDL_SetTextureBlendMode(t, premultipliedBlend());
  }
  SDL_SetRenderTarget(renderer_, before);
  SDL_RenderSetClipRect(renderer_, empty(clip_) ? nullptr : &clip_);
  framePending_ = pending;
  l.texture = t;
  l.opaque = o;
  return true;
}

void SdlCanvas::drawLayer(const DrawOp& op) {
  auto it = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.node == op.layer; });
  if (it == layers_.end() || !makeLayer(*it)) return;
  flush();
  SDL_Rect d{static_cast<int>(op.r.x), static_cast<int>(op.r.y), static_cast<int>(op.r.w), static_cast<int>(op.r.h)};
  int passes = 1;
  if (it->opaque) {
    // dst * (1 - alpha), then + colour: premultiplied blending in two passes.
    SDL_SetTextureColorMod(it->texture, 0, 0, 0);
    SDL_SetTextureBlendMode(it->texture, SDL_BLENDMODE_MUL);
    SDL_RenderCopy(renderer_, it->texture, nullptr, &d);
    SDL_SetTextureColorMod(it->texture, 255, 255, 255);
    SDL_RenderCopy(renderer_, it->opaque, nullptr, &d);
    passes = 2;
  } else {
    SDL_RenderCopy(renderer_, it->texture, nullptr, &d);
  }
  if (countFills_) {
    const SDL_Rect* cuts = countCuts_ ? countCuts_->data() : &clip_;
    std::size_t nc = countCuts_ ? countCuts_->size() : 1;
    // Counted as one pass, as a renderer that blends premultiplied colour draws it.
    for (std::size_t c = 0; c < nc; ++c) filled_ += static_cast<double>(area(cut(d, cuts[c])));
    calls_ += static_cast<std::size_t>(passes);
    triangles_ += static_cast<std::size_t>(2 * passes);
  }
}

void SdlCanvas::replayOp(const DrawOp& op) {
  if (op.kind == DrawOp::Kind::Layer) drawLayer(op);
  else replay(op, *this);
}

std::size_t SdlCanvas::backdropsKept() const {
  return static_cast<std::size_t>(std::count_if(backdrops_.begin(), backdrops_.end(), [](const Backdrop& b) { return b.texture; }));
}

SDL_Texture* SdlCanvas::keptBackdrop(const DrawList& list, std::size_t first, std::size_t end) {
  const DrawList::Entry& head = list.entries[first];
  auto it = std::find_if(backdrops_.begin(), backdrops_.end(), [&](const Backdrop& b) { return b.node == head.node; });
  if (it == backdrops_.end()) {
    backdrops_.push_front({head.node, {}, {}, nullptr, frame_});
    it = backdrops_.begin();
  } else {
    backdrops_.splice(backdrops_.begin(), backdrops_, it);
  }
  Backdrop& b = *it;
  b.frame = frame_;
  std::array<float, 5> mapping{scale_, offX_, offY_, logicalW_, logicalH_};
  auto begin = list.ops.begin() + list.entries[first].first;
  auto stop = list.ops.begin() + list.entries[end - 1].first + list.entries[end - 1].count;
  if (mapping != b.mapping || !std::equal(begin, stop, b.ops.begin(), b.ops.end())) {
    // New, moving or changed: drawn as it is until it has stood still for a frame.
    b.ops.assign(begin, stop);
    b.mapping = mapping;
    dropTarget(b.texture);
    return nullptr;
  }
  if (b.texture) return b.texture;
  b.texture = makeBackdrop(begin, stop);
  if (!b.texture) return nullptr;
  for (auto extra = std::next(backdrops_.begin(), std::min(backdrops_.size(), kBackdropLimit)); extra != backdrops_.end();) {
    dropTarget(extra->texture);
    extra = backdrops_.erase(extra);
  }
  return b.texture;
}

SDL_Texture* SdlCanvas::makeBackdrop(std::vector<DrawOp>::const_iterator begin, std::vector<DrawOp>::const_iterator stop) {
  // As large as the output, drawn at the same pixel positions, so that the copy is the drawing
  // to the last bit.
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameSize_.x, frameSize_.y);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetRenderTarget(renderer_, t);
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect stage = stagePixels();
  SDL_RenderSetClipRect(renderer_, &stage);
  SDL_Rect clip = clip_;
  clip_ = stage;
  for (auto op = begin; op != stop; ++op) replayOp(*op);
  flush();
  clip_ = clip;
  SDL_SetRenderTarget(renderer_, nullptr);
  return t;
}

void SdlCanvas::dropUnshownBackdrops() {
  // Those the frame does not show go: the frame that shows one again draws it afresh.
  for (auto it = backdrops_.begin(); it != backdrops_.end();) {
    if (it->frame != frame_) {
      dropTarget(it->texture);
      it = backdrops_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlCanvas::drawFrame(DrawList& list) {
  redrawn_ = {};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!keep_) {
    drawUnkept(list);
    return;
  }
  separateFloats(list);
  if (!makeFrameTextures(w, h)) {
    // What floats overlaps nothing drawn after it: drawn last, it draws the same.
    list.ops.insert(list.ops.end(), floats_.ops.begin(), floats_.ops.end());
    drawUnkept(list);
    return;
  }
  // Where the output keeps its pixels and nothing floats over them, now or when they were last
  // shown, the frame is drawn straight into it as if there were no texture; the texture catches
  // up on what it missed when something floats again.
  bool straight = straight_ && floats_.ops.empty() && shownFloats_.ops.empty();
  into_ = straight ? nullptr : frameTexture_;
  bool whole = !kept_ || framingChanged() || (!straight && behindWhole_);
  std::vector<SDL_Rect> areas;
  if (whole) {
    reach_.assign(list.ops.size(), SDL_Rect{0, 0, 0, 0});
    for (std::size_t i = 0; i < list.ops.size(); ++i) reach_[i] = reach(list.ops[i]);
    areas.push_back({0, 0, w, h});
  } else {
    areas = damagedAreas(list);
    if (!straight && !behind_.empty()) {
      areas.insert(areas.end(), behind_.begin(), behind_.end());
      areas = mergedDamage(std::move(areas), stagePixels());
    }
  }
  if (!straight) {
    behind_.clear();
    behindWhole_ = false;
  } else if (frameTexture_) {
    behindWhole_ = behindWhole_ || whole;
    if (!whole) {
      behind_.insert(behind_.end(), areas.begin(), areas.end());
      behind_ = mergedDamage(std::move(behind_), stagePixels());
    }
  }
  drawAreas(list, areas, whole);
  keepFrame(list, std::move(areas), whole);
}

void SdlCanvas::drawUnkept(const DrawList& list) {
  kept_ = false;
  framePending_ = true;
  for (const DrawOp& op : list.ops) replayOp(op);
  last_.clear();
  lastReach_.clear();
  floats_.clear();
  shownFloats_.clear();
  behind_.clear();
  redrawn_.whole = true;
  redrawn_.ops = list.ops.size();
}

void SdlCanvas::separateFloats(DrawList& list) {
  floats_.clear();
  floatReach_.clear();
  std::size_t n = list.entries.size(), first = 0;
  while (first < n && !list.entries[first].floats) ++first;
  if (first == n) return;
  // From the top down: a node that floats stays out of the kept frame unless something kept and
  // drawn after it overlaps it (drawn over the frame, it would then cover what lies above it).
  std::uint32_t base = list.entries[first].first;
  std::vector<SDL_Rect> opReach(list.ops.size() - base);
  for (std::size_t k = base; k < list.ops.size(); ++k) opReach[k - base] = reach(list.ops[k]);
  std::vector<char> floating(n - first, 0);
  std::vector<SDL_Rect> keptAbove;
  long long floatingArea = 0;
  for (std::size_t i = n; i-- > first;) {
    const DrawList::Entry& e = list.entries[i];
    SDL_Rect r{0, 0, 0, 0};
    for (std::uint32_t k = e.first; k < e.first + e.count; ++k) r = unite(r, opReach[k - base]);
    floating[i - first] = e.floats && std::none_of(keptAbove.begin(), keptAbove.end(), [&](const SDL_Rect& a) { return meets(a, r); });
    if (!floating[i - first] && !empty(r)) keptAbove.push_back(r);
    if (floating[i - first]) floatingArea += area(r);
  }
  // Where the output keeps its pixels, a little that floats (a letter in flight) costs less drawn
  // into the kept frame as usual than the frame's texture and its copies do.
  if (straight_ && static_cast<double>(floatingArea) < kFloatShare * static_cast<double>(area(stagePixels()))) return;
  floated_ = true;
  // The nodes before the first that floats stay as they are; those after it are sorted out.
  std::vector<DrawOp> tail(std::make_move_iterator(list.ops.begin() + base), std::make_move_iterator(list.ops.end()));
  std::vector<DrawList::Entry> entries(list.entries.begin() + static_cast<std::ptrdiff_t>(first), list.entries.end());
  list.ops.resize(base);
  list.entries.resize(first);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    DrawList::Entry e = entries[i];
    DrawList& to = floating[i] ? floats_ : list;
    std::uint32_t at = static_cast<std::uint32_t>(to.ops.size());
    for (std::uint32_t k = e.first; k < e.first + e.count; ++k) {
      to.ops.push_back(std::move(tail[k - base]));
      if (floating[i]) floatReach_.push_back(opReach[k - base]);
    }
    e.first = at;
    to.entries.push_back(e);
  }
}

void SdlCanvas::showFrame() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Rect stage = stagePixels();
  if (straight_ && !showPending_ && !redrawn_.whole) {
    // The output still shows the frame last shown: only what changed since is copied, and where
    // something floated then or floats now.
    std::vector<SDL_Rect> parts = redrawn_.areas;
    parts.insert(parts.end(), shownFloatReach_.begin(), shownFloatReach_.end());
    parts.insert(parts.end(), floatReach_.begin(), floatReach_.end());
    copyParts(parts, stage);
  } else {
    // The kept frame, texel for pixel.
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    countFilled(1, 2, static_cast<double>(frameSize_.x) * frameSize_.y);
  }
  if (!floats_.ops.empty()) {
    SDL_RenderSetClipRect(renderer_, &stage);
    SDL_Rect clip = clip_;
    clip_ = stage;
    for (const DrawOp& op : floats_.ops) replayOp(op);
    flush();
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  redrawn_.floating = floats_.ops.size();
  shownFloats_ = floats_;
  shownFloatReach_ = floatReach_;
}

void SdlCanvas::copyParts(std::vector<SDL_Rect> parts, const SDL_Rect& stage) {
  // What stood still between the two frames is there twice.
  for (SDL_Rect& a : parts) a = cut(a, stage);
  auto order = [](const SDL_Rect& a, const SDL_Rect& b) { return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h); };
  auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
  std::sort(parts.begin(), parts.end(), order);
  parts.erase(std::unique(parts.begin(), parts.end(), same), parts.end());
  long long total = 0;
  for (const SDL_Rect& a : parts) total += area(a);
  parts.erase(std::remove_if(parts.begin(), parts.end(), [](const SDL_Rect& a) { return empty(a); }), parts.end());
  if (software_ || total >= area(stage)) {
    // SDL's software renderer copies rectangles as they are; most of the stage, in one.
    if (!software_) parts = {stage};
    for (const SDL_Rect& a : mergedDamage(std::move(parts), stage)) {
      SDL_RenderCopy(renderer_, frameTexture_, &a, &a);
      countFilled(1, 2, static_cast<double>(area(a)));
    }
    return;
  }
  // Each part as it is (many small ones where confetti falls), in one call; texels on pixels.
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(parts.size() * 4);
  idx.reserve(parts.size() * 6);
  float tw = static_cast<float>(frameSize_.x), th = static_cast<float>(frameSize_.y);
  for (const SDL_Rect& a : parts) {
    int base = static_cast<int>(v.size());
    float l = static_cast<float>(a.x), t = static_cast<float>(a.y), r = static_cast<float>(a.x + a.w), b = static_cast<float>(a.y + a.h);
    SDL_Color c{255, 255, 255, 255};
    v.push_back({{l, t}, c, {l / tw, t / th}});
    v.push_back({{r, t}, c, {r / tw, t / th}});
    v.push_back({{r, b}, c, {r / tw, b / th}});
    v.push_back({{l, b}, c, {l / tw, b / th}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    countFilled(0, 0, static_cast<double>(area(a)));
  }
  SDL_RenderGeometry(renderer_, frameTexture_, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  countFilled(1, 2 * parts.size(), 0);
}

bool SdlCanvas::framingChanged() const {
  std::array<float, 5> mapping{scale_, offX_, offY_, logicalW_, logicalH_};
  auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  return mapping != frameMapping_ || !same(frameBars_, letterbox_) || !same(frameBarsBottom_, letterboxBottom_) ||
         !same(frameBackground_, background_);
}

std::vector<SDL_Rect> SdlCanvas::damagedAreas(const DrawList& list) {
  std::vector<SDL_Rect> damage = damageBetween(last_, lastReach_, list, reach_, [this](const DrawOp& op) { return reach(op); });
  SDL_Rect stage = stagePixels();
  for (SDL_Rect& d : damage) d = cut(d, stage);
  return mergedDamage(std::move(damage), stage);
}

void SdlCanvas::keepFrame(DrawList& list, std::vector<SDL_Rect> areas, bool whole) {
  frameMapping_ = {scale_, offX_, offY_, logicalW_, logicalH_};
  frameBars_ = letterbox_;
  frameBarsBottom_ = letterboxBottom_;
  frameBackground_ = background_;
  kept_ = true;
  redrawn_.areas = std::move(areas);
  redrawn_.whole = whole;
  dropUnshownLayers();
  last_.ops.swap(list.ops);
  last_.entries.swap(list.entries);
  lastReach_.swap(reach_);
}

void SdlCanvas::dropUnshownLayers() {
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (it->frame != frame_) {
      dropLayers(*it);
      it = layers_.erase(it);
    } else {
      ++it;
    }
  }
}

// What drawing the areas of one frame shares: which nodes covers hide, and the kept backdrop
// copied in place of the nodes of its run.
struct SdlCanvas::AreaDrawing {
  const DrawList& list;
  Occlusion occlusion;
  std::size_t runFirst = 0, runEnd = 0;
  SDL_Texture* backdrop = nullptr;
  bool drawn(std::size_t node) const { return !occlusion.hidden(node) && !(backdrop && node >= runFirst && node < runEnd); }
};

void SdlCanvas::drawAreas(const DrawList& list, const std::vector<SDL_Rect>& areas, bool whole) {
  framePending_ = false;
  if (areas.empty()) return;
  AreaDrawing d{list, Occlusion(nodeReaches(list, reach_), opaqueCovers(list))};
  std::tie(d.runFirst, d.runEnd) = d.occlusion.backdropRun(list, stagePixels());
  d.backdrop = d.runFirst < d.runEnd ? keptBackdrop(list, d.runFirst, d.runEnd) : nullptr;
  dropUnshownBackdrops();
  // Into the frame's texture; into the output itself when it keeps the frame (no texture then).
  if (whole) drawWhole(d);
  else if (!software_) drawEachCut(d, areas);
  else drawThroughScratch(d, areas);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

std::vector<SDL_Rect> SdlCanvas::opaqueCovers(const DrawList& list) const {
  SDL_Rect stage = stagePixels();
  std::vector<SDL_Rect> covers(list.entries.size(), SDL_Rect{0, 0, 0, 0});
  for (std::size_t i = 0; i < list.entries.size(); ++i)
    if (!list.entries[i].cover.empty()) covers[i] = opaqueCover(px(list.entries[i].cover), stage);
  return covers;
}

void SdlCanvas::drawWhole(AreaDrawing& d) {
  SDL_SetRenderTarget(renderer_, into_);
  SDL_Rect stage = stagePixels();
  backgroundHidden_ = d.occlusion.hide(stage);
  startFrame();  // the background unless hidden, the bars, and drawing cut to the stage
  copyBackdrop(d, stage);
  drawOpsTouching(d, &stage, 1);
}

void SdlCanvas::drawEachCut(AreaDrawing& d, const std::vector<SDL_Rect>& areas) {
  // Cut to each area in turn: a software GL only fills the pixels inside.
  SDL_SetRenderTarget(renderer_, into_);
  for (const SDL_Rect& a : areas) {
    SDL_RenderSetClipRect(renderer_, &a);
    clip_ = a;
    if (!d.occlusion.hide(a)) fillBackground(a);
    copyBackdrop(d, a);
    drawOpsTouching(d, &a, 1);
  }
}

void SdlCanvas::drawThroughScratch(AreaDrawing& d, const std::vector<SDL_Rect>& areas) {
  // SDL's software renderer places a scaled copy by its cut rectangle, so a copy cut to an area
  // would not be the same pixels: the areas are drawn uncut into the scratch texture (their
  // background first), each operation that touches one once, and copied from there.
  SDL_SetRenderTarget(renderer_, scratch_);
  SDL_Rect bounds{0, 0, 0, 0};
  for (const SDL_Rect& a : areas) bounds = unite(bounds, a);
  bool covered = d.occlusion.hide(bounds);
  for (const SDL_Rect& a : areas) {
    SDL_RenderSetClipRect(renderer_, &a);
    clip_ = a;
    if (!covered) fillBackground(a);
    copyBackdrop(d, a);
  }
  SDL_Rect stage = stagePixels();
  SDL_RenderSetClipRect(renderer_, &stage);
  clip_ = stage;
  countCuts_ = &areas;  // counted as a renderer that cuts to each area fills them
  drawOpsTouching(d, areas.data(), areas.size());
  countCuts_ = nullptr;
  SDL_SetRenderTarget(renderer_, into_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  for (const SDL_Rect& a : areas) SDL_RenderCopy(renderer_, scratch_, &a, &a);  // not counted: a renderer that cuts needs none
}

void SdlCanvas::fillBackground(const SDL_Rect& a) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  SDL_RenderFillRect(renderer_, &a);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  countFilled(1, 2, static_cast<double>(area(a)));
}

void SdlCanvas::copyBackdrop(const AreaDrawing& d, const SDL_Rect& a) {
  if (!d.backdrop || d.occlusion.hidden(d.runFirst)) return;
  SDL_RenderCopy(renderer_, d.backdrop, &a, &a);
  redrawn_.backdrop = true;
  countFilled(1, 2, static_cast<double>(area(a)));
}

void SdlCanvas::drawOpsTouching(const AreaDrawing& d, const SDL_Rect* areas, std::size_t count) {
  for (std::size_t i = 0; i < d.list.entries.size(); ++i) {
    if (!d.drawn(i)) continue;
    const DrawList::Entry& e = d.list.entries[i];
    for (std::uint32_t k = e.first; k < e.first + e.count; ++k)
      if (std::any_of(areas, areas + count, [&](const SDL_Rect& a) { return meets(reach_[k], a); })) {
        replayOp(d.list.ops[k]);
        ++redrawn_.ops;
      }
  }
  flush();
}

}  // namespace eng
