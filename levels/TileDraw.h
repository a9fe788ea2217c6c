// The letter tiles of a stage's words: 12 for each word, its letters plus fillers drawn from the
// first 25 positions of the level's filler pool (position = 24 x r rounded half up), shuffled.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace sowar {

// The two filler pools, of 28 and of 29 letters.
const std::vector<std::string>& fillerPool(int entries);

// A word's 12 tiles: its letters (the first 12), then fillers, in a shuffled order. The random
// draws come in that order: the 12 fillers' positions, then the shuffle.
std::vector<std::string> drawTiles(const std::vector<std::string>& letters, const std::vector<std::string>& fillers,
                                   plat::Random& random);

}  // namespace sowar
