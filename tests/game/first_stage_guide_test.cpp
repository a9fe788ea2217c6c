// The first stage teaches by doing: a pointer shows a cell to tap, then the tile each blank cell
// needs, until the first word is done; then it goes, and it never shows again, also after a
// relaunch. Other stages and later players never see it.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "puzzle/FirstStageGuide.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using Step = FirstStageGuide::Step;

class Guide : public PuzzleTest {
 protected:
  FirstStageGuide* guide() {
    PuzzleScreen* s = game().root().puzzle.get();
    return s ? s->guide : nullptr;
  }
  bool showing() {
    FirstStageGuide* g = guide();
    return g && !g->done() && g->visible && g->target();
  }
  // Taps whatever the guide points at, as a player following it would.
  void follow() {
    eng::Node* t = guide()->target();
    ASSERT_TRUE(t);
    eng::Rect b = t->globalBounds();
    ok({{"do", "tap"}, {"x", b.x + b.w / 2}, {"y", b.y + b.h / 2}});
  }
};

TEST_F(Guide, ItsLineHidesNeitherThePictureNorACellNorAClueButtonAtAnyStep) {
  // The game's own first stage: its grid fills the room under the clue buttons, so the line
  // must find a place clear of the cells.
  start({}, loadGameLevels(SOWAR_ASSETS));
  open({}, 1);
  frames(1);
  ASSERT_TRUE(showing());
  PuzzleScreen& s = *game().root().puzzle;
  settle();
  auto meets = [](const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // Each step's line is of its own length: the one to tap a cell, then the one to tap a tile.
  for (Step step : {Step::Cell, Step::Tile}) {
    SCOPED_TRACE(step == Step::Cell ? "a cell to tap" : "a tile to tap");
    ASSERT_EQ(guide()->step(), step);
    eng::Xform toStage = s.globalXform();
    eng::Rect say = toStage.apply(guide()->sayingBox());
    EXPECT_FALSE(meets(say, toStage.apply(s.level->layout().frame))) << "over the picture";
    EXPECT_GE(say.x, 0);
    EXPECT_LE(say.x + say.w, 480);
    EXPECT_LE(say.y + say.h, toStage.apply(s.level->layout().tray).y) << "over the tiles";
    for (GridCell* cell : s.cells()) EXPECT_FALSE(meets(say, cell->globalBounds())) << "over " << cell->name;
    for (eng::Node* clue : s.level->hintButtons) EXPECT_FALSE(meets(say, clue->globalBounds())) << "over " << clue->name;
    follow();
    settle();
  }
}

TEST_F(Guide, PointsAtACellThenAtEachLetterUntilTheFirstWordIsDone) {
  open({}, 1);
  frames(1);
  ASSERT_TRUE(showing());
  EXPECT_EQ(guide()->step(), Step::Cell);
  auto* cell = dynamic_cast<GridCell*>(guide()->target());
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->state().hasLetter || cell->state().locked);

  follow();
  ASSERT_NE(pageState()["curSelectedWord"], 0) << "the pointed cell selects a word";
  int presses = 0;
  while (showing() && presses < 20) {
    ASSERT_EQ(guide()->step(), Step::Tile);
    auto* tile = dynamic_cast<LetterTile*>(guide()->target());
    ASSERT_TRUE(tile);
    // The pointed tile holds the letter the word's first blank cell needs.
    GridCell* blank = nullptr;
    for (GridCell* c : game().root().puzzle->selectedCells())
      if (!c->state().hasLetter) {
        blank = c;
        break;
      }
    ASSERT_TRUE(blank);
    EXPECT_EQ(tile->txt->text, blank->state().expected);
    follow();
    ++presses;
  }
  EXPECT_GT(presses, 0);
  EXPECT_FALSE(showing()) << "the first word done, the pointer is gone";
  ASSERT_TRUE(guide());
  EXPECT_TRUE(guide()->done());
  EXPECT_FALSE(state()["stores"]["zellivo"]["finisheArr"][1].empty()) << "the word is saved";

  // Never again: not on reopening the stage, not after a relaunch.
  click("page/back_btn");
  frames(5);
  click("stage:1");
  EXPECT_FALSE(showing());
  EXPECT_EQ(guide(), nullptr);
  relaunch();
  toSelector();
  click("stage:1");
  EXPECT_EQ(guide(), nullptr);
}

TEST_F(Guide, AWrongLetterIsPointedOutToTakeBack) {
  open({}, 1);
  frames(1);
  select(5);
  press("ش");
  press(wrongLetter({"م"}));
  press("س");
  ASSERT_TRUE(showing());
  EXPECT_EQ(guide()->step(), Step::TakeBack);
  follow();
  EXPECT_EQ(guide()->step(), Step::Tile) << "taken back, the pointer goes to the right letter";
}

TEST_F(Guide, ThePulseRestsAfterAFewSecondsSoAnIdleScreenDrawsNothing) {
  open({}, 1);
  frames(FirstStageGuide::kFrames * FirstStageGuide::kPulses + 5);
  ASSERT_TRUE(showing());
  EXPECT_FALSE(guide()->isPlaying());
  frames(10);
  EXPECT_FALSE(eng::Runtime::current().animating());
}

TEST_F(Guide, NoPointerOnOtherStagesOrForAPlayerPastTheFirst) {
  struct Case {
    const char* what;
    Progress progress;
    int stage;
  } cases[] = {
      {"stage 2", Progress().highest(2), 2},
      {"stage 1 when stage 2 is open", Progress().highest(2), 1},
      {"stage 1 with a word saved", Progress().saved(1, {2}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.progress, c.stage);
    EXPECT_EQ(guide(), nullptr);
    click("page/back_btn");
    frames(5);
  }
}

}  // namespace
}  // namespace sowar::testing
