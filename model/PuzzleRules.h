// The puzzle's rules, each written once as a function of what the cells and the progress hold:
// when a word is complete, when a filled word is tested (and the one-cell-left acceptance), the
// word test, where a tile's letter or a help's letter goes, which letters the tiles offer, the
// stars a stage stands at, the unlock, the helps rewards, the win, the milestone reports and the
// daily bonus. Plain C++: the puzzle screen reads its cells into CellFacts and acts on the answers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sowar::rules {

// What the rules read of one grid cell.
struct CellFacts {
  std::string text;          // the letter it holds, shown or hidden (" " or "" for none)
  bool shown = true;         // its letter is shown
  std::string expected;      // the letter of the solution
  bool hasLetter = false;    // holds a letter, placed or confirmed
  bool locked = false;       // confirmed: takes no letter and gives none back
  bool confirmed = false;    // its correct mark has started
  bool complete = false;     // its correct mark has finished: it shows its expected letter
};

// ---- one word ----
// Complete: every cell holds a letter or is confirmed.
bool isComplete(std::span<const CellFacts> word);
// After a letter is placed or revealed: a word whose cells all hold a shown letter is tested; one
// cell short, it is tested as well when every cell already holds its right letter (the one left
// empty still holds it, hidden, since the player gave it back).
bool testsWord(std::span<const CellFacts> word);
// Right: every cell holds its expected letter, shown or hidden.
bool isRight(std::span<const CellFacts> word);

// Where a tile's letter goes: the first cell that holds no letter and is not confirmed. Cells
// passed over on the way that have finished confirming count as holding their letter.
struct Placement {
  std::optional<std::size_t> cell;        // none: the word is full, the letter stays on its tile
  std::vector<std::size_t> nowHoldLetter;  // complete cells passed over
};
Placement placeLetter(std::span<const CellFacts> word);

// A letter help: the first cell of the selected word that holds no letter, when a help is held.
enum class HelpRefused { No, NoWord, NoHelps, WordFull };
struct HelpTarget {
  std::optional<std::size_t> cell;
  HelpRefused refused = HelpRefused::No;
};
HelpTarget helpTarget(std::span<const CellFacts> selected, std::int64_t helps, std::int64_t floor);

// The letters the 12 tiles offer for the selected word: its tile letters, less one for each cell
// that has finished confirming (the first position holding that cell's letter is blanked).
std::vector<std::string> tileOffer(const std::vector<std::string>& wordTiles, std::span<const CellFacts> word);

// ---- the stage ----
// What the count of unfinished words makes of a stage: three or more left, two (one star), one
// (two stars), none (three stars).
enum class Standing { Open, OneStar, TwoStars, Complete };
Standing standingOf(int unfinished);
int starsOf(Standing standing);       // 0..3
bool unlocksNext(Standing standing);  // one star or more unlocks the next stage
// The helps for a word that leaves exactly one unfinished, by the highest stage before the unlock.
std::int64_t oneWordLeftReward(std::int64_t highest);
// The helps for a win, by the highest stage after the win's own unlock.
std::int64_t winReward(std::int64_t highest);
// A complete stage is won while some stage is still locked; once the highest stage is past the
// last, the final victory plays instead.
bool wins(std::int64_t highest, int stageCount);
// The highest stages whose wins are reported to the maker.
bool isMilestone(std::int64_t highest);

// ---- the daily bonus ----
// By the whole days from the last Play press to today (none: Play was never pressed): the first
// press resets the videos, the next day's gives 3 helps and resets them, any other keeps the
// stored video count.
enum class Day { First, Next, Other };
Day dayOf(std::optional<std::int64_t> daysSinceLastPlay);
inline constexpr std::int64_t kDailyBonus = 3;

}  // namespace sowar::rules
