/*
 * Makes the 12 tiles of one word from its letters and a filler pool. It keeps no state between
 * calls: the caller passes the pool and the random source, so the same inputs and the same random
 * sequence give the same tiles.
 */
#include "levels/TileDraw.h"

#include <algorithm>
#include <cmath>

namespace sowar {

namespace {

constexpr std::size_t kTiles = 12;

// Empties the pool in a random order.
std::vector<std::string> shuffled(std::vector<std::string> pool, plat::Random& random) {
  std::vector<std::string> out;
  while (!pool.empty()) {
    auto p = static_cast<std::size_t>(std::floor(static_cast<double>(pool.size()) * random.uniform()));
    // Guards the index in case the random value reaches 1.
    p = std::min(p, pool.size() - 1);
    out.push_back(pool[p]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(p));
  }
  return out;
}

}  // namespace

const std::vector<std::string>& fillerPool(int entries) {
  static const std::vector<std::string> pool28 = {"ض", "ص", "ث", "ق", "ف", "غ", "ع", "ه", "خ", "ح", "ج", "د", "ش", "س",
                                                  "ي", "ب", "ل", "ا", "ت", "ن", "م", "ك", "ط", "ء", "ؤ", "ر", "ى", "ة"};
  static const std::vector<std::string> pool29 = {"ض", "ص", "ث", "ق", "ف", "غ", "ع", "ه", "خ", "ح", "ج", "د", "ش", "س", "ي",
                                                  "ب", "ل", "ا", "ت", "ن", "م", "ك", "ط", "ء", "ء", "ؤ", "ر", "ى", "ة"};
  return entries == 28 ? pool28 : pool29;
}

std::vector<std::string> drawTiles(const std::vector<std::string>& letters, const std::vector<std::string>& fillers,
                                   plat::Random& random) {
  std::vector<std::string> drawn;
  for (std::size_t n = 0; n < kTiles; ++n) {
    // Yields 0 to 24, so the filler list needs at least 25 entries; r = 0.5 picks position 12.
    auto i = static_cast<std::size_t>(std::floor(24 * random.uniform() + 0.5));
    drawn.push_back(fillers[i]);
  }
  std::vector<std::string> pool = letters;
  pool.insert(pool.end(), drawn.begin(), drawn.end());
  // Letters stand first, so a 5-letter word keeps them and the first 7 fillers.
  if (pool.size() > kTiles) pool.resize(kTiles);
  return shuffled(std::move(pool), random);
}

}  // namespace sowar
