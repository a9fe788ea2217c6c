// The word check and the stage's referee: a filled word is tested letter by letter; a right one
// is locked and stored at once, and the count of unfinished words decides stars, helps, the
// unlock of the next stage and the win. Also the letter help and the ways the screen closes.
#include "BuildSettings.h"
#include "engine/Motion.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

void PuzzleScreen::checkWordIf(bool tested) {
  if (tested)
    checkWord();
  else
    game().log("word " + std::to_string(state_.namedWord()) + ": not filled yet");
}

void PuzzleScreen::checkWord() {
  for (int i : state_.selectedCells()) {
    const GridCell* cell = gridCell(i);
    const CellState& s = state_.cell(i);
    game().log("cell " + cell->name + ": \"" + s.letter + "\" expected \"" + s.expected + "\"");
  }
  const int word = state_.namedWord();
  const WordVerdict verdict = state_.check();
  const std::vector<GridCell*> cells = selectedCells();
  if (verdict.right) {
    // Locked and uncovered at once, its marks started, the tiles no longer answering.
    saveFinishedWord(word);
    showTiles();
    --wordsLeft;
    showCells(state_.selectedCells());
    for (int i : verdict.cells) gridCell(i)->correctMark->play();
    popWord(cells);
    awardStars();
  } else {
    for (GridCell* cell : cells)
      if (!cell->wrongMark->blinking()) cell->wrongMark->play();
    blinkWord(cells);
  }
}

void PuzzleScreen::saveFinishedWord(int word) {
  GameContext& g = game();
  g.progress.recordFinishedWord(stageNum(), word);
  g.saved.saveFinishedWords(g.progress);
}

void PuzzleScreen::awardStars() {
  GameContext& g = game();
  wordsLeft = 0;
  int unfinished = 0;
  for (int k = 1; k <= wordCount(); ++k) {
    if (state_.wordComplete(k)) {
      g.log("word " + std::to_string(k) + " complete");
      saveFinishedWord(k);
    } else {
      g.log("word " + std::to_string(k) + " unfinished");
      ++unfinished;
    }
  }
  // What the stage now stands at, step by step in the order the player sees and hears it.
  for (const rules::StageOutcome& outcome : rules::stageOutcomes(unfinished, stageNum(), g.progress.highestStage, stageCount))
    play(outcome);
}

StageStar* PuzzleScreen::starNumbered(int n) const { return n == 1 ? star1 : n == 2 ? star2 : star3; }

int PuzzleScreen::framesUntil(rules::Timing timing) const {
  switch (timing) {
    case rules::Timing::AfterStars: return starsLandIn();
    case rules::Timing::ByWinPlan: return win_.helpsFly;
    case rules::Timing::Now: break;
  }
  return 0;
}

void PuzzleScreen::play(const rules::StageOutcome& outcome) {
  using rules::StageStep;
  switch (outcome.step) {
    case StageStep::ShowStarBanner: return host_.showStarBanner();
    case StageStep::HoldStars: starsEarned = static_cast<int>(outcome.amount); return;
    case StageStep::RefreshButton: return host_.refreshOpenedStars();
    case StageStep::PlanWin: return planWin();  // how the win will be drawn
    case StageStep::EarnStar: return earnStar(starNumbered(outcome.star), true);
    // Heard with the helps reaching their count, when a win is drawn.
    case StageStep::BeginSound: return game().playSound("begin", win_.on ? win_.helpsLand : 0);
    case StageStep::ReportTopStage: return reportTopStage(outcome.amount);
    case StageStep::StopBackupOnExit: game().backupOnExit = false; return;
    case StageStep::ConsiderRating: return host_.considerRating(outcome.amount);
    case StageStep::UnlockIfHighest: unlockIfHighest(); return;
    case StageStep::WinSound: return game().playSound("win", win_.phrase);  // once the word's verdict is drawn
    case StageStep::ShowNextButton: return nextButton->play();
    case StageStep::GiveHelps: return game().changeHelps({.screen = this, .amount = outcome.amount, .source = starNumbered(outcome.star), .wait = framesUntil(outcome.timing)});
    case StageStep::Celebrate: return celebrate();
    case StageStep::RequestInterstitial: return host_.requestInterstitial();
    case StageStep::UnlockNextStage: return unlockNextStage();
    case StageStep::FinalVictory: return host_.showFinalVictory();
  }
}

void PuzzleScreen::reportTopStage(std::int64_t highest) {
  game().services.network->get(std::string("http://") + settings::reportingHost + "/stuff/cross/topStage.php?stage=" + std::to_string(highest));
}

void PuzzleScreen::nextPressed(eng::Event&) {
  host_.keepStars(stageNum(), 3 - wordsLeft);
  closeScreen();
}

void PuzzleScreen::backPressed(eng::Event&) { closeScreen(); }

void PuzzleScreen::closeScreen() {
  // The removal runs backing, once; the screen stays alive until the current event is done.
  if (parent()) removeFromParent();
}

void PuzzleScreen::screenRemoved(eng::Event&) {
  host_.keepStars(stageNum(), starsEarned);
  // Its stars in their places before it goes (one still flying in would drift across the screen
  // as it drops away).
  landStars();
  host_.screenClosed(*this, unlockedHere_);
}

// ---- letter help ----

void PuzzleScreen::useHelp(eng::Event&) {
  const HelpUse help = state_.help(game().progress.helps, host_.helpFloor());
  // A press that can reveal nothing says why, beside the lamp.
  if (!help.cell) {
    const char* why = help.refused == rules::HelpRefused::NoWord    ? LampMessage::kNoWord
                      : help.refused == rules::HelpRefused::NoHelps ? LampMessage::kNoHelps
                                                                     : LampMessage::kWordFull;
    if (lampMessage) lampMessage->say(why);
    return;
  }
  // The cell shows its letter, given and locked; the first tile of that letter is used up.
  GridCell* cell = gridCell(*help.cell);
  showCell(*help.cell);
  if (help.startsMark) cell->correctMark->play();
  showTiles();
  game().changeHelps({.screen = this, .amount = -1});
  checkWordIf(help.tested);
  flyRevealedLetter(*cell);
}

}  // namespace sowar
