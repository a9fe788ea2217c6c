/*
 * Checks the stores that keep named values in memory and write them as JSON files, one file per
 * store name in a facility's folder. Most tests follow the same path: open a store through a
 * StoreFacility, set values, flush, then read the file back with a second facility or with
 * StoreFacility::readFile, so that the result comes from disk and not from memory. The fixture
 * gives each test its own folder and a log, whose lines show whether opening or flushing met
 * trouble. The last test forks real writer processes and kills them to check that a flush replaces
 * the file as a whole.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <thread>

#include "TempDir.h"
#include "platform/Json.h"
#include "platform/Platform.h"

using namespace plat;
using ::testing::HasSubstr;

namespace {

// Lists are handled through shared pointers, so a list can be put inside another as a Value; the
// calls nest to build lists of lists.
ListPtr listOf(std::initializer_list<Value> values) {
  auto l = newList();
  l->assign(values);
  return l;
}

// A new fixture is built for each test. The folder's path is built from dir, so dir has to be
// declared before it. The folder itself does not exist until a flush or spit() creates it.
struct StoreTest : ::testing::Test {
  test::TempDir dir;
  Log log;
  std::string folder = dir / "stores/sowar";
};

TEST_F(StoreTest, RoundTripOfEveryValueKind) {
  auto holes = newList();
  // Writing entry 3 of an empty list grows it to four entries.
  setEntry(*holes, 3, 7);  // entries 0..2 are holes
  auto nested = listOf({listOf({1, 3, 1}), Value(), listOf({}), listOf({listOf({-2})})});
  {
    // This facility ends with its scope, so the one opened afterwards shares no store with it and
    // must take every value from the file.
    StoreFacility facility(folder, log);
    Store& s = facility.open("zellivo");
    s.set("max", std::numeric_limits<std::int64_t>::max());
    s.set("min", std::numeric_limits<std::int64_t>::min());
    s.set("zero", 0);
    s.set("arabic", "كلمة \"مقتبسة\"\n\\ end");
    s.set("empty", "");
    s.set("holes", holes);
    s.set("nested", nested);
    s.set("emptyList", newList());
    ASSERT_TRUE(s.flush());
  }
  StoreFacility again(folder, log);
  Store& s = again.open("zellivo");
  EXPECT_EQ(s.get("max")->asInt(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(s.get("min")->asInt(), std::numeric_limits<std::int64_t>::min());
  EXPECT_TRUE(s.get("zero")->isInt());
  EXPECT_FALSE(s.get("zero")->truthy());
  EXPECT_EQ(s.get("arabic")->asText(), "كلمة \"مقتبسة\"\n\\ end");
  EXPECT_TRUE(s.get("empty")->isText());
  EXPECT_FALSE(s.get("empty")->truthy());
  ASSERT_TRUE(s.get("holes")->isList());
  const List& h = *s.get("holes")->asList();
  ASSERT_EQ(h.size(), 4u);
  EXPECT_TRUE(h[0].isNone() && h[1].isNone() && h[2].isNone());
  EXPECT_EQ(entryInt(h, 3), 7);
  // Reading far past the end of the four entries gives 0 and neither fails nor grows the list.
  EXPECT_EQ(entryInt(h, 99), 0);
  EXPECT_EQ(toJson(*s.get("nested")), "[[1,3,1],null,[],[[-2]]]");
  EXPECT_EQ(s.get("emptyList")->asList()->size(), 0u);
  EXPECT_FALSE(s.has("never"));
  // Eight keys were set above; asking for "never" must not have added a ninth.
  EXPECT_EQ(s.entries().size(), 8u);
  EXPECT_EQ(jsonOf(s.entries()), nlohmann::json::parse(test::slurp(s.file())));
  EXPECT_EQ(jsonOf(s.entries())["holes"], nlohmann::json::parse("[null,null,null,7]"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, ListReadFromTheStoreIsTheStoresOwnObject) {
  StoreFacility facility(folder, log);
  Store& s = facility.open("zellivo");
  auto stars = newList();
  s.set("stars", stars);
  ASSERT_TRUE(s.flush());
  ListPtr read = s.get("stars")->asList();
  EXPECT_EQ(read, stars);
  // Entry 12 of the empty list makes it 13 long: twelve holes, then the 2. The store holds the
  // same list, so the next flush writes the change without another set().
  setEntry(*read, 12, 2);  // through the list only, no further write
  EXPECT_EQ(s.get("stars")->asList()->size(), 13u);
  ASSERT_TRUE(s.flush());
  auto disk = StoreFacility::readFile(s.file());
  ASSERT_TRUE(disk);
  EXPECT_EQ(toJson(disk->at("stars")), "[null,null,null,null,null,null,null,null,null,null,null,null,2]");

  // After a reopen from disk, lists read are again the store's own objects.
  StoreFacility again(folder, log);
  Store& t = again.open("zellivo");
  // The 13 entries read from disk and this one make 14, seen through a second get().
  t.get("stars")->asList()->push_back(3);
  EXPECT_EQ(t.get("stars")->asList()->size(), 14u);
}

TEST_F(StoreTest, SameNameGivesTheSameOpenStore) {
  StoreFacility facility(folder, log);
  Store& a = facility.open("hCW");
  a.set("lastDay", 24);
  Store& b = facility.open("hCW");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b.get("lastDay")->asInt(), 24);
  Store& c = facility.open("crossRate");
  EXPECT_NE(&a, &c);
  EXPECT_EQ(a.file(), folder + "/hCW.json");
  EXPECT_EQ(facility.fileOf("crossRate"), folder + "/crossRate.json");
  // Names cannot leave the folder.
  EXPECT_EQ(facility.fileOf("../x"), folder + "/%2E.%2Fx.json");
}

TEST_F(StoreTest, FlushCreatesFoldersAndWritesOneJsonObject) {
  StoreFacility facility(folder, log);
  Store& s = facility.open("zellivoGrant");
  s.set("temp", "a");
  // set() changes memory only; the file first appears with flush().
  EXPECT_FALSE(std::filesystem::exists(s.file()));
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(test::slurp(s.file()), "{\"temp\":\"a\"}\n");
  EXPECT_FALSE(std::filesystem::exists(s.file() + ".tmp"));
}

TEST_F(StoreTest, FailedFlushReturnsFalseAndLogs) {
  // With a plain file at "blocked", the folder "blocked/stores" cannot be created, so the flush
  // has nowhere to write.
  test::spit(dir / "blocked", "a file where the folder should be");
  StoreFacility facility(dir / "blocked/stores", log);
  Store& s = facility.open("zellivo");
  s.set("curStage", 3);
  EXPECT_FALSE(s.flush());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("flush failed"));
}

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndTheStoreOpensEmpty) {
  const std::string file = folder + "/zellivo.json";
  test::spit(file, "{\"curStage\": 4, \"stars\": [1,");  // torn
  {
    StoreFacility facility(folder, log);
    Store& s = facility.open("zellivo");
    EXPECT_TRUE(s.entries().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("unreadable"));
    EXPECT_THAT(log.lines()[0], HasSubstr("zellivo.json.unreadable-1"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(test::slurp(file + ".unreadable-1"), "{\"curStage\": 4, \"stars\": [1,");
    s.set("curStage", 1);
    ASSERT_TRUE(s.flush());
  }
  // A value of a kind this format never writes counts as unreadable too; earlier copies stay.
  test::spit(file, "{\"curStage\": true}");
  StoreFacility facility(folder, log);
  EXPECT_TRUE(facility.open("zellivo").entries().empty());
  EXPECT_TRUE(std::filesystem::exists(file + ".unreadable-1"));
  EXPECT_EQ(test::slurp(file + ".unreadable-2"), "{\"curStage\": true}");
  // The two refusals differ: here the file is gone, since opening the store moved it aside, while
  // the copy below exists but holds a value kind that is not accepted.
  EXPECT_FALSE(StoreFacility::readFile(file));
  EXPECT_FALSE(StoreFacility::readFile(file + ".unreadable-2"));
}

TEST_F(StoreTest, IntegersOutsideTheirRangeReadAsAbsent) {
  StoreFacility facility(folder, log);
  Store& s = facility.open("zellivo");
  const std::int64_t max = std::numeric_limits<std::int64_t>::max(), min = std::numeric_limits<std::int64_t>::min();
  s.set("helpsNum", max);
  s.set("low", -5);
  s.set("edge", 5);
  s.set("text", "3");
  s.set("list", listOf({3}));
  // Both bounds belong to the range: 5 is within 0..5 but not within 0..4. A value outside is
  // refused, not clamped, and the text "3" or a list holding 3 is not converted to a number.
  EXPECT_FALSE(s.intWithin("helpsNum", 0, 1'000'000'000));
  EXPECT_FALSE(s.intWithin("low", 0, 5));
  EXPECT_EQ(s.intWithin("low", -5, 0), -5);
  EXPECT_EQ(s.intWithin("edge", 0, 5), 5);
  EXPECT_FALSE(s.intWithin("edge", 0, 4));
  EXPECT_FALSE(s.intWithin("text", 0, 5));
  EXPECT_FALSE(s.intWithin("list", 0, 5));
  EXPECT_FALSE(s.intWithin("never", 0, 5));
  EXPECT_EQ(s.intWithin("helpsNum", min, max), max);
}

TEST(AddWithin, SaturatesAtTheBoundsWithoutOverflow) {
  const std::int64_t max = std::numeric_limits<std::int64_t>::max(), min = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t a, b, lo, hi, sum;
  };
  // The sum is clamped to lo..hi: 9 + 3 is 12 and gives 10, 1 - 5 is -4 and gives 0. The cases
  // with max and min have sums that do not fit in 64 bits, so adding first and clamping afterwards
  // would be signed overflow.
  for (const Case& c : {Case{3, 2, 0, 10, 5}, Case{9, 3, 0, 10, 10}, Case{1, -5, 0, 10, 0}, Case{max, 1, min, max, max},
                        Case{min, -1, min, max, min}, Case{max, max, 0, 5, 5}, Case{min, min, 0, 5, 0}, Case{5, 0, 0, 5, 5}})
    EXPECT_EQ(addWithin(c.a, c.b, c.lo, c.hi), c.sum) << c.a << " + " << c.b;
}

TEST_F(StoreTest, ListThatHoldsItselfIsWrittenWithNullAtTheCycle) {
  StoreFacility facility(folder, log);
  Store& s = facility.open("zellivo");
  auto l = listOf({1});
  l->push_back(l);
  s.set("loop", l);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(toJson(StoreFacility::readFile(s.file())->at("loop")), "[1,null]");
  l->clear();  // break the cycle so the list is freed
}

// A writer killed at any moment leaves the file as one complete version: a real child process
// flushes a growing store in a loop and is killed with SIGKILL at random moments.
TEST_F(StoreTest, KilledWriterNeverLeavesAnUnreadableFile) {
  const std::string file = folder + "/zellivo.json";
  {
    // A complete version with n = 0 and no data is on disk before the first fork, so a child
    // killed before its first flush still leaves a readable file.
    StoreFacility facility(folder, log);
    Store& s = facility.open("zellivo");
    s.set("n", 0);
    s.set("data", newList());
    ASSERT_TRUE(s.flush());
  }
  // The fixed seed repeats the same delays in each run, though where the kill lands in the child's
  // work still depends on scheduling.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 25000);
  std::int64_t last = 0;
  const int rounds = 100;
  for (int round = 0; round < rounds; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves only through _exit() or the kill. Returning from the test would run the
    // fixture's destructors in the child and remove the folder the parent is still using.
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      Log log;
      StoreFacility facility(folder, log);
      Store& s = facility.open("zellivo");
      if (!log.lines().empty()) ::_exit(3);  // the file was unreadable
      std::int64_t n = s.get("n")->asInt();
      ListPtr data = s.get("data")->asList();
      for (int i = 0; i < 100000; ++i) {
        // The number and the list grow together before each flush, so every complete version holds
        // exactly n entries, the last being "entry n". Any other combination is a mixture of two
        // versions.
        ++n;
        data->push_back("entry " + std::to_string(n));
        s.set("n", n);
        if (!s.flush()) ::_exit(4);
      }
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waiting for the child's end makes sure that no writer is at work while the file is read.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The child has to die by the signal. An exit status of 3 means it found the file unreadable,
    // 4 that a flush failed, and 0 that it finished its loop before the kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
    auto disk = StoreFacility::readFile(file);
    ASSERT_TRUE(disk) << "unreadable after round " << round;
    std::int64_t n = disk->at("n").asInt();
    const List& data = *disk->at("data").asList();
    ASSERT_EQ(static_cast<std::int64_t>(data.size()), n) << "a mixed version after round " << round;
    if (n > 0) {
      ASSERT_EQ(data.back().asText(), "entry " + std::to_string(n));
    }
    // Each child continues from the version on disk, so n may stay the same, when the kill came
    // before a flush, but must never go back.
    ASSERT_GE(n, last);
    last = n;
  }
  // Without this the test would also pass if every child were killed before writing anything.
  EXPECT_GT(last, 10);  // the children did write, many versions
  RecordProperty("versions", static_cast<int>(last));
  // A child that found a damaged file would have moved it aside under such a name, so the folder
  // is searched for one as well.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_THAT(entry.path().string(), ::testing::Not(HasSubstr("unreadable")));
}

}  // namespace
