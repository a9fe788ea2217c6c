// Store files and temporary names that something other than the game has put in place: damaged,
// deeply nested, huge, pipes and devices, planted links; and a file-size limit on the process.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "TempDir.h"
#include "platform/FileIo.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

using namespace plat;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// A parameterised case is named after its table row's name, letters and digits only.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
  }
};

std::string nested(int depth) { return "{\"x\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

bool present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

struct HostileFile {
  const char* name;
  std::function<void(const std::string& file)> plant;
  // The bytes cannot be read at all (not a regular file, or too large): a copy fails too.
  bool bytesRefused;
};

void makeSparse(const std::string& file, off_t size) {
  test::spit(file, "");
  ASSERT_EQ(::truncate(file.c_str(), size), 0);
}

const HostileFile kHostileFiles[] = {
    {"torn", [](const std::string& f) { test::spit(f, "{\"curStage\": 4, \"stars\": [1,"); }, false},
    {"nested 50,000 deep", [](const std::string& f) { test::spit(f, nested(50000)); }, false},
    {"nested one level deeper than allowed", [](const std::string& f) { test::spit(f, nested(32)); }, false},
    {"number beyond the range of a double", [](const std::string& f) { test::spit(f, "{\"helpsNum\":1e400}"); }, false},
    {"integer beyond 64 bits", [](const std::string& f) { test::spit(f, "{\"helpsNum\":18446744073709551616}"); }, false},
    {"named pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, true},
    {"link to the zero device", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }, true},
    {"link to nothing", [](const std::string& f) { fs::create_symlink(f + ".gone", f); }, true},
    {"folder", [](const std::string& f) { fs::create_directories(f); }, true},
    {"a 50-million-entry array (100 MB)", [](const std::string& f) {
       std::string chunk;
       for (int i = 0; i < 500'000; ++i) chunk += "0,";
       std::ofstream out(f, std::ios::binary);
       out << "{\"x\":[";
       for (int i = 0; i < 100; ++i) out << chunk;
       out << "0]}";
     }, true},
    {"just over 1 MiB", [](const std::string& f) { makeSparse(f, (off_t{1} << 20) + 1); }, true},
    {"15 MiB of valid store", [](const std::string& f) {
       std::string words;
       for (int i = 0; i < (15 << 19); ++i) words += "1,";
       test::spit(f, "{\"curStage\":3,\"finisheArr\":[null,[" + words + "1]]}");
     }, true},
    {"link to a valid store", [](const std::string& f) {
       test::spit(f + ".real", "{\"curStage\":3}\n");
       fs::create_symlink(f + ".real", f);
     }, true},
};

void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

class HostileStoreFile : public ::testing::TestWithParam<HostileFile> {
 protected:
  test::TempDir dir;
  Log log;
  std::string folder = dir / "stores/sowar";
  std::string file = folder + "/zellivo.json";
};

// Each is unreadable: set aside (kept, under a new name), the store opens empty, the next flush
// writes a fresh file that the next start reads.
TEST_P(HostileStoreFile, IsSetAsideAndTheStoreOpensEmpty) {
  fs::create_directories(folder);
  GetParam().plant(file);
  EXPECT_FALSE(StoreFacility::readFile(file));
  {
    StoreFacility facility(folder, log);
    Store& s = facility.open("zellivo");
    EXPECT_TRUE(s.entries().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("unreadable"));
    EXPECT_FALSE(present(file));
    EXPECT_TRUE(present(file + ".unreadable-1"));
    s.set("curStage", 2);
    ASSERT_TRUE(s.flush());
  }
  StoreFacility again(folder, log);
  EXPECT_EQ(again.open("zellivo").get("curStage")->asInt(), 2);
  EXPECT_EQ(log.lines().size(), 1u);
}

// The backup copies bytes: what cannot be read as a regular file of bounded size is not copied,
// and the copy already in place stays.
TEST_P(HostileStoreFile, CopyFromItFailsOrCopiesItsBytes) {
  fs::create_directories(folder);
  GetParam().plant(file);
  HeadlessFiles files(dir.path);
  files.log = &log;
  const std::string spare = dir / "documents/Android/data/pkg/zellivo.json";
  test::spit(spare, "{\"curStage\":9}\n");
  bool copied = files.copyReplace(file, spare);
  EXPECT_EQ(copied, !GetParam().bytesRefused);
  if (!copied) {
    EXPECT_EQ(test::slurp(spare), "{\"curStage\":9}\n");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("failed"));
  }
  EXPECT_FALSE(present(spare + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileStoreFile, ::testing::ValuesIn(kHostileFiles),
                         CaseName());

TEST(StoreNesting, ListsOfListsWithinTheLimitAreRead) {
  auto entries = StoreFacility::parse(nested(31));
  ASSERT_TRUE(entries);
  EXPECT_EQ(toJson(entries->at("x")), std::string(31, '[') + std::string(31, ']'));
  std::string why;
  EXPECT_FALSE(StoreFacility::parse(nested(32), &why));
  EXPECT_THAT(why, HasSubstr("deeper than 32"));
  EXPECT_FALSE(StoreFacility::parse("{\"x\":1e400}", &why));
  EXPECT_THAT(why, HasSubstr("number overflow"));
}

// A link planted at a temporary name, in the stores folder or the backup folder: the write goes
// to the file it is meant for, never through the link. Temporaries a killed writer left behind
// (links among them) are removed when the store next opens; a folder there is left alone.
TEST(PlantedLink, AtATemporaryNameIsNeverFollowed) {
  test::TempDir dir;
  Log log;
  const std::string victim = dir / "victim";
  test::spit(victim, "precious");

  const std::string folder = dir / "stores/sowar";
  fs::create_directories(folder);
  const std::string file = folder + "/zellivo.json";
  {
    StoreFacility facility(folder, log);
    Store& s = facility.open("zellivo");
    fs::create_symlink(victim, s.file() + ".tmp");
    s.set("curStage", 5);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(test::slurp(victim), "precious");
    EXPECT_EQ(test::slurp(s.file()), "{\"curStage\":5}\n");
    struct stat st {};
    ASSERT_EQ(::stat(s.file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }

  HeadlessFiles files(dir.path);
  files.log = &log;
  const std::string spare = dir / "documents/Android/data/pkg/zellivo.json";
  fs::create_directories(fs::path(spare).parent_path());
  fs::create_symlink(victim, spare + ".tmp");
  ASSERT_TRUE(files.copyReplace(file, spare));
  EXPECT_EQ(test::slurp(victim), "precious");
  EXPECT_EQ(test::slurp(spare), "{\"curStage\":5}\n");

  // What killed writers leave: temporaries of both namings, a link, and a folder.
  test::spit(file + ".tmp-AbC123", "stale");
  fs::create_symlink(victim, file + ".tmp-link00");
  fs::create_directories(file + ".tmp-folder/inner");
  test::spit(folder + "/hCW.json.tmp-XyZ789", "another store's");
  StoreFacility again(folder, log);
  Store& s = again.open("zellivo");
  EXPECT_EQ(s.get("curStage")->asInt(), 5);
  for (const char* gone : {".tmp", ".tmp-AbC123", ".tmp-link00"}) EXPECT_FALSE(present(file + gone)) << gone;
  EXPECT_TRUE(present(file + ".tmp-folder/inner"));
  EXPECT_TRUE(present(folder + "/hCW.json.tmp-XyZ789")) << "another store's temporaries wait for its own opening";
  EXPECT_EQ(test::slurp(victim), "precious");
  s.set("curStage", 6);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(test::slurp(file), "{\"curStage\":6}\n");
}

// Under a file-size limit a flush that would pass it fails like one on a full disk: the process
// goes on, the old file stays, nothing is left behind.
TEST(FileSizeLimit, FailsTheFlushAndKeepsTheOldFile) {
  test::TempDir dir;
  const std::string folder = dir / "stores/sowar";
  {
    Log log;
    StoreFacility facility(folder, log);
    facility.open("zellivo").set("curStage", 3);
    ASSERT_TRUE(facility.open("zellivo").flush());
  }
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    struct rlimit limit {4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    Log log;
    StoreFacility facility(folder, log);
    Store& s = facility.open("zellivo");
    s.set("big", std::string(100000, 'x'));
    if (s.flush()) ::_exit(4);
    if (log.lines().size() != 1 || log.lines()[0].find("flush failed") == std::string::npos) ::_exit(5);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(test::slurp(folder + "/zellivo.json"), "{\"curStage\":3}\n");
  EXPECT_FALSE(present(folder + "/zellivo.json.tmp"));
}

}  // namespace

namespace {

// Opens of one path fail with code, `times` times (-1: always); every other open is the system's.
class FailingOpens {
 public:
  FailingOpens(std::string path, int code, int times) : left_(std::make_shared<int>(times)) {
    io::setOpenFunction([path = std::move(path), code, left = left_](const char* p, int flags, mode_t mode) {
      if (p == path && *left != 0) {
        if (*left > 0) --*left;
        errno = code;
        return -1;
      }
      return io::systemOpen(p, flags, mode);
    });
  }
  ~FailingOpens() { io::setOpenFunction(nullptr); }
  FailingOpens(const FailingOpens&) = delete;
  FailingOpens& operator=(const FailingOpens&) = delete;

 private:
  std::shared_ptr<int> left_;
};

struct OpenFault {
  const char* name;
  int code, times;
  bool held;  // false: the open was tried again and the store read as usual
};

void PrintTo(const OpenFault& f, std::ostream* out) { *out << f.name; }

class OpenFaults : public ::testing::TestWithParam<OpenFault> {};

// Only content that does not parse is damage. An interrupted open is tried again; any other
// failure to open leaves the file where it is, the store opens empty and held: no flush of this
// session writes over it, each says so, and the next start reads the progress.
TEST_P(OpenFaults, LeaveTheStoreInPlaceAndTheSessionUnsaved) {
  const OpenFault& fault = GetParam();
  test::TempDir dir;
  const std::string folder = dir / "stores/sowar";
  const std::string file = folder + "/zellivo.json";
  const std::string progress = "{\"curStage\":3,\"helpsNum\":5}\n";
  test::spit(file, progress);
  Log log;
  std::vector<std::string> failures;
  {
    FailingOpens failing(file, fault.code, fault.times);
    StoreFacility facility(folder, log);
    facility.saveFailed = [&](const Store& s, const std::string& why) { failures.push_back(s.name() + ": " + why); };
    Store& s = facility.open("zellivo");
    EXPECT_EQ(!s.held().empty(), fault.held) << s.held();
    if (!fault.held) {
      EXPECT_EQ(s.get("curStage")->asInt(), 3);
      EXPECT_TRUE(log.lines().empty());
      return;
    }
    EXPECT_TRUE(s.entries().empty());
    EXPECT_THAT(log.lines().at(0), HasSubstr("left as it is"));
    s.set("curStage", 1);
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_THAT(failures.at(0), HasSubstr("zellivo: cannot open"));
  }
  EXPECT_EQ(test::slurp(file), progress);
  EXPECT_FALSE(present(file + ".unreadable-1"));
  StoreFacility next(folder, log);
  EXPECT_EQ(next.open("zellivo").get("curStage")->asInt(), 3);
}

const OpenFault kOpenFaults[] = {
    {"interrupted once", EINTR, 1, false},
    {"interrupted fifty times", EINTR, 50, false},
    {"permission denied", EACCES, -1, true},
    {"input output error", EIO, -1, true},
    {"too many open files", EMFILE, -1, true},
    {"out of memory in the kernel", ENOMEM, -1, true},
};

INSTANTIATE_TEST_SUITE_P(Open, OpenFaults, ::testing::ValuesIn(kOpenFaults),
                         CaseName());

// The data folder's lock file is opened as every file of this layer is: an interrupted open is
// tried again and the lock taken; any other failure leaves the folder unusable, and says why.
class LockOpenFaults : public ::testing::TestWithParam<OpenFault> {};

TEST_P(LockOpenFaults, AreTriedAgainWhenInterruptedAndToldOtherwise) {
  const OpenFault& fault = GetParam();
  test::TempDir dir;
  const std::string folder = dir / "data";
  const std::string file = folder + "/" + io::kLockFileName;
  FailingOpens failing(file, fault.code, fault.times);
  io::FolderLock::Outcome outcome{};
  std::string why;
  io::FolderLock lock = io::FolderLock::take(folder, outcome, why);
  const bool refused = fault.held;  // the store's "held" is the lock's "not taken"
  EXPECT_EQ(lock.held(), !refused);
  EXPECT_EQ(outcome, refused ? io::FolderLock::Outcome::unusable : io::FolderLock::Outcome::taken);
  if (refused) {
    EXPECT_THAT(why, HasSubstr("cannot open " + file));
  }
}

INSTANTIATE_TEST_SUITE_P(Open, LockOpenFaults, ::testing::ValuesIn(kOpenFaults), CaseName());

// A store that has grown past what is read back is not written: the file in place stays
// readable, and the failure is told.
TEST(StoreBound, AFlushThatWouldPassItIsRefused) {
  test::TempDir dir;
  const std::string folder = dir / "stores/sowar";
  Log log;
  StoreFacility facility(folder, log);
  int failed = 0;
  facility.saveFailed = [&](const Store&, const std::string&) { ++failed; };
  Store& s = facility.open("zellivo");
  s.set("curStage", 2);
  ASSERT_TRUE(s.flush());
  s.set("big", std::string(io::kMaxStoreBytes, 'x'));
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(test::slurp(folder + "/zellivo.json"), "{\"curStage\":2}\n");
  EXPECT_THAT(log.lines().back(), HasSubstr("flush refused"));
  s.set("big", std::string(io::kMaxStoreBytes - 100, 'x'));
  EXPECT_TRUE(s.flush()) << "within the bound it is written, and read back";
  StoreFacility again(folder, log);
  EXPECT_EQ(again.open("zellivo").get("big")->asText().size(), io::kMaxStoreBytes - 100);
}

// Two writers of one store at once (two copies of the game before the data folder had a lock):
// each writes through a temporary of its own, so every flush works and a reader only ever sees
// one whole version or the other.
TEST(TwoWriters, NeverRenameEachOthersHalfWrittenFiles) {
  test::TempDir dir;
  const std::string folder = dir / "stores/sowar";
  const std::string file = folder + "/zellivo.json";
  {
    Log log;
    StoreFacility facility(folder, log);
    facility.open("zellivo").set("curStage", 1);
    ASSERT_TRUE(facility.open("zellivo").flush());
  }
  // Both have opened the store (where stale temporaries are cleared) before either writes.
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      Log log;
      StoreFacility facility(folder, log);
      Store& s = facility.open("zellivo");
      char byte = 'r';
      if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 0) ::_exit(5);
      ListPtr words = newList();
      for (int i = 0; i < 400; ++i) words->push_back(i);
      s.set("finisheArr", words);
      for (int i = 0; i < 500; ++i) {
        s.set("curStage", w * 1000 + i);
        if (!s.flush()) ::_exit(4);
      }
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  for (int w = 0; w < 2; ++w) {
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  }
  ::close(go[1]);  // go
  ::close(go[0]);
  ::close(ready[0]);
  ::close(ready[1]);
  int bad = 0, reads = 0;
  for (;;) {
    int status = 0;
    bool running = false;
    for (pid_t& pid : writers)
      if (pid > 0) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a flush failed";
          pid = -1;
        } else {
          running = true;
        }
      }
    auto disk = StoreFacility::readFile(file);
    ++reads;
    if (!disk || !disk->count("curStage")) ++bad;
    if (!running) break;
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
}

struct PlantedLog {
  const char* name;
  std::function<void(const std::string& log, const std::string& victim)> plant;
};

void PrintTo(const PlantedLog& p, std::ostream* out) { *out << p.name; }

class PlantedLogLink : public ::testing::TestWithParam<PlantedLog> {};

// The log is opened anew without following links, and rotated without following them: a link
// planted at either name never leads the game's writes outside its folder.
TEST_P(PlantedLogLink, IsNeverWrittenThrough) {
  test::TempDir dir;
  const std::string path = dir / "app/sowar.log";
  const std::string victim = dir / "elsewhere/victim";
  fs::create_directories(dir / "app");
  fs::create_directories(dir / "elsewhere");
  GetParam().plant(path, victim);
  const bool victimWas = present(victim);
  {
    Log log;
    ASSERT_TRUE(log.toFile(path));
    log.line("a diagnostic");
  }
  EXPECT_EQ(present(victim), victimWas);
  if (victimWas) {
    EXPECT_EQ(test::slurp(victim), "precious");
  }
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(test::slurp(path), "a diagnostic\n");
}

const PlantedLog kPlantedLogs[] = {
    {"log a link to a file", [](const std::string& log, const std::string& victim) {
       test::spit(victim, "precious");
       fs::create_symlink(victim, log);
     }},
    {"log a link to nothing yet", [](const std::string& log, const std::string& victim) { fs::create_symlink(victim, log); }},
    {"old log a link to a file", [](const std::string& log, const std::string& victim) {
       test::spit(victim, "precious");
       test::spit(log, "the last run\n");
       fs::create_symlink(victim, log + ".old");
     }},
};

INSTANTIATE_TEST_SUITE_P(Log, PlantedLogLink, ::testing::ValuesIn(kPlantedLogs),
                         CaseName());

}  // namespace
