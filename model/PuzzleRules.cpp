/*
 * Answers the puzzle's questions from values passed in, changing nothing itself, so the caller
 * must apply each answer. Word rules scan the cells in order and the first fit wins; stage rules
 * map the number of unfinished words to a standing, and that to stars and the unlock.
 */
#include "model/PuzzleRules.h"

#include <algorithm>

namespace sowar::rules {

bool isComplete(std::span<const CellFacts> word) {
  return std::all_of(word.begin(), word.end(), [](const CellFacts& c) { return c.hasLetter || c.confirmed; });
}

bool testsWord(std::span<const CellFacts> word) {
  std::size_t filled = std::count_if(word.begin(), word.end(), [](const CellFacts& c) { return c.hasLetter && c.shown; });
  if (filled == word.size()) return true;
  // In a 5-letter word, 4 shown letters are enough only if the fifth cell's hidden text is right
  // as well.
  return filled + 1 == word.size() && isRight(word);
}

bool isRight(std::span<const CellFacts> word) {
  return std::all_of(word.begin(), word.end(), [](const CellFacts& c) { return c.text == c.expected; });
}

Placement placeLetter(std::span<const CellFacts> word) {
  Placement out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!word[i].hasLetter && !word[i].confirmed) {
      out.cell = i;
      return out;
    }
    // Only cells before the free one are reported; if none is free, the whole word has been
    // scanned and cell stays empty.
    if (word[i].complete) out.nowHoldLetter.push_back(i);
  }
  return out;
}

HelpTarget helpTarget(std::span<const CellFacts> selected, std::int64_t helps, std::int64_t floor) {
  if (selected.empty()) return {std::nullopt, HelpRefused::NoWord};
  for (std::size_t i = 0; i < selected.size(); ++i) {
    if (selected[i].hasLetter) continue;
    // Helps are checked only once an empty cell is found, so a full word reports WordFull even
    // when no helps are left.
    if (helps <= floor) return {std::nullopt, HelpRefused::NoHelps};
    return {i, HelpRefused::No};
  }
  return {std::nullopt, HelpRefused::WordFull};
}

std::vector<std::string> tileOffer(const std::vector<std::string>& wordTiles, std::span<const CellFacts> word) {
  std::vector<std::string> offer = wordTiles;
  for (const CellFacts& c : word) {
    if (!c.complete) continue;
    auto it = std::find(offer.begin(), offer.end(), c.text);
    // Blanking keeps the other tiles at their positions, and a second cell with the same letter
    // then blanks the next match.
    if (it != offer.end()) it->clear();
  }
  return offer;
}

Standing standingOf(int unfinished) {
  switch (unfinished) {
    case 0: return Standing::Complete;
    case 1: return Standing::TwoStars;
    case 2: return Standing::OneStar;
    default: return Standing::Open;
  }
}

int starsOf(Standing standing) {
  switch (standing) {
    case Standing::Complete: return 3;
    case Standing::TwoStars: return 2;
    case Standing::OneStar: return 1;
    case Standing::Open: break;
  }
  return 0;
}

bool unlocksNext(Standing standing) { return standing != Standing::Open; }

std::int64_t oneWordLeftReward(std::int64_t highest) { return highest < 10 ? 2 : 1; }

// Since the unlock comes first, winning stage 4 as the highest gives highest 5 and so 2 helps, not
// 3.
std::int64_t winReward(std::int64_t highest) { return highest < 5 ? 3 : highest < 10 ? 2 : 1; }

// With 72 stages, 72 still wins and 73 does not.
bool wins(std::int64_t highest, int stageCount) { return highest < stageCount + 1; }

bool isMilestone(std::int64_t highest) { return highest == 35 || highest == 45 || highest == 55; }

Day dayOf(std::optional<std::int64_t> daysSinceLastPlay) {
  if (!daysSinceLastPlay) return Day::First;
  // A second press on the same day is 0 days and counts as Other, so the bonus isn't repeated.
  return *daysSinceLastPlay == 1 ? Day::Next : Day::Other;
}

}  // namespace sowar::rules
