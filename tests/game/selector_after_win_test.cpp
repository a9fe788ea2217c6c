// The selector follows the player's progress: the bar and percentage move as soon as a stage is
// won, and when the stage just unlocked lies on the next shelf the selector slides there as the
// puzzle screen closes.
#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class SelectorAfterWin : public PuzzleTest {
 protected:
  json sel() { return state()["selector"]; }
  // Solves words of the open stage until it holds a star (the next stage unlocks).
  void toOneStar() {
    for (int w = 1; w <= 5 && pageState()["numStarsHere"] == 0; ++w) {
      bool done = true;
      json p = pageState();
      for (const auto& c : p["words"][w - 1]["cells"]) done = done && p["cells"][c.get<std::string>()]["lok"] == true;
      if (!done) solve(w);
      frames(5);
    }
    ASSERT_GT(pageState()["numStarsHere"], 0);
  }
};

TEST_F(SelectorAfterWin, TheProgressMovesWhenAStageIsWonNotAtTheNextPlay) {
  open(Progress().highest(6), 6);
  json before = sel();
  toOneStar();
  json after = sel();
  EXPECT_EQ(after["curStageNum"], 7);
  EXPECT_NE(after["prog_txt"], before["prog_txt"]);
  EXPECT_EQ(after["prog_txt"], "9   %");  // 7 of 72
  EXPECT_EQ(after["progressFrame"], 3);
}

TEST_F(SelectorAfterWin, UnlockingTheFirstStageOfTheNextShelfSlidesThereOnClosing) {
  open(Progress().highest(12), 12);
  toOneStar();
  ASSERT_EQ(sel()["curStageNum"], 13);
  EXPECT_EQ(sel()["curGroupNum"], 1) << "nothing moves while the stage is still open";
  click("page/back_btn");
  EXPECT_EQ(sel()["sliding"], true);
  frames(10);
  json s = sel();
  EXPECT_EQ(s["sliding"], false);
  EXPECT_EQ(s["curGroupNum"], 2);
  EXPECT_EQ(s["dots"][1], true);
  ASSERT_EQ(s["shelves"].size(), 1u);
  EXPECT_EQ(s["shelves"][0]["buttons"][0]["text"], "13");
  EXPECT_EQ(s["shelves"][0]["buttons"][0]["lock"], false) << "the new stage is open, ready to tap";
  click("stage:13");
  EXPECT_TRUE(game().root().puzzle);
}

TEST_F(SelectorAfterWin, NoSlideWithoutANewStageOnTheNextShelf) {
  struct Case {
    const char* what;
    Progress progress;
    int stage;
  } cases[] = {
      {"an unlock on the same shelf", Progress().highest(5), 5},
      {"a replay of the shelf's last stage", Progress().highest(14).starsOf(12, 1), 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.progress, c.stage);
    toOneStar();
    click("page/back_btn");
    frames(10);
    EXPECT_EQ(sel()["curGroupNum"], 1);
    EXPECT_EQ(sel()["sliding"], false);
  }
}

}  // namespace
}  // namespace sowar::testing
