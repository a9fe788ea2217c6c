// The word check and the stage's referee: a filled word is tested letter by letter; a right one
// is locked and stored at once, and the count of unfinished words decides stars, helps, the
// unlock of the next stage and the win. Also the letter help and the ways the screen closes.
#include "BuildSettings.h"
#include "overlays/Overlays.h"
#include "puzzle/Page.h"
#include "puzzle/Square.h"
#include "rating/Rating.h"
#include "selector/Selector.h"

namespace sowar {

namespace {
bool complete(const WordEntry& word) {
  for (Square* cell : *word.cells)
    if (!cell || !(cell->val || cell->cor_mc->currentFrame() > 1)) return false;
  return true;
}
}  // namespace

void Page1::checkCompleting() {
  std::size_t filled = 0;
  for (Square* cell : lastArr)
    if (cell->val && cell->txt->visible) ++filled;
  if (filled == lastArr.size()) {
    checkSpelling();
  } else if (filled + 1 == lastArr.size()) {
    checkCompletion();
  } else {
    root().log("word " + std::to_string(curSelectedWord) + ": " + std::to_string(filled) + " of " + std::to_string(lastArr.size()) + " filled");
  }
}

void Page1::checkCompletion() {
  for (Square* cell : lastArr)
    if (cell->txt->text != cell->str) return;
  checkSpelling();
}

void Page1::checkSpelling() {
  std::size_t right = 0;
  for (Square* cell : lastArr) {
    bool ok = cell->txt->text == cell->str;
    if (ok) ++right;
    root().log("cell " + cell->name + ": \"" + cell->txt->text + "\" expected \"" + cell->str + "\"" + (ok ? "" : " wrong"));
  }
  if (right == lastArr.size()) {
    curWordFinishedSaving();
    allBtnsOff();
    --numberOfWords;
    for (Square* cell : lastArr) {
      cell->lok = true;
      cell->cov_mc->visible = false;
      if (cell->cor_mc->currentFrame() == 1) {
        cell->cor_mc->play();
        cell->val = true;
      }
    }
    checkAllCompletionEveryTime();
  } else {
    for (Square* cell : lastArr)
      if (cell->incor_mc->currentFrame() == 1) cell->incor_mc->play();
  }
}

void Page1::allBtnsOff() {
  for (AnswerMC* tile : answerArr) tile->events.unsubscribe(eng::Notice::Click, {this, "setValuesToCross"});
}

void Page1::curWordFinishedSaving() {
  GameRoot& r = root();
  curFinishedWordsArr->push_back(curSelectedWord);
  if (!r.totalFinishedPagesArr) r.totalFinishedPagesArr = plat::newList();
  plat::setEntry(*r.totalFinishedPagesArr, static_cast<std::size_t>(stageNum()), curFinishedWordsArr);
  r.shr->set("finisheArr", r.totalFinishedPagesArr);
  r.shr->flush();
}

void Page1::checkAllCompletionEveryTime() {
  GameRoot& r = root();
  Sld& sld = *r.sld_mc;
  numberOfWords = 0;
  int unfinished = 0;
  for (int k = 1; k <= wordCount(); ++k) {
    if (complete(*pageAllCrossContent[static_cast<std::size_t>(k)])) {
      r.log("word " + std::to_string(k) + " complete");
      curSelectedWord = k;
      curWordFinishedSaving();
    } else {
      r.log("word " + std::to_string(k) + " unfinished");
      ++unfinished;
    }
  }
  switch (unfinished) {
    case 0:
      numStarsHere = 3;
      r.reStaringCurBtn();
      earnStar(star1);
      earnStar(star2);
      earnStar(star3);
      r.playS("begin");
      if (sld.curStageNum < TotalPagesNumber + 1) {
        wining();
        nextStageUnlucking();
      } else {
        r.finalWining_mc->play();
      }
      break;
    case 1:
      earnStar(star2);
      earnStar(star3);
      numStarsHere = 2;
      sld.helping(this, sld.curStageNum < 10 ? 2 : 1);
      nextStageUnlucking();
      r.reStaringCurBtn();
      break;
    case 2:
      r.newLev_mc->play();
      numStarsHere = 1;
      nextStageUnlucking();
      earnStar(star3);
      r.reStaringCurBtn();
      break;
    default:
      break;
  }
}

void Page1::wining() {
  GameRoot& r = root();
  Sld& sld = *r.sld_mc;
  // 1.-3. Report and rating see the highest stage before this win's unlock.
  topStageSending(sld.curStageNum);
  r.letExit = false;
  r.rate_mc->loadRate(sld.curStageNum);
  // 4.
  if (sld.curStageNum == stageNum()) {
    ++sld.curStageNum;
    sld.savingStage();
    r.getNextShelf();
  }
  // 5.-7.
  earnStar(star1);
  r.playS("win");
  next_mc->play();
  // 8. The reward follows the highest stage as it is now.
  sld.helping(this, sld.curStageNum < 5 ? 3 : sld.curStageNum < 10 ? 2 : 1);
  // 9.
  r.showingAdInt();
}

void Page1::topStageSending(std::int64_t curStage) {
  if (curStage != 35 && curStage != 45 && curStage != 55) return;
  root().services().network->get(std::string("http://") + settings::reportingHost + "/stuff/cross/topStage.php?stage=" + std::to_string(curStage));
}

void Page1::nexting(eng::Event&) {
  GameRoot& r = root();
  r.sld_mc->saving(this, 3 - numberOfWords);
  r.reStaringCurBtn();
  closeScreen();
}

void Page1::closing(eng::Event&) { closeScreen(); }

void Page1::closeScreen() {
  // The removal runs backing, once; the screen stays alive until the current event is done.
  if (parent()) removeFromParent();
}

void Page1::backing(eng::Event&) {
  GameRoot& r = root();
  r.sld_mc->saving(this, numStarsHere);
  r.reStaringCurBtn();
  if (r.page.get() == this) r.page.reset();
}

// ---- letter help ----

void Page1::helping(eng::Event&) {
  Sld& sld = *root().sld_mc;
  for (Square* cell : lastArr) {
    if (cell->val) continue;
    if (sld.helpsNum <= sld.helpThrush) return;
    cell->txt->text = cell->str;
    cell->txt->visible = true;
    cell->val = true;
    cell->lok = true;
    cell->cov_mc->visible = false;
    if (cell->cor_mc->currentFrame() == 1) {
      cell->cor_mc->play();
      cell->val = true;
    }
    deleteCorrentHelp(cell->str);
    sld.helping(this, -1);
    checkCompleting();
    return;
  }
}

void Page1::deleteCorrentHelp(const std::string& letter) {
  for (AnswerMC* tile : answerArr) {
    if (tile->txt->text == letter) {
      tile->txt->visible = false;
      return;
    }
  }
}

}  // namespace sowar
