// The stage selector and its shelves, played through the automation commands: the group that
// opens for a highest stage, sliding, locks and stars, opening a stage, saving progress.
#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "selector/Shelf.h"
#include "selector/StageSelector.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

// Tests set up a stored state with prepare, act through the same clicks a player makes, and read
// the result from the JSON the state command returns. They reach into the live selector, shelf and
// button objects for what they do not take from that JSON, such as handler counts, ownership and
// positions on the display. Each step has to run enough frames for its animation to end before the
// carousel is checked at rest.
class Selector : public GameTest {
 protected:
  // Progress as an earlier run left it in the main store; the game is then launched again.
  void prepare(int curStage, const std::map<int, int>& stars = {}, int helps = 0, bool withStars = true) {
    // The values go through the running game's own store and are flushed before the relaunch, so
    // the new session loads them from disk. Objects of the selector must therefore be fetched
    // after prepare, not before it.
    plat::Store& store = *game().root().mainStore;
    store.set("curStage", curStage);
    store.set("helpsNum", helps);
    // With withStars false the "stars" key is not touched, which leaves a fresh store without any
    // list. An empty map with withStars true still stores a list, an empty one.
    if (withStars) {
      plat::ListPtr list = plat::newList();
      // The stage number itself is the index, so {13, 2} puts 2 at entry 13 and entry 0 belongs to
      // no stage.
      for (auto [stage, n] : stars) plat::setEntry(*list, static_cast<std::size_t>(stage), n);
      store.set("stars", list);
    }
    store.flush();
    relaunch();
  }
  void play() {
    click("btns_mc/play_btn");
    frames(10);
  }
  void slide(const std::string& arrow) {
    click("sld_mc/" + arrow);
    // Eight frames are enough for a slide to finish. Tests that look at a slide under way click
    // the arrow themselves and run fewer.
    frames(8);
  }
  json sel() { return state()["selector"]; }
  // Reads the first shelf listed, which is the one in view only while the carousel rests; during a
  // slide two are listed.
  json shelfButtons() { return sel()["shelves"][0]["buttons"]; }
  StageSelector& selector() { return *game().root().selector; }
  // Gives null when the target is not a StageButton. The pointer does not own the button, so it
  // must not be used once its shelf has left the strip.
  StageButton* button(int stage) { return dynamic_cast<StageButton*>(game().resolve("stage:" + std::to_string(stage))); }

  // The carousel at rest at group g: strip, the one shelf, its stages, one dot, the arrows.
  void expectAtRest(const json& s, int g) {
    SCOPED_TRACE("group " + std::to_string(g));
    EXPECT_EQ(s["curGroupNum"], g);
    EXPECT_EQ(s["sliding"], false);
    // Right to left: each group's shelf 500 px left of the one before, the strip moved right.
    EXPECT_FLOAT_EQ(s["stripX"].get<float>(), 500.f * static_cast<float>(g - 1));
    ASSERT_EQ(s["shelves"].size(), 1u);
    // The shelf's offset cancels the strip's, so every group rests at the same place on the
    // display. For group 3 the strip is at 1000, the shelf at -1000, and its buttons run from 25
    // to 36.
    EXPECT_FLOAT_EQ(s["shelves"][0]["x"].get<float>(), -500.f * static_cast<float>(g - 1));
    EXPECT_EQ(s["shelves"][0]["buttons"][0]["text"], std::to_string(12 * (g - 1) + 1));
    EXPECT_EQ(s["shelves"][0]["buttons"][11]["text"], std::to_string(12 * g));
    // Exactly one of the six dots is lit, and each arrow shows either its active or its inert
    // form, never both.
    json dots = json::array();
    for (int d = 1; d <= 6; ++d) dots.push_back(d == g);
    EXPECT_EQ(s["dots"], dots);
    EXPECT_EQ(s["nextOn"], g != 6);
    EXPECT_EQ(s["nextOff"], g == 6);
    EXPECT_EQ(s["prevOn"], g != 1);
    EXPECT_EQ(s["prevOff"], g == 1);
  }
};

TEST_F(Selector, PlayOpensTheGroupOfTheHighestStageWithItsLocksAndProgress) {
  // The rows sit on the edges of the groups of twelve: 12 is the last stage of group 1 and 13 the
  // first of group 2. Percentages are rounded down from 72 stages, so 71 gives 98 (98.6), and the
  // bar frame is half the stage, rounded down but at least 1. Stage 73 means all 72 are won: it
  // opens group 1 again and stays at 100 percent and frame 36.
  struct Case {
    int stage, group, frame;
    const char* percent;
  } cases[] = {{1, 1, 1, "1   %"},     {12, 1, 6, "16   %"},  {13, 2, 6, "18   %"},  {24, 2, 12, "33   %"},
               {36, 3, 18, "50   %"},  {61, 6, 30, "84   %"},  {71, 6, 35, "98   %"},  {72, 6, 36, "100   %"},
               {73, 1, 36, "100   %"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("highest stage " + std::to_string(c.stage));
    prepare(c.stage);
    play();
    json s = sel();
    EXPECT_EQ(s["visible"], true);
    EXPECT_EQ(s["curStageNum"], c.stage);
    expectAtRest(s, c.group);
    EXPECT_EQ(s["progressFrame"], c.frame);
    EXPECT_EQ(s["prog_txt"], c.percent);
    for (const json& b : s["shelves"][0]["buttons"]) {
      int n = std::stoi(b["text"].get<std::string>());
      // The highest stage itself is open. With 13 stored, group 2 shows 13 unlocked and 14 to 24
      // locked; with 73 nothing is locked.
      EXPECT_EQ(b["lock"], n > c.stage) << "stage " << n;
      EXPECT_EQ(b["soon"], false);
    }
  }
}

TEST_F(Selector, AFirstRunSavesANewGameWithOnlyStageOneOpen) {
  play();
  json d = disk()["disk"]["zellivo"];
  EXPECT_EQ(d["stars"], json::array());
  EXPECT_EQ(d["curStage"], 1);
  EXPECT_EQ(d["helpsNum"], 0);
  json s = state();
  EXPECT_NE(s["first_msg"], 1) << "the first message opens over the new game";
  EXPECT_EQ(s["selector"]["loadStages_mc"], 1) << "no backup: no restore offer";
  expectAtRest(s["selector"], 1);
  for (const json& b : s["selector"]["shelves"][0]["buttons"]) {
    EXPECT_EQ(b["lock"], b["text"] != "1") << b["text"];
    EXPECT_EQ(b["stars"], 0);
  }
  // The selector shows the stars as they are stored.
  EXPECT_EQ(s["selector"]["mainArr"], s["stores"]["zellivo"]["stars"]);
}

TEST_F(Selector, ButtonsShowTheStoredStarsOfTheirStage) {
  // Highest stage 20 opens group 2, so 13 and 14 are in view first and stages 1 to 3 only after
  // one slide back.
  prepare(20, {{1, 3}, {2, 2}, {3, 1}, {13, 2}, {14, 3}});
  play();
  std::map<std::string, int> shown;
  for (const json& b : shelfButtons()) shown[b["text"]] = b["stars"];
  EXPECT_EQ(shown["13"], 2);
  EXPECT_EQ(shown["14"], 3);
  EXPECT_EQ(shown["15"], 0);
  // These buttons are examined before the slide, because their shelf leaves the strip with it.
  StageButton* b14 = button(14);
  ASSERT_TRUE(b14);
  EXPECT_TRUE(b14->star1->visible && b14->star2->visible && b14->star3->visible);
  StageButton* b13 = button(13);
  EXPECT_TRUE(b13->star1->visible && b13->star2->visible);
  EXPECT_FALSE(b13->star3->visible);
  slide("prevOn_btn");
  shown.clear();
  for (const json& b : shelfButtons()) shown[b["text"]] = b["stars"];
  EXPECT_EQ(shown["1"], 3);
  EXPECT_EQ(shown["2"], 2);
  EXPECT_EQ(shown["3"], 1);
  EXPECT_EQ(shown["4"], 0);
}

TEST_F(Selector, AStoreWithoutStarsGainsAHundredZerosAtEveryLoad) {
  prepare(5, {}, 0, false);
  play();
  EXPECT_EQ(selector().game.progress.stars.size(), 104u);
  // Closing the selector and pressing Play loads the progress again within the same session, and
  // the list grows from 104 to 204 entries. The added zeros must not show as stars.
  click("sld_mc/dismiss_btn");
  play();
  EXPECT_EQ(selector().game.progress.stars.size(), 204u);
  for (const json& b : shelfButtons()) EXPECT_EQ(b["stars"], 0);
}

TEST_F(Selector, SlidingStepsOneGroupAtATimeAndTurnsTheArrowsInertAtTheEnds) {
  prepare(30);
  play();
  expectAtRest(sel(), 3);
  slide("prevOn_btn");
  expectAtRest(sel(), 2);
  slide("prevOn_btn");
  expectAtRest(sel(), 1);
  // Uses run and looks at the answer, since here the click is expected to be refused.
  EXPECT_FALSE(run({{"do", "click"}, {"target", "sld_mc/prevOn_btn"}})["ok"]) << "the hidden arrow cannot be hit";
  for (int g = 2; g <= 6; ++g) {
    slide("nextOn_btn");
    expectAtRest(sel(), g);
  }
  // Group 6 of highest 30 is locked throughout.
  for (const json& b : shelfButtons()) EXPECT_EQ(b["lock"], true);
  slide("prevOn_btn");
  expectAtRest(sel(), 5);
}

// As the rest of the game, the selector reads right to left: the first stage of a group at the
// top right, the first group's dot on the right, the next group's arrow on the left and its
// shelf sliding in from the left (from the right going back).
TEST_F(Selector, ReadsRightToLeftAndTheNextGroupComesInFromTheLeft) {
  prepare(30);
  play();
  // Bounds are taken on the display, so the strip's own movement is included. Stage 25 to 28 fill
  // the first row of group 3 and 29 opens the second.
  auto box = [&](const std::string& target) { return game().resolve(target)->globalBounds(); };
  ASSERT_EQ(sel()["curGroupNum"], 3);
  EXPECT_GT(box("stage:25").x, box("stage:26").x);
  EXPECT_GT(box("stage:26").x, box("stage:28").x);
  EXPECT_FLOAT_EQ(box("stage:25").y, box("stage:28").y);
  EXPECT_FLOAT_EQ(box("stage:29").x, box("stage:25").x) << "the second row starts on the right again";
  EXPECT_GT(box("stage:29").y, box("stage:25").y);
  EXPECT_LT(box("sld_mc/nextOn_btn").x + box("sld_mc/nextOn_btn").w, box("sld_mc/prevOn_btn").x);
  StageSelector& s = selector();
  EXPECT_GT(s.groupDots[1]->globalBounds().x, s.groupDots[2]->globalBounds().x);
  EXPECT_GT(s.groupDots[5]->globalBounds().x, s.groupDots[6]->globalBounds().x);

  // The resting position is the same for every group, so one measurement serves both directions.
  const float atRest = s.currentShelf->globalBounds().x;
  auto watch = [&](const std::string& arrow, bool fromLeft) {
    SCOPED_TRACE(arrow);
    click("sld_mc/" + arrow);
    frames(2);
    ASSERT_TRUE(s.sliding());
    // Two frames in, currentShelf is already the arriving shelf and previousShelf the leaving one,
    // so both can be compared with the resting place.
    float arriving = s.currentShelf->globalBounds().x, leaving = s.previousShelf->globalBounds().x;
    if (fromLeft) {
      EXPECT_LT(arriving, atRest);
      EXPECT_GT(leaving, atRest) << "the shelf in view leaves to the right";
    } else {
      EXPECT_GT(arriving, atRest);
      EXPECT_LT(leaving, atRest);
    }
    frames(8);
    EXPECT_FALSE(s.sliding());
    EXPECT_FLOAT_EQ(s.currentShelf->globalBounds().x, atRest);
  };
  watch("nextOn_btn", true);
  EXPECT_EQ(sel()["curGroupNum"], 4);
  watch("prevOn_btn", false);
  EXPECT_EQ(sel()["curGroupNum"], 3);
}

TEST_F(Selector, ClicksOnEitherArrowDuringASlideDoNothing) {
  prepare(30);
  play();
  click("sld_mc/nextOn_btn");
  frames(2);
  json during = sel();
  EXPECT_EQ(during["sliding"], true);
  // The group number changes as the slide starts, while the dots stay dark until it ends. The
  // strip is then somewhere between 1000 (group 3) and 1500 (group 4).
  EXPECT_EQ(during["curGroupNum"], 4);
  EXPECT_EQ(during["shelves"].size(), 2u) << "the leaving and the arriving shelf";
  EXPECT_EQ(during["dots"], json({false, false, false, false, false, false}));
  float x = during["stripX"];
  EXPECT_GT(x, 1000.f);
  EXPECT_LT(x, 1500.f);
  // Had either click counted, the carousel would come to rest at group 5 or 3 instead of 4.
  click("sld_mc/nextOn_btn");
  click("sld_mc/prevOn_btn");
  json after = sel();
  EXPECT_EQ(after["curGroupNum"], 4);
  EXPECT_EQ(after["shelves"].size(), 2u);
  frames(8);
  expectAtRest(sel(), 4);
  // After the arrival the arrow works again.
  slide("nextOn_btn");
  expectAtRest(sel(), 5);
}

TEST_F(Selector, EveryPlayRebuildsAtTheHighestStagesGroupWhateverWasInViewLast) {
  prepare(5);
  play();
  // Goes as far as possible from group 1, where highest stage 5 belongs, so a remembered view
  // would be noticed.
  for (int g = 2; g <= 6; ++g) slide("nextOn_btn");
  expectAtRest(sel(), 6);
  click("sld_mc/dismiss_btn");
  EXPECT_EQ(sel()["visible"], false);
  play();
  expectAtRest(sel(), 1);
  // Play twice without sliding: still exactly one shelf.
  click("sld_mc/dismiss_btn");
  play();
  expectAtRest(sel(), 1);
  EXPECT_EQ(selector().shelfStrip->children().size(), 1u);
}

TEST_F(Selector, ClosingAndReopeningDuringASlideLeavesOneShelfAtRest) {
  prepare(5);
  play();
  click("sld_mc/nextOn_btn");
  // One frame leaves both shelves on the strip when the selector closes. Reopening has to drop
  // that slide, or a second shelf or a shifted strip would remain; the slide afterwards shows that
  // the arrows still respond.
  frames(1);
  click("sld_mc/dismiss_btn");
  click("btns_mc/play_btn");
  frames(10);
  expectAtRest(sel(), 1);
  slide("nextOn_btn");
  expectAtRest(sel(), 2);
}

TEST_F(Selector, AnOpenButtonOpensItsStageAndNamesTheButtonAfterIt) {
  prepare(12);
  play();
  click("stage:11");
  auto& root = game().root();
  ASSERT_TRUE(root.puzzle);
  EXPECT_EQ(state()["page"]["stage"], "11");
  EXPECT_EQ(root.openedButton.get(), button(11));
  ASSERT_TRUE(root.followingButton);
  // The following button is looked for on the same shelf only: 11 is followed by 12, but 12 by
  // none, although stage 13 exists on the next shelf.
  EXPECT_EQ(root.followingButton->txt->text, "12");
  ok({{"do", "key"}, {"key", "back"}});
  ASSERT_FALSE(root.puzzle);
  click("stage:12");
  ASSERT_TRUE(root.puzzle);
  EXPECT_EQ(root.openedButton.get(), button(12));
  EXPECT_EQ(root.followingButton, nullptr) << "the twelfth button has no next";
}

TEST_F(Selector, ALockedButtonOpensNothingUntilTheRootUnlocksIt) {
  prepare(3);
  play();
  click("stage:4");
  EXPECT_FALSE(game().root().puzzle);
  // What a win on stage 3 does: the root hides the next button's lock and attaches the shelf's
  // handler again, which must not make a second one.
  click("stage:3");
  ASSERT_TRUE(game().root().puzzle);
  StageButton* b4 = button(4);
  ASSERT_EQ(game().root().followingButton.get(), b4);
  game().root().unlockNextButton();
  EXPECT_EQ(b4->events.count(eng::Notice::Click), 1u);
  ok({{"do", "key"}, {"key", "back"}});
  // Counting starts at the present end of the log, so lines from the earlier clicks in this test
  // are left out.
  std::size_t before = game().platform().log.lines().size();
  click("stage:4");
  ASSERT_TRUE(game().root().puzzle);
  EXPECT_EQ(state()["page"]["stage"], "4");
  std::size_t clicks = 0;
  for (std::size_t i = before; i < game().platform().log.lines().size(); ++i)
    clicks += game().platform().log.lines()[i].find("stage button 4") != std::string::npos;
  EXPECT_EQ(clicks, 1u) << "one click runs the handler once";
}

TEST_F(Selector, AShelfThatLeavesTheStripLeavesNoHandlerOnItsButtons) {
  prepare(12);
  play();
  click("stage:12");  // the root now holds this button and the next (none)
  ok({{"do", "key"}, {"key", "back"}});
  std::shared_ptr<StageButton> kept = game().root().openedButton;
  ASSERT_TRUE(kept);
  // The copied shared pointers keep the buttons alive after their shelf is dropped, so their
  // handlers can still be inspected. The copy starts at index 1.
  std::vector<std::shared_ptr<StageButton>> all(selector().currentShelf->stageButtons.begin() + 1, selector().currentShelf->stageButtons.end());
  for (auto& b : all) ASSERT_EQ(b->events.count(eng::Notice::Click), 1u);
  slide("nextOn_btn");
  for (auto& b : all) {
    EXPECT_EQ(b->events.count(eng::Notice::Click), 0u) << b->txt->text;
    EXPECT_EQ(b->events.count(eng::Notice::Removed), 0u) << b->txt->text;
    EXPECT_EQ(b->shelf, nullptr);
  }
  // The root's services on a button whose shelf is gone do nothing.
  game().root().refreshOpenedStars();
  // Stage 12 has no following button, so the detached one is put there by hand to make
  // unlockNextButton meet a button without a shelf. It must not attach a handler to it.
  game().root().followingButton = kept;
  game().root().unlockNextButton();
  EXPECT_EQ(kept->events.count(eng::Notice::Click), 0u);
}

TEST_F(Selector, SavingAStagesStarsWritesItsEntryAndTheProgress) {
  play();
  struct Case {
    // The rows build on each other in one session. Saving stage 12 grows the empty list to 13
    // entries, and the size stays there: stages -4, 0 and 100000 are ignored and read back as 0,
    // and 9 stars for stage 7 are held to 3.
    std::int64_t stage;
    std::int64_t stars;
    std::size_t size;  // of the stars list afterwards
    std::int64_t entry;
  } cases[] = {{12, 2, 13, 2}, {3, 3, 13, 3}, {-4, 3, 13, 0}, {0, 1, 13, 0}, {100000, 1, 13, 0}, {7, 9, 13, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    selector().saveStars(c.stage, c.stars);
    EXPECT_EQ(selector().game.progress.stars.size(), c.size);
    EXPECT_EQ(selector().game.progress.starsOf(c.stage), c.entry);
  }
  // The test flushes nothing itself, so finding the stars on disk shows that saveStars writes
  // them. The highest stage stays 1, since saving stars does not unlock a stage.
  json stars = disk()["disk"]["zellivo"]["stars"];
  ASSERT_EQ(stars.size(), 13u);
  EXPECT_EQ(stars[12], 2);
  EXPECT_EQ(stars[3], 3);
  EXPECT_TRUE(stars[0].is_null() || stars[0] == 0);
  EXPECT_EQ(disk()["disk"]["zellivo"]["curStage"], 1);
}

TEST_F(Selector, StoredStagesOutsideTheGameAreBroughtIntoRange) {
  // The allowed range is 1 to 73, where 73 stands for all 72 stages won; 500 becomes 73 and -4
  // becomes 1.
  prepare(500);
  play();
  EXPECT_EQ(sel()["curStageNum"], 73);
  EXPECT_EQ(sel()["prog_txt"], "100   %");
  prepare(-4);
  play();
  EXPECT_EQ(sel()["curStageNum"], 1);
}

}  // namespace
}  // namespace sowar::testing
