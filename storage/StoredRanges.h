// The ranges of the stored counts and date parts. No play produces a value outside them; one
// found there (a damaged or edited file) reads as if the key were absent, and additions to a
// count are held within its range, so that what is written always reads back.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Platform.h"

namespace sowar {

struct StoredRange {
  std::int64_t lo, hi;
};

// The range of "helpsNum", "videoShowingTimes", "lastYear", "lastMonth" or "lastDay"; any
// other key takes every integer.
StoredRange storedRange(std::string_view key);
// The integer stored under key when it lies within the key's range; nothing otherwise.
std::optional<std::int64_t> storedInt(const plat::Store& store, std::string_view key);
// count + amount, held within the key's range.
std::int64_t addToStored(std::string_view key, std::int64_t count, std::int64_t amount);

}  // namespace sowar
