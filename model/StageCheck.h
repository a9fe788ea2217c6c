// What a right word makes of the stage: by the count of words still unfinished, the steps the
// puzzle screen plays, in the order the player sees and hears them (stars, the banner, the helps
// rewards, the unlock, the win and its celebration, or the final victory past the last stage).
// Plain C++: the rules decide each step and its amounts; the screen only plays them.
#pragma once

#include <cstdint>
#include <vector>

namespace sowar::rules {

enum class StageStep {
  ShowStarBanner,       // the banner for the first star of a stage
  HoldStars,            // the stars the screen holds (and saves when it closes): amount
  RefreshButton,        // the stage's button on the selector shows its saved stars
  PlanWin,              // how the win will be drawn is worked out (timings of the steps below)
  EarnStar,             // star 1..3 (star) flies into its slot
  BeginSound,           // "begin"; with a planned win, heard as the helps reach their count
  ReportTopStage,       // the highest stage (amount) is reported to the maker
  StopBackupOnExit,     // going to the background no longer backs up until the next touch
  ConsiderRating,       // the rating prompt may ask, seeing the highest stage (amount)
  UnlockIfHighest,      // the win's unlock of the next stage, when this one is the highest
  WinSound,             // "win", heard as the win's phrase starts
  ShowNextButton,       // the next button comes in
  GiveHelps,            // amount helps fly from star (1..3) to the count
  Celebrate,            // the win's phrase, praise and confetti
  RequestInterstitial,  // an interstitial advert is asked for
  UnlockNextStage,      // the next stage is unlocked when this one is the highest (logged if not)
  FinalVictory,         // past the last stage: the final victory instead of a win
};

// When a step's reward is shown: at once, once the stars just earned have landed, or when the
// win's plan says.
enum class Timing { Now, AfterStars, ByWinPlan };

struct StageOutcome {
  StageStep step;
  int star = 0;              // EarnStar, GiveHelps
  std::int64_t amount = 0;   // HoldStars, ReportTopStage, ConsiderRating, GiveHelps
  Timing timing = Timing::Now;
  bool operator==(const StageOutcome&) const = default;
};

// The steps for a stage with `unfinished` words left after a right word, played on stage `stage`
// while `highest` is the highest unlocked stage, of `stageCount` stages. Amounts that follow the
// win's own unlock (its helps reward) are those after it.
std::vector<StageOutcome> stageOutcomes(int unfinished, std::int64_t stage, std::int64_t highest, int stageCount);

}  // namespace sowar::rules
