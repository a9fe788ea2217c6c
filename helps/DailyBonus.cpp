// The daily bonus: a Play press on the UTC day after the previous one earns 3 helps and resets
// the day's count of rewarded videos.
#include "helps/DailyBonus.h"

#include <algorithm>
#include <utility>

#include "engine/Render.h"
#include "model/PuzzleRules.h"
#include "ui/Widgets.h"

namespace sowar {

using eng::Color;

namespace {
constexpr int kFrames = 14;  // 1 rest, 2-6 in, 7 waiting, 8-14 out
constexpr int kGiftWait = 7;  // frames before the bonus flies from the gift: the panel is in by then
}

DailyBonus::DailyBonus(GameContext& game) : eng::Clip("shuHelp_mc", kFrames), game_(game) {
  pressable = true;  // while it waits for its tap
  setFrameAction(kAtRest, [this] {
    stop();
    dayStore = &game_.saved.store(stores::kDay);
  });
  setFrameAction(kWaiting, [this] {
    stop();
    events.subscribe(eng::Notice::Click, {this, "closePanel"}, [this](eng::Event& e) { closePanel(e); });
  });
  auto card = panel("card", 380, 300, Color::rgb(0xe0fbfc), Color::rgb(0x98c1d9), 28);
  auto gift = iconPicture("ui/gift", 96, "gift");
  gift->x = 142;
  gift->y = 18;
  card->addChild(gift);
  auto title = textLine("title", "هدية اليوم: 3 مساعدات", 380, 28, Color::rgb(0x1d3557), eng::Font::Kufi);
  title->y = 118;
  card->addChild(title);
  auto label = textLine("label", "مساعداتك الآن:", 230, 22, Color::rgb(0x3d5a80), eng::Font::NaskhBold, eng::Align::Right);
  label->x = 90;
  label->y = 176;
  card->addChild(label);
  auto count = eng::make<eng::TextField>("helps_txt", 70, 44, eng::TextStyle{eng::Font::Sans, 28, Color::rgb(0xb23a1f), eng::Align::Center});
  count->x = 120;
  count->y = 176;
  helps_txt = count.get();
  card->addChild(count);
  auto tap = textLine("tap", "المس للمتابعة", 380, 18, Color::rgb(0x1d3557), eng::Font::Naskh);
  tap->y = 246;
  card->addChild(tap);
  addChild(card);
  visible = false;
}

void DailyBonus::frameChanged() {
  int f = currentFrame();
  visible = f != kAtRest;
  placeCard(*children().front(), 380, 300, {240, 380}, shownT(), f <= kWaiting);
}

float DailyBonus::shownT() const {
  int f = currentFrame();
  float t = f <= kWaiting ? static_cast<float>(f - 1) / 6.f : static_cast<float>(kFrames + 1 - f) / 8.f;
  return std::clamp(t, 0.f, 1.f);
}

bool DailyBonus::takesPress() const { return currentFrame() == kWaiting; }

void DailyBonus::draw(eng::Canvas& c, const eng::Xform& xf) const {
  // The veil covers the stage whatever the panel is drawn at (pressed, it gives way).
  eng::Point stage = eng::stageSize();
  c.fillRect(eng::Rect{0, 0, stage.x, stage.y}, Color::rgb(0x081c30, 140).faded(xf.alpha * shownT()));
}

eng::Rect DailyBonus::contentBounds() const { return {0, 0, 480, 800}; }

void DailyBonus::checkNewDay() {
  const plat::Clock& clock = *game_.services.clock;
  std::int64_t now = clock.nowMs();
  ProgressStore& saved = game_.saved;
  Progress& progress = game_.progress;
  std::optional<DayDate> last = saved.lastPlay();
  switch (rules::dayOf(last ? std::optional(daysSince(last->year, last->month, last->day)) : std::nullopt)) {
    case rules::Day::Next:
      game_.log("daily bonus: a new day, 3 helps");
      game_.changeHelps({.screen = this, .amount = rules::kDailyBonus, .source = find("card/gift"), .wait = kGiftWait});
      gotoAndPlay(kComingIn);
      progress.videosWatched = 0;
      game_.cacheVideo();
      saved.resetVideos(progress);
      break;
    case rules::Day::Other:
      game_.log("daily bonus: not the next day");
      progress.videosWatched = saved.storedVideos();
      break;
    case rules::Day::First:
      game_.log("daily bonus: first play");
      progress.videosWatched = 0;
      game_.cacheVideo();
      saved.resetVideos(progress);
      break;
  }
  plat::DateParts today = clock.utc(now);
  saved.saveLastPlay({today.year, today.month, today.day});
}

std::int64_t DailyBonus::daysSince(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Counted on the calendar: no time of day, time zone or daylight-saving change enters it.
  const plat::Clock& clock = *game_.services.clock;
  plat::DateParts today = clock.utc(clock.nowMs());
  return plat::dayNumber(today.year, today.month, today.day) - plat::dayNumber(year, month, day);
}

void DailyBonus::closePanel(eng::Event&) { play(); }

void DailyBonus::hideWithSelector() {
  int f = currentFrame();
  if (f == kAtRest) return;
  heldBack_ = f <= kWaiting;  // on its way out it had been tapped already
  gotoAndStop(kAtRest);
}

void DailyBonus::showAgain() {
  if (!std::exchange(heldBack_, false) || currentFrame() != kAtRest) return;
  gotoAndPlay(kComingIn);
}

}  // namespace sowar
