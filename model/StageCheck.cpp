// The stage's steps after a right word, each case in its own order.
#include "model/StageCheck.h"

#include "model/PuzzleRules.h"

namespace sowar::rules {

namespace {

using Steps = std::vector<StageOutcome>;

void addWin(Steps& out, std::int64_t stage, std::int64_t highest) {
  // Report and rating see the highest stage before the win's unlock; the reward follows it.
  if (isMilestone(highest)) out.push_back({StageStep::ReportTopStage, 0, highest});
  out.push_back({StageStep::StopBackupOnExit});
  out.push_back({StageStep::ConsiderRating, 0, highest});
  out.push_back({StageStep::UnlockIfHighest});
  // Works out what the unlock step above will leave, as the steps have not been played yet.
  // Winning stage 12 with highest 12 bases the reward on 13; replaying stage 5 leaves it at 12.
  const std::int64_t after = stage == highest ? highest + 1 : highest;
  out.push_back({StageStep::EarnStar, 1});
  out.push_back({StageStep::WinSound});
  out.push_back({StageStep::ShowNextButton});
  out.push_back({StageStep::GiveHelps, 1, winReward(after), Timing::ByWinPlan});
  out.push_back({StageStep::Celebrate});
  out.push_back({StageStep::RequestInterstitial});
  out.push_back({StageStep::UnlockNextStage});
}

Steps complete(std::int64_t stage, std::int64_t highest, int stageCount) {
  // Decided by the highest unlocked stage, not by the stage being played.
  const bool won = wins(highest, stageCount);
  Steps out{{StageStep::HoldStars, 0, starsOf(Standing::Complete)}, {StageStep::RefreshButton}};
  // The plan goes in ahead of the steps timed ByWinPlan, which take their moment from it. Without
  // a win there is no plan, so the begin sound is timed Now.
  if (won) out.push_back({StageStep::PlanWin});
  for (int star : {1, 2, 3}) out.push_back({StageStep::EarnStar, star});
  out.push_back({StageStep::BeginSound, 0, 0, won ? Timing::ByWinPlan : Timing::Now});
  if (won)
    addWin(out, stage, highest);
  else
    out.push_back({StageStep::FinalVictory});
  return out;
}

// Stars fill from slot 3 down: one star flies to 3, two to 2 and 3, a complete stage to all three.
// The reward here uses highest as passed in, before the unlock step that follows.
Steps twoStars(std::int64_t highest) {
  return {{StageStep::EarnStar, 2},
          {StageStep::EarnStar, 3},
          {StageStep::HoldStars, 0, starsOf(Standing::TwoStars)},
          {StageStep::GiveHelps, 2, oneWordLeftReward(highest), Timing::AfterStars},
          {StageStep::UnlockNextStage},
          {StageStep::RefreshButton}};
}

Steps oneStar() {
  return {{StageStep::ShowStarBanner},
          {StageStep::HoldStars, 0, starsOf(Standing::OneStar)},
          {StageStep::UnlockNextStage},
          {StageStep::EarnStar, 3},
          {StageStep::RefreshButton}};
}

}  // namespace

std::vector<StageOutcome> stageOutcomes(int unfinished, std::int64_t stage, std::int64_t highest, int stageCount) {
  switch (standingOf(unfinished)) {
    case Standing::Complete: return complete(stage, highest, stageCount);
    case Standing::TwoStars: return twoStars(highest);
    case Standing::OneStar: return oneStar();
    // With too many words left there are no steps, and the caller gets an empty list.
    case Standing::Open: break;
  }
  return {};
}

}  // namespace sowar::rules
