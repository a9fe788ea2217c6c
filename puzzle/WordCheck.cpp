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

namespace {
bool complete(const WordEntry& word) {
  for (GridCell* cell : *word.cells)
    if (!cell || !(cell->hasLetter || cell->correctMark->currentFrame() > 1)) return false;
  return true;
}
}  // namespace

void PuzzleScreen::checkWordFilled() {
  std::size_t filled = 0;
  for (GridCell* cell : selectedCells)
    if (cell->hasLetter && cell->txt->visible) ++filled;
  if (filled == selectedCells.size()) {
    checkWord();
  } else if (filled + 1 == selectedCells.size()) {
    checkAlmostFilled();
  } else {
    root().log("word " + std::to_string(selectedWord) + ": " + std::to_string(filled) + " of " + std::to_string(selectedCells.size()) + " filled");
  }
}

void PuzzleScreen::checkAlmostFilled() {
  for (GridCell* cell : selectedCells)
    if (cell->txt->text != cell->expectedLetter) return;
  checkWord();
}

void PuzzleScreen::checkWord() {
  std::size_t right = 0;
  for (GridCell* cell : selectedCells) {
    bool ok = cell->txt->text == cell->expectedLetter;
    if (ok) ++right;
    root().log("cell " + cell->name + ": \"" + cell->txt->text + "\" expected \"" + cell->expectedLetter + "\"" + (ok ? "" : " wrong"));
  }
  if (right == selectedCells.size()) {
    saveFinishedWord();
    disableTiles();
    --wordsLeft;
    for (GridCell* cell : selectedCells) {
      cell->locked = true;
      cell->selectionCover->visible = false;
      if (cell->correctMark->currentFrame() == 1) {
        cell->correctMark->play();
        cell->hasLetter = true;
      }
    }
    popWord(selectedCells);
    awardStars();
  } else {
    for (GridCell* cell : selectedCells)
      if (cell->wrongMark->currentFrame() == 1) cell->wrongMark->play();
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
  StageSelector& selector = *r.selector;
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
  switch (unfinished) {
    case 0:
      starsEarned = 3;
      r.refreshOpenedStars();
      earnStar(star1, true);
      earnStar(star2, true);
      earnStar(star3, true);
      r.playSound("begin");
      if (r.progress.highestStage < stageCount + 1) {
        win();
        unlockNextStage();
      } else {
        r.finalVictory->play();
      }
      break;
    case 1:
      earnStar(star2, true);
      earnStar(star3, true);
      starsEarned = 2;
      selector.changeHelps(this, r.progress.highestStage < 10 ? 2 : 1, star2, starsLandIn());
      unlockNextStage();
      r.refreshOpenedStars();
      break;
    case 2:
      r.starBanner->play();
      starsEarned = 1;
      unlockNextStage();
      earnStar(star3, true);
      r.refreshOpenedStars();
      break;
    default:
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
  // The first star, the win sound and the next button.
  earnStar(star1, true);
  r.playSound("win");
  nextButton->play();
  // The reward follows the highest stage as it is now; it flies from the first star once the
  // stars have landed.
  const std::int64_t highest = r.progress.highestStage;
  selector.changeHelps(this, highest < 5 ? 3 : highest < 10 ? 2 : 1, star1, starsLandIn());
  celebrate();
  // Then the interstitial advert.
  r.requestInterstitial();
}

void PuzzleScreen::reportTopStage(std::int64_t highest) {
  if (highest != 35 && highest != 45 && highest != 55) return;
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
  if (r.puzzle.get() == this) r.puzzle.reset();
  // The stage this screen unlocked lies on the next shelf: the selector slides there.
  if (unlockedHere_ && StageSelector::groupOf(r.progress.highestStage) == selector.groupInView + 1) {
    eng::Event slide;
    selector.slideNext(slide);
  }
}

// ---- letter help ----

void PuzzleScreen::useHelp(eng::Event&) {
  StageSelector& selector = *root().selector;
  // A press that can reveal nothing says why, beside the lamp.
  if (selectedCells.empty()) {
    if (lampMessage) lampMessage->say(LampMessage::kNoWord);
    return;
  }
  for (GridCell* cell : selectedCells) {
    if (cell->hasLetter) continue;
    if (root().progress.helps <= selector.helpFloor) {
      if (lampMessage) lampMessage->say(LampMessage::kNoHelps);
      return;
    }
    cell->txt->text = cell->expectedLetter;
    cell->txt->visible = true;
    cell->hasLetter = true;
    cell->locked = true;
    cell->revealed = true;
    cell->selectionCover->visible = false;
    if (cell->correctMark->currentFrame() == 1) {
      cell->correctMark->play();
      cell->hasLetter = true;
    }
    hideHelpedLetter(cell->expectedLetter);
    selector.changeHelps(this, -1);
    checkWordFilled();
    flyRevealedLetter(*cell);
    return;
  }
  if (lampMessage) lampMessage->say(LampMessage::kWordFull);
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
