// A whole game on the headless platform for tests: a temporary data folder, small fixture
// levels (or the real ones), and the automation protocol's commands as plain calls.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "levels/LevelFile.h"
#include "shell/Game.h"

namespace sowar::testing {

// A five-word crossword used for every stage unless a test asks otherwise:
//
//   col:  2   1   0          word 1  (row 0, right to left)  sqA1 sqA2 sqA3   b y t   flags 0 1 0
//   row0  ب   ي   ت          word 2  (col 2, top to bottom)  sqA1 sqA4 sqA5   b a b   flags 0 0 0
//   row1  ا       م          word 3  (row 2, right to left)  sqA5 sqA6 sqA7   b h r   flags 0 0 1
//   row2  ب   ح   ر          word 4  (col 0, top to bottom)  sqA3 sqA8 sqA7   t m r   flags 0 0 0
//   row4  ش   م   س          word 5  (row 4, right to left)  sqA9 sqA10 sqA11 sh m s  flags 0 0 0
inline std::string fixtureLevelJson(int stage, int hints = 0) {
  nlohmann::json j = {
      {"stage", stage},
      {"picture", "img" + std::to_string(stage)},
      {"pool", 29},
      {"size", 5},
      {"cells",
       {{{"name", "sqA1"}, {"col", 2}, {"row", 0}},
        {{"name", "sqA2"}, {"col", 1}, {"row", 0}},
        {{"name", "sqA3"}, {"col", 0}, {"row", 0}},
        {{"name", "sqA4"}, {"col", 2}, {"row", 1}},
        {{"name", "sqA5"}, {"col", 2}, {"row", 2}},
        {{"name", "sqA6"}, {"col", 1}, {"row", 2}},
        {{"name", "sqA7"}, {"col", 0}, {"row", 2}},
        {{"name", "sqA8"}, {"col", 0}, {"row", 1}},
        {{"name", "sqA9"}, {"col", 2}, {"row", 4}},
        {{"name", "sqA10"}, {"col", 1}, {"row", 4}},
        {{"name", "sqA11"}, {"col", 0}, {"row", 4}}}},
      {"words",
       {{{"cells", {"sqA1", "sqA2", "sqA3"}}, {"letters", {"ب", "ي", "ت"}}, {"flags", {0, 1, 0}}},
        {{"cells", {"sqA1", "sqA4", "sqA5"}}, {"letters", {"ب", "ا", "ب"}}, {"flags", {0, 0, 0}}},
        {{"cells", {"sqA5", "sqA6", "sqA7"}}, {"letters", {"ب", "ح", "ر"}}, {"flags", {0, 0, 1}}},
        {{"cells", {"sqA3", "sqA8", "sqA7"}}, {"letters", {"ت", "م", "ر"}}, {"flags", {0, 0, 0}}},
        {{"cells", {"sqA9", "sqA10", "sqA11"}}, {"letters", {"ش", "م", "س"}}, {"flags", {0, 0, 0}}}}}};
  if (hints > 0) {
    nlohmann::json texts = nlohmann::json::array();
    for (int i = 1; i <= hints; ++i) texts.push_back("دليل رقم " + std::to_string(i));
    j["hints"] = texts;
  }
  return j.dump();
}

// 72 fixture stages; stages 1 to 3 carry 5, 6 and 3 hint buttons.
inline Levels fixtureLevels() {
  Levels out;
  for (int n = 1; n <= 72; ++n) {
    int hints = n == 1 ? 5 : n == 2 ? 6 : n == 3 ? 3 : 0;
    out.push_back(std::make_shared<const LevelData>(parseLevel(fixtureLevelJson(n, hints), "cross" + std::to_string(n) + ".json")));
  }
  return out;
}

// A temporary folder removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("sowar-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

struct GameOptions {
  std::uint64_t seed = 7;
  std::string utc = "2026-12-24T08:00:00Z";
  std::string tz = "Europe/Berlin";
  bool adsSupported = true;
};

inline plat::Options platformOptions(const std::string& dataDir, const GameOptions& o) {
  plat::Options opts;
  opts.dataDir = dataDir;
  opts.seed = o.seed;
  opts.utcMs = plat::parseUtc(o.utc);
  opts.timeZone = o.tz;
  opts.adsSupported = o.adsSupported;
  return opts;
}

// One game: start() launches it on a data folder; relaunch() ends it (as a kill would) and
// starts it again on the same folder.
class GameTest : public ::testing::Test {
 protected:
  void start(GameOptions o = {}, Levels levels = fixtureLevels()) {
    options_ = o;
    levels_ = levels;
    game_.reset();
    game_ = std::make_unique<Automation>(platformOptions(data_.str(), o), levels);
  }
  void relaunch() { start(options_, levels_); }
  void SetUp() override { start(); }
  void TearDown() override { game_.reset(); }

  nlohmann::json run(const nlohmann::json& command) { return game_->handle(command); }
  // A command that must succeed.
  nlohmann::json ok(const nlohmann::json& command) {
    nlohmann::json answer = run(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  nlohmann::json click(const std::string& target) { return ok({{"do", "click"}, {"target", target}}); }
  void frames(int n) { ok({{"do", "frames"}, {"n", n}}); }
  nlohmann::json state() { return ok({{"do", "state"}}); }
  nlohmann::json disk() { return ok({{"do", "disk"}}); }
  // Play, with the first message and the daily bonus closed if they opened.
  void toSelector() {
    click("btns_mc/play_btn");
    frames(10);
    if (state()["first_msg"] != 1) {
      click("first_msg");
      frames(10);
    }
    if (state()["shuHelp_mc"] != 1) {
      click("shuHelp_mc");
      frames(20);
    }
  }
  // Play and open a stage of the group in view.
  void openStage(int stage) {
    toSelector();
    click("stage:" + std::to_string(stage));
  }

  Automation& game() { return *game_; }
  TempDir data_;
  GameOptions options_;
  Levels levels_;
  std::unique_ptr<Automation> game_;
};

}  // namespace sowar::testing
