// Opening a stage on the puzzle screen: what a fresh stage shows, and how saved words, stars and
// the next stage's unlock are restored, silently.
#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class PuzzleOpen : public PuzzleTest {};

TEST_F(PuzzleOpen, AFreshStageShowsOnlyItsFlaggedCellsAndPlaysOneBegin) {
  open(Progress().helpsHeld(4), 1);
  json p = pageState();
  EXPECT_EQ(p["stage"], "1");
  EXPECT_EQ(p["helps_txt"], "4");
  EXPECT_EQ(p["picture"], "img1");
  EXPECT_EQ(p["stars"], json({1, 1, 1}));
  EXPECT_EQ(p["numStarsHere"], 0);
  EXPECT_EQ(p["numberOfWords"], 0);
  EXPECT_EQ(p["curSelectedWord"], 0);
  EXPECT_EQ(p["next_mc"], 1);
  EXPECT_EQ(p["videoVisible"], false);
  for (const auto& [name, c] : p["cells"].items()) {
    bool flagged = name == "sqA2" || name == "sqA7";
    EXPECT_EQ(c["lok"], flagged) << name;
    EXPECT_EQ(c["val"], flagged) << name;
    EXPECT_EQ(c["cor"], flagged ? 2 : 1) << name;
    EXPECT_EQ(c["cover"], false) << name;
    EXPECT_EQ(c["text"], flagged ? (name == "sqA2" ? "ي" : "ر") : "") << name;
    EXPECT_FALSE(c["str"].get<std::string>().empty()) << name << " knows the letter it expects";
  }
  // Before any selection the tiles are blank and take no presses.
  for (const auto& t : p["tiles"]) EXPECT_EQ(t, json({{"text", ""}, {"shown", true}, {"active", false}}));

  frames(3);
  EXPECT_EQ(cell("sqA2")["cor"], 5);
  EXPECT_EQ(soundsSinceOpen(), (std::vector<std::string>{"press", "begin"}))
      << "the stage button's tap and the level's start; the flagged cells' marks are silent";
  EXPECT_EQ(state()["sndBol"], true);
}

TEST_F(PuzzleOpen, SoundThatThePlayerTurnedOffStaysOff) {
  prepare({});
  click("soundToggleBtnMC");
  ASSERT_EQ(state()["sndBol"], false);
  click("btns_mc/play_btn");
  frames(10);
  click("stage:1");
  frames(5);
  EXPECT_EQ(state()["sndBol"], false);
  EXPECT_EQ(count(sounds(), "begin"), 0);
}

TEST_F(PuzzleOpen, CellsOutsideAnySelectionAnswerClicksExceptConfirmedOnes) {
  open({}, 1);
  // sqA7 is revealed by word 3 and also belongs to word 4: it is subscribed, and ignores clicks.
  click("cell:4:2");
  EXPECT_EQ(pageState()["curSelectedWord"], 0);
  EXPECT_EQ(cell("sqA7")["cover"], false);
  // A blank cell selects its first word in table order: sqA1 is in words 1 and 2.
  click("cell:2:0");
  EXPECT_EQ(pageState()["curSelectedWord"], 1);
}

TEST_F(PuzzleOpen, TheSnapshotGivesEachCellWhereItIsDrawn) {
  open({}, 1);
  json c = cell("sqA10");
  ok({{"do", "tap"}, {"x", c["x"]}, {"y", c["y"]}});
  EXPECT_EQ(pageState()["curSelectedWord"], 5);
  EXPECT_EQ(cell("sqA10")["cover"], true);
}

// Reopening stage 5 with words saved as finished in an earlier run.
struct Reopen {
  const char* what;
  std::vector<int> finished;
  int storedStars;
  int highest;
  std::vector<bool> earned;  // star1, star2, star3
  int starsEarned;
  int highestAfter;
};

class PuzzleReopen : public PuzzleTest, public ::testing::WithParamInterface<Reopen> {};

TEST_P(PuzzleReopen, SavedWordsAreConfirmedSilentlyAndTheStarsRecounted) {
  const Reopen& r = GetParam();
  open(Progress().highest(r.highest).helpsHeld(2).saved(5, r.finished).starsOf(5, r.storedStars), 5);
  frames(4);
  json p = pageState();
  for (int w : r.finished)
    for (std::size_t i = 0; i < p["words"][w - 1]["cells"].size(); ++i) {
      json c = p["cells"][p["words"][w - 1]["cells"][i].get<std::string>()];
      EXPECT_EQ(c["lok"], true) << "word " << w;
      EXPECT_EQ(c["cor"], 5) << "word " << w;
      EXPECT_EQ(c["text"], p["words"][w - 1]["letters"][i]) << "word " << w;
    }
  EXPECT_EQ(earnedStars(), r.earned);
  EXPECT_EQ(p["numStarsHere"], r.starsEarned);
  EXPECT_EQ(p["numberOfWords"], 0);
  EXPECT_EQ(state()["selector"]["curStageNum"], r.highestAfter);
  EXPECT_EQ(disk()["disk"]["zellivo"]["curStage"], r.highestAfter) << "an unlock is stored at once";
  // Reopening earns nothing and wins nothing: the stage button's tap and the start only.
  EXPECT_EQ(soundsSinceOpen(), (std::vector<std::string>{"press", "begin"}));
  EXPECT_EQ(p["helps_txt"], "2");
  EXPECT_EQ(p["next_mc"], 1);
  EXPECT_TRUE(state()["http"].empty());
  EXPECT_EQ(count(state()["ads"]["calls"].get<std::vector<std::string>>(), "loadInterstitial"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stage5, PuzzleReopen,
    ::testing::Values(Reopen{"TwoWordsThreeLeft", {1, 2}, 0, 5, {false, false, false}, 0, 5},
                      Reopen{"ThreeWordsOneStarUnlocks", {1, 3, 2, 3}, 1, 5, {false, false, true}, 1, 6},
                      Reopen{"OneLeftTwoStarsOldStage", {1, 2, 3, 4}, 2, 9, {false, true, true}, 2, 9},
                      Reopen{"AllFinished", {5, 4, 3, 2, 1}, 3, 6, {true, true, true}, 3, 6}),
    [](const ::testing::TestParamInfo<Reopen>& info) { return std::string(info.param.what); });

TEST_F(PuzzleOpen, SavedStarsShowBeforeTheRecountAndAreNotCountedTwice) {
  // Two stars stored, but only one word finished: the shown stars stay, the count is the recount.
  open(Progress().highest(8).saved(5, {1}).starsOf(5, 2), 5);
  EXPECT_EQ(earnedStars(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(pageState()["numStarsHere"], 0);
}

}  // namespace
}  // namespace sowar::testing
