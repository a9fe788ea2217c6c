// The zoom view: the root's full-screen picture overlay and its picture holder. A new zoom
// releases the pictures of earlier zooms, so the holder keeps one picture at most.
#pragma once

#include <memory>

#include "engine/Clip.h"
#include "engine/Shapes.h"

namespace sowar {

// The zoom view's picture holder ("imgCont_mc").
class ZoomHolder : public eng::Clip {
 public:
  static constexpr float kW = 460, kH = 345;  // the picture's place, 4 : 3
  ZoomHolder();
  void showPicture(const std::shared_ptr<eng::Bitmap>& picture);
  std::size_t pictures() const;
  eng::Rect contentBounds() const override { return {0, 0, kW, kH}; }
};

// The full-screen picture ("imgOut_mc"). Frame 1: hide itself, subscribe hide to its own
// clicks. It covers the whole stage. It is shown and hidden at once; its drawing eases in
// (fading in, the framed picture growing to its place) and out (a ghost of it fading), and the
// framed picture gives way while a finger holds the view.
class ZoomView : public eng::Clip {
 public:
  static constexpr float kTransition = 0.2f;  // seconds
  ZoomView();
  ZoomHolder* pictureHolder = nullptr;  // "imgCont_mc"
  void show();
  void hide(eng::Event&);
  void close();  // hides it, as a click on it does
  eng::Rect contentBounds() const override { return {0, 0, 480, 800}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
};

}  // namespace sowar
