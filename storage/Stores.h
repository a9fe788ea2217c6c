// Every store the game keeps and every key in it, in one table: which store, what kind of value,
// the range no play leaves and what an absent key means. The files keep these names and value
// forms; nothing else in the game spells a store's or a key's name.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/Platform.h"

namespace sowar {

namespace stores {
inline constexpr std::string_view kMain = "zellivo";         // progress, stars, finished words, helps, videos
inline constexpr std::string_view kDay = "hCW";              // the UTC day of the last Play press
inline constexpr std::string_view kRating = "crossRate";     // whether the player was asked to rate
inline constexpr std::string_view kGrant = "zellivoGrant";   // the storage permission's answer
inline constexpr std::string_view kAll[] = {kMain, kDay, kRating, kGrant};
}  // namespace stores

enum class StoredKind { Integer, Text, List };

struct StoredKey {
  std::string_view store;
  std::string_view name;
  StoredKind kind;
  // Integers: the range no play leaves. A stored value outside it (a damaged or edited file)
  // reads as if the key were absent; additions are held within it, so what is written reads back.
  std::int64_t lo = std::numeric_limits<std::int64_t>::min();
  std::int64_t hi = std::numeric_limits<std::int64_t>::max();
  std::int64_t absent = 0;  // an integer key's value when it is absent
};

namespace keys {
using K = StoredKind;
// "zellivo"
// The highest unlocked stage, 1..73 (73: every stage won); absent or 0: no game yet. Read as it
// is and held to 1..73 when loaded.
inline constexpr StoredKey kHighestStage{stores::kMain, "curStage", K::Integer};
// Stars per stage (entry n for stage n, 0..3); a hole or a missing entry is 0 stars.
inline constexpr StoredKey kStars{stores::kMain, "stars", K::List};
inline constexpr StoredKey kHelps{stores::kMain, "helpsNum", K::Integer, 0, 1'000'000'000};
// Per stage, the numbers of its finished words in the order they were recorded (repeats kept).
inline constexpr StoredKey kFinishedWords{stores::kMain, "finisheArr", K::List};
// Rewarded videos watched since the last reset; at most 5 a day.
inline constexpr StoredKey kVideosWatched{stores::kMain, "videoShowingTimes", K::Integer, 0, 5};
// "hCW": the UTC date of the last Play press, written together; no lastDay: never pressed.
inline constexpr StoredKey kLastYear{stores::kDay, "lastYear", K::Integer, 1970, 9999};
inline constexpr StoredKey kLastMonth{stores::kDay, "lastMonth", K::Integer, 0, 11};
inline constexpr StoredKey kLastDay{stores::kDay, "lastDay", K::Integer, 1, 31};
// "crossRate": absent until the first win, then "notRated", "rated" once rated or refused.
inline constexpr StoredKey kRater{stores::kRating, "rater", K::Text};
// "zellivoGrant": "1" once the storage permission was granted, "0" for any other answer.
inline constexpr StoredKey kGrant{stores::kGrant, "grant", K::Text};
// Written at every start; nothing reads it.
inline constexpr StoredKey kStartMark{stores::kGrant, "temp", K::Text};
// The player's answer to the restore offer: absent before any offer, "offered" while it waits
// (in this session or an earlier one), "declined", "restored".
inline constexpr StoredKey kRestoreAnswer{stores::kGrant, "restore", K::Text};

inline constexpr StoredKey kAll[] = {kHighestStage, kStars,     kHelps,     kFinishedWords, kVideosWatched, kLastYear,
                                     kLastMonth,    kLastDay,   kRater,     kGrant,         kStartMark, kRestoreAnswer};
}  // namespace keys

namespace stored {
inline constexpr std::string_view kNotRated = "notRated";
inline constexpr std::string_view kRated = "rated";
inline constexpr std::string_view kGranted = "1";
inline constexpr std::string_view kRefused = "0";
inline constexpr std::string_view kStartMark = "a";
inline constexpr std::string_view kOffered = "offered";
inline constexpr std::string_view kDeclined = "declined";
inline constexpr std::string_view kRestored = "restored";
}  // namespace stored

// The table's entry of a key's name, or none.
const StoredKey* storedKeyNamed(std::string_view store, std::string_view name);
// The value under key, or none when it is absent.
std::optional<plat::Value> storedValue(const plat::Store& store, const StoredKey& key);
// The integer under key when it lies within the key's range; nothing otherwise.
std::optional<std::int64_t> storedInt(const plat::Store& store, const StoredKey& key);
// count + amount, held within the key's range.
std::int64_t addWithinRange(const StoredKey& key, std::int64_t count, std::int64_t amount);
void setStored(plat::Store& store, const StoredKey& key, plat::Value value);

}  // namespace sowar
