/*
 * Carries progress between memory and the stores, with separate stores for the main game, the last
 * day played, the rating and the grant. Readers turn missing values into defaults or an empty
 * result, so a first run needs no special path. Writers set their values and then flush once, at
 * the end. Some counts are worked out from the stored value and others from the one in memory, so
 * the two kinds of update are not interchangeable.
 */
#include "storage/ProgressStore.h"

#include <algorithm>

namespace sowar {

namespace {

// An entry that is not an integer becomes an empty one instead of being dropped, so the entries
// after it keep their positions.
std::vector<Progress::Entry> starsFrom(const plat::List& list) {
  std::vector<Progress::Entry> out;
  out.reserve(list.size());
  for (const plat::Value& v : list) out.push_back(v.isInt() ? Progress::Entry(v.asInt()) : std::nullopt);
  return out;
}

// The reverse of starsFrom: an empty entry is written as a null value, which reads back as empty.
plat::ListPtr listOf(const std::vector<Progress::Entry>& entries) {
  auto list = plat::newList();
  list->reserve(entries.size());
  for (const auto& e : entries) list->push_back(e ? plat::Value(*e) : plat::Value());
  return list;
}

// Unlike starsFrom, this drops what is not an integer, so the result can be shorter than the
// stored list.
Progress::WordList wordsFrom(const plat::List& list) {
  Progress::WordList out;
  for (const plat::Value& v : list)
    if (v.isInt()) out.push_back(v.asInt());
  return out;
}

}  // namespace

// The key being present is not enough: its value must be truthy too.
bool ProgressStore::hasGame() const {
  auto stage = storedValue(store(stores::kMain), keys::kHighestStage);
  return stage && stage->truthy();
}

void ProgressStore::loadStageProgress(Progress& progress) {
  const plat::Store& s = store(stores::kMain);
  auto stars = storedValue(s, keys::kStars);
  if (stars && stars->asList()) {
    progress.stars = starsFrom(*stars->asList());
  } else {
    zerosWithoutStars_ += 100;
    progress.stars.assign(zerosWithoutStars_, Progress::Entry(0));
  }
  // A stored stage outside 1..73 (a damaged file) is brought into that range.
  auto stage = storedValue(s, keys::kHighestStage);
  // With nothing stored, the 0 is raised to 1, so a new game starts at stage 1.
  progress.highestStage = std::clamp<std::int64_t>(stage ? stage->asInt() : 0, 1, kStageCount + 1);
  progress.helps = storedInt(s, keys::kHelps).value_or(0);
}

void ProgressStore::saveStageProgress(const Progress& progress) {
  plat::Store& s = main();
  setStored(s, keys::kStars, listOf(progress.stars));
  setStored(s, keys::kHighestStage, progress.highestStage);
  setStored(s, keys::kHelps, progress.helps);
  s.flush();
}

// Starts from the stored count, not from progress.helps, which is overwritten. With 5 stored, 3 in
// memory and an amount of -1, both become 4 if the key's range allows it, and the 5 is returned.
std::int64_t ProgressStore::changeHelps(Progress& progress, std::int64_t amount) {
  plat::Store& s = main();
  std::int64_t before = storedInt(s, keys::kHelps).value_or(keys::kHelps.absent);
  progress.helps = addWithinRange(keys::kHelps, before, amount);
  setStored(s, keys::kHelps, progress.helps);
  s.flush();
  return before;
}

// Without a stored list, progress.finishedWords stays as it was; it is cleared only once there is
// something to replace it. An entry that is not a list becomes nullopt, keeping the later ones in
// place.
void ProgressStore::loadFinishedWords(Progress& progress) const {
  auto stored = storedValue(store(stores::kMain), keys::kFinishedWords);
  if (!stored || !stored->isList()) return;
  progress.finishedWords.clear();
  for (const plat::Value& entry : *stored->asList())
    progress.finishedWords.push_back(entry.isList() ? std::optional(wordsFrom(*entry.asList())) : std::nullopt);
}

// An entry with no word list is written as null and an empty word list as an empty list, so
// loadFinishedWords can tell the two apart.
void ProgressStore::saveFinishedWords(const Progress& progress) {
  auto all = plat::newList();
  for (const auto& entry : progress.finishedWords) {
    if (!entry) {
      all->push_back(plat::Value());
      continue;
    }
    auto words = plat::newList();
    for (std::int64_t w : *entry) words->push_back(plat::Value(w));
    all->push_back(plat::Value(words));
  }
  plat::Store& s = main();
  setStored(s, keys::kFinishedWords, all);
  s.flush();
}

// Reads the store itself; the count in a Progress may differ from it.
std::int64_t ProgressStore::storedVideos() const {
  return storedInt(store(stores::kMain), keys::kVideosWatched).value_or(keys::kVideosWatched.absent);
}

// Counts on from the value in memory, unlike changeHelps, so progress must already hold the right
// count when this is called.
void ProgressStore::addVideo(Progress& progress) {
  progress.videosWatched = addWithinRange(keys::kVideosWatched, progress.videosWatched, 1);
  plat::Store& s = main();
  setStored(s, keys::kVideosWatched, progress.videosWatched);
  s.flush();
}

void ProgressStore::resetVideos(Progress& progress) {
  progress.videosWatched = 0;
  plat::Store& s = main();
  setStored(s, keys::kVideosWatched, 0);
  s.flush();
}

// The day alone decides whether there is a date: a store with only day 14 gives year 0, month 0,
// day 14, while one with a year and month but no day gives nullopt.
std::optional<DayDate> ProgressStore::lastPlay() const {
  const plat::Store& s = store(stores::kDay);
  auto day = storedInt(s, keys::kLastDay);
  if (!day) return std::nullopt;
  // A part of the date that is missing, or outside its range, reads as 0, like any absent
  // stored value.
  return DayDate{storedInt(s, keys::kLastYear).value_or(0), storedInt(s, keys::kLastMonth).value_or(0), *day};
}

void ProgressStore::saveLastPlay(const DayDate& date) {
  plat::Store& s = store(stores::kDay);
  setStored(s, keys::kLastYear, date.year);
  setStored(s, keys::kLastMonth, date.month);
  setStored(s, keys::kLastDay, date.day);
  s.flush();
}

// No stored text means NotYet, the rated text means Closed, and any other text counts as Open.
RatingGate ProgressStore::ratingGate() const {
  auto rater = storedValue(store(stores::kRating), keys::kRater);
  if (!rater) return RatingGate::NotYet;
  return rater->asText() == stored::kRated ? RatingGate::Closed : RatingGate::Open;
}

// Saving NotYet leaves an earlier answer standing, so a gate stored as Open still reads as Open
// afterwards.
void ProgressStore::saveRatingGate(RatingGate gate) {
  if (gate == RatingGate::NotYet) return;  // nothing is ever removed from a store
  plat::Store& s = store(stores::kRating);
  setStored(s, keys::kRater, std::string(gate == RatingGate::Closed ? stored::kRated : stored::kNotRated));
  s.flush();
}

// No answer and a refusal both read as false here.
bool ProgressStore::permissionGranted() const {
  auto grant = storedValue(store(stores::kGrant), keys::kGrant);
  return grant && grant->asText() == stored::kGranted;
}

void ProgressStore::savePermissionAnswer(bool granted) {
  plat::Store& s = store(stores::kGrant);
  setStored(s, keys::kGrant, std::string(granted ? stored::kGranted : stored::kRefused));
  s.flush();
}

// An empty result means that no answer is stored or that an empty one was saved.
std::string ProgressStore::restoreAnswer() const {
  auto answer = storedValue(store(stores::kGrant), keys::kRestoreAnswer);
  return answer ? answer->asText() : std::string();
}

void ProgressStore::saveRestoreAnswer(std::string_view answer) {
  plat::Store& s = store(stores::kGrant);
  setStored(s, keys::kRestoreAnswer, std::string(answer));
  s.flush();
}

// Gives the stage as stored, without the clamp of loadStageProgress: a stored 90 is 90 here but 73
// there, and a missing one is 0, not 1.
std::int64_t ProgressStore::storedStage() const {
  auto stage = storedValue(store(stores::kMain), keys::kHighestStage);
  return stage ? stage->asInt() : 0;
}

void ProgressStore::markStart() {
  plat::Store& s = store(stores::kGrant);
  setStored(s, keys::kStartMark, std::string(stored::kStartMark));
  s.flush();
}

}  // namespace sowar
