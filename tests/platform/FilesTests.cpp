/*
 * Checks how paths are joined and how a copy replaces its target, using a temporary folder and the
 * headless file service. The copy test takes one target through a first copy, a replacement while
 * a reader holds it open, and a missing source, so each stage relies on the content left by the
 * one before.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/Headless.h"

using namespace plat;

namespace {

TEST(Files, JoinPutsOneSlashBetweenParts) {
  // Slashes meeting at the joint collapse into one, a lone / stays the root, and an empty part
  // adds no slash.
  EXPECT_EQ(Files::join("a", "b"), "a/b");
  EXPECT_EQ(Files::join("a/", "/b"), "a/b");
  EXPECT_EQ(Files::join("/", "b"), "/b");
  EXPECT_EQ(Files::join("", "b"), "b");
  EXPECT_EQ(Files::join("a", ""), "a");
  EXPECT_EQ(Files::join("docs", "Android/data/air.com.sowar.crossword"), "docs/Android/data/air.com.sowar.crossword");
}

TEST(Files, CopyReplaceCreatesFoldersAndReplacesAtomically) {
  test::TempDir dir;
  HeadlessFiles files(dir.path);
  Log log;
  files.log = &log;
  const std::string from = dir / "app/stores/sowar/zellivo.json";
  const std::string to = dir / "documents/Android/data/pkg/zellivo.json";
  test::spit(from, "first");
  EXPECT_FALSE(files.exists(to));
  ASSERT_TRUE(files.copyReplace(from, to));
  EXPECT_TRUE(files.exists(to));
  EXPECT_EQ(test::slurp(to), "first");

  // A reader of the old copy keeps the old content whole: the new one is renamed into place.
  int old = ::open(to.c_str(), O_RDONLY);
  ASSERT_GE(old, 0);
  test::spit(from, std::string(100000, 'x'));
  ASSERT_TRUE(files.copyReplace(from, to));
  // The zeroed buffer puts a terminator after the five bytes read, so they compare as a string.
  char buf[16] = {};
  EXPECT_EQ(::read(old, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "first");
  ::close(old);
  EXPECT_EQ(test::slurp(to), std::string(100000, 'x'));
  EXPECT_FALSE(files.exists(to + ".tmp"));
  EXPECT_TRUE(log.lines().empty());

  // A missing source changes nothing and says so.
  EXPECT_FALSE(files.copyReplace(dir / "nothing", to));
  EXPECT_EQ(test::slurp(to), std::string(100000, 'x'));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("failed"));
}

}  // namespace
