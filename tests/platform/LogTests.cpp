// The debug log: kept, written to its file, on standard error only when asked for; SDL's own
// messages are lines of it.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "TempDir.h"
#include "platform/Services.h"

using namespace plat;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using test::slurp;

// The folders deep/folder do not exist yet, so toFile has to make them as well as the file. It
// must also write out the lines already kept, ahead of later ones. The file is read while the log
// is still alive, so a line has to be on disk by the time line() returns.
TEST(Log, LinesReachTheFileIncludingThoseBeforeItWasSet) {
  test::TempDir dir;
  Log log;
  log.line("before");
  ASSERT_TRUE(log.toFile(dir / "deep/folder/sowar.log"));
  log.line("after");
  EXPECT_EQ(slurp(dir / "deep/folder/sowar.log"), "before\nafter\n");
  EXPECT_THAT(log.lines(), ElementsAre("before", "after"));
}

TEST(Log, TheLastRunsFileIsKeptBesideTheNewOne) {
  test::TempDir dir;
  {
    // The inner scope destroys this log before the second one is given the same path, as one run
    // ends before the next begins.
    Log first;
    ASSERT_TRUE(first.toFile(dir / "sowar.log"));
    first.line("first run");
  }
  Log second;
  ASSERT_TRUE(second.toFile(dir / "sowar.log"));
  second.line("second run");
  EXPECT_EQ(slurp(dir / "sowar.log"), "second run\n");
  EXPECT_EQ(slurp(dir / "sowar.log.old"), "first run\n");
}

TEST(Log, AFileThatCannotBeMadeLeavesTheLogWorking) {
  test::TempDir dir;
  // A regular file stands where toFile needs a folder, so it has to fail.
  std::ofstream(dir / "plain") << "x";
  Log log;
  EXPECT_FALSE(log.toFile(dir / "plain/sowar.log"));
  log.line("still kept");
  // The failure becomes a line of the log itself, and ElementsAre allows nothing besides these
  // two.
  EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("log: cannot write"), "still kept"));
}

TEST(Log, StandardErrorOnlyWhenVerbose) {
  for (bool verbose : {false, true}) {
    Log log;
    log.verbose = verbose;
    ::testing::internal::CaptureStderr();
    log.line("cell sqA7: \"ث\" expected \"و\"");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(!err.empty(), verbose) << "verbose " << verbose << ": " << err;
    if (verbose) {
      EXPECT_THAT(err, HasSubstr("expected"));
    }
  }
}

TEST(Log, SdlMessagesGoToTheLatestLogNotTheTerminal) {
  Log older;
  // Held by pointer so that it can be destroyed halfway through, while the older log lives on.
  auto newer = std::make_unique<Log>();
  ::testing::internal::CaptureStderr();
  SDL_Log("font %s cannot be opened", "x.ttf");
  newer.reset();  // the older log takes SDL's messages again
  SDL_Log("picture %s cannot be read", "y.png");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_THAT(older.lines(), ElementsAre("sdl: picture y.png cannot be read"));
}

TEST(Log, BothPlatformsWriteTheirLogIntoTheApplicationsFolder) {
  test::TempDir dir;
  Options o;
  o.dataDir = dir.path;
  HeadlessPlatform p(o);
  p.log.line("a diagnostic");
  // The test makes no toFile call: constructing the platform must already have set the file under
  // dataDir.
  EXPECT_EQ(p.log.file(), dir / "app/sowar.log");
  EXPECT_THAT(slurp(dir / "app/sowar.log"), HasSubstr("a diagnostic\n"));
}

}  // namespace
