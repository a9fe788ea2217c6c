// The word table by cell index on its own: which word a tap selects, which words hold a cell.
#include <gtest/gtest.h>

#include "model/PuzzleWords.h"

namespace sowar {
namespace {

// Three words over seven cells: word 1 across 0 1 2, word 2 down 2 3 4 (crossing word 1 at 2),
// word 3 across 5 6 with a position the level does not place; cell 7 is in no word.
PuzzleWords crossing() {
  return PuzzleWords({{{0, 1, 2}, {"ب", "ا", "ب"}, {}, {}},
                      {{2, 3, 4}, {"ب", "ر", "د"}, {}, {}},
                      {{5, PuzzleWord::kNoCell, 6}, {"س", "م", "ك"}, {}, {}}});
}

TEST(PuzzleWords, ATapSelectsTheFirstWordInTableOrderThatHoldsTheCell) {
  const PuzzleWords words = crossing();
  struct Case {
    int cell, selects;
    std::vector<int> holding;
  } cases[] = {
      {0, 1, {1}},     {1, 1, {1}},
      {2, 1, {1, 2}},  // the crossing cell: word 1 comes first in the table
      {3, 2, {2}},     {4, 2, {2}},
      {6, 3, {3}},     {7, 0, {}},  // in no word
      {PuzzleWord::kNoCell, 0, {}},  // the unplaced position is no cell of any word
      {-5, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(words.wordToSelect(c.cell), c.selects) << "cell " << c.cell;
    EXPECT_EQ(words.wordsHolding(c.cell), c.holding) << "cell " << c.cell;
  }
}

TEST(PuzzleWords, TheTableOrderDecidesNotTheCellOrder) {
  // The down word listed first takes the crossing cell.
  const PuzzleWords words({{{2, 3, 4}, {}, {}, {}}, {{0, 1, 2}, {}, {}, {}}});
  EXPECT_EQ(words.wordToSelect(2), 1);
  EXPECT_EQ(words.wordToSelect(0), 2);
  EXPECT_FALSE(words.holds(3, 2)) << "no word 3";
  EXPECT_FALSE(words.holds(0, 2)) << "no word 0";
}

}  // namespace
}  // namespace sowar
