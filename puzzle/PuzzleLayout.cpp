// The puzzle screen's layout and artwork on the 480 x 800 stage: top bar (help and its count, the
// video offer, stars, back), the picture with the stage card and zoom beside it, the grid area
// (filled by the level), the tile tray and the next button. The bottom 50 units are the banner's.
#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/TextLayout.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "shell/SoundButton.h"
#include "ui/Widgets.h"

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {

// Where things stand, in the screen's coordinates. The picture's opening and the grid's area
// are the level's (GridLayout): a tall grid takes room from the picture.
constexpr float kHolderScale = 2.f / 3.f;  // the picture holder's own scale
constexpr float kTileW = 72, kTileH = 68, kTileGap = 6, kTileTop = 600, kTileRowGap = 8;
constexpr float kTrayTop = 592, kTrayBottom = 748;
constexpr Rect kNextButton{130, 652, 220, 64};

Rect scaledAbout(const Rect& r, float k) {
  float w = r.w * k, h = r.h * k;
  return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// A five-pointed star in r, point up, drawn as a fan from its centre; k shrinks it about the
// centre, keeping the width of the line between two stars of different k even.
std::vector<eng::Point> starPoints(const Rect& r, float k) {
  eng::Point c{r.x + r.w / 2, r.y + r.h * 0.53f};
  float outer = r.w / 2 * k, inner = outer * 0.45f - (1 - k) * r.w * 0.04f;
  std::vector<eng::Point> pts{c};
  for (int i = 0; i <= 10; ++i) {
    float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    float rad = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
  }
  return pts;
}

// What does not move: the background, the top bar, the picture's frame, the tile tray.
class PuzzleBackdrop : public eng::Node {
 public:
  PuzzleBackdrop() : eng::Node("bg_mc") {
    mouseEnabled = false;
    opaqueCover = {0, 0, 480, 800};  // the opaque gradient below everything else it draws
    unchanging = true;               // while its layout stays (fitToGrid says when it changes)
  }
  Rect drawnBounds() const override { return {0, 0, 480, 800}; }
  Rect picture = GridLayout().picture;
  Rect grid = GridLayout().area;
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    auto A = [&](Color col) { return col.faded(xf.alpha); };
    c.fillRoundRect(xf.apply(Rect{0, 0, 480, 800}), 0, A(Color::rgb(0x123a5c)), A(Color::rgb(0x1f6f78)));
    // Top bar.
    c.fillRoundRect(xf.apply(Rect{0, 0, 480, 60}), 0, A(Color::rgb(0x0b2239, 150)), A(Color::rgb(0x0b2239, 90)));
    // The helps count's badge, beside the help button.
    c.fillRoundRect(xf.apply(Rect{54, 16, 50, 30}), 15 * xf.sx, A(Color::rgb(0xffb703)), A(Color::rgb(0xfb8500)));
    c.strokeRoundRect(xf.apply(Rect{54, 16, 50, 30}), 15 * xf.sx, 2 * xf.sx, A(Color::rgb(0xffffff, 200)));
    // The picture's rounded frame, with a soft shadow.
    Rect frame{picture.x - 7, picture.y - 7, picture.w + 14, picture.h + 14};
    for (int i = 3; i >= 1; --i) {
      float g = static_cast<float>(i) * 2.5f;
      c.fillRoundRect(xf.apply(Rect{frame.x - g, frame.y + 4 - g * 0.5f, frame.w + 2 * g, frame.h + 2 * g}), (14 + g) * xf.sx,
                      A(Color::rgb(0x000000, static_cast<std::uint8_t>(30 / i))), A(Color::rgb(0x000000, static_cast<std::uint8_t>(30 / i))));
    }
    c.fillRoundRect(xf.apply(frame), 14 * xf.sx, A(Color::rgb(0xffffff)), A(Color::rgb(0xf1e9da)));
    c.fillRoundRect(xf.apply(picture), 4 * xf.sx, A(Color::rgb(0xdfe7ee)), A(Color::rgb(0xc9d6e2)));
    // The stage card in the right column.
    c.fillRoundRect(xf.apply(Rect{398, 64, 76, 54}), 14 * xf.sx, A(Color::rgb(0xffffff, 235)), A(Color::rgb(0xe7eef5, 235)));
    // The grid's ground.
    c.fillRoundRect(xf.apply(Rect{grid.x - 6, grid.y - 6, grid.w + 12, kTrayTop - grid.y + 6}), 16 * xf.sx, A(Color::rgb(0xffffff, 22)), A(Color::rgb(0xffffff, 12)));
    // The tile tray.
    c.fillRoundRect(xf.apply(Rect{3, kTrayTop, 474, kTrayBottom - kTrayTop}), 16 * xf.sx, A(Color::rgb(0x081a2b, 120)),
                    A(Color::rgb(0x081a2b, 160)));
  }
};

// The picture holder: a container whose own drawing is the picture's place, scaled so that a
// bitmap 1.5 times its measured size shows at the size of the frame's opening.
class PictureHolder : public eng::Node {
 public:
  PictureHolder() : eng::Node("imgCont_mc") {
    mouseEnabled = false;
    mouseChildren = false;
    scaleX = scaleY = kHolderScale;
    fit(GridLayout().picture);
  }
  void fit(const Rect& opening) {
    x = opening.x;
    y = opening.y;
    w_ = opening.w / kHolderScale;
    h_ = opening.h / kHolderScale;
  }
  Rect contentBounds() const override { return {0, 0, w_, h_}; }

 private:
  float w_ = 0, h_ = 0;
};


}  // namespace

// ---- stars ----

StageStar::StageStar(std::string n) : eng::Clip(std::move(n), kFrames) {
  mouseEnabled = false;
  setFrameAction(1, [this] { stop(); });
  setFrameAction(kFrames, [this] { stop(); });
}

Rect StageStar::contentBounds() const { return {0, 0, 44, 44}; }

void StageStar::draw(eng::Canvas& c, const eng::Xform& xf) const {
  Rect box = xf.apply(Rect{0, 0, 44, 44});
  int f = waiting ? 1 : currentFrame();
  if (f == 1) {
    // Not earned yet: a light outline of the star with the bar's dark inside it.
    Rect r = scaledAbout(box, 0.86f);
    c.fillPolygon(starPoints(r, 1.f), Color::rgb(0xffffff, 200).faded(xf.alpha));
    c.fillPolygon(starPoints(r, 0.8f), Color::rgb(0x183650).faded(xf.alpha));
    return;
  }
  // Earned: it bursts in from small, overshoots and settles, a glow fading behind it.
  static constexpr float pop[] = {0, 0, 0.25f, 0.6f, 1.0f, 1.35f, 1.22f, 1.06f, 0.96f, 1.0f, 1.0f};
  static constexpr float glow[] = {0, 0, 0.5f, 0.9f, 1.0f, 0.9f, 0.7f, 0.5f, 0.3f, 0.15f, 0.0f};
  float k = pop[std::clamp(f, 0, kFrames)];
  float g = glow[std::clamp(f, 0, kFrames)];
  if (flyT >= 0) {  // flying in: full size (its look scales it), glowing as it lands
    k = 1;
    g = flyT > 0.6f ? (1 - flyT) / 0.4f : 0.3f;
  }
  if (g > 0) c.drawImage("ui/star-glow", scaledAbout(box, 1.2f + 0.5f * g), xf.alpha * g);
  c.drawImage("ui/star", scaledAbout(box, k), xf.alpha);
}

// ---- next button ----

NextButton::NextButton(PuzzleScreen& puzzle) : eng::Clip("next_mc", kFrames), screen_(puzzle) {
  mouseChildren = false;
  setFrameAction(1, [this] { stop(); });
  setFrameAction(kFrames, [this] {
    stop();
    events.subscribe(eng::Notice::Click, {&screen_, "nextPressed"}, [p = &screen_](eng::Event& e) { p->nextPressed(e); });
  });
}

Rect NextButton::contentBounds() const { return currentFrame() > 1 ? kNextButton : Rect{}; }

void NextButton::draw(eng::Canvas& c, const eng::Xform& xf) const {
  int f = currentFrame();
  if (f == 1 || showT == 0) return;
  float t = std::min(1.f, static_cast<float>(f - 1) / static_cast<float>(kFrames - 2));  // 0..1 over frames 2..9
  if (showT > 0) t = showT;
  float back = eng::ease(eng::Ease::BackOut, t);
  float a = xf.alpha * std::min(1.f, t * 1.6f);
  // A panel over the tile tray, a word of praise, and the button rising into place.
  c.fillRoundRect(xf.apply(Rect{3, kTrayTop, 474, kTrayBottom - kTrayTop}), 16 * xf.sx, Color::rgb(0x0b2239).faded(a),
                  Color::rgb(0x123a5c).faded(a));
  c.drawText(eng::TextStyle{eng::Font::Kufi, 26, Color::rgb(0xffd166), eng::Align::Center}, "أحسنت!",
             xf.apply(Rect{0, kTrayTop + 6, 480, 46}), xf.sy, a);
  Rect b = kNextButton;
  b.y += (1 - back) * 40;
  Rect face = xf.apply(scaledAbout(b, 0.6f + 0.4f * back));
  c.fillRoundRect({face.x, face.y + 4 * xf.sy, face.w, face.h}, face.h / 2, Color::rgb(0x000000, 90).faded(a), Color::rgb(0x000000, 90).faded(a));
  c.fillRoundRect(face, face.h / 2, Color::rgb(0x80ed99).faded(a), Color::rgb(0x2d9d5c).faded(a));
  c.strokeRoundRect(face, face.h / 2, 2.5f * xf.sx, Color::rgb(0xffffff, 220).faded(a));
  c.drawText(eng::TextStyle{eng::Font::Kufi, 26, Color::rgb(0xffffff), eng::Align::Center}, "التالي",
             Rect{face.x + face.w * 0.22f, face.y, face.w * 0.7f, face.h}, xf.sy * (0.6f + 0.4f * back), a);
  float icon = face.h * 0.7f;
  c.drawImage("ui/arrow-left", {face.x + face.h * 0.2f, face.y + (face.h - icon) / 2, icon, icon}, a);
}

// ---- the lamp's message ----

namespace {
const eng::TextStyle kLampText{eng::Font::NaskhBold, 17, Color::rgb(0xffffff), eng::Align::Center};
// The bubble stands right of the column of clue buttons, over the picture's top edge, its point
// up towards the lamp; it stays left of the stage card.
constexpr float kLampX = 62, kLampY = 64, kLampH = 36, kLampMaxW = 392 - kLampX;
constexpr eng::Point kLampTip{46, 50};
}  // namespace

LampMessage::LampMessage() : eng::Node("lamp_msg") {
  mouseEnabled = false;
  mouseChildren = false;
  visible = false;
}

void LampMessage::say(const std::string& text) {
  bool again = visible && text == text_;
  text_ = text;
  width_ = std::min(kLampMaxW, eng::textWidth(kLampText, text_) + 32);
  visible = true;
  std::uint64_t mine = ++said_;
  std::weak_ptr<eng::Node> self = shared_from_this();
  eng::Runtime* rt = runtime();
  if (!rt) return;
  rt->after(kFrames, [self, mine] {
    auto node = self.lock();
    auto* msg = node ? node->as<LampMessage>() : nullptr;
    if (msg && msg->said_ == mine) msg->visible = false;
  });
  // Drawn growing out of the lamp, and fading over its last frames; the same message said again
  // while it shows stays up (a nudge instead of a new entrance).
  rt->cancelTween(look_);
  float from = again ? 0.8f : 0.f;
  grow_ = 0.6f + 0.4f * eng::ease(eng::Ease::BackOut, from);
  fade_ = std::min(1.f, from * 2);
  LampMessage* m = this;
  look_ = rt->animate(
      shared_from_this(), kFrames,
      [m, from](float t) {
        float frame = t * static_cast<float>(kFrames);
        float in = std::min(1.f, from + (1 - from) * frame / kInFrames);
        float out = std::clamp((static_cast<float>(kFrames) - frame) / kOutFrames, 0.f, 1.f);
        m->grow_ = 0.6f + 0.4f * eng::ease(eng::Ease::BackOut, in);
        m->fade_ = std::min(std::min(1.f, in * 2), out);
      },
      [m] {
        m->grow_ = 1;
        m->fade_ = 1;
      });
}

void LampMessage::draw(eng::Canvas& c, const eng::Xform& xf) const {
  if (text_.empty() || fade_ <= 0) return;
  float w = width_;
  // Scaled about the point of the bubble, at the lamp.
  eng::Xform at = xf.then(kLampTip.x * (1 - grow_), kLampTip.y * (1 - grow_), grow_, grow_, fade_);
  Rect bubble = at.apply(Rect{kLampX, kLampY, w, kLampH});
  // A dark bubble with an amber edge, its point towards the lamp above and to the left.
  c.fillPolygon({at.apply(kLampTip), at.apply(eng::Point{kLampX + 22, kLampY + 2}), at.apply(eng::Point{kLampX + 4, kLampY + 8})},
                Color::rgb(0xffb703).faded(at.alpha));
  c.fillRoundRect(bubble, kLampH / 2 * at.sx, Color::rgb(0xffb703).faded(at.alpha), Color::rgb(0xfb8500).faded(at.alpha));
  Rect inner{bubble.x + 2 * at.sx, bubble.y + 2 * at.sy, bubble.w - 4 * at.sx, bubble.h - 4 * at.sy};
  c.fillRoundRect(inner, (kLampH / 2 - 2) * at.sx, Color::rgb(0x0b2239, 240).faded(at.alpha), Color::rgb(0x123a5c, 240).faded(at.alpha));
  c.drawText(kLampText, text_, bubble, at.sy, at.alpha);
}

// ---- the screen's layout ----

void PuzzleScreen::fitToGrid(const GridLayout& grid) {
  if (auto* b = dynamic_cast<PuzzleBackdrop*>(backdrop_)) {
    b->picture = grid.picture;
    b->grid = grid.area;
  }
  if (auto* h = dynamic_cast<PictureHolder*>(pictureHolder)) h->fit(grid.picture);
}

PuzzleScreen::PuzzleScreen() : eng::Node("page") {
  auto backdrop = eng::make<PuzzleBackdrop>();
  backdrop_ = backdrop.get();
  addChild(backdrop);  // layer 0
  auto holder = eng::make<PictureHolder>();
  pictureHolder = holder.get();
  addChild(holder);  // layer 1; the level goes in at 2, above these two

  // Top bar: the help button and its count on the left, the stars in the middle, back on the right.
  auto help = iconButton("help_btn", "ui/help", 46, Color::rgb(0xfff3c4), Color::rgb(0xffd166));
  help->x = 8;
  help->y = 8;
  help_btn = help.get();
  addChild(help);
  auto helps = eng::make<eng::TextField>("helps_txt", 50, 30, eng::TextStyle{eng::Font::Sans, 19, Color::rgb(0xffffff), eng::Align::Center});
  helps->x = 54;
  helps->y = 16;
  helps_txt = helps.get();
  addChild(helps);

  struct StarPlace {
    const char* name;
    float x, y, scale;
  } places[] = {{"star1", 160, 12, 0.85f}, {"star2", 198, 6, 1.18f}, {"star3", 250, 12, 0.85f}};
  StageStar** slots[] = {&star1, &star2, &star3};
  for (int i = 0; i < 3; ++i) {
    auto star = eng::make<StageStar>(places[i].name);
    star->x = places[i].x;
    star->y = places[i].y;
    star->scaleX = star->scaleY = places[i].scale;
    *slots[i] = star.get();
    addChild(star);
  }

  auto back = eng::make<eng::Button>("back_btn");
  {
    auto face = eng::make<eng::Box>("face", 52, 46, Color::rgb(0x4cc9f0), 12);
    face->bottom = Color::rgb(0x168aad);
    face->border = Color::rgb(0xffffff, 220);
    face->borderWidth = 2.5f;
    face->shadow = Color::rgb(0x000000, 90);
    back->addChild(face);
    auto icon = eng::make<eng::Bitmap>("ui/arrow-right", "icon");
    icon->setWidth(34);
    icon->setHeight(34);
    icon->x = 9;
    icon->y = 6;
    back->addChild(icon);
  }
  back->x = 420;
  back->y = 8;
  back_btn = back.get();
  addChild(back);
  // Sound on or off, between the stars and the place where the go-rate button waits, a clear gap
  // on either side; the stars stand a little left of centre to make room, yet clear of the "+N"
  // tag that shows beside the helps counter.
  auto sound = eng::make<SoundButton>("sound_btn", 36);
  sound->x = 297;
  sound->y = 12;
  addChild(sound);

  // Right of the picture: the stage card and zoom (clear of the hint box of the first stages).
  auto stageLabel = eng::make<eng::TextField>("stage_lbl", 76, 22, eng::TextStyle{eng::Font::NaskhBold, 14, Color::rgb(0x355070), eng::Align::Center});
  stageLabel->text = "المرحلة";
  stageLabel->x = 398;
  stageLabel->y = 65;
  addChild(stageLabel);
  auto stage = eng::make<eng::TextField>("stage_txt", 76, 30, eng::TextStyle{eng::Font::Sans, 25, Color::rgb(0x1d3557), eng::Align::Center});
  stage->x = 398;
  stage->y = 85;
  stage_txt = stage.get();
  addChild(stage);

  auto zoom = iconButton("zoom_btn", "ui/zoom", 56, Color::rgb(0xffffff), Color::rgb(0xd8e2ec));
  zoom->x = 408;
  zoom->y = 124;
  zoom_btn = zoom.get();
  addChild(zoom);
  // The video offer earns helps: it shows beside their count when a video is ready.
  auto video = iconButton("showVideo1_btn", "ui/video", 46, Color::rgb(0xffd6e0), Color::rgb(0xff8fab));
  video->x = 112;
  video->y = 8;
  videoButton = video.get();
  addChild(video);

  // The 12 tiles in two rows of six, let1 at the top right, read right to left.
  for (int i = 0; i < 12; ++i) {
    auto tile = eng::make<LetterTile>("let" + std::to_string(i + 1), kTileW, kTileH);
    int row = i / 6, col = i % 6;
    float left = (480 - (6 * kTileW + 5 * kTileGap)) / 2;
    tile->x = left + static_cast<float>(5 - col) * (kTileW + kTileGap);
    tile->y = kTileTop + static_cast<float>(row) * (kTileH + kTileRowGap);
    letterTiles.push_back(tile.get());
    addChild(tile);
  }

  auto next = eng::make<NextButton>(*this);
  nextButton = next.get();
  addChild(next);

  auto lamp = eng::make<LampMessage>();
  lampMessage = lamp.get();
  addChild(lamp);
}

}  // namespace sowar
