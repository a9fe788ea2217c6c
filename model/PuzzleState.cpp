// One stage's play as a plain value, and the player's moves on it.
#include "model/PuzzleState.h"

#include <algorithm>

namespace sowar {

// Negative counts are raised to 0 before the cast, since a negative int turned into size_t would
// ask for an enormous vector.
PuzzleState::PuzzleState(PuzzleWords words, int cellCount, int tileCount)
    : words_(std::move(words)), cells_(static_cast<std::size_t>(std::max(cellCount, 0))), tiles_(static_cast<std::size_t>(std::max(tileCount, 0))) {}

std::vector<rules::CellFacts> PuzzleState::factsOf(const std::vector<int>& cells) const {
  std::vector<rules::CellFacts> out;
  out.reserve(cells.size());
  for (int i : cells) {
    // An unplaced position still adds a default entry, so entry k always describes cells[k].
    // pressTile and help depend on this when they use an index from the rules to look into
    // selection_.
    if (!isCell(i)) {
      out.emplace_back();
      continue;
    }
    const CellState& c = cell(i);
    out.push_back({c.letter, c.shown, c.expected, c.hasLetter, c.locked, c.confirmed(), c.complete()});
  }
  return out;
}

// Walks the table word by word, so a cell where two words cross is visited twice and gets a step
// each time. A later visit from an unfinished word never undoes a lock. Marks stay as they were;
// markConfirming and markComplete move them afterwards.
Restored PuzzleState::restore(const std::function<bool(int)>& finished) {
  Restored out;
  for (int n = 1; n <= words_.count(); ++n) {
    const PuzzleWord& word = words_.word(n);
    const bool saved = finished(n);
    if (saved) ++out.finishedWords;
    for (std::size_t i = 0; i < word.cells.size(); ++i) {
      const int index = word.cells[i];
      if (!isCell(index)) continue;
      CellState& c = at(index);
      const std::string letter = i < word.letters.size() ? word.letters[i] : std::string();
      const bool flagged = i < word.flags.size() && word.flags[i] == 1;
      c.expected = letter;
      if (saved || flagged) {
        c.letter = letter;
        c.locked = true;
        c.hasLetter = true;
        // Only a flag sets revealed; a cell confirmed because its word was saved keeps the value
        // it had.
        c.revealed = c.revealed || flagged;
        c.covered = false;
      }
      out.steps.push_back({index, saved || flagged});
    }
  }
  return out;
}

CellTap PuzzleState::tapCell(int i) {
  if (!isCell(i)) return {};
  const CellState& c = cell(i);
  // A covered cell already belongs to the selection, so tapping it while blank changes nothing and
  // cannot wipe the letters placed so far.
  if (!c.hasLetter && !c.locked && !c.covered) {
    const int n = words_.wordToSelect(i);
    if (n == 0) return {};
    select(n);
    return {CellTap::Select, n};
  }
  // The tile number stays in the cell after its letter has gone back, so hasLetter has to be
  // tested along with it.
  if (!c.locked && c.hasLetter && c.tile != CellState::kNoTile) {
    const int tile = c.tile;
    giveBack(i);
    return {CellTap::GiveBack, 0, tile};
  }
  return {};
}

void PuzzleState::select(int n) {
  // Must come before selection_ is replaced, because it walks the old cells. It also has to
  // precede tileOffer, so that wiped letters are not counted as held by the new word.
  clearSelection();
  selectedWord_ = namedWord_ = n;
  selection_ = words_.word(n).cells;
  placed_.clear();
  // The word's tile letters, less those its finished cells hold already.
  const std::vector<std::string> offer = rules::tileOffer(words_.word(n).tiles, factsOf(selection_));
  // Every tile is dealt afresh, including used ones. With 12 tiles and 9 letters on offer, tiles 9
  // to 11 get an empty letter and so are not available.
  for (std::size_t t = 0; t < tiles_.size(); ++t) tiles_[t] = {t < offer.size() ? offer[t] : std::string(), true};
  tilesActive_ = true;
  for (int i : selection_)
    if (isCell(i)) at(i).covered = true;
}

void PuzzleState::clearSelection() {
  // Letters the old selection holds and has not confirmed are wiped.
  for (int i : selection_) {
    if (!isCell(i)) continue;
    CellState& c = at(i);
    c.covered = false;
    if (!c.confirmed()) {
      c.letter = " ";
      c.hasLetter = false;
    }
  }
}

// The cell must hold a valid tile number, as at() throws otherwise; tapCell checks for kNoTile
// first.
void PuzzleState::giveBack(int i) {
  CellState& c = at(i);
  TileState& t = tiles_.at(static_cast<std::size_t>(c.tile));
  c.hasLetter = false;
  t.letter = c.letter;
  t.shown = true;
  c.shown = false;  // the cell keeps it as hidden text
  std::erase(placed_, i);
}

TilePress PuzzleState::pressTile(int t) {
  // The range test comes first because tile(t) throws on an index outside the tiles.
  if (t < 0 || t >= tileCount() || !tilesActive_ || !tile(t).available()) return {};
  TilePress out;
  out.pressed = true;
  const rules::Placement placement = rules::placeLetter(factsOf(selection_));
  for (std::size_t k : placement.nowHoldLetter) at(selection_[k]).hasLetter = true;
  // Leaves before the tile is touched, so its letter stays on show and can be pressed again.
  if (!placement.cell || !isCell(selection_[*placement.cell])) return out;
  const int i = selection_[*placement.cell];
  CellState& c = at(i);
  TileState& from = tiles_[static_cast<std::size_t>(t)];
  c.letter = from.letter;
  c.shown = true;
  c.hasLetter = true;
  c.tile = t;
  from.shown = false;
  placed_.push_back(i);
  out.cell = i;
  // Asked only after the cell has been filled, since the test reads the cells as they stand.
  out.tested = testsSelection();
  return out;
}

// Searches from the newest placement back and changes nothing. If placed_ is 4, 7, 9 and help has
// since locked 9, the answer is 7.
std::optional<int> PuzzleState::lastGivable() const {
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
    const CellState& c = cell(*it);
    if (!c.hasLetter || c.locked || c.tile == CellState::kNoTile || !c.shown) continue;
    if (std::find(selection_.begin(), selection_.end(), *it) == selection_.end()) continue;
    return *it;
  }
  return std::nullopt;
}

HelpUse PuzzleState::help(std::int64_t helps, std::int64_t floor) {
  const rules::HelpTarget target = rules::helpTarget(factsOf(selection_), helps, floor);
  HelpUse out;
  // Copied before the early return so that the caller still learns why no cell was given.
  out.refused = target.refused;
  if (!target.cell || !isCell(selection_[*target.cell])) return out;
  const int i = selection_[*target.cell];
  CellState& c = at(i);
  c.letter = c.expected;
  c.shown = true;
  c.hasLetter = true;
  c.locked = true;
  c.revealed = true;
  c.covered = false;
  out.cell = i;
  out.startsMark = !c.confirmed();
  // The first tile that offers that letter no longer shows it.
  for (std::size_t t = 0; t < tiles_.size(); ++t) {
    if (tiles_[t].letter != c.expected) continue;
    tiles_[t].shown = false;
    out.tile = static_cast<int>(t);
    // Stops at the first match, so a second tile with the same letter stays usable: for offers A,
    // B, A and a given A, only tile 0 is hidden.
    break;
  }
  out.tested = testsSelection();
  return out;
}

bool PuzzleState::testsSelection() const { return rules::testsWord(factsOf(selection_)); }

WordVerdict PuzzleState::check() {
  WordVerdict out;
  if (!rules::isRight(factsOf(selection_))) {
    // The whole selection is returned, unplaced positions included, whereas a right word lists
    // placed cells only.
    out.cells = selection_;
    return out;
  }
  out.right = true;
  tilesActive_ = false;
  for (int i : selection_) {
    if (!isCell(i)) continue;
    CellState& c = at(i);
    c.locked = true;
    c.covered = false;
    if (!c.confirmed()) {
      c.hasLetter = true;
      out.cells.push_back(i);
    }
  }
  // Each complete word is stored in turn under the selection's name: the last one keeps it.
  for (int n = 1; n <= words_.count(); ++n)
    if (wordComplete(n)) namedWord_ = n;
  return out;
}

void PuzzleState::markConfirming(int i) {
  if (isCell(i)) at(i).mark = Mark::Confirming;
}

void PuzzleState::markComplete(int i) {
  if (!isCell(i)) return;
  CellState& c = at(i);
  c.mark = Mark::Complete;
  c.hasLetter = true;
  // Written again from expected because clearSelection may have blanked the cell before its mark
  // started.
  c.letter = c.expected;
  c.shown = true;
}

bool PuzzleState::wordComplete(int n) const {
  const std::vector<int>& cells = words_.word(n).cells;
  // A word with an unplaced position can never be complete, so it always counts in
  // unfinishedWords.
  if (std::any_of(cells.begin(), cells.end(), [this](int i) { return !isCell(i); })) return false;
  return rules::isComplete(factsOf(cells));
}

int PuzzleState::unfinishedWords() const {
  int out = 0;
  for (int n = 1; n <= words_.count(); ++n)
    if (!wordComplete(n)) ++out;
  return out;
}

}  // namespace sowar
