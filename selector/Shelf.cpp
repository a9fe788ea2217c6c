// A shelf of twelve stage buttons: filling it for a group, the locks and stars, and opening a
// stage through the root.
#include "selector/Shelf.h"

#include <algorithm>
#include <charconv>

#include "selector/Look.h"
#include "selector/StageSelector.h"

namespace sowar {

using eng::Color;

namespace {

constexpr int kButtons = 12;
constexpr float kStarSize = 24;

// Reads a stage number from a button's text. The whole text must be a number: empty text, trailing
// characters or an overflow give 0, which refreshStars takes as no stage.
std::int64_t stageOf(const std::string& text) {
  std::int64_t n = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
  return err == std::errc() && end == text.data() + text.size() ? n : 0;
}

// Centres three stars on the tile, 26 apart: with a tile of 96 they start at 10, 36 and 62,
// leaving 10 free on either side.
float starX(int i) { return look::kTile / 2 + static_cast<float>(i - 2) * 26 - kStarSize / 2; }

}  // namespace

// Children are added from back to front: face, number, slots, stars, then the soon mark and the
// lock, which have to cover the rest. The raw pointers kept here refer to nodes owned by the child
// list, so they hold only as long as those children do.
StageButton::StageButton(std::string n) : eng::Clip(std::move(n), 1) {
  mouseChildren = false;  // the button as a whole takes the tap
  pressable = true;
  const float t = look::kTile;
  auto face = eng::make<eng::Box>("face", t, t, Color::rgb(0xfff1c9), 22);
  face->bottom = Color::rgb(0xf7b955);
  face->shadow = Color::rgb(0x08142a, 120);
  face->shadowOffset = 5;
  face->border = Color::rgb(0xffffff, 200);
  face->borderWidth = 2;
  addChild(face);
  auto number = eng::make<eng::TextField>("txt", t, 58, eng::TextStyle{eng::Font::Sans, 38, Color::rgb(0x6b3a06), eng::Align::Center});
  number->y = 6;
  txt = number.get();
  addChild(number);
  // Empty slots under the stars, so that a tile shows how many stars it can still earn.
  for (int i = 1; i <= 3; ++i) {
    auto slot = look::starShape("slot" + std::to_string(i), kStarSize - 4, Color::rgb(0x7a4a10, 70));
    slot->x = starX(i) + 2;
    slot->y = 64;
    addChild(slot);
  }
  // Addresses of the three members, so that the loop can fill them by index.
  eng::Node** stars[] = {&star1, &star2, &star3};
  for (int i = 1; i <= 3; ++i) {
    auto s = look::icon("ui/star", kStarSize, "star" + std::to_string(i));
    s->x = starX(i);
    s->y = 61;
    *stars[i - 1] = s.get();
    addChild(s);
  }
  // The "soon" mark: a ribbon across the tile.
  auto soon = eng::make<eng::Node>("soon_mc");
  auto ribbon = eng::make<eng::Box>("ribbon", t, 30, Color::rgb(0x7b5cff), 8);
  ribbon->bottom = Color::rgb(0x5a3fd6);
  ribbon->y = 33;
  soon->addChild(ribbon);
  auto soonTxt = eng::make<eng::TextField>("soon_txt", t, 30, eng::TextStyle{eng::Font::NaskhBold, 18, Color::rgb(0xffffff), eng::Align::Center});
  soonTxt->text = "قريباً";
  soonTxt->y = 33;
  soon->addChild(soonTxt);
  soonMark = soon.get();
  addChild(soon);
  // The lock: the tile turns slate, a padlock on it and the stage number small beneath.
  auto lock = eng::make<eng::Node>("lock_mc");
  auto cover = eng::make<eng::Box>("cover", t, t, Color::rgb(0x5d6396), 22);
  cover->bottom = Color::rgb(0x3c4072);
  cover->border = Color::rgb(0xffffff, 70);
  cover->borderWidth = 2;
  lock->addChild(cover);
  auto padlock = look::icon("ui/lock", 50, "padlock");
  padlock->x = (t - 50) / 2;
  padlock->y = 12;
  lock->addChild(padlock);
  auto small = eng::make<eng::TextField>("lockNum_txt", t, 26, eng::TextStyle{eng::Font::Sans, 17, Color::rgb(0xffffff, 170), eng::Align::Center});
  small->y = 64;
  lockNumber = small.get();
  lock->addChild(small);
  lockMark = lock.get();
  addChild(lock);
}

void StageButton::init() {
  eng::Clip::init();
  events.subscribe(eng::Notice::Removed, {this, "removedFromDisplay"}, [this](eng::Event& e) { removedFromDisplay(e); });
}

void StageButton::removedFromDisplay(eng::Event&) {
  // The key contains the shelf, so the handler has to go before the pointer is cleared below.
  if (shelf) events.unsubscribe(eng::Notice::Click, {shelf, "stageButtonClicked"});
  events.unsubscribe(eng::Notice::Removed, {this, "removedFromDisplay"});
  shelf = nullptr;
}

Shelf::Shelf(StageSelector& selector) : eng::Node("grop"), selector_(selector) {
  movesWhole = true;  // drawn as one picture while the strip slides
  auto title = eng::make<eng::TextField>("title_txt", 420, 44, eng::TextStyle{eng::Font::Kufi, 24, Color::rgb(0xffe8a3), eng::Align::Center});
  eng::Point at = look::inShelf(30, 184);
  title->x = at.x;
  title->y = at.y;
  groupTitle = title.get();
  addChild(title);
  // Entry 0 stays empty so that an index equals the button's number.
  stageButtons.assign(1, nullptr);
  for (int i = 1; i <= kButtons; ++i) {
    auto btn = eng::make<StageButton>("btn" + std::to_string(i));
    // Columns are counted from the right. Button 6 has col 1 and row 1, which puts it at x = 30 +
    // 2 * 108 = 246 and y = 236 + 110 = 346 in the root.
    int col = (i - 1) % 4, row = (i - 1) / 4;
    eng::Point p = look::inShelf(look::kGridLeft + static_cast<float>(3 - col) * look::kColStep,
                                 look::kGridTop + static_cast<float>(row) * look::kRowStep);
    btn->x = p.x;
    btn->y = p.y;
    btn->shelf = this;
    addChild(btn);
    stageButtons.push_back(btn);
  }
}

Shelf::~Shelf() {
  // A button can outlive its shelf (the root keeps the buttons of the stage opened last).
  for (auto& btn : stageButtons)
    if (btn && btn->shelf == this) {
      // The handler captures this shelf by raw pointer; left attached, a later click would call
      // into a destroyed object. Buttons that have already left the display have no shelf and are
      // skipped.
      btn->events.unsubscribe(eng::Notice::Click, {this, "stageButtonClicked"});
      btn->shelf = nullptr;
    }
}

void Shelf::subscribeStageButton(StageButton& button) {
  button.events.subscribe(eng::Notice::Click, {this, "stageButtonClicked"}, [this](eng::Event& e) { stageButtonClicked(e); });
}

// Marks are only ever hidden here, never shown again, so the selector adds a new shelf for each
// group it fills. The buttons are looked up by the names given in the constructor, and each must
// still be a child.
void Shelf::showGroup(std::int64_t highest, int group) {
  stageButtons.assign(1, nullptr);
  for (int i = 1; i <= kButtons; ++i) stageButtons.push_back(child("btn" + std::to_string(i))->self<StageButton>());
  highestStage = highest;
  groupTitle->text = look::groupName(group);
  for (int i = 1; i <= kButtons; ++i) {
    StageButton& btn = *stageButtons[static_cast<std::size_t>(i)];
    // Group 3 runs from 25 to 36; with highest at 30, the buttons from 31 on keep their locks.
    std::int64_t number = static_cast<std::int64_t>(group - 1) * kButtons + i;
    btn.txt->text = std::to_string(number);
    btn.lockNumber->text = btn.txt->text;
    showStars(btn, selector_.game.progress.starsOf(number));
    subscribeStageButton(btn);
    if (number <= highest) btn.lockMark->visible = false;
    // At most one mark is left standing: a stage within the count loses "soon", and a number past
    // it loses the lock instead, even when it is above highest.
    if (number <= selector_.stageCount) {
      btn.soonMark->visible = false;
    } else {
      btn.lockMark->visible = false;
    }
  }
}

void Shelf::stageButtonClicked(eng::Event& e) {
  auto* btn = dynamic_cast<StageButton*>(e.currentTarget);
  // Logged before the checks, so refused taps appear in the log too.
  selector_.game.log("shelf: stage button " + (btn ? btn->txt->text : std::string("?")) + " clicked");
  if (!btn || btn->shelf != this) return;
  if (btn->lockMark->visible) return;
  // A number past the last stage has no level to open.
  if (btn->soonMark->visible) return;
  // The hook is given the shared pointer from the list rather than the raw one from the event,
  // together with the following button. Button 12 has none after it and passes null.
  auto it = std::find_if(stageButtons.begin(), stageButtons.end(), [&](const auto& b) { return b.get() == btn; });
  if (it == stageButtons.end()) return;
  auto next = it + 1;
  if (selector_.hooks.openStage) selector_.hooks.openStage(btn->txt->text, *it, next != stageButtons.end() ? *next : nullptr);
}

// Hides all three first, so the count can go down as well as up. Counts are clamped: 5 shows three
// stars and -1 shows none.
void Shelf::showStars(StageButton& button, std::int64_t count) {
  eng::Node* stars[] = {button.star1, button.star2, button.star3};
  for (auto* s : stars) s->visible = false;
  for (std::int64_t i = 0; i < std::clamp<std::int64_t>(count, 0, 3); ++i) stars[i]->visible = true;
}

// Takes the stage from the button's own text, so it needs neither the group nor the button's
// index.
void Shelf::refreshStars(StageButton& button) {
  std::int64_t stage = stageOf(button.txt->text);
  showStars(button, stage > 0 ? selector_.game.progress.starsOf(stage) : 0);
}

}  // namespace sowar
