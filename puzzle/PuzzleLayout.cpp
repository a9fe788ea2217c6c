// The puzzle screen's layout and artwork on the 480 x 800 stage: the picture at the top between
// two columns of controls (help, its count, the video offer and sound on the left; back, the
// stage card with its stars and zoom on the right), the grid (filled by the level) over the
// whole width, the tile tray and the next button. The bottom 50 units are the banner's. Where
// each stands follows the stage's grid (GridLayout).
#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/TextLayout.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "ui/SoundButton.h"
#include "ui/Widgets.h"

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {

// Where things stand, in the screen's coordinates. The picture's opening and the grid's area
// are the level's (GridLayout): a tall grid takes room from the picture.
constexpr float kHolderScale = 2.f / 3.f;  // the picture holder's own scale
constexpr float kButton = 44;              // the controls beside the picture, and their touch
constexpr float kCardW = 76, kCardH = 54;  // the stage card: its number and its stars
constexpr float kCountW = 46, kCountH = 24;  // the helps count's badge, under the lamp

// The next button, in the middle of the tray.
Rect nextButtonIn(const Rect& tray) {
  float h = std::min(64.f, tray.h - 52);
  return {130, tray.y + tray.h - h - std::max(6.f, (tray.h - 46 - h) / 2), 220, h};
}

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

// What does not move: the background, the picture's frame, the grid's ground, the tile tray and
// the badge of the helps count.
class PuzzleBackdrop : public eng::Node {
 public:
  PuzzleBackdrop() : eng::Node("bg_mc") {
    mouseEnabled = false;
    opaqueCover = {0, 0, 480, 800};  // the opaque gradient below everything else it draws
    unchanging = true;               // while its layout stays (fitToGrid says when it changes)
    ground = Ground{kGroundTop, kGroundBottom};
  }
  static constexpr Color kGroundTop = Color::rgb(0x123a5c), kGroundBottom = Color::rgb(0x1f6f78);
  Rect drawnBounds() const override { return {0, 0, 480, 800}; }
  GridLayout layout = layOutGrid(8, 8);
  Rect countBadge;
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    auto A = [&](Color col) { return col.faded(xf.alpha); };
    c.fillRoundRect(xf.apply(Rect{0, 0, 480, 800}), 0, A(kGroundTop), A(kGroundBottom));
    // The picture's rounded frame, with a soft shadow.
    const Rect& frame = layout.frame;
    const Rect& picture = layout.picture;
    for (int i = 3; i >= 1; --i) {
      float g = static_cast<float>(i) * 2.5f;
      c.fillRoundRect(xf.apply(Rect{frame.x - g, frame.y + 4 - g * 0.5f, frame.w + 2 * g, frame.h + 2 * g}), (12 + g) * xf.sx,
                      A(Color::rgb(0x000000, static_cast<std::uint8_t>(30 / i))), A(Color::rgb(0x000000, static_cast<std::uint8_t>(30 / i))));
    }
    c.fillRoundRect(xf.apply(frame), 12 * xf.sx, A(Color::rgb(0xffffff)), A(Color::rgb(0xf1e9da)));
    c.fillRoundRect(xf.apply(picture), 4 * xf.sx, A(Color::rgb(0xdfe7ee)), A(Color::rgb(0xc9d6e2)));
    // The grid's ground, from under the picture (and its clue buttons) down to the tray.
    float groundTop = layout.frame.y + layout.frame.h + 2;
    c.fillRoundRect(xf.apply(Rect{3, groundTop, 474, layout.tray.y - 3 - groundTop}), 16 * xf.sx, A(Color::rgb(0xffffff, 22)),
                    A(Color::rgb(0xffffff, 12)));
    // The tile tray.
    c.fillRoundRect(xf.apply(layout.tray), 16 * xf.sx, A(Color::rgb(0x081a2b, 120)), A(Color::rgb(0x081a2b, 160)));
    // The helps count's badge, hanging from the lamp.
    if (!countBadge.empty()) {
      c.fillRoundRect(xf.apply(countBadge), countBadge.h / 2 * xf.sx, A(Color::rgb(0xffb703)), A(Color::rgb(0xfb8500)));
      c.strokeRoundRect(xf.apply(countBadge), countBadge.h / 2 * xf.sx, 2 * xf.sx, A(Color::rgb(0xffffff, 220)));
    }
  }
};

// The stage card: "المرحلة" and the stage's number over its three stars.
class StageCard : public eng::Node {
 public:
  StageCard() : eng::Node("stage_card") {
    mouseEnabled = false;
    mouseChildren = false;
  }
  Rect contentBounds() const override { return {0, 0, kCardW, kCardH}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    c.fillRoundRect(xf.apply(Rect{0, 0, kCardW, kCardH}), 14 * xf.sx, Color::rgb(0xffffff, 235).faded(xf.alpha),
                    Color::rgb(0xe7eef5, 235).faded(xf.alpha));
    // The stars' dark groove.
    c.fillRoundRect(xf.apply(Rect{5, 27, kCardW - 10, 23}), 11.5f * xf.sx, Color::rgb(0x183650).faded(xf.alpha), Color::rgb(0x0b2239).faded(xf.alpha));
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
    fit(GridLayout::kPicture);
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
  setFrameAction(kEmpty, [this] { stop(); });
  setFrameAction(kFrames, [this] { stop(); });
}

Rect StageStar::contentBounds() const { return {0, 0, 44, 44}; }

void StageStar::draw(eng::Canvas& c, const eng::Xform& xf) const {
  Rect box = xf.apply(Rect{0, 0, 44, 44});
  if (waiting || !earned()) {
    // Not earned yet: a light outline of the star with the bar's dark inside it.
    Rect r = scaledAbout(box, 0.86f);
    c.fillPolygon(starPoints(r, 1.f), Color::rgb(0xffffff, 200).faded(xf.alpha));
    c.fillPolygon(starPoints(r, 0.8f), Color::rgb(0x183650).faded(xf.alpha));
    return;
  }
  // Earned: it bursts in from small, overshoots and settles, a glow fading behind it.
  int f = currentFrame();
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
  setFrameAction(kHidden, [this] { stop(); });
  setFrameAction(kShown, [this] {
    stop();
    events.subscribe(eng::Notice::Click, {&screen_, "nextPressed"}, [p = &screen_](eng::Event& e) { p->nextPressed(e); });
  });
}

Rect NextButton::contentBounds() const { return currentFrame() > kHidden ? nextButtonIn(screen_.layout.tray) : Rect{}; }

void NextButton::draw(eng::Canvas& c, const eng::Xform& xf) const {
  int f = currentFrame();
  if (f == kHidden || showT == 0) return;
  float t = std::min(1.f, static_cast<float>(f - 1) / static_cast<float>(kFrames - 2));  // 0..1 over frames 2..9
  if (showT > 0) t = showT;
  float back = eng::ease(eng::Ease::BackOut, t);
  float a = xf.alpha * std::min(1.f, t * 1.6f);
  // A panel over the tile tray, a word of praise, and the button rising into place.
  const Rect& tray = screen_.layout.tray;
  c.fillRoundRect(xf.apply(tray), 16 * xf.sx, Color::rgb(0x0b2239).faded(a), Color::rgb(0x123a5c).faded(a));
  c.drawText(eng::TextStyle{eng::Font::Kufi, 26, Color::rgb(0xffd166), eng::Align::Center}, "أحسنت!",
             xf.apply(Rect{0, tray.y + 4, 480, 44}), xf.sy, a);
  Rect b = nextButtonIn(tray);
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
constexpr float kLampH = 36;
}  // namespace

void LampMessage::anchor(const Rect& lamp) {
  // Right of the lamp, over the picture's top, its point at the lamp's side.
  tip_ = {lamp.x + lamp.w - 2, lamp.y + lamp.h / 2};
  x_ = lamp.x + lamp.w + 10;
  y_ = lamp.y + lamp.h / 2 - kLampH / 2;
  maxW_ = 472 - x_;
}

LampMessage::LampMessage() : eng::Node("lamp_msg") {
  mouseEnabled = false;
  mouseChildren = false;
  visible = false;
}

void LampMessage::say(const std::string& text) {
  bool again = visible && text == text_;
  text_ = text;
  width_ = std::min(maxW_, eng::textWidth(kLampText, text_) + 32);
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
  look_ = rt->glide(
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
  eng::Xform at = xf.then(tip_.x * (1 - grow_), tip_.y * (1 - grow_), grow_, grow_, fade_);
  Rect bubble = at.apply(Rect{x_, y_, w, kLampH});
  // A dark bubble with an amber edge, its point towards the lamp on the left.
  c.fillPolygon({at.apply(tip_), at.apply(eng::Point{x_ + 6, y_ + 8}), at.apply(eng::Point{x_ + 6, y_ + kLampH - 8})},
                Color::rgb(0xffb703).faded(at.alpha));
  c.fillRoundRect(bubble, kLampH / 2 * at.sx, Color::rgb(0xffb703).faded(at.alpha), Color::rgb(0xfb8500).faded(at.alpha));
  Rect inner{bubble.x + 2 * at.sx, bubble.y + 2 * at.sy, bubble.w - 4 * at.sx, bubble.h - 4 * at.sy};
  c.fillRoundRect(inner, (kLampH / 2 - 2) * at.sx, Color::rgb(0x0b2239, 240).faded(at.alpha), Color::rgb(0x123a5c, 240).faded(at.alpha));
  c.drawText(kLampText, text_, bubble, at.sy, at.alpha);
}

// ---- the screen's layout ----

namespace {
// Stacks nodes of these heights down a column from top to bottom, the room left over shared
// out as equal gaps (at least 4 units); returns the top of each.
std::vector<float> stack(float top, float bottom, std::initializer_list<float> heights) {
  float sum = 0;
  for (float h : heights) sum += h;
  float gap = std::max(4.f, (bottom - top - sum) / static_cast<float>(heights.size() + 1));
  std::vector<float> tops;
  float y = top + gap;
  for (float h : heights) {
    tops.push_back(y);
    y += h + gap;
  }
  return tops;
}
}  // namespace

void PuzzleScreen::fitToGrid(const GridLayout& grid) {
  layout = grid;
  if (auto* h = dynamic_cast<PictureHolder*>(pictureHolder)) h->fit(grid.picture);
  // Left of the picture: the lamp with its count hanging from it, the video offer, sound.
  Rect left = grid.leftColumn();
  float lx = left.w / 2;
  std::vector<float> l = stack(0, left.h, {kButton + kCountH - 8, kButton, kButton});
  help_btn->x = lx - kButton / 2;
  help_btn->y = l[0];
  helps_txt->x = lx - kCountW / 2;
  helps_txt->y = l[0] + kButton - 8;
  videoButton->x = lx - kButton / 2;
  videoButton->y = l[1];
  soundButton_->x = lx - kButton / 2;
  soundButton_->y = l[2];
  // Right of it: back, the stage card with the stars, zoom, and the place where the go-rate
  // offer waits when there is one.
  Rect right = grid.rightColumn();
  float rx = right.x + right.w / 2;
  std::vector<float> r = stack(0, right.h, {kButton, kCardH, kButton, kButton});
  back_btn->x = rx - kButton / 2;
  back_btn->y = r[0];
  stageCard_->x = rx - kCardW / 2;
  stageCard_->y = r[1];
  stageLabel_->x = rx - 6;
  stageLabel_->y = r[1] + 3;
  stage_txt->x = rx - kCardW / 2 + 2;
  stage_txt->y = r[1] + 1;
  // The stars in the card's groove, read right to left as they are earned: star3, star2, star1.
  StageStar* stars[] = {star1, star2, star3};
  for (int i = 0; i < 3; ++i) {
    float size = i == 1 ? 26 : 22;
    stars[i]->scaleX = stars[i]->scaleY = size / 44;
    stars[i]->x = rx - 11 - 24 + static_cast<float>(i) * 24 + (22 - size) / 2;
    stars[i]->y = r[1] + 27 + (23 - size) / 2 - (i == 1 ? 1 : 0);
  }
  zoom_btn->x = rx - kButton / 2;
  zoom_btn->y = r[2];
  ratingSpot = {rx - kButton / 2, r[3], kButton, kButton};
  if (auto* b = dynamic_cast<PuzzleBackdrop*>(backdrop_)) {
    b->layout = grid;
    b->countBadge = {helps_txt->x, helps_txt->y, kCountW, kCountH};
  }
  for (int i = 0; i < 12 && i < static_cast<int>(letterTiles.size()); ++i) {
    Rect t = grid.tile(i);
    letterTiles[static_cast<std::size_t>(i)]->resize(t.w, t.h);
    letterTiles[static_cast<std::size_t>(i)]->x = t.x;
    letterTiles[static_cast<std::size_t>(i)]->y = t.y;
  }
  if (lampMessage) lampMessage->anchor({help_btn->x, help_btn->y, kButton, kButton});
}

PuzzleScreen::PuzzleScreen(PuzzleHost& host) : eng::Node("page"), host_(host) {
  auto backdrop = eng::make<PuzzleBackdrop>();
  backdrop_ = backdrop.get();
  addChild(backdrop);  // layer 0
  auto holder = eng::make<PictureHolder>();
  pictureHolder = holder.get();
  addChild(holder);  // layer 1; the level goes in at 2, above these two

  auto help = iconButton("help_btn", "ui/help", kButton, Color::rgb(0xfff3c4), Color::rgb(0xffd166));
  help_btn = help.get();
  addChild(help);
  auto helps = eng::make<eng::TextField>("helps_txt", kCountW, kCountH, eng::TextStyle{eng::Font::Sans, 17, Color::rgb(0xffffff), eng::Align::Center});
  helps->mouseEnabled = false;
  helps_txt = helps.get();
  addChild(helps);

  auto back = eng::make<eng::Button>("back_btn");
  {
    auto face = eng::make<eng::Box>("face", kButton, kButton, Color::rgb(0x4cc9f0), 12);
    face->bottom = Color::rgb(0x168aad);
    face->border = Color::rgb(0xffffff, 220);
    face->borderWidth = 2.5f;
    face->shadow = Color::rgb(0x000000, 90);
    back->addChild(face);
    auto icon = eng::make<eng::Bitmap>("ui/arrow-right", "icon");
    icon->setWidth(30);
    icon->setHeight(30);
    icon->x = 7;
    icon->y = 7;
    back->addChild(icon);
  }
  back_btn = back.get();
  addChild(back);
  auto sound = eng::make<SoundButton>(host.game(), "sound_btn", kButton);
  soundButton_ = sound.get();
  addChild(sound);

  auto card = eng::make<StageCard>();
  stageCard_ = card.get();
  addChild(card);
  // "المرحلة" on the right of the card's first line, the number on its left.
  auto stageLabel = eng::make<eng::TextField>("stage_lbl", 42, 22, eng::TextStyle{eng::Font::NaskhBold, 14, Color::rgb(0x355070), eng::Align::Right});
  stageLabel->text = "المرحلة";
  stageLabel->mouseEnabled = false;
  stageLabel_ = stageLabel.get();
  addChild(stageLabel);
  auto stage = eng::make<eng::TextField>("stage_txt", 34, 26, eng::TextStyle{eng::Font::Sans, 21, Color::rgb(0x1d3557), eng::Align::Center});
  stage->mouseEnabled = false;
  stage_txt = stage.get();
  addChild(stage);
  const char* names[] = {"star1", "star2", "star3"};
  StageStar** slots[] = {&star1, &star2, &star3};
  for (int i = 0; i < 3; ++i) {
    auto star = eng::make<StageStar>(names[i]);
    *slots[i] = star.get();
    addChild(star);
  }

  auto zoom = iconButton("zoom_btn", "ui/zoom", kButton, Color::rgb(0xffffff), Color::rgb(0xd8e2ec));
  zoom_btn = zoom.get();
  addChild(zoom);
  // The video offer earns helps: it shows under their count when a video is ready.
  auto video = iconButton("showVideo1_btn", "ui/video", kButton, Color::rgb(0xffd6e0), Color::rgb(0xff8fab));
  videoButton = video.get();
  addChild(video);

  // The 12 tiles in two rows of six, let1 at the top right, read right to left.
  for (int i = 0; i < 12; ++i) {
    auto tile = eng::make<LetterTile>("let" + std::to_string(i + 1), GridLayout::kTileW, GridLayout::kMaxTileH);
    letterTiles.push_back(tile.get());
    addChild(tile);
  }

  auto next = eng::make<NextButton>(*this);
  nextButton = next.get();
  addChild(next);

  auto lamp = eng::make<LampMessage>();
  lampMessage = lamp.get();
  addChild(lamp);
  fitToGrid(layOutGrid(8, 8));
}

}  // namespace sowar
