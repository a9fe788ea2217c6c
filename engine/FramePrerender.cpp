// Making a frame's textures' contents ahead, without a renderer (see FramePrerender in
// SdlCanvas.h): what SdlCanvas would make first when it draws the same frame.
#include <cmath>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/SdlCanvas.h"

namespace eng {

FramePrerender::FramePrerender(int outW, int outH, float logicalW, float logicalH) : logicalW_(logicalW), logicalH_(logicalH) {
  float s = fitScale(outW, outH, logicalW, logicalH);
  // A fit of zero or less would give every item no size, so 1 stands in.
  scale_ = s > 0 ? s : 1;
}

FramePrerender::FramePrerender(const SdlCanvas& like)
    : scale_(like.scale()), logicalW_(like.visibleArea().w), logicalH_(like.visibleArea().h) {}

bool FramePrerender::late() {
  // A deadline of 0 means no limit. The first item passes even after the deadline, so a run with
  // little time still makes progress.
  if (deadline_ == 0 || !madeOne_ || SDL_GetPerformanceCounter() < deadline_) {
    madeOne_ = true;
    return false;
  }
  unfinished_ = true;
  return true;
}

void FramePrerender::drawText(const TextStyle& style, std::string_view utf8, const Rect&, float scale, float alpha) {
  int px = lineSize(style, utf8, scale, alpha, scale_).px;
  if (px == 0) return;
  std::string key;
  lineKey(key, style, px, utf8);
  // late() is asked last, here and in the other calls: it uses up the free first item and sets
  // unfinished_, which must happen only for something not yet made.
  if (made_.lines.count(key) || late()) return;
  if (text::SurfacePtr s = text::renderLine(style.font, px, style.color, utf8)) made_.lines.emplace(std::move(key), std::move(s));
}

void FramePrerender::fillShadow(const Rect& r, float radius, float offset, Color shadow, float alpha) {
  if (shadow.a == 0 || alpha <= 0 || r.empty()) return;
  // The rectangle is passed in output pixels, radius and offset in logical units with the scale
  // beside them.
  auto look = shadowLook({r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}, radius, offset, shadow, alpha, scale_);
  if (look && !made_.shadows.count(look->key) && !late()) made_.shadows.emplace(look->key, shadowTexels(*look));
}

void FramePrerender::fillBox(const Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) {
  if (alpha <= 0 || r.empty()) return;
  auto look = boxLook({r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}, radius, top, bottom, borderWidth, border, scale_);
  if (look && !made_.boxes.count(look->key) && !late()) made_.boxes.emplace(look->key, boxTexels(*look));
}

void FramePrerender::drawImage(std::string_view asset, const Rect& dst, float alpha) {
  if (alpha <= 0 || dst.empty()) return;
  // Rounded up so the picture is not read too small: 100.2 units at scale 1.5 need 151 pixels.
  int minW = static_cast<int>(std::ceil(std::abs(dst.w * scale_))), minH = static_cast<int>(std::ceil(std::abs(dst.h * scale_)));
  int need = eighthsFor(asset, minW, minH);
  // A larger copy already made serves a smaller need; a larger need adds a second entry for the
  // asset.
  for (const auto& p : made_.pictures)
    if (p.asset == asset && p.eighths >= need) return;
  std::string path = picturePath(asset);
  if (path.empty() || late()) return;
  int eighths = 8;
  // The entry records the eighths left by load, not `need`, and owns the surface. A failed load
  // records nothing, so a later call tries again.
  if (SDL_Surface* read = image::load(path, minW, minH, &eighths)) made_.pictures.push_back({std::string(asset), eighths, text::SurfacePtr(read)});
}

}  // namespace eng
