// Word selection and letter entry: a click on a blank cell selects its first word in table order,
// tiles fill the selected word from its first blank cell, a click on a placed letter gives it back
// (the moves are the state's: PuzzleState::tapCell, pressTile).
#include <algorithm>

#include "engine/Runtime.h"
#include "puzzle/FirstStageGuide.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

void PuzzleScreen::showCell(int index) {
  GridCell* cell = gridCell(index);
  if (!cell) return;
  const CellState& s = state_.cell(index);
  cell->txt->text = s.letter;
  cell->txt->visible = s.shown;
  cell->selectionCover->visible = s.covered;
}

void PuzzleScreen::showCells(const std::vector<int>& cells) {
  for (int i : cells) showCell(i);
}

void PuzzleScreen::showAllCells() {
  for (int i = 0; i < state_.cellCount(); ++i) showCell(i);
}

void PuzzleScreen::showTiles() {
  for (std::size_t t = 0; t < letterTiles.size() && static_cast<int>(t) < state_.tileCount(); ++t) {
    LetterTile* tile = letterTiles[t];
    const TileState& s = state_.tile(static_cast<int>(t));
    tile->txt->text = s.letter;
    tile->txt->visible = s.shown;
    // The tiles answer presses while the state has them answer.
    if (state_.tilesActive())
      tile->events.subscribe(eng::Notice::Click, {this, "placeLetter"}, [this](eng::Event& e) { placeLetter(e); });
    else
      tile->events.unsubscribe(eng::Notice::Click, {this, "placeLetter"});
  }
}

void PuzzleScreen::selectWord(eng::Event& click) {
  auto* c = dynamic_cast<GridCell*>(click.currentTarget);
  if (!c) return;
  const std::vector<int> before = state_.selectedCells();
  const CellTap tap = state_.tapCell(indexOf(c));
  switch (tap.kind) {
    case CellTap::Select:
      // The old selection's covers go and its letters not confirmed are wiped; the new word's
      // tiles are dealt, less the letters its finished cells hold.
      showCells(before);
      showCells(state_.selectedCells());
      showTiles();
      game().log("word " + std::to_string(state_.namedWord()) + ": completed letters withheld from the tiles");
      return;
    case CellTap::GiveBack: {
      // The letter goes back to the tile it came from; the cell keeps it as hidden text.
      LetterTile* tile = letterTiles[static_cast<std::size_t>(tap.tile)];
      showCell(c->index());
      showTiles();
      flyLetter(*c->txt, *tile->txt, c->txt->text);
      return;
    }
    case CellTap::Ignore: return;
  }
}

void PuzzleScreen::placeLetter(eng::Event& press) {
  auto* t = dynamic_cast<LetterTile*>(press.currentTarget);
  if (!t) return;
  auto it = std::find(letterTiles.begin(), letterTiles.end(), t);
  if (it == letterTiles.end()) return;
  // A used or blank tile gives nothing.
  const TilePress placed = state_.pressTile(static_cast<int>(it - letterTiles.begin()));
  if (!placed.pressed) return;
  // The tile animates, and its letter goes into the first blank cell of the word; a full word
  // leaves it on its tile.
  t->play();
  if (!placed.cell) return;
  GridCell* cell = gridCell(*placed.cell);
  showCell(*placed.cell);
  showTiles();
  flyLetter(*t->txt, *cell->txt, cell->txt->text);
  checkWordIf(placed.tested);
}

void PuzzleScreen::markReached(GridCell& cell, Mark mark) {
  const int i = indexOf(&cell);
  if (i == PuzzleWord::kNoCell) return;
  if (mark == Mark::Complete)
    state_.markComplete(i);
  else
    state_.markConfirming(i);
  showCell(i);
}

void PuzzleScreen::typeLetter(const std::string& letter) {
  for (LetterTile* tile : letterTiles) {
    if (!tile->available() || tile->state().letter != letter) continue;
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
  const std::optional<int> last = state_.lastGivable();
  if (!last) return;
  eng::Event click;
  click.type = eng::Notice::Click;
  click.target = click.currentTarget = gridCell(*last);
  selectWord(click);
  if (guide) guide->refresh();
}

}  // namespace sowar
