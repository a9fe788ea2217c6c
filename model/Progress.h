// The player's progress as one plain value: the highest unlocked stage, helps, stars and
// finished words per stage, the day's rewarded videos, the day of the last Play press, the
// rating gate and the sound setting. No nodes, no stores: storage/ProgressStore.h loads and
// saves it, the screens read it and change it through these members.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sowar {

inline constexpr int kStageCount = 72;  // stages 1..72; the highest unlocked stage reaches 73

// A calendar date as the store keeps it: month 0..11.
struct DayDate {
  std::int64_t year = 0, month = 0, day = 0;
  bool operator==(const DayDate&) const = default;
};

// Whether the player is asked to rate: not before the first win, then until rated or refused.
enum class RatingGate { NotYet, Open, Closed };

struct Progress {
  using Entry = std::optional<std::int64_t>;         // a hole is "never set"
  using WordList = std::vector<std::int64_t>;        // word numbers in the order recorded

  std::int64_t highestStage = 1;  // stages 1..highestStage can be opened; 73: all won
  std::int64_t helps = 0;         // help credits held
  // Entry n: the stars of stage n, 0..3 (what the store holds, holes included).
  std::vector<Entry> stars;
  // Entry n: the finished words of stage n, or none.
  std::vector<std::optional<WordList>> finishedWords;
  std::int64_t videosWatched = 0;  // rewarded videos since the last reset (5 a day at most)
  bool soundOn = true;             // the one sound setting of the session (not stored)

  // The stars of a stage: 0 for a hole, an entry past the end or a stage outside the list.
  std::int64_t starsOf(std::int64_t stage) const;
  // Sets a stage's stars, held to 0..3; entries before it that were never set stay holes.
  // Only a stage of the game (1..72) has an entry: any other number changes nothing.
  void setStars(std::int64_t stage, std::int64_t count);
  // Whether the stage's list holds the word (at least once).
  bool isWordFinished(std::int64_t stage, std::int64_t word) const;
  // The stage's list, empty when it has none.
  WordList wordsFinished(std::int64_t stage) const;
  // Appends a word to the stage's list (a repeat is kept), making the entry when it has none.
  void recordFinishedWord(std::int64_t stage, std::int64_t word);
  // Whether the stage is the highest unlocked one; then the next is unlocked.
  bool isHighest(std::int64_t stage) const { return highestStage == stage; }
  // Unlocks the stage after `stage` when that is the highest; says whether it did.
  bool unlockAfter(std::int64_t stage);
  // Whether every stage has been won (the highest is past the last).
  bool allWon() const { return highestStage > kStageCount; }
};

}  // namespace sowar
