// The stage's picture on the puzzle screen and in the zoom view.
#include "puzzle/ZoomView.h"

#include "engine/Motion.h"
#include "engine/Render.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {
constexpr float kHolderX = 15, kHolderY = 210;  // the picture then lies at x 10..470
}

// ---- on the puzzle screen ----

void PuzzleScreen::showPicture(const std::string& picture) {
  auto bitmap = eng::make<eng::Bitmap>(picture, "img");
  bitmap->setWidth(pictureHolder->width() * 1.5f);
  bitmap->setHeight(pictureHolder->height() * 1.5f);
  bitmap->x = 0;
  bitmap->y = 0;
  pictureHolder->addChild(bitmap);
}

void PuzzleScreen::zoomPressed(eng::Event&) {
  if (!level) return;
  zoomPicture = eng::make<eng::Bitmap>(level->pictureName, "img");
  host_.showZoom(zoomPicture);
}

// ---- the zoom view ----

ZoomHolder::ZoomHolder() : eng::Clip("imgCont_mc", 1) {
  x = kHolderX;
  y = kHolderY;
}

void ZoomHolder::showPicture(const std::shared_ptr<eng::Bitmap>& picture) {
  // Earlier zooms' pictures are released first; the holder is measured without them.
  std::vector<eng::Node*> old;
  for (const auto& child : children())
    if (dynamic_cast<eng::Bitmap*>(child.get()) && child != picture) old.push_back(child.get());
  for (eng::Node* n : old) removeChild(n);
  picture->setWidth(width());
  picture->setHeight(height());
  picture->x = -5;
  picture->y = 0;
  addChild(picture);
  if (auto* view = dynamic_cast<ZoomView*>(parent())) {
    view->show();
  } else if (parent()) {
    parent()->visible = true;
  }
}

std::size_t ZoomHolder::pictures() const {
  std::size_t n = 0;
  for (const auto& child : children())
    if (dynamic_cast<eng::Bitmap*>(child.get())) ++n;
  return n;
}

ZoomView::ZoomView() : eng::Clip("imgOut_mc", 1) {
  mouseChildren = false;  // a tap anywhere is the overlay's
  pressable = true;
  auto holder = eng::make<ZoomHolder>();
  pictureHolder = holder.get();
  addChild(holder);
  setFrameAction(1, [this] {
    visible = false;
    events.subscribe(eng::Notice::Click, {this, "hide"}, [this](eng::Event& e) { hide(e); });
  });
}

void ZoomView::show() { eng::showPoppingIn(shared_from_this(), eng::Runtime::current().framesFor(kTransition), 0.86f); }

void ZoomView::hide(eng::Event&) { close(); }

void ZoomView::close() { eng::hideFadingAway(shared_from_this(), eng::Runtime::current().framesFor(kTransition), 0.9f); }

void ZoomView::draw(eng::Canvas& c, const eng::Xform& xf) const {
  auto A = [&](Color col) { return col.faded(xf.alpha); };
  // The veil covers the stage whatever scale the view is drawn at (coming in, going, pressed).
  eng::Point stage = eng::stageSize();
  c.fillRect(Rect{0, 0, stage.x, stage.y}, A(Color::rgb(0x050c14, 232)));
  // A white rounded frame around the picture's place, and how to close the view.
  Rect frame{kHolderX - 5 - 8, kHolderY - 8, ZoomHolder::kW + 16, ZoomHolder::kH + 16};
  c.fillRoundRect(xf.apply(frame), 16 * xf.sx, Color::rgb(0xffffff).drawn(xf.alpha, xf.shade), Color::rgb(0xe9e2d4).drawn(xf.alpha, xf.shade));
  c.drawImage("ui/cross", xf.apply(Rect{424, kHolderY - 62, 40, 40}), xf.alpha);
  c.drawText(eng::TextStyle{eng::Font::NaskhBold, 22, Color::rgb(0xffffff, 210), eng::Align::Center}, "المس الشاشة للعودة",
             xf.apply(Rect{0, kHolderY + ZoomHolder::kH + 22, 480, 40}), xf.sy, xf.alpha);
}

}  // namespace sowar
