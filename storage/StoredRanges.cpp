/*
 * Reading and adding both take their limits from storedRange, so a new key needs one line there
 * and the two cannot disagree.
 */
#include "storage/StoredRanges.h"

#include <limits>

namespace sowar {

StoredRange storedRange(std::string_view key) {
  if (key == "helpsNum") return {0, 1'000'000'000};
  if (key == "videoShowingTimes") return {0, 5};  // the day's limit of rewarded videos
  if (key == "lastYear") return {1970, 9999};
  // Months count from 0 to 11, while days start at 1.
  if (key == "lastMonth") return {0, 11};
  if (key == "lastDay") return {1, 31};
  return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
}

std::optional<std::int64_t> storedInt(const plat::Store& store, std::string_view key) {
  StoredRange range = storedRange(key);
  return store.intWithin(key, range.lo, range.hi);
}

std::int64_t addToStored(std::string_view key, std::int64_t count, std::int64_t amount) {
  StoredRange range = storedRange(key);
  // With "videoShowingTimes", 4 + 3 gives 5, not 7.
  return plat::addWithin(count, amount, range.lo, range.hi);
}

}  // namespace sowar
