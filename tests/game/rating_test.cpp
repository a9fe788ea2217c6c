// The rating prompt: while the highest unlocked stage is from 35 to 44, a stage completed with all
// its words offers the go-rate button, until the player rates or declines.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "puzzle_fixture.h"
#include "rating/RatingPrompt.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class Rating : public PuzzleTest {
 protected:
  RatingPrompt& host() { return *game().root().ratingPrompt; }
  void rater(const std::string& value) {
    plat::Store& store = game().platform().stores.open("crossRate");
    store.set("rater", value);
    store.flush();
  }
  json raterOnDisk() {
    json store = disk()["disk"]["crossRate"];
    return store.is_object() && store.contains("rater") ? store["rater"] : json(nullptr);
  }
  int hostFrame() { return state()["rate_mc"].get<int>(); }
  bool dialog() { return state()["rateBox"].get<bool>(); }
  // A qualifying completion, as the puzzle screen reports it, and time for the host to move.
  void completedAt(std::int64_t highest) {
    host().considerRating(highest);
    frames(12);
  }
  // Progress with the highest stage given and every stage up to it one word from its end.
  static Progress nearlyDone(int highest) {
    Progress p;
    p.highest(highest);
    for (int n = 1; n <= highest && n <= 72; ++n) p.saved(n, {1, 2, 3, 4});
    return p;
  }
  std::string storePage() { return std::string("https://") + settings::storeHost + "/store/apps/details?id=" + settings::appId; }
};

TEST_F(Rating, OnANewInstallationTheFirstCompletionOnlyInitialises) {
  // Progress restored with stage 40 as the highest: the first win writes the state and nothing more.
  open(nearlyDone(40), 40);
  ASSERT_TRUE(raterOnDisk().is_null());
  solve(5);
  frames(12);
  EXPECT_EQ(raterOnDisk(), "notRated");
  EXPECT_EQ(hostFrame(), 1);
  EXPECT_FALSE(host().visible);
  // The next completion, of an older stage, asks: the highest stage is now 41.
  click("page/back_btn");
  click("stage:39");
  solve(5);
  frames(12);
  EXPECT_EQ(hostFrame(), 10);
  EXPECT_TRUE(host().offerButton->visible);
  EXPECT_FALSE(dialog());
}

TEST_F(Rating, OnlyTheHighestStageInsideTheWindowAsksUntilRated) {
  struct Case {
    const char* state;
    std::int64_t highest;
    bool asks;
  } cases[] = {
      {"notRated", 1, false},  {"notRated", 34, false}, {"notRated", 35, true}, {"notRated", 44, true},
      {"notRated", 45, false}, {"notRated", 73, false}, {"rated", 35, false},   {"rated", 40, false},
      {"something else", 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.highest));
    rater(c.state);
    relaunch();  // the host idle again
    completedAt(c.highest);
    EXPECT_EQ(hostFrame(), c.asks ? 10 : 1);
    EXPECT_EQ(raterOnDisk(), c.state) << "deciding writes nothing";
  }
}

TEST_F(Rating, TheHighestUnlockedStageDecidesNotTheStagePlayed) {
  rater("notRated");
  open(nearlyDone(38), 12);
  solve(5);
  frames(12);
  EXPECT_EQ(hostFrame(), 10);
  // The go-rate button lies over the puzzle screen and opens the dialog.
  click("rate_mc/goRate_btn");
  frames(10);
  EXPECT_EQ(hostFrame(), 16);
  EXPECT_TRUE(dialog());
}

TEST_F(Rating, RateOpensTheStorePageAndIsOnDiskAtOnce) {
  rater("notRated");
  open(nearlyDone(40), 40);
  solve(5);
  frames(12);
  click("rate_mc/goRate_btn");
  frames(10);
  ASSERT_TRUE(dialog());
  json s = state();
  EXPECT_TRUE(s["opened"].empty());
  ok({{"do", "activate"}});  // the gate open, as after any return to the game
  click("rate_mc/rateBox/rate_btn");
  s = state();
  EXPECT_EQ(s["opened"], json({storePage()}));
  EXPECT_EQ(raterOnDisk(), "rated") << "written before anything else happens";
  EXPECT_EQ(s["letExit"], false);
  // Leaving for the store page takes no backup; coming back opens the gate again.
  ok({{"do", "deactivate"}});
  EXPECT_FALSE(disk()["spare"].get<bool>());
  ok({{"do", "activate"}});
  EXPECT_EQ(state()["letExit"], true);
  frames(10);
  EXPECT_EQ(hostFrame(), 1);
  EXPECT_FALSE(dialog());
  EXPECT_FALSE(host().visible);
  // Never again, also after a restart.
  click("page/back_btn");
  click("stage:39");
  solve(5);
  frames(12);
  EXPECT_EQ(hostFrame(), 1);
  relaunch();
  completedAt(41);
  EXPECT_EQ(hostFrame(), 1);
  EXPECT_EQ(state()["opened"], json::array());
}

TEST_F(Rating, NoDeclinesForGood) {
  rater("notRated");
  relaunch();
  completedAt(36);
  click("rate_mc/goRate_btn");
  frames(10);
  bool gate = state()["letExit"];
  click("rate_mc/rateBox/no_btn");
  EXPECT_EQ(raterOnDisk(), "rated");
  json s = state();
  EXPECT_TRUE(s["opened"].empty());
  EXPECT_EQ(s["letExit"], gate);
  frames(10);
  EXPECT_EQ(hostFrame(), 1);
  relaunch();
  completedAt(36);
  EXPECT_EQ(hostFrame(), 1);
}

TEST_F(Rating, LaterSkipsOneQualifyingCompletionThenAsksAgain) {
  rater("notRated");
  relaunch();
  completedAt(40);
  click("rate_mc/goRate_btn");
  frames(10);
  click("rate_mc/rateBox/later_btn");
  EXPECT_EQ(hostFrame(), 16);
  EXPECT_FALSE(dialog());
  EXPECT_EQ(raterOnDisk(), "notRated");
  frames(10);
  EXPECT_EQ(hostFrame(), 16) << "it stays stopped without its dialog";
  // The next qualifying completion only brings the host back to idle, showing nothing.
  host().considerRating(40);
  for (int n = 0; n < 12; ++n) {
    frames(1);
    ASSERT_FALSE(dialog());
    ASSERT_FALSE(host().offerButton->visible);
  }
  EXPECT_EQ(hostFrame(), 1);
  completedAt(40);
  EXPECT_EQ(hostFrame(), 10);
  click("rate_mc/goRate_btn");
  frames(10);
  EXPECT_TRUE(dialog()) << "shown afresh";
}

TEST_F(Rating, QualifyingCompletionsWithoutAnswerStepTheHostOn) {
  rater("notRated");
  relaunch();
  completedAt(40);
  EXPECT_EQ(hostFrame(), 10);
  completedAt(40);
  EXPECT_EQ(hostFrame(), 16) << "a completion while the button waits opens the dialog";
  EXPECT_TRUE(dialog());
  completedAt(40);
  EXPECT_EQ(hostFrame(), 1) << "and one while the dialog waits takes it away";
  EXPECT_FALSE(dialog());
  EXPECT_EQ(raterOnDisk(), "notRated");
}

// The waiting go-rate button lies over no control of the screen in front: each control's area
// is clear of the button's, and a tap at its centre reaches it.
class RatingButtonPlace : public Rating {
 protected:
  void SetUp() override {
    Rating::SetUp();
    rater("notRated");
  }
  void waitingButton() {
    host().considerRating(40);
    frames(12);
    ASSERT_EQ(hostFrame(), 10);
    ASSERT_TRUE(host().offerButton->shownOnDisplay());
  }
  void expectClear(eng::Node* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->shownOnDisplay()) << control->path();
    eng::Rect go = host().offerButton->globalBounds(), box = control->globalBounds();
    bool overlap = go.x < box.x + box.w && box.x < go.x + go.w && go.y < box.y + box.h && box.y < go.y + go.h;
    EXPECT_FALSE(overlap) << control->path() << " lies under the go-rate button";
    eng::Node* hit = game().runtime().hitTest(box.centre());
    EXPECT_TRUE(hit && control->contains(hit)) << "a tap on " << control->path() << " reaches " << (hit ? hit->path() : "nothing");
  }
};

TEST_F(RatingButtonPlace, EveryControlOfAPuzzleScreenTakesItsTapWhileTheButtonWaits) {
  Progress p;
  p.highest(40);
  open(p, 1);  // a stage with hint buttons
  waitingButton();
  ok({{"do", "ad"}, {"event", "videoReceived"}});
  PuzzleScreen& screen = puzzle();
  std::vector<eng::Node*> controls = {screen.help_btn, screen.back_btn, screen.zoom_btn, screen.videoButton,
                                      screen.child("sound_btn")};
  for (eng::Node* tile : screen.letterTiles) controls.push_back(tile);
  for (GridCell* cell : screen.cells()) controls.push_back(cell);
  ASSERT_FALSE(screen.level->hintButtons.empty());
  for (eng::Node* hint : screen.level->hintButtons) controls.push_back(hint);
  for (eng::Node* control : controls) expectClear(control);
  // Played through the taps themselves: a word, the tiles the old button covered, a hint, zoom.
  select(5);
  for (int t : {7, 8, 9}) click("page/let" + std::to_string(t));
  click("page/cross/hint_btn1");
  click("page/zoom_btn");
  ok({{"do", "key"}, {"key", "back"}});
  click("page/back_btn");
  EXPECT_TRUE(state()["page"].is_null());
}

TEST_F(RatingButtonPlace, TheNextButtonOfTheWinThatOffersTheButtonTakesItsTap) {
  rater("notRated");
  open(nearlyDone(40), 38);
  solve(5);
  frames(12);
  ASSERT_EQ(hostFrame(), 10) << "the win offers the go-rate button";
  ASSERT_EQ(pageState()["next_mc"], 10);
  expectClear(puzzle().nextButton);
  click("page/next_mc");
  EXPECT_TRUE(state()["page"].is_null());
  EXPECT_EQ(hostFrame(), 10);
}

TEST_F(RatingButtonPlace, EveryControlOfTheSelectorAndTheTitleTakesItsTapWhileTheButtonWaits) {
  Progress p;
  p.highest(40);
  prepare(p);
  toSelector();
  waitingButton();
  StageSelector& selector = *game().root().selector;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the group of stage 40" : "the first group");
    std::vector<eng::Node*> controls = {selector.dismiss_btn, selector.child("sound_btn")};
    for (eng::Node* arrow : {selector.nextOn_btn, selector.prevOn_btn})
      if (arrow->visible) controls.push_back(arrow);
    for (int n = 1; n <= 72; ++n)
      if (eng::Node* button = game().resolve("stage:" + std::to_string(n)); button && button->shownOnDisplay()) controls.push_back(button);
    ASSERT_GE(controls.size(), 13u);
    for (eng::Node* control : controls) expectClear(control);
    for (int n = 0; n < 3 && round == 0; ++n) {
      click("sld_mc/prevOn_btn");
      frames(15);
    }
  }
  click("sld_mc/dismiss_btn");
  for (const char* control : {"btns_mc/play_btn", "btns_mc/help_btn", "soundToggleBtnMC"}) expectClear(game().resolve(control));
  click("soundToggleBtnMC");
  click("btns_mc/play_btn");
  EXPECT_TRUE(state()["selector"]["visible"].get<bool>());
}

}  // namespace
}  // namespace sowar::testing
