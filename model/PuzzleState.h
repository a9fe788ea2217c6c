// One stage's play as a plain value: the word table by cell index, what each cell holds and shows,
// the selected word, the letters the tiles offer, and the player's moves as functions of it. The
// puzzle screen sends the moves here and draws what the state then holds; what the screen adds
// (sounds, flights, the marks' frames, saves) it does with the answers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/PuzzleRules.h"
#include "model/PuzzleWords.h"

namespace sowar {

// A cell's correct mark as the game reads it: not started, started (the cell is confirmed and
// takes no letter) or finished (the cell shows its expected letter). The mark's clip tells the
// state when it reaches each, so that the time between them stays the clip's.
enum class Mark { Open, Confirming, Complete };

struct CellState {
  static constexpr int kNoTile = -1;
  std::string letter;      // the letter its field holds, shown or hidden (" " or "" for none)
  bool shown = true;       // that letter is shown
  std::string expected;    // the letter of the solution
  bool hasLetter = false;  // holds a letter, placed or confirmed
  bool locked = false;     // confirmed or given: takes no letter and gives none back
  bool revealed = false;   // its letter was given (flagged by the level, or the lamp's)
  bool covered = false;    // highlighted as a cell of the selected word
  Mark mark = Mark::Open;
  int tile = kNoTile;      // the tile its placed letter came from
  bool confirmed() const { return mark != Mark::Open; }
  bool complete() const { return mark == Mark::Complete; }
};

struct TileState {
  std::string letter;  // empty: a withheld letter, or no letter dealt
  bool shown = true;   // false: its letter is in a cell (or the lamp took it)
  bool available() const { return shown && !letter.empty(); }
};

// The answers of the moves.
struct CellTap {
  enum Kind { Ignore, Select, GiveBack } kind = Ignore;
  int word = 0;                  // Select: the word now selected
  int tile = CellState::kNoTile;  // GiveBack: the tile the letter went back to
};

struct TilePress {
  bool pressed = false;       // false: the tile gives nothing (used, blank, or tiles not answering)
  std::optional<int> cell;    // where its letter went; none: the word is full, it stays on the tile
  bool tested = false;        // the word is now tested (check())
};

struct HelpUse {
  std::optional<int> cell;  // the cell given its letter; none: refused
  rules::HelpRefused refused = rules::HelpRefused::No;
  int tile = CellState::kNoTile;  // the tile that no longer shows that letter (none: none had it)
  bool startsMark = false;        // the cell's correct mark is to start
  bool tested = false;            // the word is now tested (check())
};

struct WordVerdict {
  bool right = false;
  // Right: the cells whose correct marks are to start (the word's cells not yet confirmed).
  // Wrong: every cell of the word, each to blink.
  std::vector<int> cells;
};

// The cells a stage confirms on opening, in the order the table lists them (a word finished
// before, or a letter the level gives), and those left to the player, each to take taps.
struct Restored {
  struct Step {
    int cell;
    bool confirmed;  // false: the cell is the player's and takes taps
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> steps;
  int finishedWords = 0;  // how many of the table's words were finished before
};

class PuzzleState {
 public:
  PuzzleState() = default;
  // cellCount: how many cells the level places (indices 0 .. cellCount - 1); tileCount: the tiles.
  PuzzleState(PuzzleWords words, int cellCount, int tileCount);

  const PuzzleWords& words() const { return words_; }
  int cellCount() const { return static_cast<int>(cells_.size()); }
  const CellState& cell(int i) const { return cells_.at(static_cast<std::size_t>(i)); }
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  const TileState& tile(int t) const { return tiles_.at(static_cast<std::size_t>(t)); }
  // The tiles answer presses: from a word's selection until it is right.
  bool tilesActive() const { return tilesActive_; }
  // The selected word (0: none yet) and its cells in reading order.
  int selectedWord() const { return selectedWord_; }
  const std::vector<int>& selectedCells() const { return selection_; }
  // The word the screen names as selected: the selection's, except that a right word names the
  // last complete word of the table (each complete word is stored in turn under that name).
  int namedWord() const { return namedWord_; }
  // The selected word's cells in the order they took letters (a letter given back leaves it).
  const std::vector<int>& placedOrder() const { return placed_; }

  // ---- opening ----
  // Words finished before (finished(n)) and the letters the level gives are confirmed; every other
  // cell learns its expected letter and is the player's.
  Restored restore(const std::function<bool(int)>& finished);

  // ---- the player's moves ----
  // A tap on cell i: a blank cell outside the selection selects the first word holding it; a
  // letter placed from a tile goes back to it (hidden in the cell); anything else is ignored.
  CellTap tapCell(int i);
  // A press of tile t: its letter into the selected word's first cell that takes one.
  TilePress pressTile(int t);
  // The last placed letter of the selected word that Backspace gives back (none: nothing to give).
  std::optional<int> lastGivable() const;
  // The letter help, with the helps held and the floor they may not go under: the selected
  // word's first empty cell gets its letter, given and locked.
  HelpUse help(std::int64_t helps, std::int64_t floor);
  // Whether the selected word is tested now (a full word; one short when all it holds is right).
  bool testsSelection() const;
  // The word test of the selection: a right word is locked, its cover taken off, the tiles stop
  // answering; a wrong one is left as it is.
  WordVerdict check();

  // ---- the correct mark's frames ----
  void markConfirming(int i);  // the mark has started
  void markComplete(int i);    // it has finished: the cell holds and shows its expected letter

  // ---- the stage ----
  // Complete: every position placed, each cell holding a letter or confirmed.
  bool wordComplete(int n) const;
  int unfinishedWords() const;

  // What the rules read of some cells (an unplaced position reads as an empty cell).
  std::vector<rules::CellFacts> factsOf(const std::vector<int>& cells) const;

 private:
  PuzzleWords words_;
  std::vector<CellState> cells_;
  std::vector<TileState> tiles_;
  bool tilesActive_ = false;
  int selectedWord_ = 0;
  int namedWord_ = 0;
  std::vector<int> selection_;
  std::vector<int> placed_;
  bool isCell(int i) const { return i >= 0 && i < cellCount(); }
  CellState& at(int i) { return cells_.at(static_cast<std::size_t>(i)); }
  void select(int n);
  void clearSelection();
  void giveBack(int i);
};

}  // namespace sowar
