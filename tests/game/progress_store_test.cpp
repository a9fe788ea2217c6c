// Loading and saving the progress: the stored files keep their keys, value forms and flushes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "GameFixture.h"
#include "storage/ProgressStore.h"

namespace sowar::testing {
namespace {

// Members are constructed in the order they are declared, so the log must precede the facility
// that takes it, and the facility must precede the store wrapper built on it.
struct ProgressStoreTest : ::testing::Test {
  TempDir dir;
  plat::Log log;
  plat::StoreFacility facility{(dir.path() / "stores").string(), log};
  ProgressStore saved{facility};
  sowar::Progress progress;

  // Reads the raw file instead of asking the facility, so a test sees only what has reached the
  // disk. A missing file gives an empty string.
  std::string file(std::string_view store) {
    std::ifstream in(facility.fileOf(store));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A store file as an earlier run left it, read by a fresh facility.
  void stored(std::string_view store, const std::string& json) {
    // An output stream creates no directories, and without them the write below would fail
    // silently.
    std::filesystem::create_directories(std::filesystem::path(facility.fileOf(store)).parent_path());
    std::ofstream(facility.fileOf(store)) << json << "\n";
  }
};

TEST(StoredKeys, EveryKeyBelongsToOneOfTheFourStoresAndIsNamedOnce) {
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (const StoredKey& key : keys::kAll) {
    EXPECT_NE(std::find(std::begin(stores::kAll), std::end(stores::kAll), key.store), std::end(stores::kAll)) << key.name;
    // The pair is what must be unique: two stores may share a key name, but one store may not list
    // it twice.
    EXPECT_TRUE(seen.insert({key.store, key.name}).second) << key.name;
    // Compares addresses, so the lookup has to return the table's own element and not an equal
    // copy.
    EXPECT_EQ(storedKeyNamed(key.store, key.name), &key);
    EXPECT_LE(key.lo, key.hi);
  }
  EXPECT_EQ(storedKeyNamed(stores::kMain, "rater"), nullptr);
}

TEST_F(ProgressStoreTest, StageProgressIsWrittenInTheFormsTheFilesHaveAlwaysHad) {
  progress.highestStage = 3;
  progress.helps = 4;
  // Stars are indexed by stage. No stage 0 is set, so its slot is written as null: stages 1 and 2
  // give [null,3,1].
  progress.setStars(1, 3);
  progress.setStars(2, 1);
  saved.saveStageProgress(progress);
  EXPECT_EQ(file(stores::kMain), "{\"curStage\":3,\"helpsNum\":4,\"stars\":[null,3,1]}\n");
  for (int w : {1, 2, 3}) progress.recordFinishedWord(1, w);
  progress.recordFinishedWord(2, 2);
  saved.saveFinishedWords(progress);
  EXPECT_EQ(file(stores::kMain), "{\"curStage\":3,\"finisheArr\":[null,[1,2,3],[2]],\"helpsNum\":4,\"stars\":[null,3,1]}\n");
}

TEST_F(ProgressStoreTest, LoadingReadsWhatWasStoredAndHoldsTheHighestStageInTheGame) {
  // An out-of-range stage is pulled to the nearest bound (500 gives 73, -2 gives 1), while an
  // out-of-range help count reads as 0, even 2000000000. A stored stage of 0 means there is no
  // game, yet the highest stage still loads as 1.
  struct Case {
    const char* file;
    bool hasGame;
    std::int64_t highest, helps;
    std::vector<Progress::Entry> stars;
  } cases[] = {
      {R"({"curStage":5,"helpsNum":2,"stars":[null,3,"x",1]})", true, 5, 2, {std::nullopt, 3, std::nullopt, 1}},
      {R"({"curStage":0,"stars":[]})", false, 1, 0, {}},
      {R"({"curStage":500,"helpsNum":-3,"stars":[]})", true, 73, 0, {}},
      {R"({"curStage":-2,"helpsNum":2000000000,"stars":[]})", true, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir other;
    plat::Log otherLog;
    plat::StoreFacility f((other.path() / "stores").string(), otherLog);
    std::filesystem::create_directories(std::filesystem::path(f.fileOf(stores::kMain)).parent_path());
    std::ofstream(f.fileOf(stores::kMain)) << c.file << "\n";
    ProgressStore s(f);
    sowar::Progress p;
    EXPECT_EQ(s.hasGame(), c.hasGame);
    s.loadStageProgress(p);
    EXPECT_EQ(p.highestStage, c.highest);
    EXPECT_EQ(p.helps, c.helps);
    EXPECT_EQ(p.stars, c.stars);
  }
}

TEST_F(ProgressStoreTest, AStoreWithoutStarsLoadsFourZerosAndAHundredMoreAtEachLoad) {
  stored(stores::kMain, R"({"curStage":5})");
  saved.loadStageProgress(progress);
  // The first load leaves 104 entries and the second 204: the hundred are added to the list in
  // memory, but the four are not repeated.
  EXPECT_EQ(progress.stars, std::vector<Progress::Entry>(104, 0));
  saved.loadStageProgress(progress);
  EXPECT_EQ(progress.stars.size(), 204u);
  saved.saveStageProgress(progress);
  saved.loadStageProgress(progress);
  EXPECT_EQ(progress.stars.size(), 204u) << "once saved, the stored list is loaded";
}

TEST_F(ProgressStoreTest, HelpsChangeFromTheStoredCountWithinTheirRange) {
  // The count in memory is ignored: with 2 stored and 9 in memory, -1 gives 1. Results stay within
  // 0 and 1000000000, and a stored -5 counts as 0. The cases share one store, so the one with
  // nothing stored must come first.
  struct Case {
    std::optional<std::int64_t> stored;
    std::int64_t inMemory, amount, before, after;
  } cases[] = {
      {std::nullopt, 7, 3, 0, 3}, {2, 9, -1, 2, 1}, {0, 0, -1, 0, 0}, {999'999'999, 0, 3, 999'999'999, 1'000'000'000}, {-5, 4, 1, 0, 1},
  };
  for (const Case& c : cases) {
    if (c.stored) saved.main().set("helpsNum", *c.stored);
    progress.helps = c.inMemory;
    EXPECT_EQ(saved.changeHelps(progress, c.amount), c.before);
    EXPECT_EQ(progress.helps, c.after);
    // Read straight from the file, since the open store would show the new count even if it had
    // not been flushed.
    auto onDisk = plat::StoreFacility::readFile(facility.fileOf(stores::kMain));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->at("helpsNum").asInt(), c.after) << "flushed at once";
  }
}

TEST_F(ProgressStoreTest, FinishedWordsAreTakenFromTheStoreOnlyWhenItHoldsThem) {
  progress.recordFinishedWord(2, 4);
  saved.loadFinishedWords(progress);
  EXPECT_TRUE(progress.isWordFinished(2, 4)) << "nothing stored: the progress keeps its own";
  saved.main().set("finisheArr", plat::Value(5));
  saved.loadFinishedWords(progress);
  EXPECT_TRUE(progress.isWordFinished(2, 4)) << "not a list: nothing to take";
  stored(stores::kMain, R"({"finisheArr":[null,[1,3,1,4],7]})");
  plat::Log otherLog;
  // The first facility already has the main store open with the 5 set above, so a second one on
  // the same directory reads the new file.
  plat::StoreFacility f((dir.path() / "stores").string(), otherLog);
  ProgressStore s(f);
  s.loadFinishedWords(progress);
  // The stored list is taken as it stands, with its order and the repeated 1.
  EXPECT_EQ(progress.wordsFinished(1), (Progress::WordList{1, 3, 1, 4}));
  // Loading replaces what the progress held: word 4 of stage 2, recorded at the start, is gone.
  EXPECT_FALSE(progress.isWordFinished(2, 4));
  EXPECT_TRUE(progress.wordsFinished(2).empty()) << "an entry that is not a list has no words";
}

TEST_F(ProgressStoreTest, TheDayTheRatingGateAndThePermissionReadAndWriteTheirStores) {
  EXPECT_FALSE(saved.lastPlay());
  saved.saveLastPlay({2026, 11, 24});
  EXPECT_EQ(file(stores::kDay), "{\"lastDay\":24,\"lastMonth\":11,\"lastYear\":2026}\n");
  EXPECT_EQ(saved.lastPlay(), (DayDate{2026, 11, 24}));
  saved.store(stores::kDay).set("lastYear", 12);  // outside its range: reads 0
  // Only the bad field falls to 0. The month and day survive, and the result still holds a date.
  EXPECT_EQ(saved.lastPlay(), (DayDate{0, 11, 24}));

  // Only a missing value means NotYet and only "rated" means Closed. Anything else, even a number,
  // reads as Open.
  struct Gate {
    std::optional<plat::Value> stored;
    RatingGate gate;
  } gates[] = {{std::nullopt, RatingGate::NotYet}, {plat::Value("notRated"), RatingGate::Open}, {plat::Value("rated"), RatingGate::Closed},
               {plat::Value("other"), RatingGate::Open}, {plat::Value(3), RatingGate::Open}};
  for (const Gate& g : gates) {
    plat::Log l;
    TempDir d;
    plat::StoreFacility f((d.path() / "stores").string(), l);
    ProgressStore s(f);
    if (g.stored) s.store(stores::kRating).set("rater", *g.stored);
    EXPECT_EQ(s.ratingGate(), g.gate);
  }
  saved.saveRatingGate(RatingGate::Open);
  EXPECT_EQ(file(stores::kRating), "{\"rater\":\"notRated\"}\n");
  saved.saveRatingGate(RatingGate::Closed);
  EXPECT_EQ(file(stores::kRating), "{\"rater\":\"rated\"}\n");

  EXPECT_FALSE(saved.permissionGranted());
  saved.markStart();
  saved.savePermissionAnswer(false);
  // A refusal is stored as the text "0" and then reads the same as a store with no answer.
  EXPECT_EQ(file(stores::kGrant), "{\"grant\":\"0\",\"temp\":\"a\"}\n");
  EXPECT_FALSE(saved.permissionGranted());
  saved.savePermissionAnswer(true);
  EXPECT_TRUE(saved.permissionGranted());
}

}  // namespace
}  // namespace sowar::testing
