/*
 * Reads and changes the per-stage lists, which are indexed by stage number and grow only when a
 * stage is first written. Reads outside a list give an empty answer and never enlarge it.
 */
#include "model/Progress.h"

#include <algorithm>

namespace sowar {

std::int64_t Progress::starsOf(std::int64_t stage) const {
  // The negative test must come first, because the cast would turn -1 into a huge index.
  if (stage < 0 || static_cast<std::uint64_t>(stage) >= stars.size()) return 0;
  return stars[static_cast<std::size_t>(stage)].value_or(0);
}

void Progress::setStars(std::int64_t stage, std::int64_t count) {
  if (stage < 1 || stage > kStageCount) return;
  auto at = static_cast<std::size_t>(stage);
  // Setting stage 5 in an empty list makes 6 entries, with 0 to 4 left as holes.
  if (at >= stars.size()) stars.resize(at + 1);
  stars[at] = std::clamp<std::int64_t>(count, 0, 3);
}

bool Progress::isWordFinished(std::int64_t stage, std::int64_t word) const {
  if (stage < 0 || static_cast<std::uint64_t>(stage) >= finishedWords.size()) return false;
  const auto& entry = finishedWords[static_cast<std::size_t>(stage)];
  return entry && std::find(entry->begin(), entry->end(), word) != entry->end();
}

Progress::WordList Progress::wordsFinished(std::int64_t stage) const {
  if (stage < 0 || static_cast<std::uint64_t>(stage) >= finishedWords.size()) return {};
  return finishedWords[static_cast<std::size_t>(stage)].value_or(WordList{});
}

void Progress::recordFinishedWord(std::int64_t stage, std::int64_t word) {
  if (stage < 0 || stage > kStageCount) return;
  auto at = static_cast<std::size_t>(stage);
  if (at >= finishedWords.size()) finishedWords.resize(at + 1);
  if (!finishedWords[at]) finishedWords[at] = WordList{};
  finishedWords[at]->push_back(word);
}

// Winning an earlier stage again changes nothing; winning stage 72 while it is highest moves the
// value to 73, which allWon() looks for.
bool Progress::unlockAfter(std::int64_t stage) {
  if (!isHighest(stage)) return false;
  ++highestStage;
  return true;
}

}  // namespace sowar
