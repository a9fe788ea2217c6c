// Word selection and letter entry: a click on a blank cell selects its first word in table order,
// tiles fill the selected word from its first blank cell, a click on a placed letter gives it back.
#include <algorithm>

#include "puzzle/Page.h"
#include "puzzle/Square.h"

namespace sowar {

void Page1::cl(eng::Event& click) {
  auto* c = dynamic_cast<Square*>(click.currentTarget);
  if (!c) return;
  // 1.
  curFinalRandLettersFull.clear();
  // 2. A blank cell outside the selection selects the first word that holds it.
  if (!c->val && !c->lok && !c->cov_mc->visible) {
    for (int k = 1; k <= wordCount(); ++k) {
      const WordEntry& word = *pageAllCrossContent[static_cast<std::size_t>(k)];
      if (std::find(word.cells->begin(), word.cells->end(), c) == word.cells->end()) continue;
      curSelectedWord = k;
      curFinalRandLettersFull = *word.tiles;
      covering(*word.cells);
      return;
    }
    return;
  }
  // 3. A placed letter goes back to the tile it came from; the cell keeps it as hidden text.
  if (!c->lok && c->val && c->orgKey) {
    c->val = false;
    c->orgKey->txt->text = c->txt->text;
    c->orgKey->txt->visible = true;
    c->txt->visible = false;
    std::erase(placedOrder_, c);
  }
  // 4. Anything else ignores the click.
}

void Page1::covering(const std::vector<Square*>& cells) {
  clearingLast();
  lastArr = cells;
  placedOrder_.clear();
  setKeysRndValues();
  for (Square* cell : lastArr) cell->cov_mc->visible = true;
}

void Page1::clearingLast() {
  for (Square* cell : lastArr) {
    cell->cov_mc->visible = false;
    if (cell->cor_mc->currentFrame() == 1) {
      cell->txt->text = " ";
      cell->val = false;
    }
  }
}

void Page1::setKeysRndValues() {
  curFinalRandLetters = curFinalRandLettersFull;
  removExisted();
  for (std::size_t i = 0; i < answerArr.size(); ++i) {
    AnswerMC* tile = answerArr[i];
    tile->txt->visible = true;
    tile->txt->text = i < curFinalRandLetters.size() ? curFinalRandLetters[i] : std::string();
    tile->events.subscribe(eng::Notice::Click, {this, "setValuesToCross"}, [this](eng::Event& e) { setValuesToCross(e); });
  }
}

void Page1::removExisted() {
  int withheld = 0;
  for (Square* cell : lastArr) {
    if (cell->cor_mc->currentFrame() != 5) continue;
    auto it = std::find(curFinalRandLetters.begin(), curFinalRandLetters.end(), cell->txt->text);
    if (it == curFinalRandLetters.end()) continue;
    it->clear();
    ++withheld;
  }
  root().log("word " + std::to_string(curSelectedWord) + ": " + std::to_string(withheld) + " completed letters withheld from the tiles");
}

void Page1::setValuesToCross(eng::Event& press) {
  auto* t = dynamic_cast<AnswerMC*>(press.currentTarget);
  if (!t) return;
  // 1. A used or blank tile gives nothing.
  if (!t->txt->visible || t->txt->text.empty()) return;
  // 2. The tile animates, and its letter goes into the first blank cell of the word.
  t->play();
  for (Square* cell : lastArr) {
    if (!cell->val && cell->cor_mc->currentFrame() == 1) {
      cell->txt->text = t->txt->text;
      cell->txt->visible = true;
      cell->val = true;
      cell->orgKey = t;
      t->txt->visible = false;
      placedOrder_.push_back(cell);
      checkCompleting();
      return;
    }
    if (cell->cor_mc->currentFrame() == 5) cell->val = true;
  }
  // 3. The word is full: the letter stays on its tile.
}

void Page1::typeLetter(const std::string& letter) {
  for (AnswerMC* tile : answerArr) {
    if (!tile->available() || tile->txt->text != letter) continue;
    if (!tile->active()) return;  // the tiles do not answer presses now
    eng::Event press;
    press.type = eng::Notice::Click;
    press.target = press.currentTarget = tile;
    setValuesToCross(press);
    return;
  }
}

void Page1::backspace() {
  for (auto it = placedOrder_.rbegin(); it != placedOrder_.rend(); ++it) {
    Square* cell = *it;
    if (!cell->val || cell->lok || !cell->orgKey || !cell->txt->visible) continue;
    if (std::find(lastArr.begin(), lastArr.end(), cell) == lastArr.end()) continue;
    eng::Event click;
    click.type = eng::Notice::Click;
    click.target = click.currentTarget = cell;
    cl(click);
    return;
  }
}

}  // namespace sowar
