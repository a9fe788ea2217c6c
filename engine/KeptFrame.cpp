// The window canvas's kept frame: the last frame's pixels in a texture (or in the output, where
// it keeps them), and only what changed drawn again. What changed is told by comparing the
// frame's drawing operations with the last frame's, node by node: an operation that differs,
// appears or goes damages the pixels it touched and touches; a node drawn in another order among
// the others damages all of its own.
// The damaged areas are merged into a few rectangles, and in each of them everything that
// touches it is drawn again, in order, over the stage's background, the drawing cut to it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/SdlCanvas.h"

namespace eng {
namespace {

constexpr std::size_t kMaxAreas = 6;  // damaged rectangles drawn separately, at most

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
long long area(const SDL_Rect& r) { return empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (empty(a)) return b;
  if (empty(b)) return a;
  int l = std::min(a.x, b.x), t = std::min(a.y, b.y), r = std::max(a.x + a.w, b.x + b.w), d = std::max(a.y + a.h, b.y + b.h);
  return {l, t, r - l, d - t};
}

bool meets(const SDL_Rect& a, const SDL_Rect& b) {
  return !empty(a) && !empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool within(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect cut(const SDL_Rect& a, const SDL_Rect& b) {
  int l = std::max(a.x, b.x), t = std::max(a.y, b.y), r = std::min(a.x + a.w, b.x + b.w), d = std::min(a.y + a.h, b.y + b.h);
  if (r <= l || d <= t) return {0, 0, 0, 0};
  return {l, t, r - l, d - t};
}

// A few rectangles holding all of the damage. Two are joined when their union adds few pixels
// to theirs, then the two whose union adds least until at most kMaxAreas are left. Rectangles
// may overlap: each is drawn whole, so what they share is only drawn twice.
std::vector<SDL_Rect> merged(std::vector<SDL_Rect> rects, const SDL_Rect& stage) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const SDL_Rect& r) { return empty(r); }), rects.end());
  // Each rectangle drawn costs a pass over the operations: small neighbours are drawn together.
  constexpr long long kCheap = 64 * 64;
  auto added = [](const SDL_Rect& a, const SDL_Rect& b) { return area(unite(a, b)) - area(a) - area(b) + area(cut(a, b)); };
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (added(rects[i], rects[j]) <= kCheap) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
          --j;
        }
  }
  // Many apart (confetti): each joined with its nearest, halving them, until few are left.
  while (rects.size() > 4 * kMaxAreas) {
    std::vector<SDL_Rect> next;
    std::vector<char> taken(rects.size(), 0);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (taken[i]) continue;
      std::size_t best = i;
      long long cost = -1;
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (!taken[j] && (cost < 0 || added(rects[i], rects[j]) < cost)) cost = added(rects[i], rects[j]), best = j;
      taken[i] = taken[best] = 1;
      next.push_back(unite(rects[i], rects[best]));
    }
    rects.swap(next);
  }
  while (rects.size() > 1) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (long long a = added(rects[i], rects[j]); best < 0 || a < best) best = a, bi = i, bj = j;
    if (rects.size() <= kMaxAreas && best > kCheap) break;
    rects[bi] = unite(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  // Most of the stage: the whole stage in one pass.
  long long total = 0;
  for (const SDL_Rect& r : rects) total += area(r);
  if (total * 10 > area(stage) * 7) return {stage};
  return rects;
}

// Positions (in `seq`) of a longest increasing subsequence of seq.
std::vector<char> inLongestRun(const std::vector<std::uint32_t>& seq) {
  std::vector<std::size_t> tails, parent(seq.size(), static_cast<std::size_t>(-1));
  for (std::size_t i = 0; i < seq.size(); ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), seq[i], [&](std::size_t t, std::uint32_t v) { return seq[t] < v; });
    if (it != tails.begin()) parent[i] = *(it - 1);
    if (it == tails.end()) tails.push_back(i);
    else *it = i;
  }
  std::vector<char> in(seq.size(), 0);
  for (std::size_t i = tails.empty() ? static_cast<std::size_t>(-1) : tails.back(); i != static_cast<std::size_t>(-1); i = parent[i]) in[i] = 1;
  return in;
}

}  // namespace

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
  // The frame's own texture unless the output keeps it; the software renderer's scratch texture.
  bool frame = !straight_, scratch = software_;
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
  b.texture = t;
  for (auto extra = std::next(backdrops_.begin(), std::min(backdrops_.size(), kBackdropLimit)); extra != backdrops_.end();) {
    dropTarget(extra->texture);
    extra = backdrops_.erase(extra);
  }
  return t;
}

void SdlCanvas::drawFrame(DrawList& list) {
  redrawn_ = {};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!keep_ || !makeFrameTextures(w, h)) {
    // Straight into the output, whole.
    kept_ = false;
    framePending_ = true;
    for (const DrawOp& op : list.ops) replayOp(op);
    last_.clear();
    lastReach_.clear();
    redrawn_.whole = true;
    redrawn_.ops = list.ops.size();
    return;
  }
  std::array<float, 5> mapping{scale_, offX_, offY_, logicalW_, logicalH_};
  auto sameColour = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  bool whole = !kept_ || mapping != frameMapping_ || !sameColour(frameBars_, letterbox_) || !sameColour(frameBarsBottom_, letterboxBottom_) || !sameColour(frameBackground_, background_);
  reach_.assign(list.ops.size(), SDL_Rect{0, 0, 0, 0});
  std::vector<SDL_Rect> damage;
  if (whole) {
    for (std::size_t i = 0; i < list.ops.size(); ++i) reach_[i] = reach(list.ops[i]);
  } else {
    std::unordered_map<const void*, std::uint32_t> lastIndex;
    lastIndex.reserve(last_.entries.size() * 2);
    for (std::uint32_t j = 0; j < last_.entries.size(); ++j) lastIndex.emplace(last_.entries[j].node, j);
    std::vector<char> used(last_.entries.size(), 0);
    std::vector<std::uint32_t> matchedNew, matchedOld;
    for (std::uint32_t i = 0; i < list.entries.size(); ++i) {
      const DrawList::Entry& e = list.entries[i];
      auto it = lastIndex.find(e.node);
      if (it == lastIndex.end() || used[it->second]) {
        for (std::uint32_t k = e.first; k < e.first + e.count; ++k) damage.push_back(reach_[k] = reach(list.ops[k]));
        continue;
      }
      std::uint32_t j = it->second;
      used[j] = 1;
      matchedNew.push_back(i);
      matchedOld.push_back(j);
      const DrawList::Entry& o = last_.entries[j];
      for (std::uint32_t k = 0; k < std::max(e.count, o.count); ++k) {
        if (k < e.count && k < o.count && list.ops[e.first + k] == last_.ops[o.first + k]) {
          reach_[e.first + k] = lastReach_[o.first + k];
          continue;
        }
        if (k < e.count) damage.push_back(reach_[e.first + k] = reach(list.ops[e.first + k]));
        if (k < o.count) damage.push_back(lastReach_[o.first + k]);
      }
    }
    for (std::uint32_t j = 0; j < last_.entries.size(); ++j)
      if (!used[j])
        for (std::uint32_t k = last_.entries[j].first; k < last_.entries[j].first + last_.entries[j].count; ++k) damage.push_back(lastReach_[k]);
    // Nodes now drawn in another order among the others: all of them, where they were and are.
    std::vector<char> kept = inLongestRun(matchedOld);
    for (std::size_t m = 0; m < matchedNew.size(); ++m) {
      if (kept[m]) continue;
      const DrawList::Entry& e = list.entries[matchedNew[m]];
      const DrawList::Entry& o = last_.entries[matchedOld[m]];
      for (std::uint32_t k = e.first; k < e.first + e.count; ++k) damage.push_back(reach_[k]);
      for (std::uint32_t k = o.first; k < o.first + o.count; ++k) damage.push_back(lastReach_[k]);
    }
  }
  SDL_Rect stage = stagePixels();
  std::vector<SDL_Rect> areas;
  if (whole) {
    areas.push_back({0, 0, w, h});
  } else {
    for (SDL_Rect& d : damage) d = cut(d, stage);
    areas = merged(std::move(damage), stage);
  }
  drawAreas(list, areas, whole);
  frameMapping_ = mapping;
  frameBars_ = letterbox_;
  frameBarsBottom_ = letterboxBottom_;
  frameBackground_ = background_;
  kept_ = true;
  redrawn_.areas = areas;
  redrawn_.whole = whole;
  // Layers the frame did not show go.
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (it->frame != frame_) {
      dropLayers(*it);
      it = layers_.erase(it);
    } else {
      ++it;
    }
  }
  last_.ops.swap(list.ops);
  last_.entries.swap(list.entries);
  lastReach_.swap(reach_);
}

void SdlCanvas::drawAreas(const DrawList& list, const std::vector<SDL_Rect>& areas, bool whole) {
  framePending_ = false;
  if (areas.empty()) return;
  SDL_Rect stage = stagePixels();
  // Each node's reach, and its opaque cover in whole output pixels: as in renderTree, a cover is
  // taken to be opaque a little inside its rectangle, except where it reaches the stage's edge.
  std::vector<SDL_Rect> entryReach(list.entries.size()), covers(list.entries.size());
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    const DrawList::Entry& e = list.entries[i];
    SDL_Rect r{0, 0, 0, 0};
    for (std::uint32_t k = e.first; k < e.first + e.count; ++k) r = unite(r, reach_[k]);
    entryReach[i] = r;
    covers[i] = {0, 0, 0, 0};
    if (e.cover.empty()) continue;
    Rect c = px(e.cover);
    constexpr float kEdge = 2;
    float l = c.x + kEdge, t = c.y + kEdge, rr = c.x + c.w - kEdge, d = c.y + c.h - kEdge;
    if (c.x <= static_cast<float>(stage.x) + 0.5f) l = static_cast<float>(stage.x);
    if (c.y <= static_cast<float>(stage.y) + 0.5f) t = static_cast<float>(stage.y);
    if (c.x + c.w >= static_cast<float>(stage.x + stage.w) - 0.5f) rr = static_cast<float>(stage.x + stage.w);
    if (c.y + c.h >= static_cast<float>(stage.y + stage.h) - 0.5f) d = static_cast<float>(stage.y + stage.h);
    SDL_Rect q{static_cast<int>(std::ceil(l)), static_cast<int>(std::ceil(t)), 0, 0};
    q.w = static_cast<int>(std::floor(rr)) - q.x;
    q.h = static_cast<int>(std::floor(d)) - q.y;
    if (!empty(q)) covers[i] = q;
  }
  // The topmost full-stage cover hides all below it; with its hint (Node::unchanging), it and the
  // unchanging nodes right after it are copied from a kept texture once they stand still.
  std::size_t runFirst = list.entries.size(), runEnd = runFirst;
  for (std::size_t i = list.entries.size(); i-- > 0;)
    if (!empty(covers[i]) && within(stage, covers[i])) {
      if (list.entries[i].unchanging) {
        runFirst = i;
        runEnd = i + 1;
        while (runEnd < list.entries.size() && list.entries[runEnd].unchanging) ++runEnd;
      }
      break;
    }
  SDL_Texture* backdrop = runFirst < runEnd ? keptBackdrop(list, runFirst, runEnd) : nullptr;
  for (auto it = backdrops_.begin(); it != backdrops_.end();) {
    // Those the frame does not show go: the frame that shows one again draws it afresh.
    if (it->frame != frame_) {
      dropTarget(it->texture);
      it = backdrops_.erase(it);
    } else {
      ++it;
    }
  }
  auto skipped = [&](std::size_t i) { return backdrop && i >= runFirst && i < runEnd; };
  // Which nodes a cover above hides inside an area, and whether covers hide all of the area.
  std::vector<char> hidden(list.entries.size());
  auto hide = [&](const SDL_Rect& a) {
    std::vector<SDL_Rect> above;
    for (std::size_t i = list.entries.size(); i-- > 0;) {
      SDL_Rect part = cut(entryReach[i], a);
      hidden[i] = empty(part);
      for (const SDL_Rect& c : above)
        if (!hidden[i] && within(part, c)) hidden[i] = 1;
      if (!hidden[i] && !empty(covers[i]) && meets(covers[i], a)) above.push_back(covers[i]);
    }
    for (const SDL_Rect& c : above)
      if (within(a, c)) return true;
    return false;
  };
  auto copyBackdrop = [&](const SDL_Rect& a) {
    if (!backdrop || hidden[runFirst]) return;
    SDL_RenderCopy(renderer_, backdrop, &a, &a);
    redrawn_.backdrop = true;
    if (countFills_) {
      ++calls_;
      triangles_ += 2;
      filled_ += static_cast<double>(area(a));
    }
  };
  auto drawIn = [&](const SDL_Rect& a) {
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      if (hidden[i] || skipped(i)) continue;
      const DrawList::Entry& e = list.entries[i];
      for (std::uint32_t k = e.first; k < e.first + e.count; ++k)
        if (meets(reach_[k], a)) {
          replayOp(list.ops[k]);
          ++redrawn_.ops;
        }
    }
    flush();
  };
  auto fillBackground = [&](const SDL_Rect& a) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderFillRect(renderer_, &a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (countFills_) {
      ++calls_;
      triangles_ += 2;
      filled_ += static_cast<double>(area(a));
    }
  };
  // Into the frame's texture; into the output itself when it keeps the frame (no texture then).
  if (whole) {
    SDL_SetRenderTarget(renderer_, frameTexture_);
    backgroundHidden_ = hide(stage);
    startFrame();  // the background unless hidden, the bars, and drawing cut to the stage
    copyBackdrop(stage);
    drawIn(stage);
  } else if (!software_) {
    // Cut to each area in turn: a software GL only fills the pixels inside.
    SDL_SetRenderTarget(renderer_, frameTexture_);
    for (const SDL_Rect& a : areas) {
      SDL_RenderSetClipRect(renderer_, &a);
      clip_ = a;
      if (!hide(a)) fillBackground(a);
      copyBackdrop(a);
      drawIn(a);
    }
  } else {
    // SDL's software renderer places a scaled copy by its cut rectangle, so a copy cut to an area
    // would not be the same pixels: the areas are drawn uncut into the scratch texture (their
    // background first), each operation that touches one once, and copied from there.
    SDL_SetRenderTarget(renderer_, scratch_);
    SDL_Rect bounds{0, 0, 0, 0};
    for (const SDL_Rect& a : areas) bounds = unite(bounds, a);
    bool covered = hide(bounds);
    for (const SDL_Rect& a : areas) {
      SDL_RenderSetClipRect(renderer_, &a);
      clip_ = a;
      if (!covered) fillBackground(a);
      copyBackdrop(a);
    }
    SDL_RenderSetClipRect(renderer_, &stage);
    clip_ = stage;
    countCuts_ = &areas;  // counted as a renderer that cuts to each area fills them
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      if (hidden[i] || skipped(i)) continue;
      const DrawList::Entry& e = list.entries[i];
      for (std::uint32_t k = e.first; k < e.first + e.count; ++k)
        if (std::any_of(areas.begin(), areas.end(), [&](const SDL_Rect& a) { return meets(reach_[k], a); })) {
          replayOp(list.ops[k]);
          ++redrawn_.ops;
        }
    }
    flush();
    countCuts_ = nullptr;
    SDL_SetRenderTarget(renderer_, frameTexture_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& a : areas) SDL_RenderCopy(renderer_, scratch_, &a, &a);  // not counted: a renderer that cuts needs none
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace eng
