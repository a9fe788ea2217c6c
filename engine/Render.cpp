#include "engine/Render.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SdlCanvas.h"

namespace eng {
namespace {

Backdrop& currentBackdrop() {
  static Backdrop b;
  return b;
}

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

void renderSubtree(const Node& node, const Xform& parent, Canvas& canvas) { drawNode(node, parent, canvas); }

void setBackdrop(Backdrop b) { currentBackdrop() = b; }
Backdrop backdrop() { return currentBackdrop(); }

Point stageSize() {
  if (Runtime* rt = Runtime::currentOrNull()) return {rt->stageWidth(), rt->stageHeight()};
  return {480, 800};
}

void renderTree(const Node& stage, Canvas& canvas) { walk(stage, Xform{}, canvas); }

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
