// The player's progress as a value: stars per stage, finished words, the unlock.
#include <gtest/gtest.h>

#include "model/Progress.h"

namespace sowar {
namespace {

using Entry = Progress::Entry;

TEST(Progress, StarsReadZeroForHolesEntriesPastTheEndAndNumbersOutsideTheList) {
  Progress p;
  p.stars = {std::nullopt, 3, std::nullopt, 1};
  // The list index is the stage number, so index 0 belongs to no stage: stage 3 reads the 1 at
  // index 3, while stage 4 equals the list's size and is the first one past the end.
  struct Case {
    std::int64_t stage, stars;
  } cases[] = {{1, 3}, {2, 0}, {3, 1}, {4, 0}, {72, 0}, {0, 0}, {-1, 0}, {1'000'000'000'000, 0}};
  for (const Case& c : cases) EXPECT_EQ(p.starsOf(c.stage), c.stars) << c.stage;
}

TEST(Progress, SettingStarsExtendsWithHolesKeepsZeroToThreeAndIgnoresNumbersOutsideTheGame) {
  // Stage 12 on an empty list leaves 13 entries, twelve holes and then the 2. Counts are clamped,
  // 9 to 3 and -4 to 0, and that 0 is stored as a real entry, not a hole. Stages 0, 73 and -3 must
  // not even lengthen the list.
  struct Case {
    std::int64_t stage, count;
    std::vector<Entry> before, after;
  } cases[] = {
      {12, 2, {}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2}},
      {2, 9, {0, 0, 0, 0}, {0, 0, 3, 0}},
      {1, -4, {std::nullopt, 3}, {std::nullopt, 0}},
      {0, 1, {}, {}},
      {73, 1, {}, {}},
      {-3, 1, {0}, {0}},
  };
  for (const Case& c : cases) {
    Progress p;
    p.stars = c.before;
    p.setStars(c.stage, c.count);
    EXPECT_EQ(p.stars, c.after) << "stage " << c.stage << " count " << c.count;
  }
}

TEST(Progress, FinishedWordsKeepRepeatsAndMeanEachWordOnce) {
  Progress p;
  EXPECT_FALSE(p.isWordFinished(1, 1));
  EXPECT_TRUE(p.wordsFinished(3).empty());
  for (int w : {1, 3, 1, 3, 4}) p.recordFinishedWord(5, w);
  EXPECT_EQ(p.wordsFinished(5), (Progress::WordList{1, 3, 1, 3, 4}));
  // Stage 5 sits at index 5, hence six entries; the assertion stops the test before index 4 is
  // read from a shorter list.
  ASSERT_EQ(p.finishedWords.size(), 6u);
  EXPECT_FALSE(p.finishedWords[4].has_value()) << "stages before it have no entry";
  for (int w : {1, 3, 4}) EXPECT_TRUE(p.isWordFinished(5, w)) << w;
  for (int w : {0, 2, 5}) EXPECT_FALSE(p.isWordFinished(5, w)) << w;
  EXPECT_FALSE(p.isWordFinished(4, 1));
  EXPECT_FALSE(p.isWordFinished(-1, 1));
}

TEST(Progress, OnlyTheHighestStageUnlocksTheNextAndTheLastMakesEverythingWon) {
  // A highest stage of 73, one past the last, stands for everything won, so replaying 72 then
  // unlocks nothing.
  struct Case {
    std::int64_t highest, stage;
    bool unlocks;
    std::int64_t after;
  } cases[] = {{1, 1, true, 2}, {5, 4, false, 5}, {5, 6, false, 5}, {72, 72, true, 73}, {73, 72, false, 73}};
  for (const Case& c : cases) {
    Progress p;
    p.highestStage = c.highest;
    // The call itself moves highestStage, so it runs once per case, before the checks that read
    // the result.
    EXPECT_EQ(p.unlockAfter(c.stage), c.unlocks) << c.highest << " " << c.stage;
    EXPECT_EQ(p.highestStage, c.after);
    EXPECT_EQ(p.allWon(), c.after == 73);
  }
}

}  // namespace
}  // namespace sowar
