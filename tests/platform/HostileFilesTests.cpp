// Store files and temporary names that something other than the game has put in place: damaged,
// deeply nested, huge, pipes and devices, planted links; and a file-size limit on the process.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TempDir.h"
#include "platform/FileIo.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

using namespace plat;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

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
    {"just over 16 MiB", [](const std::string& f) { makeSparse(f, (off_t{16} << 20) + 1); }, true},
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
                         [](const ::testing::TestParamInfo<HostileFile>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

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

// A link planted at the temporary name, in the stores folder or the backup folder: the write
// goes to the file it is meant for, never through the link.
TEST(PlantedLink, AtTheTemporaryNameIsNeverFollowed) {
  test::TempDir dir;
  Log log;
  const std::string victim = dir / "victim";
  test::spit(victim, "precious");

  const std::string folder = dir / "stores/sowar";
  fs::create_directories(folder);
  StoreFacility facility(folder, log);
  Store& s = facility.open("zellivo");
  fs::create_symlink(victim, s.file() + ".tmp");
  s.set("curStage", 5);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(test::slurp(victim), "precious");
  EXPECT_EQ(test::slurp(s.file()), "{\"curStage\":5}\n");
  EXPECT_FALSE(present(s.file() + ".tmp"));
  struct stat st {};
  ASSERT_EQ(::stat(s.file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  HeadlessFiles files(dir.path);
  files.log = &log;
  const std::string spare = dir / "documents/Android/data/pkg/zellivo.json";
  fs::create_directories(fs::path(spare).parent_path());
  fs::create_symlink(victim, spare + ".tmp");
  ASSERT_TRUE(files.copyReplace(s.file(), spare));
  EXPECT_EQ(test::slurp(victim), "precious");
  EXPECT_EQ(test::slurp(spare), "{\"curStage\":5}\n");

  // A stale temporary file (a writer killed before its rename) is replaced, a folder there is not.
  test::spit(s.file() + ".tmp", "stale");
  ASSERT_TRUE(s.flush());
  EXPECT_FALSE(present(s.file() + ".tmp"));
  fs::create_directories(s.file() + ".tmp/inner");
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(test::slurp(s.file()), "{\"curStage\":5}\n");
  EXPECT_FALSE(log.lines().empty());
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
