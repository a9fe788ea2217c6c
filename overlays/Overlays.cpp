// The first message, the final victory overlay and the one-star banner.
#include "overlays/Overlays.h"

#include <algorithm>
#include <cmath>

#include "engine/Motion.h"
#include "engine/Render.h"
#include "ui/Widgets.h"

namespace sowar {

using eng::Color;

namespace {

constexpr int kFirstFrames = 9;     // 1 closed, 2-4 opening, 5 waiting, 6-9 closing
constexpr int kFinalFrames = 10;    // 1 hidden, 2-9 animation, 10 waiting
constexpr int kBannerFrames = 60;   // 1 hidden, 2-60 the banner, "begin" at 30

std::shared_ptr<eng::TextField> line(const std::string& text, float y, float size, Color color, float w = 400,
                                     eng::Font font = eng::Font::NaskhBold) {
  auto t = textLine("line", text, w, size, color, font);
  t->y = y;
  return t;
}

// The veil under a card: the whole stage, whatever scale the overlay is drawn at (a press).
void veil(eng::Canvas& c, Color color, float alpha) {
  eng::Point stage = eng::stageSize();
  c.fillRect(eng::Rect{0, 0, stage.x, stage.y}, color.faded(alpha));
}

}  // namespace

FirstMessage::FirstMessage() : eng::Clip("first_msg", kFirstFrames) {
  pressable = true;  // while it waits for the tap that closes it
  setFrameAction(kClosed, [this] { stop(); });
  setFrameAction(kWaiting, [this] {
    stop();
    events.subscribe(eng::Notice::Click, {this, "close"}, [this](eng::Event& e) { close(e); });
  });
  auto card = panel("card", 420, 520, Color::rgb(0xfffaf0), Color::rgb(0xffeccc), 26);
  card->addChild(line("طريقة اللعب", 22, 34, Color::rgb(0xe76f51), 420, eng::Font::Kufi));
  const char* rules[] = {"المس مربعاً في الشبكة لتختار كلمته", "اضغط الحروف بالترتيب لتملأ الكلمة",
                         "المس حرفاً وضعته لتعيده إلى مكانه", "الكلمة الصحيحة تثبت والخاطئة تومض",
                         "عند بقاء كلمتين تنال نجمة وتفتح المرحلة التالية", "المصباح يكشف حرفاً مقابل مساعدة",
                         "الصورة فيها كل الكلمات: كبّرها بالعدسة"};
  float y = 96;
  for (const char* r : rules) {
    auto t = line(r, y, 21, Color::rgb(0x264653), 396);
    t->x = 12;
    card->addChild(t);
    y += 52;
  }
  auto hint = line("المس الرسالة لإغلاقها", 470, 18, Color::rgb(0x6d4c41), 420, eng::Font::Naskh);
  card->addChild(hint);
  addChild(card);
  visible = false;
}

void FirstMessage::close(eng::Event&) { play(); }

bool FirstMessage::takesPress() const { return currentFrame() == kWaiting; }

void FirstMessage::frameChanged() {
  int f = currentFrame();
  visible = f != kClosed;
  eng::Runtime& rt = eng::Runtime::current();
  if (f == kOpening) {
    // The opening is drawn over about 0.2 s, running on a little past its waiting frame (drawing only).
    rt.cancelTween(opening_);
    openT_ = 0;
    opening_ = rt.glide(shared_from_this(), rt.framesFor(kOpeningTime), [this](float t) {
      openT_ = t;
      if (currentFrame() >= kOpening && currentFrame() <= kWaiting) placeCard(*children().front(), 420, 520, {240, 400}, t, true);
    });
  } else if (f > kWaiting) {
    rt.cancelTween(opening_);
  }
  if (f >= kOpening && f <= kWaiting) placeCard(*children().front(), 420, 520, {240, 400}, openT_, true);
  else if (f > kWaiting) placeCard(*children().front(), 420, 520, {240, 400}, static_cast<float>(kFirstFrames + 1 - f) / 5.f, false);
}

void FirstMessage::draw(eng::Canvas& c, const eng::Xform& xf) const {
  int f = currentFrame();
  float t = f <= kWaiting ? openT_ : static_cast<float>(kFirstFrames + 1 - f) / 5.f;
  veil(c, Color::rgb(0x081c30, 150), xf.alpha * std::clamp(t, 0.f, 1.f));
}

eng::Rect FirstMessage::contentBounds() const { return {0, 0, 480, 800}; }

FinalVictory::FinalVictory(std::function<void()> leaveGame) : eng::Clip("finalWining_mc", kFinalFrames), leaveGame_(std::move(leaveGame)) {
  pressable = true;  // once it waits for the tap that ends the game
  setFrameAction(kHidden, [this] { stop(); });
  setFrameAction(kWaiting, [this] {
    stop();
    events.subscribe(eng::Notice::Click, {this, "exitGame"}, [this](eng::Event& e) { exitGame(e); });
  });
  auto card = panel("card", 420, 420, Color::rgb(0xfff3c4), Color::rgb(0xffd166), 30);
  auto trophy = iconPicture("ui/trophy", 150, "trophy");
  trophy->x = 135;
  trophy->y = 30;
  card->addChild(trophy);
  card->addChild(line("مبروك!", 196, 44, Color::rgb(0xb5179e), 420, eng::Font::Kufi));
  auto l2 = line("أنهيت المراحل الاثنتين والسبعين كلها", 280, 23, Color::rgb(0x3d2c00), 396);
  l2->x = 12;
  card->addChild(l2);
  card->addChild(line("المس للخروج", 350, 20, Color::rgb(0x6d4c00), 420, eng::Font::Naskh));
  addChild(card);
  visible = false;
}

void FinalVictory::exitGame(eng::Event&) {
  if (leaveGame_) leaveGame_();
}

bool FinalVictory::takesPress() const { return currentFrame() == kWaiting; }

void FinalVictory::frameChanged() {
  int f = currentFrame();
  visible = f != kHidden;
  float t = std::clamp(static_cast<float>(f - 1) / 9.f, 0.f, 1.f);
  placeCard(*children().front(), 420, 420, {240, 400}, t, true);
  // The game is over: once its backdrop is whole it hides the finished stage beneath it.
  opaqueCover = f == kWaiting ? eng::Rect{0, 0, 480, 800} : eng::Rect{};
  if (f == 2 && onDisplay()) eng::Confetti::burst(*this, {0, 60, 480, 640}, 72, 54, 72u * 2654435761u);
}

void FinalVictory::draw(eng::Canvas& c, const eng::Xform& xf) const {
  // A night-purple backdrop that comes in with the card and covers the whole stage at rest: the
  // last stage's tiles and grid are gone, only the victory stands.
  float t = std::clamp(static_cast<float>(currentFrame() - 1) / 8.f, 0.f, 1.f);
  eng::Point stage = eng::stageSize();
  eng::Rect all{0, 0, stage.x, stage.y};
  c.fillRoundRect(all, 0, Color::rgb(0x3c096c).faded(xf.alpha * t), Color::rgb(0x10002b).faded(xf.alpha * t));
  // Soft rings of light behind the card.
  for (int i = 3; i >= 1; --i) {
    float r = 150.f + 70.f * static_cast<float>(i);
    c.fillEllipse({240 - r, 400 - r, 2 * r, 2 * r}, Color::rgb(0xffd166, 14).faded(xf.alpha * t));
  }
}

eng::Rect FinalVictory::contentBounds() const { return {0, 0, 480, 800}; }

StarBanner::StarBanner(GameContext& game) : eng::Clip("newLev_mc", kBannerFrames), game_(game) {
  mouseEnabled = false;
  mouseChildren = false;
  setFrameAction(1, [this] { stop(); });
  setFrameAction(30, [this] { game_.playSound("begin"); });
  auto ribbon = eng::make<eng::Box>("ribbon", 400, 96, Color::rgb(0x8338ec), 24);
  ribbon->bottom = Color::rgb(0x3a0ca3);
  ribbon->border = Color::rgb(0xffd166);
  ribbon->borderWidth = 3;
  ribbon->shadow = Color::rgb(0x000000, 100);
  auto star = iconPicture("ui/star", 64, "star");
  star->x = 322;
  star->y = 16;
  ribbon->addChild(star);
  auto t1 = line("نجمة جديدة!", 8, 28, Color::rgb(0xffd166), 320, eng::Font::Kufi);
  ribbon->addChild(t1);
  auto t2 = line("فُتحت المرحلة التالية", 52, 20, Color::rgb(0xffffff), 320);
  ribbon->addChild(t2);
  addChild(ribbon);
  visible = false;
}

void StarBanner::frameChanged() {
  int f = currentFrame();
  visible = f != 1;
  auto& ribbon = *children().front();
  // Drop in over ten frames, hold, then rise away over the last ten.
  float in = std::clamp(static_cast<float>(f - 1) / 10.f, 0.f, 1.f);
  float out = std::clamp(static_cast<float>(kBannerFrames - f) / 10.f, 0.f, 1.f);
  float t = std::min(in, out);
  // The banner belongs to the puzzle screen it was earned on: once the player has left that screen
  // (Back, or the next button) it fades within a few frames instead of hanging over the selector.
  // Its frames run on as before; only the drawing goes.
  bool earnedOnShown = screenShown && screenShown();
  if (f <= 2 || earnedOnShown) {
    awayFrames_ = 0;
  } else if (awayFrames_ < kAwayFade) {
    ++awayFrames_;
  }
  ribbon.x = 40;
  ribbon.y = 300 - 60 * (1 - t);
  ribbon.alpha = t * static_cast<float>(kAwayFade - awayFrames_) / kAwayFade;
}

void StarBanner::draw(eng::Canvas&, const eng::Xform&) const {}

eng::Rect StarBanner::contentBounds() const { return {}; }

}  // namespace sowar
