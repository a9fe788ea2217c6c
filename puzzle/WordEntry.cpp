// Word selection and letter entry: a click on a blank cell selects its first word in table order,
// tiles fill the selected word from its first blank cell, a click on a placed letter gives it back.
#include <algorithm>

#include "engine/Runtime.h"
#include "puzzle/FirstStageGuide.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

void PuzzleScreen::selectWord(eng::Event& click) {
  auto* c = dynamic_cast<GridCell*>(click.currentTarget);
  if (!c) return;
  // The tiles of an earlier selection are forgotten.
  wordTiles.clear();
  // A blank cell outside the selection selects the first word that holds it.
  if (!c->hasLetter && !c->locked && !c->selectionCover->visible) {
    const int k = words_.wordToSelect(indexOf(c));
    if (k == 0) return;
    const WordEntry& word = *wordTable[static_cast<std::size_t>(k)];
    selectedWord = k;
    wordTiles = *word.tiles;
    selectCells(*word.cells);
    return;
  }
  // A placed letter goes back to the tile it came from; the cell keeps it as hidden text.
  if (!c->locked && c->hasLetter && c->sourceTile) {
    c->hasLetter = false;
    c->sourceTile->txt->text = c->txt->text;
    c->sourceTile->txt->visible = true;
    c->txt->visible = false;
    flyLetter(*c->txt, *c->sourceTile->txt, c->txt->text);
    std::erase(placedOrder_, c);
  }
  // Anything else ignores the click.
}

void PuzzleScreen::selectCells(const std::vector<GridCell*>& cells) {
  clearSelection();
  selectedCells = cells;
  placedOrder_.clear();
  dealTiles();
  for (GridCell* cell : selectedCells) cell->selectionCover->visible = true;
}

void PuzzleScreen::clearSelection() {
  for (GridCell* cell : selectedCells) {
    cell->selectionCover->visible = false;
    if (!cell->confirmed()) {
      cell->txt->text = " ";
      cell->hasLetter = false;
    }
  }
}

void PuzzleScreen::dealTiles() {
  tileLetters = wordTiles;
  withholdConfirmedLetters();
  for (std::size_t i = 0; i < tileOrder.size(); ++i) {
    LetterTile* tile = tileOrder[i];
    tile->txt->visible = true;
    tile->txt->text = i < tileLetters.size() ? tileLetters[i] : std::string();
    tile->events.subscribe(eng::Notice::Click, {this, "placeLetter"}, [this](eng::Event& e) { placeLetter(e); });
  }
}

void PuzzleScreen::withholdConfirmedLetters() {
  tileLetters = rules::tileOffer(tileLetters, factsOf(selectedCells));
  game().log("word " + std::to_string(selectedWord) + ": completed letters withheld from the tiles");
}

void PuzzleScreen::placeLetter(eng::Event& press) {
  auto* t = dynamic_cast<LetterTile*>(press.currentTarget);
  if (!t) return;
  // A used or blank tile gives nothing.
  if (!t->txt->visible || t->txt->text.empty()) return;
  // The tile animates, and its letter goes into the first blank cell of the word.
  t->play();
  const rules::Placement placement = rules::placeLetter(factsOf(selectedCells));
  for (std::size_t i : placement.nowHoldLetter) selectedCells[i]->hasLetter = true;
  // The word is full: the letter stays on its tile.
  if (!placement.cell) return;
  GridCell* cell = selectedCells[*placement.cell];
  cell->txt->text = t->txt->text;
  cell->txt->visible = true;
  cell->hasLetter = true;
  cell->sourceTile = t;
  t->txt->visible = false;
  placedOrder_.push_back(cell);
  flyLetter(*t->txt, *cell->txt, cell->txt->text);
  checkWordFilled();
}

void PuzzleScreen::typeLetter(const std::string& letter) {
  for (LetterTile* tile : tileOrder) {
    if (!tile->available() || tile->txt->text != letter) continue;
    if (!tile->active()) return;  // the tiles do not answer presses now
    eng::Event press;
    press.type = eng::Notice::Click;
    press.target = press.currentTarget = tile;
    eng::Runtime::current().pulse(*tile);  // the typed letter's tile answers as a tap's would
    placeLetter(press);
    if (guide) guide->refresh();
    return;
  }
}

void PuzzleScreen::typeKey(int code) {
  if (code == eng::KeyBackspace) {
    backspace();
    return;
  }
  if (code < 0x0621 || code > 0x064A) return;
  char utf8[3] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F)), 0};
  typeLetter(utf8);
}

void PuzzleScreen::backspace() {
  for (auto it = placedOrder_.rbegin(); it != placedOrder_.rend(); ++it) {
    GridCell* cell = *it;
    if (!cell->hasLetter || cell->locked || !cell->sourceTile || !cell->txt->visible) continue;
    if (std::find(selectedCells.begin(), selectedCells.end(), cell) == selectedCells.end()) continue;
    eng::Event click;
    click.type = eng::Notice::Click;
    click.target = click.currentTarget = cell;
    selectWord(click);
    if (guide) guide->refresh();
    return;
  }
}

}  // namespace sowar
