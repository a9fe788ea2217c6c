// A tree that looks like a puzzle screen: a gradient background, a picture frame, a grid of
// cells with letters, twelve letter tiles, a row of icons, header texts in every font and a few
// hidden and faded parts. Used by the render benchmark and by render-sample.
#pragma once

#include "engine/Node.h"

namespace sample {

struct Counts {
  int boxes = 0, texts = 0, images = 0, other = 0;
  int total() const { return boxes + texts + images + other; }
};

// Adds the sample below parent (the current runtime's stage, 480 x 800). `cells` grid cells.
Counts build(eng::Node& parent, int cells = 120);

}  // namespace sample
