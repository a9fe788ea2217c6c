// The word check and the stage's referee: wrong words, right words on disk at once, crossings,
// the counts 2, 1 and 0 with banner, rewards and unlock, the win, the milestone report, stage 72,
// and leaving the screen by the back and next buttons.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

// Plays stages word by word, then compares the screen's cells and tiles, the selector's state and
// the stores on disk. A right word is written to disk at once, and a check of the whole stage then
// acts on the number of unfinished words: two gives a star, the banner and the unlock, one gives a
// second star and helps, none brings the win or the final overlay. The parameterised suites derive
// from this fixture and vary the stage and the highest unlocked stage.
class PuzzleCheck : public PuzzleTest {
 protected:
  // Whether the selector's button of a stage shows its lock (null when no shelf shows it).
  json locked(int stage) {
    // The json(...) copy belongs to the loop, so the iteration does not depend on how long the
    // result of state() lives.
    for (const auto& shelf : nlohmann::json(state()["selector"]["shelves"]))
      for (const auto& b : shelf["buttons"])
        if (b["text"] == std::to_string(stage)) return b["lock"];
    // Null equals neither false nor a number, so an expectation on a stage that no shelf shows
    // fails instead of passing by accident.
    return nullptr;
  }
  json buttonStars(int stage) {
    for (const auto& shelf : nlohmann::json(state()["selector"]["shelves"]))
      for (const auto& b : shelf["buttons"])
        if (b["text"] == std::to_string(stage)) return b["stars"];
    return nullptr;
  }
  std::vector<std::string> adCalls() { return state()["ads"]["calls"].get<std::vector<std::string>>(); }
};

TEST_F(PuzzleCheck, AWrongWordBlinksOnceAndRecordsNothing) {
  open({}, 1);
  select(5);
  press("ش");
  press("م");
  std::string wrong = wrongLetter({"س"});
  press(wrong);
  frames(1);
  for (const char* name : {"sqA9", "sqA10", "sqA11"}) {
    EXPECT_EQ(cell(name)["incor"], 2) << name;
    EXPECT_EQ(cell(name)["val"], true) << name << " keeps its letter";
    EXPECT_EQ(cell(name)["lok"], false) << name;
  }
  EXPECT_EQ(count(soundsSinceOpen(), "ron"), 1) << "the three marks ask in the same frame: one effect";

  // Found wrong again while the blink runs: the blink is not restarted.
  click("cell:5:2");
  press(wrong);
  frames(1);
  // Frame 1 is the mark at rest and the blink stood at 2 above; 3 is the same blink moving on,
  // where a restart would show 2 again.
  EXPECT_EQ(cell("sqA9")["incor"], 3);
  EXPECT_EQ(count(soundsSinceOpen(), "ron"), 1);

  // A press on the full word places nothing; the tile only animates and sounds.
  int before = static_cast<int>(count(sounds(), "sett"));
  std::string spare = wrongLetter({wrong});
  int spareTile = tileShowing(spare);
  press(spare);
  frames(1);
  EXPECT_EQ(pageState()["tiles"][spareTile - 1]["shown"], true);
  EXPECT_EQ(count(sounds(), "sett"), before + 1);

  frames(12);
  for (const char* name : {"sqA9", "sqA10", "sqA11"}) EXPECT_EQ(cell(name)["incor"], 1) << name;
  EXPECT_TRUE(finishedOnDisk(1).empty());
  for (const auto& t : nlohmann::json(pageState()["tiles"])) EXPECT_EQ(t["active"], true);
}

TEST_F(PuzzleCheck, ARightWordWithOneCellGivenBackIsAcceptedAndStoredAtOnce) {
  open({}, 1);
  select(5);
  press("ش");
  press(wrongLetter({"م", "س"}));
  press("س");  // full and wrong
  // Cells in a target count from 0: cell:5:2 is the third cell of word 5, sqA11, and cell:5:1 is
  // sqA10.
  click("cell:5:2");  // give back the right س: it stays as hidden text
  click("cell:5:1");  // give back the wrong letter
  press("م");         // one cell left, whose hidden letter is right: the word is right
  EXPECT_EQ(finishedOnDisk(1), (std::vector<int>{5, 5})) << "on disk the moment it is found right, and again by the stage check";
  json c = cell("sqA11");
  // The word locks at once, but the cell given back stays blank until its mark plays: four frames
  // on, cor is 5 and the letter shows.
  EXPECT_EQ(c["lok"], true);
  EXPECT_EQ(c["shown"], false);
  for (const auto& t : nlohmann::json(pageState()["tiles"])) EXPECT_EQ(t["active"], false) << "tiles rest until the next selection";
  frames(4);
  c = cell("sqA11");
  EXPECT_EQ(c["cor"], 5);
  EXPECT_EQ(c["shown"], true);
  EXPECT_EQ(c["text"], "س");
  EXPECT_EQ(count(soundsSinceOpen(), "cor"), 1) << "three marks reach frame 2 together: one effect";
}

TEST_F(PuzzleCheck, ARightWordThatCompletesItsCrossingWordRecordsBoth) {
  open(Progress().saved(1, {2}), 1);
  frames(4);
  solve(4);  // sqA3 completes word 1 as well: four unfinished words become two
  // 2 is from the save, 4 is written as it is found right, and the last three fit the stage check
  // going through the finished words in order. The list may hold repeats.
  EXPECT_EQ(finishedOnDisk(1), (std::vector<int>{2, 4, 1, 2, 4}));
  EXPECT_EQ(pageState()["numStarsHere"], 1);
  EXPECT_NE(state()["newLev_mc"], 1) << "two words left: the banner plays";
  EXPECT_EQ(state()["selector"]["curStageNum"], 2);
}

// A stage played word by word to its end; the rewards follow the highest unlocked stage.
struct Playthrough {
  const char* what;
  int stage, highest;
  // Helps added when one word is left and when none is: FirstStage starts with 1, then holds 1 + 2
  // = 3 and 3 + 3 = 6.
  int oneLeftReward, winReward;
  // Reached already with two words left; the win does not raise it again.
  int highestAfter;
};

class PuzzleWin : public PuzzleCheck, public ::testing::WithParamInterface<Playthrough> {};

TEST_P(PuzzleWin, TwoThenOneThenNoWordLeft) {
  const Playthrough& r = GetParam();
  open(Progress().highest(r.highest).helpsHeld(1), r.stage);
  frames(4);
  // The order makes each solve finish exactly one word. Word 1 comes before 4, which shares sqA3
  // with it; in the crossing test above, with 2 done and 1 still open, solving 4 finished 1 as
  // well.
  solve(5);
  solve(1);
  EXPECT_EQ(pageState()["numStarsHere"], 0) << "three words left";
  EXPECT_EQ(state()["newLev_mc"], 1);

  solve(4);  // two left
  EXPECT_NE(state()["newLev_mc"], 1);
  EXPECT_EQ(earnedStars(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(pageState()["numStarsHere"], 1);
  EXPECT_EQ(state()["selector"]["curStageNum"], r.highestAfter);
  if (r.stage == r.highest) {
    EXPECT_EQ(locked(r.stage + 1), false);
  }
  EXPECT_EQ(helpsStored(), 1);

  solve(2);  // one left
  EXPECT_EQ(earnedStars(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(pageState()["numStarsHere"], 2);
  EXPECT_EQ(helpsStored(), 1 + r.oneLeftReward);
  EXPECT_EQ(count(adCalls(), "loadInterstitial"), 0);

  auto winsBefore = count(sounds(), "win");
  solve(3);  // none left: the win
  json s = state();
  EXPECT_EQ(s["page"]["numStarsHere"], 3);
  EXPECT_EQ(earnedStars(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(helpsStored(), 1 + r.oneLeftReward + r.winReward);
  EXPECT_EQ(s["page"]["helps_txt"], std::to_string(1 + r.oneLeftReward + r.winReward));
  EXPECT_EQ(count(sounds(), "win"), winsBefore + 1);
  EXPECT_EQ(s["letExit"], false);
  EXPECT_EQ(count(adCalls(), "loadInterstitial"), 1);
  EXPECT_EQ(s["stores"]["crossRate"]["rater"], "notRated") << "the rating host heard of the win";
  EXPECT_TRUE(s["http"].empty());
  EXPECT_EQ(s["selector"]["curStageNum"], r.highestAfter);
  EXPECT_EQ(disk()["disk"]["zellivo"]["curStage"], r.highestAfter);
  for (const auto& t : s["page"]["tiles"]) EXPECT_EQ(t["active"], false);
  auto onDisk = finishedOnDisk(r.stage);
  // Membership only: the list holds repeats, as words are written when found right and again by
  // the stage check.
  for (int w = 1; w <= 5; ++w) EXPECT_TRUE(std::count(onDisk.begin(), onDisk.end(), w)) << "word " << w;
  frames(10);
  EXPECT_EQ(pageState()["next_mc"], 10);
}

INSTANTIATE_TEST_SUITE_P(ByHighestStage, PuzzleWin,
                         ::testing::Values(Playthrough{"FirstStage", 1, 1, 2, 3, 2}, Playthrough{"HighestStage4", 4, 4, 2, 2, 5},
                                           Playthrough{"HighestStage9", 9, 9, 1, 1, 10}, Playthrough{"OldStage", 3, 20, 1, 1, 20}),
                         [](const ::testing::TestParamInfo<Playthrough>& info) { return std::string(info.param.what); });

// Winning a stage whose last word is word 5, the other four saved.
struct Milestone {
  const char* what;
  int stage, highest;
  // The complete list of requests expected, so an empty one asserts that no report went out.
  std::vector<std::string> http;
};

class PuzzleMilestone : public PuzzleCheck, public ::testing::WithParamInterface<Milestone> {};

TEST_P(PuzzleMilestone, TheReportGoesOutWhileTheHighestStageIsAMilestone) {
  const Milestone& r = GetParam();
  open(Progress().highest(r.highest).saved(r.stage, {1, 2, 3, 4}), r.stage);
  frames(4);
  solve(5);
  EXPECT_EQ(pageState()["numStarsHere"], 3);
  EXPECT_EQ(state()["http"].get<std::vector<std::string>>(), r.http);
}

// The number appended is the highest stage, not the one played: stage 20 with 55 reached reports
// 55.
const std::string kReport = std::string("http://") + settings::reportingHost + "/stuff/cross/topStage.php?stage=";

// Stage 34 raises the highest to 35 before the report is decided, so it reports; stage 45 raises
// it from 45 to 46 and so stays silent.
INSTANTIATE_TEST_SUITE_P(
    Stages, PuzzleMilestone,
    ::testing::Values(Milestone{"Stage34UnlocksThenReports35", 34, 34, {kReport + "35"}}, Milestone{"OldStageWhileHighestIs36", 10, 36, {}},
                      Milestone{"Stage45MovesOnTo46First", 45, 45, {}}, Milestone{"OldStageWhileHighestIs55", 20, 55, {kReport + "55"}}),
    [](const ::testing::TestParamInfo<Milestone>& info) { return std::string(info.param.what); });

// A comb: word 1 across (sqA1 sqA2 sqA3) and three words down through it, whose other cells are
// revealed. Filling word 1 completes all four words at once.
std::shared_ptr<const LevelData> combLevel(int stage) {
  json j = {{"stage", stage}, {"picture", "img" + std::to_string(stage)}, {"pool", 29}, {"size", 3},
            {"cells", json::array()}, {"words", json::array()}};
  // The first index is the column, the second the row, so sqA1, sqA2 and sqA3 are the middle
  // entries and form row 1; letters has the same layout.
  const char* names[3][3] = {{"sqA4", "sqA1", "sqA5"}, {"sqA6", "sqA2", "sqA7"}, {"sqA8", "sqA3", "sqA9"}};
  const char* letters[3][3] = {{"ا", "ك", "ل"}, {"س", "ت", "ر"}, {"ع", "ب", "د"}};
  // Columns are mirrored: names[0] goes to col 2, which puts sqA1, sqA2 and sqA3 at cols 2, 1 and
  // 0.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) j["cells"].push_back({{"name", names[col][row]}, {"col", 2 - col}, {"row", row}});
  // Pushed first so that it is word 1 for solve(1). Its letters must equal the middle letters of
  // the three columns, because those cells are shared.
  j["words"].push_back({{"cells", {"sqA1", "sqA2", "sqA3"}}, {"letters", {"ك", "ت", "ب"}}, {"flags", {0, 0, 0}}});
  // Flags 1, 0, 1 reveal the outer cells and leave only the shared one open, so each of these
  // words waits on a single letter of word 1.
  for (int col = 0; col < 3; ++col)
    j["words"].push_back({{"cells", {names[col][0], names[col][1], names[col][2]}},
                          {"letters", {letters[col][0], letters[col][1], letters[col][2]}},
                          {"flags", {1, 0, 1}}});
  return std::make_shared<const LevelData>(parseLevel(j.dump(), "comb.json"));
}

struct StraightToZero {
  const char* what;
  int stage, winReward, highestAfter;
};

class PuzzleStraightWin : public PuzzleCheck, public ::testing::WithParamInterface<StraightToZero> {};

TEST_P(PuzzleStraightWin, OneWordThatFinishesTheStageUnlocksBeforeTheReward) {
  const StraightToZero& r = GetParam();
  Levels levels = fixtureLevels();
  // Stage n sits at index n - 1. The swap must come before start(), which is handed the changed
  // levels.
  levels[static_cast<std::size_t>(r.stage - 1)] = combLevel(r.stage);
  start({}, levels);
  open(Progress().highest(r.stage), r.stage);
  frames(4);
  solve(1);
  json s = state();
  EXPECT_EQ(s["page"]["numStarsHere"], 3);
  EXPECT_EQ(s["selector"]["curStageNum"], r.highestAfter);
  // Going from four unfinished words to none skips the reward for one word left: stage 4 stores 2
  // here, against 2 + 2 added in the word-by-word run.
  EXPECT_EQ(helpsStored(), r.winReward);
  EXPECT_EQ(count(sounds(), "win"), 1);
  EXPECT_EQ(s["finalWining_mc"], 1) << "the win sequence runs, also for stage 72";
  frames(10);
  EXPECT_EQ(pageState()["next_mc"], 10);
}

// Stage 72 wins normally here, though played down through two and one words left it ends with the
// final overlay.
INSTANTIATE_TEST_SUITE_P(Comb, PuzzleStraightWin,
                         ::testing::Values(StraightToZero{"HighestStage4", 4, 2, 5}, StraightToZero{"Stage72", 72, 1, 73}),
                         [](const ::testing::TestParamInfo<StraightToZero>& info) { return std::string(info.param.what); });

TEST_F(PuzzleCheck, Stage72EndsWithTheFinalOverlayInsteadOfAWin) {
  // Words 4 and 5 are left. Solving 4 then leaves one and pays 1 help; solving 5 must pay nothing.
  open(Progress().highest(72).saved(72, {1, 2, 3}), 72);
  EXPECT_EQ(state()["selector"]["curStageNum"], 73) << "two words left at opening: stage 72 unlocks the end";
  frames(4);
  solve(4);
  EXPECT_EQ(helpsStored(), 1);
  solve(5);
  json s = state();
  EXPECT_NE(s["finalWining_mc"], 1);
  EXPECT_EQ(s["page"]["numStarsHere"], 3);
  EXPECT_EQ(count(sounds(), "win"), 0);
  EXPECT_EQ(s["page"]["next_mc"], 1);
  EXPECT_TRUE(s["http"].empty());
  EXPECT_EQ(count(adCalls(), "loadInterstitial"), 0);
  EXPECT_EQ(helpsStored(), 1) << "no win reward";
  EXPECT_EQ(s["selector"]["curStageNum"], 73);
}

TEST_F(PuzzleCheck, TheBackButtonStoresTheStarsTheStageStandsAt) {
  open({}, 1);
  frames(4);
  solve(5);
  solve(1);
  solve(4);  // one star
  click("page/back_btn");
  json s = state();
  EXPECT_TRUE(s["page"].is_null());
  EXPECT_EQ(s["selector"]["visible"], true);
  EXPECT_EQ(disk()["disk"]["zellivo"]["stars"][1], 1);
  EXPECT_EQ(buttonStars(1), 1);
  EXPECT_EQ(locked(2), false);
  // Reopened, the stage stands where it was left.
  click("stage:1");
  frames(4);
  // Three of five words are saved, so two are left and the reopened screen stands at one star.
  EXPECT_EQ(pageState()["numStarsHere"], 1);
}

TEST_F(PuzzleCheck, TheNextButtonShowsAfterTheWinAndLeavesWithThreeStars) {
  open({}, 1);
  EXPECT_FALSE(run({{"do", "click"}, {"target", "page/next_mc"}})["ok"]) << "nothing to tap before the win";
  frames(4);
  for (int w : {5, 1, 4, 2, 3}) solve(w);
  frames(10);
  click("page/next_mc");
  json s = state();
  EXPECT_TRUE(s["page"].is_null());
  EXPECT_EQ(disk()["disk"]["zellivo"]["stars"][1], 3);
  EXPECT_EQ(buttonStars(1), 3);
  EXPECT_EQ(locked(2), false);
  EXPECT_EQ(s["selector"]["curStageNum"], 2);
}

}  // namespace
}  // namespace sowar::testing
