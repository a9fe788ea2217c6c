// Loading and saving the player's progress (model/Progress.h): every read and write of a store
// the game makes goes through here, by the table of storage/Stores.h. Each save writes its keys
// and flushes the store it wrote at once; a flush writes the whole store.
#pragma once

#include <optional>
#include <vector>

#include "model/Progress.h"
#include "platform/Platform.h"
#include "storage/Stores.h"

namespace sowar {

class ProgressStore {
 public:
  explicit ProgressStore(plat::StoreFacility& facility) : facility_(facility) {}

  plat::Store& store(std::string_view name) { return facility_.open(name); }
  const plat::Store& store(std::string_view name) const { return facility_.open(name); }
  plat::Store& main() { return store(stores::kMain); }

  // ---- the main store ----
  // Whether a game was started: a highest stage is stored (0 counts as none).
  bool hasGame() const;
  // The highest stage (held to 1..73), the stars and the helps as stored. A store without stars
  // gives a list of zeros: four and a hundred at first, a hundred more at each such load (the
  // list is saved with the next save of the stage progress).
  void loadStageProgress(Progress& progress);
  // The stars, the highest stage and the helps, flushed.
  void saveStageProgress(const Progress& progress);
  // Changes the helps by amount, always from the stored count (never the copy in memory), held
  // within the count's range; stored and flushed. Returns the count before.
  std::int64_t changeHelps(Progress& progress, std::int64_t amount);
  // The finished words of every stage, when the store holds them; otherwise progress keeps its own.
  void loadFinishedWords(Progress& progress) const;
  void saveFinishedWords(const Progress& progress);  // flushed
  std::int64_t storedVideos() const;  // 0 when absent
  // One more rewarded video watched (from the count in memory), stored and flushed.
  void addVideo(Progress& progress);
  void resetVideos(Progress& progress);  // 0, stored and flushed

  // ---- the day of the last Play press ("hCW") ----
  // None when Play was never pressed (no day stored); a missing year or month reads 0.
  std::optional<DayDate> lastPlay() const;
  void saveLastPlay(const DayDate& date);  // the three parts together, flushed

  // ---- the rating gate ("crossRate") ----
  RatingGate ratingGate() const;
  void saveRatingGate(RatingGate gate);  // Open: "notRated", Closed: "rated"; flushed

  // ---- the storage permission ("zellivoGrant") ----
  bool permissionGranted() const;
  void savePermissionAnswer(bool granted);  // flushed
  void markStart();                         // the start-up mark, flushed
  // The answer to the restore offer (stored::kOffered, kDeclined, kRestored; "" before any).
  std::string restoreAnswer() const;
  void saveRestoreAnswer(std::string_view answer);  // flushed
  // The highest stage the main store holds, as stored (0 without one).
  std::int64_t storedStage() const;

 private:
  plat::StoreFacility& facility_;
  std::size_t zerosWithoutStars_ = 4;  // a load without stored stars adds a hundred to these
};

}  // namespace sowar
