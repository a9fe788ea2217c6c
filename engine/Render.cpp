#include "engine/Render.h"

#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SdlCanvas.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

Backdrop& currentBackdrop() {
  static Backdrop b;
  return b;
}

struct Drawn {
  const Node* node;
  Xform xf;
  bool hidden;
  bool floats;  // it or one above it (Node::floats)
};

// The visible nodes in drawing order, each with its accumulated transform.
void collect(const Node& node, const Xform& parent, std::vector<Drawn>& out, bool floats = false) {
  if (!node.visible) return;
  Xform xf = lookXform(node, parent);
  if (xf.alpha <= 0) return;
  floats = floats || node.floats;
  out.push_back({&node, xf, false, floats});
  for (const NodePtr& child : node.children()) collect(*child, xf, out, floats);
}

Rect normalised(Rect r) {
  if (r.w < 0) r = {r.x + r.w, r.y, -r.w, r.h};
  if (r.h < 0) r = {r.x, r.y + r.h, r.w, -r.h};
  return r;
}

Rect intersect(const Rect& a, const Rect& b) {
  float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  float r = std::min(a.x + a.w, b.x + b.w), d = std::min(a.y + a.h, b.y + b.h);
  return {l, t, std::max(0.f, r - l), std::max(0.f, d - t)};
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// Edges are anti-aliased over about a pixel and vertices may be rounded to whole pixels: a
// node's drawing is taken to reach this far beyond its bounds, and a cover to be opaque only this
// far inside its rectangle (except where it reaches the edge of the visible area).
constexpr float kEdgePixels = 2;

// Marks the nodes that lie wholly beneath a cover drawn above them; true when covers hide the
// whole area (and so the background below everything).
bool hideCovered(std::vector<Drawn>& list, const Rect& area, float unit) {
  std::vector<Rect> covers;  // opaque areas of the covers met so far, from the top down
  float margin = kEdgePixels * unit;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const Node& n = *it->node;
    if (!covers.empty()) {
      Rect b = n.drawnBounds();
      Rect reach = area;
      if (!b.empty()) {
        b = normalised(it->xf.apply(b));
        reach = intersect({b.x - margin, b.y - margin, b.w + 2 * margin, b.h + 2 * margin}, area);
      }
      for (const Rect& c : covers)
        if (inside(reach, c)) {
          it->hidden = true;
          break;
        }
      if (it->hidden) continue;
    }
    if (n.opaqueCover.empty() || it->xf.alpha < 1) continue;
    Rect c = normalised(it->xf.apply(n.opaqueCover));
    float l = c.x + margin, t = c.y + margin, r = c.x + c.w - margin, d = c.y + c.h - margin;
    // Up to the edge of the area: nothing beyond it shows, so nothing blends there.
    float near = unit / 2;
    if (c.x <= area.x + near) l = area.x;
    if (c.y <= area.y + near) t = area.y;
    if (c.x + c.w >= area.x + area.w - near) r = area.x + area.w;
    if (c.y + c.h >= area.y + area.h - near) d = area.y + area.h;
    if (r > l && d > t) covers.push_back({l, t, r - l, d - t});
  }
  for (const Rect& c : covers)
    if (inside(area, c)) return true;
  return false;
}

struct Skipping {
  bool on = true;
};
Skipping& skipping() {
  static Skipping s;
  return s;
}
thread_local RenderCount lastCount;

void walk(const Node& node, const Xform& parent, Canvas& canvas);

void drawNode(const Node& node, const Xform& parent, Canvas& canvas) {
  Xform xf = lookXform(node, parent);
  if (xf.alpha <= 0) return;
  node.draw(canvas, xf);
  for (const NodePtr& child : node.children()) walk(*child, xf, canvas);
}

void walk(const Node& node, const Xform& parent, Canvas& canvas) {
  if (node.visible) drawNode(node, parent, canvas);
}

// A node drawn under xf, then its visible children, with no covers applied.
void recordSubtree(const Node& node, const Xform& xf, Canvas& canvas) {
  node.draw(canvas, xf);
  for (const NodePtr& child : node.children()) {
    if (!child->visible) continue;
    Xform cx = lookXform(*child, xf);
    if (cx.alpha > 0) recordSubtree(*child, cx, canvas);
  }
}

}  // namespace

Xform lookXform(const Node& node, const Xform& parent) {
  const Node::Look& look = node.look;
  float x = node.x + look.dx, y = node.y + look.dy;
  float k = look.scale * (1 - (1 - Node::kPressedScale) * node.press);
  float sx = node.scaleX, sy = node.scaleY;
  if (k != 1) {
    // About the centre of what the node draws (only nodes that are scaled pay for the bounds).
    Point c = node.bounds().centre();
    x += c.x * sx * (1 - k);
    y += c.y * sy * (1 - k);
    sx *= k;
    sy *= k;
  }
  Xform xf = parent.then(x, y, sx, sy, node.alpha * look.fade);
  float shade = look.shade + Node::kPressedShade * std::max(0.f, node.press);
  if (shade > 0) xf.shade = 1 - (1 - xf.shade) * (1 - std::min(shade, 1.f));
  return xf;
}

// A subtree drawn whole, with no covers applied (what a leaving screen's ghost draws).
void renderSubtree(const Node& node, const Xform& parent, Canvas& canvas) { drawNode(node, parent, canvas); }

void setBackdrop(Backdrop b) { currentBackdrop() = b; }
Backdrop backdrop() { return currentBackdrop(); }

Point stageSize() {
  if (Runtime* rt = Runtime::currentOrNull()) return {rt->stageWidth(), rt->stageHeight()};
  return {480, 800};
}

void setCoverSkipping(bool on) { skipping().on = on; }
bool coverSkipping() { return skipping().on; }
RenderCount lastRenderCount() { return lastCount; }

void renderTree(const Node& stage, Canvas& canvas) {
  thread_local std::vector<Drawn> list;
  list.clear();
  collect(stage, Xform{}, list);
  // The letterbox takes up the topmost screen backdrop shown.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->node->ground && it->xf.alpha >= 1) {
      canvas.letterboxGround(it->node->ground->top, it->node->ground->bottom);
      break;
    }
  Rect area = canvas.visibleArea();
  bool covered = skipping().on && !area.empty() && hideCovered(list, area, canvas.unitsPerPixel());
  RenderCount count{list.size(), 0};
  for (const Drawn& d : list) count.hidden += d.hidden;
  lastCount = count;
  auto* window = dynamic_cast<SdlCanvas*>(&canvas);
  if (window && window->keepsFrames()) {
    // The frame as operations, node by node: the canvas draws again only what changed.
    thread_local DrawList frame;
    frame.clear();
    Recorder recorder(frame.ops, area, canvas.unitsPerPixel());
    thread_local std::vector<DrawOp> layerOps;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Drawn& d = list[i];
      if (d.node->movesWhole && !d.hidden) {
        // The node and all below it as one picture, drawn in the node's own place; drawn as usual
        // while that drawing changes.
        layerOps.clear();
        Recorder own(layerOps, area, canvas.unitsPerPixel());
        recordSubtree(*d.node, Xform{0, 0, d.xf.sx, d.xf.sy, d.xf.alpha, d.xf.shade}, own);
        DrawOp op;
        if (!layerOps.empty() && window->layer(d.node, layerOps, {d.xf.tx, d.xf.ty}, op)) {
          auto first = static_cast<std::uint32_t>(frame.ops.size());
          frame.ops.push_back(std::move(op));
          frame.entries.push_back({d.node, first, 1, {}, false, d.floats});
          std::size_t end = i + 1;
          while (end < list.size() && d.node->contains(list[end].node)) ++end;
          i = end - 1;
          continue;
        }
      }
      if (d.hidden) continue;
      auto first = static_cast<std::uint32_t>(frame.ops.size());
      d.node->draw(recorder, d.xf);
      auto n = static_cast<std::uint32_t>(frame.ops.size()) - first;
      if (n == 0) continue;
      Rect cover;
      if (skipping().on && !d.node->opaqueCover.empty() && d.xf.alpha >= 1) cover = normalised(d.xf.apply(d.node->opaqueCover));
      frame.entries.push_back({d.node, first, n, cover, d.node->unchanging, d.floats});
    }
    window->drawFrame(frame);
    return;
  }
  if (covered) canvas.backgroundHidden();
  for (const Drawn& d : list)
    if (!d.hidden) d.node->draw(canvas, d.xf);
}

Surface renderOffscreen(const Node& stage, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) {
    SDL_Log("no software renderer: %s", SDL_GetError());
    return nullptr;
  }
  {
    SdlCanvas canvas(renderer);
    Point size = stageSize();
    canvas.fit(size.x, size.y);
    Backdrop b = backdrop();
    canvas.begin(b.bars, b.stage);
    renderTree(stage, canvas);
    canvas.end();
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool saveScreenshot(const Node& stage, int width, int height, const std::string& pngPath) {
  Surface s = renderOffscreen(stage, width, height);
  if (!s) return false;
  if (!image::savePng(s.get(), pngPath)) {
    SDL_Log("screenshot %s not written: %s", pngPath.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
