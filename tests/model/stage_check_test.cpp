// What a right word makes of the stage, as steps in their order: no screen, no engine.
#include <gtest/gtest.h>

#include <string>

#include "model/StageCheck.h"

namespace sowar::rules {
namespace {

// The steps written one word each: "stars3", "star2", "helps2@stars", "rating35", ...
std::string written(const std::vector<StageOutcome>& steps) {
  auto at = [](Timing t) { return t == Timing::AfterStars ? "@stars" : t == Timing::ByWinPlan ? "@win" : ""; };
  std::string out;
  for (const StageOutcome& o : steps) {
    if (!out.empty()) out += ' ';
    switch (o.step) {
      case StageStep::ShowStarBanner: out += "banner"; break;
      case StageStep::HoldStars: out += "stars" + std::to_string(o.amount); break;
      case StageStep::RefreshButton: out += "refresh"; break;
      case StageStep::PlanWin: out += "plan"; break;
      case StageStep::EarnStar: out += "star" + std::to_string(o.star); break;
      case StageStep::BeginSound: out += std::string("begin") + at(o.timing); break;
      case StageStep::ReportTopStage: out += "report" + std::to_string(o.amount); break;
      case StageStep::StopBackupOnExit: out += "nobackup"; break;
      case StageStep::ConsiderRating: out += "rating" + std::to_string(o.amount); break;
      case StageStep::UnlockIfHighest: out += "unlock"; break;
      case StageStep::WinSound: out += "win"; break;
      case StageStep::ShowNextButton: out += "next"; break;
      case StageStep::GiveHelps: out += "helps" + std::to_string(o.amount) + "from" + std::to_string(o.star) + at(o.timing); break;
      case StageStep::Celebrate: out += "celebrate"; break;
      case StageStep::RequestInterstitial: out += "interstitial"; break;
      case StageStep::UnlockNextStage: out += "unlocknext"; break;
      case StageStep::FinalVictory: out += "victory"; break;
    }
  }
  return out;
}

TEST(StageCheck, EachStandingPlaysItsStepsInItsOrder) {
  const std::string win = "stars3 refresh plan star1 star2 star3 begin@win ";
  struct Case {
    int unfinished;
    std::int64_t stage, highest;
    std::string steps;
  } cases[] = {
      {5, 3, 3, ""},
      {3, 3, 3, ""},
      {2, 3, 3, "banner stars1 unlocknext star3 refresh"},
      // One word left: its reward follows the highest stage before any unlock (2 below 10, then 1).
      {1, 3, 3, "star2 star3 stars2 helps2from2@stars unlocknext refresh"},
      {1, 9, 9, "star2 star3 stars2 helps2from2@stars unlocknext refresh"},
      {1, 10, 10, "star2 star3 stars2 helps1from2@stars unlocknext refresh"},
      // The win's reward follows the highest stage after its own unlock: stage 4 won as the
      // highest makes it 5, which gives 2, not the 3 of stages below 5.
      {0, 4, 4, win + "nobackup rating4 unlock star1 win next helps2from1@win celebrate interstitial unlocknext"},
      {0, 3, 3, win + "nobackup rating3 unlock star1 win next helps3from1@win celebrate interstitial unlocknext"},
      // A stage won again below the highest unlocks nothing and is rewarded by the highest.
      {0, 4, 12, win + "nobackup rating12 unlock star1 win next helps1from1@win celebrate interstitial unlocknext"},
      {0, 9, 9, win + "nobackup rating9 unlock star1 win next helps1from1@win celebrate interstitial unlocknext"},
      // The milestones are reported with the highest stage before the unlock.
      {0, 35, 35, win + "report35 nobackup rating35 unlock star1 win next helps1from1@win celebrate interstitial unlocknext"},
      {0, 34, 35, win + "report35 nobackup rating35 unlock star1 win next helps1from1@win celebrate interstitial unlocknext"},
      {0, 36, 36, win + "nobackup rating36 unlock star1 win next helps1from1@win celebrate interstitial unlocknext"},
      // The last stage as the highest is still a win; once every stage is won, the final victory.
      {0, 72, 72, win + "nobackup rating72 unlock star1 win next helps1from1@win celebrate interstitial unlocknext"},
      {0, 72, 73, "stars3 refresh star1 star2 star3 begin victory"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(written(stageOutcomes(c.unfinished, c.stage, c.highest, 72)), c.steps)
        << c.unfinished << " left on stage " << c.stage << ", highest " << c.highest;
}

}  // namespace
}  // namespace sowar::rules
