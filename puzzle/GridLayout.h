// Where a level's grid lies on the puzzle screen, from the grid's own extent: cells as large as
// the grid area allows, up to a cap, and at least kMinPitch apart wherever the screen can give
// that; a grid too tall for its usual area takes room from the picture above it.
#pragma once

#include "engine/Geometry.h"

namespace sowar {

struct GridLayout {
  static constexpr float kMinPitch = 32;  // what a thumb can hit
  static constexpr float kMaxPitch = 48;  // small grids are not blown up
  // The usual places: the picture at the top, the grid's area between it and the tile tray.
  static constexpr eng::Rect kPicture{100, 66, 280, 210};
  static constexpr eng::Rect kArea{14, 296, 452, 294};

  float pitch = kMaxPitch;      // distance of neighbouring cell centres, and each cell's size
  eng::Rect area = kArea;       // the grid's area, in the puzzle screen's coordinates
  eng::Rect picture = kPicture;  // the picture's opening above it
  eng::Point origin{kArea.x, kArea.y};  // the top-left corner of the grid's first column and row
};

// The layout for a grid of cols x rows cells (each at least 1).
GridLayout layOutGrid(int cols, int rows);

}  // namespace sowar
