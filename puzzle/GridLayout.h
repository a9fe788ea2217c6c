// Where things stand on a stage's puzzle screen, from the extent of its grid: the picture at the
// top between two columns of controls, the row of clue buttons (levels that have clues), the
// grid over the whole width, the tile tray above the banner. Each size has its least (the
// picture 260 wide, cells 36 apart, tiles 48 high, thin margins) and what is left over goes, in
// this order, to comfortable margins, a picture up to 300 wide, tiles up to 64 high and cells up
// to 48 apart; what still remains is space over the grid.
#pragma once

#include "engine/Geometry.h"

namespace sowar {

struct GridLayout {
  static constexpr float kMinPitch = 36;   // cell centres a fingertip can tell apart
  static constexpr float kMaxPitch = 48;   // small grids are not blown up
  static constexpr float kMinPicture = 260, kMaxPicture = 300;  // the picture's width
  static constexpr float kPictureAspect = 4.f / 3.f;
  static constexpr float kMinTileH = 48, kMaxTileH = 64;
  static constexpr float kTileW = 72, kTileGap = 6;
  static constexpr float kBottom = 750;     // the banner's strip lies below
  static constexpr float kSide = 6;         // the grid's margin at either edge of the screen
  static constexpr float kHintButton = 44;  // a clue button, and the row they stand in
  static constexpr float kHintGap = 8;
  // The usual picture (a grid of 8 x 8 or less), for what has no level yet.
  static constexpr eng::Rect kPicture{90, 12, 300, 225};

  float pitch = kMaxPitch;       // distance of neighbouring cell centres, and each cell's size
  eng::Rect area;                // the grid's area, in the puzzle screen's coordinates
  eng::Rect picture = kPicture;  // the picture's opening
  eng::Rect frame;               // the picture's frame around it
  eng::Point origin;             // the top-left corner of the grid's first column and row
  float hintTop = 0;             // the clue buttons' row (levels with clues), its top
  eng::Rect tray;                // the tile tray
  float tileTop = 0, tileH = kMaxTileH, tileRowGap = 6;  // the first row of tiles, their height
  // The columns beside the picture's frame, where the controls stand.
  eng::Rect leftColumn() const { return {0, 0, frame.x, frame.y + frame.h}; }
  eng::Rect rightColumn() const { return {frame.x + frame.w, 0, 480 - frame.x - frame.w, frame.y + frame.h}; }
  // Tile i (0..11) of the two rows of six, let1 at the top right, read right to left.
  eng::Rect tile(int i) const;
};

// The layout for a grid of cols x rows cells (each at least 1), with a row for that many clue
// buttons (none: no row).
GridLayout layOutGrid(int cols, int rows, int hints = 0);

}  // namespace sowar
