// Sessions of the real program in automation mode that cross several parts of the game: an
// offline phone with adverts failing and coming back, a video closed with Back, the storage
// permission granted once for good, and the last stage's exit with its backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Process.h"
#include "game/GameFixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(assets_.path() / "levels");
    for (int n = 1; n <= 72; ++n)
      std::ofstream(assets_.path() / "levels" / ("cross" + std::to_string(n) + ".json")) << fixtureLevelJson(n);
  }
  void launch(const std::string& utc = "2026-12-24T08:00:00Z") {
    game_ = std::make_unique<GameProcess>(std::vector<std::string>{"--automation", "--data", data_.str(), "--assets", assets_.str(),
                                                                   "--seed", "5", "--utc", utc, "--tz", "Europe/Berlin"});
  }
  // A store file as an earlier run left it.
  void stored(const std::string& store, const json& values) {
    fs::path folder = data_.path() / "app" / "stores" / "sowar";
    fs::create_directories(folder);
    std::ofstream(folder / (store + ".json")) << values.dump();
  }
  json send(const json& c) {
    json a = game_->send(c);
    EXPECT_EQ(a.value("ok", false), true) << c.dump() << " -> " << a.dump();
    return a;
  }
  json state() { return send({{"do", "state"}}); }
  void frames(int n) { send({{"do", "frames"}, {"n", n}}); }
  void click(const std::string& t) { send({{"do", "click"}, {"target", t}}); }
  void ad(const std::string& e) { send({{"do", "ad"}, {"event", e}}); }
  long calls(const std::string& name) {
    long n = 0;
    json s = state();
    for (const auto& c : s["ads"]["calls"]) n += c == name;
    return n;
  }
  // Fills every word of the open stage from its tiles.
  void solveStage() {
    json p = state()["page"];
    for (std::size_t w = 0; w < p["words"].size(); ++w) {
      p = state()["page"];
      const json& word = p["words"][w];
      std::size_t pick = 0;
      while (pick < word["cells"].size() && p["cells"][word["cells"][pick].get<std::string>()]["lok"]) ++pick;
      if (pick == word["cells"].size()) continue;
      click("cell:" + std::to_string(w + 1) + ":" + std::to_string(pick));
      for (std::size_t i = 0; i < word["cells"].size(); ++i) {
        json now = state()["page"];
        const json& c = now["cells"][word["cells"][i].get<std::string>()];
        if (c["val"] || c["cor"] != 1) continue;
        const json& tiles = now["tiles"];
        for (std::size_t t = 0; t < tiles.size(); ++t)
          if (tiles[t]["shown"] && tiles[t]["text"] == word["letters"][i]) {
            click("page/let" + std::to_string(t + 1));
            break;
          }
      }
      frames(5);
    }
  }
  TempDir assets_, data_;
  std::unique_ptr<GameProcess> game_;
};

TEST_F(Session, OfflineAdvertsBackOffAVideoClosedWithBackPaysNothingAndAGrantedPermissionStays) {
  stored("zellivo", {{"curStage", 3}, {"helpsNum", 2}, {"videoShowingTimes", 1}});
  stored("hCW", {{"lastYear", 2026}, {"lastMonth", 11}, {"lastDay", 23}});
  launch();
  EXPECT_EQ(state()["permissionRequests"], 1);
  send({{"do", "permission"}, {"granted", true}});
  // Offline: the banner fails, and is asked for again after 1 s, then 2 s.
  ad("bannerFailed");
  frames(29);
  EXPECT_EQ(calls("showBanner"), 1);
  frames(1);
  EXPECT_EQ(calls("showBanner"), 2);
  ad("bannerFailed");
  frames(59);
  EXPECT_EQ(calls("showBanner"), 2);
  frames(1);
  EXPECT_EQ(calls("showBanner"), 3);
  // Play on the next day: the bonus, whose reset preloads a video that arrives on the selector.
  click("btns_mc/play_btn");
  frames(10);
  click("shuHelp_mc");
  frames(20);
  ad("videoReceived");
  click("stage:1");
  json s = state();
  ASSERT_TRUE(s["page"].is_object());
  EXPECT_EQ(s["page"]["videoVisible"], true) << "the video that was ready is offered";
  click("page/showVideo1_btn");
  EXPECT_EQ(state()["ads"]["fullScreen"], "video");
  // Back closes the video before its end: no reward, the stage stays, the next video is asked for.
  long loads = calls("loadVideo");
  send({{"do", "key"}, {"key", "back"}});
  s = state();
  EXPECT_TRUE(s["page"].is_object());
  EXPECT_TRUE(s["ads"]["fullScreen"].is_null());
  EXPECT_EQ(s["videoShowingTimes"], 0);
  EXPECT_EQ(s["stores"]["zellivo"]["helpsNum"], 5);
  EXPECT_EQ(calls("loadVideo"), loads + 1);
  // That load fails too: asked again a second later, on the game's clock.
  ad("videoFailed");
  send({{"do", "clock"}, {"utc", "2026-12-24T08:10:00Z"}});
  frames(1);
  EXPECT_EQ(calls("loadVideo"), loads + 2);
  json disk = send({{"do", "disk"}})["disk"];
  EXPECT_EQ(disk["zellivoGrant"]["grant"], "1");
  // Killed and started again: the granted permission is not asked for.
  game_.reset();
  launch();
  EXPECT_EQ(state()["permissionRequests"], 0);
}

TEST_F(Session, TheLastStagesVictoryExitsWithTheFinishedGameBackedUp) {
  json finished = json::array();
  for (int n = 0; n <= 72; ++n) finished.push_back(n == 0 ? json(nullptr) : json({1, 2, 3, 4, 5}));
  finished[72] = json({1, 2, 3, 4});
  stored("zellivo", {{"curStage", 73}, {"helpsNum", 0}, {"finisheArr", finished}});
  fs::path spare = data_.path() / "documents" / "Android" / "data" / "air.com.sowar.crossword" / "zellivo.json";
  launch();
  click("btns_mc/play_btn");
  frames(10);
  for (int n = 0; n < 5; ++n) {
    click("sld_mc/nextOn_btn");
    frames(15);
  }
  click("stage:72");
  solveStage();
  frames(20);
  ASSERT_EQ(state()["finalWining_mc"], 10);
  ASSERT_FALSE(fs::exists(spare));
  json last = send({{"do", "click"}, {"target", "finalWining_mc"}});
  EXPECT_EQ(last["exited"], 0);
  EXPECT_EQ(game_->wait(), 0);
  ASSERT_TRUE(fs::exists(spare)) << "the exit backed the game up";
  std::ifstream spareIn(spare), mainIn(data_.path() / "app" / "stores" / "sowar" / "zellivo.json");
  json copy = json::parse(spareIn), main = json::parse(mainIn);
  EXPECT_EQ(copy["curStage"], 73);
  EXPECT_EQ(copy, main) << "the spare is the finished game, stage 72 with all its words";
  EXPECT_NE(std::find(copy["finisheArr"][72].begin(), copy["finisheArr"][72].end(), json(5)), copy["finisheArr"][72].end());
}

}  // namespace
}  // namespace sowar::testing
