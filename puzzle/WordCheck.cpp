// The word check and the stage's referee: a filled word is tested letter by letter; a right one
// is locked and stored at once, and the count of unfinished words decides stars, helps, the
// unlock of the next stage and the win. Also the letter help and the ways the screen closes.
#include "BuildSettings.h"
#include "engine/Motion.h"
#include "overlays/Overlays.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "rating/RatingPrompt.h"
#include "selector/StageSelector.h"

namespace sowar {

std::vector<rules::CellFacts> PuzzleScreen::factsOf(const std::vector<GridCell*>& cells) {
  std::vector<rules::CellFacts> out;
  out.reserve(cells.size());
  for (GridCell* cell : cells) out.push_back(cell ? cell->facts() : rules::CellFacts{});
  return out;
}

namespace {
bool complete(const WordEntry& word) {
  if (std::find(word.cells->begin(), word.cells->end(), nullptr) != word.cells->end()) return false;
  return rules::isComplete(PuzzleScreen::factsOf(*word.cells));
}
}  // namespace

void PuzzleScreen::checkWordFilled() {
  if (rules::testsWord(factsOf(selectedCells)))
    checkWord();
  else
    root().log("word " + std::to_string(selectedWord) + ": not filled yet");
}

void PuzzleScreen::checkWord() {
  for (GridCell* cell : selectedCells)
    root().log("cell " + cell->name + ": \"" + cell->txt->text + "\" expected \"" + cell->expectedLetter + "\"");
  if (rules::isRight(factsOf(selectedCells))) {
    saveFinishedWord();
    disableTiles();
    --wordsLeft;
    for (GridCell* cell : selectedCells) {
      cell->locked = true;
      cell->selectionCover->visible = false;
      if (!cell->confirmed()) {
        cell->correctMark->play();
        cell->hasLetter = true;
      }
    }
    popWord(selectedCells);
    awardStars();
  } else {
    for (GridCell* cell : selectedCells)
      if (cell->wrongMark->currentFrame() == 1) cell->wrongMark->play();
    blinkWord(selectedCells);
  }
}

void PuzzleScreen::disableTiles() {
  for (LetterTile* tile : tileOrder) tile->events.unsubscribe(eng::Notice::Click, {this, "placeLetter"});
}

void PuzzleScreen::saveFinishedWord() {
  GameRoot& r = root();
  r.progress.recordFinishedWord(stageNum(), selectedWord);
  r.progressStore->saveFinishedWords(r.progress);
}

void PuzzleScreen::awardStars() {
  GameRoot& r = root();
  wordsLeft = 0;
  int unfinished = 0;
  for (int k = 1; k <= wordCount(); ++k) {
    if (complete(*wordTable[static_cast<std::size_t>(k)])) {
      r.log("word " + std::to_string(k) + " complete");
      selectedWord = k;
      saveFinishedWord();
    } else {
      r.log("word " + std::to_string(k) + " unfinished");
      ++unfinished;
    }
  }
  // Each case in its own order: what plays, what is saved and when the reward flies.
  const rules::Standing standing = rules::standingOf(unfinished);
  switch (standing) {
    case rules::Standing::Complete:
      starsEarned = rules::starsOf(standing);
      r.refreshOpenedStars();
      if (rules::wins(r.progress.highestStage, stageCount)) planWin();  // how the win will be drawn
      earnStar(star1, true);
      earnStar(star2, true);
      earnStar(star3, true);
      r.playSound("begin", win_.on ? win_.helpsLand : 0);  // heard with the helps reaching their count
      if (rules::wins(r.progress.highestStage, stageCount)) {
        win();
        unlockNextStage();
      } else {
        r.finalVictory->play();
      }
      break;
    case rules::Standing::TwoStars:
      earnStar(star2, true);
      earnStar(star3, true);
      starsEarned = rules::starsOf(standing);
      r.context->changeHelps({.screen = this, .amount = rules::oneWordLeftReward(r.progress.highestStage), .source = star2, .wait = starsLandIn()});
      unlockNextStage();
      r.refreshOpenedStars();
      break;
    case rules::Standing::OneStar:
      r.starBanner->play();
      starsEarned = rules::starsOf(standing);
      unlockNextStage();
      earnStar(star3, true);
      r.refreshOpenedStars();
      break;
    case rules::Standing::Open:
      break;
  }
}

void PuzzleScreen::win() {
  GameRoot& r = root();
  StageSelector& selector = *r.selector;
  // Report and rating see the highest stage before this win's unlock.
  reportTopStage(r.progress.highestStage);
  r.backupOnExit = false;
  r.ratingPrompt->considerRating(r.progress.highestStage);
  // The win unlocks the next stage when this one was the highest.
  if (r.progress.unlockAfter(stageNum())) {
    unlockedHere_ = true;
    selector.saveProgress();
    r.unlockNextButton();
  }
  // The first star, the win sound (heard once the word's verdict has been drawn) and the next
  // button.
  earnStar(star1, true);
  r.playSound("win", win_.phrase);
  nextButton->play();
  // The reward follows the highest stage as it is now; it flies from the first star once the
  // stars are in the bar.
  r.context->changeHelps({.screen = this, .amount = rules::winReward(r.progress.highestStage), .source = star1, .wait = win_.helpsFly});
  celebrate();
  // Then the interstitial advert.
  r.requestInterstitial();
}

void PuzzleScreen::reportTopStage(std::int64_t highest) {
  if (!rules::isMilestone(highest)) return;
  root().services().network->get(std::string("http://") + settings::reportingHost + "/stuff/cross/topStage.php?stage=" + std::to_string(highest));
}

void PuzzleScreen::nextPressed(eng::Event&) {
  GameRoot& r = root();
  r.selector->saveStars(stageNum(), 3 - wordsLeft);
  r.refreshOpenedStars();
  closeScreen();
}

void PuzzleScreen::backPressed(eng::Event&) { closeScreen(); }

void PuzzleScreen::closeScreen() {
  // The removal runs backing, once; the screen stays alive until the current event is done.
  if (parent()) removeFromParent();
}

void PuzzleScreen::screenRemoved(eng::Event&) {
  GameRoot& r = root();
  StageSelector& selector = *r.selector;
  selector.saveStars(stageNum(), starsEarned);
  r.refreshOpenedStars();
  // Gone from the display at once; a ghost of it drops away over the selector, with its stars
  // in their places (one still flying in would drift across the screen as it drops).
  landStars();
  if (r.onDisplay())
    eng::leave(r, r.childIndex(r.selector) + 1, shared_from_this(), 0, kScreenRise, eng::Runtime::current().framesFor(kScreenTransition), false);
  r.ratingPrompt->placeOffer(std::nullopt);
  if (r.puzzle.get() == this) r.puzzle.reset();
  r.showInterstitialAtBreak();  // back on the selector: a break
  // The stage this screen unlocked lies on the next shelf: the selector slides there.
  if (unlockedHere_ && StageSelector::groupOf(r.progress.highestStage) == selector.groupInView + 1) {
    eng::Event slide;
    selector.slideNext(slide);
  }
}

// ---- letter help ----

void PuzzleScreen::useHelp(eng::Event&) {
  StageSelector& selector = *root().selector;
  const rules::HelpTarget target = rules::helpTarget(factsOf(selectedCells), root().progress.helps, selector.helpFloor);
  // A press that can reveal nothing says why, beside the lamp.
  if (!target.cell) {
    const char* why = target.refused == rules::HelpRefused::NoWord    ? LampMessage::kNoWord
                      : target.refused == rules::HelpRefused::NoHelps ? LampMessage::kNoHelps
                                                                       : LampMessage::kWordFull;
    if (lampMessage) lampMessage->say(why);
    return;
  }
  {
    GridCell* cell = selectedCells[*target.cell];
    cell->txt->text = cell->expectedLetter;
    cell->txt->visible = true;
    cell->hasLetter = true;
    cell->locked = true;
    cell->revealed = true;
    cell->selectionCover->visible = false;
    if (!cell->confirmed()) {
      cell->correctMark->play();
      cell->hasLetter = true;
    }
    hideHelpedLetter(cell->expectedLetter);
    root().context->changeHelps({.screen = this, .amount = -1});
    checkWordFilled();
    flyRevealedLetter(*cell);
  }
}

void PuzzleScreen::hideHelpedLetter(const std::string& letter) {
  for (LetterTile* tile : tileOrder) {
    if (tile->txt->text == letter) {
      tile->txt->visible = false;
      return;
    }
  }
}

}  // namespace sowar
