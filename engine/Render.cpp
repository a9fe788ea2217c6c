#include "engine/Render.h"

#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SdlCanvas.h"

namespace eng {
namespace {

Backdrop& currentBackdrop() {
  static Backdrop b;
  return b;
}

void walk(const Node& node, const Xform& parent, Canvas& canvas) {
  if (!node.visible) return;
  Xform xf = parent.then(node.x, node.y, node.scaleX, node.scaleY, node.alpha);
  if (xf.alpha <= 0) return;
  node.draw(canvas, xf);
  for (const NodePtr& child : node.children()) walk(*child, xf, canvas);
}

}  // namespace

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
