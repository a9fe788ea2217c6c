// A grid cell and its three animated parts (the correct mark, the cover and the wrong mark), and
// the letter tile. What a cell and a tile hold is the puzzle's state (model/PuzzleState.h); they
// draw from it. The correct mark tells the state when the cell is confirmed (its frame 2) and
// complete (its last frame).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "model/PuzzleState.h"

namespace sowar {

class GridCell;
class LetterTile;

// Correct mark: 1 stop; 2 "cor" while attached to the running game, the cell is confirmed; 5 stop,
// the cell is complete and shows its expected letter. Its artwork is the confirmed cell's green face, popping
// in over frames 2 to 4.
class CorrectMark : public eng::Clip {
 public:
  static constexpr int kFrames = 5;
  static constexpr int kIdle = 1, kStart = 2, kComplete = kFrames;
  explicit CorrectMark(GridCell& cell);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 private:
  GridCell& cell_;
};

// Wrong mark: 1 stop; 2 "ron"; then one blink (a red flash and a shake of the letter) back to
// frame 1, where it stops.
class WrongMark : public eng::Clip {
 public:
  static constexpr int kFrames = 12;
  static constexpr int kIdle = 1, kStart = 2;
  bool blinking() const { return currentFrame() != kIdle; }
  explicit WrongMark(GridCell& cell);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;

 private:
  GridCell& cell_;
};

// Cover: frame 1 hides it; the puzzle screen shows it while the cell's word is selected.
class SelectionCover : public eng::Clip {
 public:
  explicit SelectionCover(GridCell& cell);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 private:
  GridCell& cell_;
};

// A cell of the grid ("sqA<n>"), with its marks and its letter.
class GridCell : public eng::Node {
 public:
  GridCell(std::string name, float size);
  CorrectMark* correctMark = nullptr;        // "cor_mc"
  SelectionCover* selectionCover = nullptr;  // "cov_mc"
  WrongMark* wrongMark = nullptr;            // "incor_mc"
  eng::TextField* txt = nullptr;  // shows the state's letter
  float size;  // side of the cell in the level's coordinates
  bool glowing = false;  // its word's clue is open: a gold ring over everything it shows

  // What the cell holds: its puzzle's state of cell index (a blank cell until its screen numbers it).
  const CellState& state() const;
  int index() const { return index_; }
  void attach(const PuzzleState& puzzle, int index) {
    puzzle_ = &puzzle;
    index_ = index;
  }
  // Confirmed: its correct mark has started.
  bool confirmed() const { return state().confirmed(); }
  // Drawn green: confirmed, and not waiting for its turn in a right word's pops.
  bool lookConfirmed() const { return confirmed() && !popWaiting; }
  // A right word's pop, presentation only: the cell waits its turn (drawn as it was), then pops
  // green with popT running from 0 to 1. popT below 0: the correct mark's frames draw the pop.
  bool popWaiting = false;
  float popT = -1;
  // A wrong word's blink as drawn, presentation only: it waits (0) until the word's last letter
  // has landed, then runs (up to 1); below 0 the wrong mark's frames draw the blink.
  float blinkT = -1;
  // The display frame at which this cell's verdict (its pop or its blink) is drawn: its mark's
  // sound, requested with the mark's frame, is heard then.
  std::uint64_t verdictAt = 0;
  // Poses the blink as drawn at t (0 waiting, up to 1; below 0 none): its flash and its shake.
  void poseBlink(float t);
  // Pressed while tapping can do something with it.
  bool takesPress() const override { return !state().locked; }
  eng::Rect contentBounds() const override { return {0, 0, size, size}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;

 private:
  const PuzzleState* puzzle_ = nullptr;
  int index_ = -1;
};

// A letter tile ("let1".."let12"): its text (the state's tile letter), and an animation whose
// frame 2 requests "sett". It is pressable while it shows a letter; a used tile and a withheld one
// show the same empty slot.
class LetterTile : public eng::Clip {
 public:
  static constexpr int kFrames = 6;
  static constexpr int kIdle = 1, kPressed = 2;
  LetterTile(std::string name, float w, float h);
  eng::TextField* txt = nullptr;
  float w, h;
  eng::Rect contentBounds() const override { return {0, 0, w, h}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  // A new size, its letter sized with it.
  void resize(float width, float height);
  // What the tile offers: its puzzle's state of tile index (no letter until its screen numbers it).
  const TileState& state() const;
  void attach(const PuzzleState& puzzle, int index) {
    puzzle_ = &puzzle;
    index_ = index;
  }
  // Available: a letter shown.
  bool available() const { return state().available(); }
  // Whether the tiles answer presses now.
  bool active() const { return puzzle_ && puzzle_->tilesActive(); }
  bool takesPress() const override { return available(); }

 private:
  const PuzzleState* puzzle_ = nullptr;
  int index_ = -1;
};

}  // namespace sowar
