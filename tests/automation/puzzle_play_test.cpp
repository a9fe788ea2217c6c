// A player's stage through the real program in automation mode: cells and tiles tapped by their
// targets, a wrong word, a help, the win, a screenshot of it and the next button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Process.h"
#include "platform/Json.h"
#include "game/GameFixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class PuzzlePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(assets_.path() / "levels");
    for (int n = 1; n <= 72; ++n)
      std::ofstream(assets_.path() / "levels" / ("cross" + std::to_string(n) + ".json")) << fixtureLevelJson(n);
    game_ = std::make_unique<GameProcess>(std::vector<std::string>{"--automation", "--data", data_.str(), "--assets", assets_.str(),
                                                                   "--seed", "9", "--utc", "2026-12-24T08:00:00Z"});
  }
  json send(const json& c) {
    json a = game_->send(c);
    EXPECT_EQ(a.value("ok", false), true) << c.dump() << " -> " << a.dump();
    return a;
  }
  json puzzle() { return game_->send({{"do", "state"}})["page"]; }
  void frames(int n) { send({{"do", "frames"}, {"n", n}}); }
  void click(const std::string& t) { send({{"do", "click"}, {"target", t}}); }
  void press(const std::string& letter) {
    json tiles = puzzle()["tiles"];
    for (std::size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i]["shown"] && tiles[i]["text"] == letter) return click("page/let" + std::to_string(i + 1));
    ADD_FAILURE() << "no tile shows " << letter;
  }
  // Fills the word's blank cells with its letters, in order.
  void fill(int word) {
    json p = puzzle();
    const json& w = p["words"][word - 1];
    for (std::size_t i = 0; i < w["cells"].size(); ++i) {
      const json& c = p["cells"][w["cells"][i].get<std::string>()];
      if (!c["val"] && c["cor"] == 1) press(w["letters"][i]);
    }
    frames(5);
  }
  TempDir assets_, data_;
  std::unique_ptr<GameProcess> game_;
};

TEST_F(PuzzlePlay, AStageFromTheFirstTapToTheNextButton) {
  click("btns_mc/play_btn");
  frames(10);
  if (game_->send({{"do", "state"}})["first_msg"] != 1) {
    click("first_msg");
    frames(10);
  }
  click("stage:1");
  frames(4);
  ASSERT_TRUE(puzzle().is_object());

  // Word 5, first wrong, then right after giving the wrong letter back.
  click("cell:5:0");
  press("ش");
  press("م");
  json tiles = puzzle()["tiles"];
  std::string wrong;
  for (const auto& t : tiles)
    if (t["shown"] && t["text"] != "" && t["text"] != "س") wrong = t["text"];
  press(wrong);
  frames(2);
  EXPECT_EQ(puzzle()["cells"]["sqA11"]["incor"], 3);
  click("cell:5:2");
  press("س");
  frames(5);
  EXPECT_EQ(puzzle()["cells"]["sqA11"]["cor"], 5);

  for (int w : {1, 4, 2}) {
    click(w == 1 ? "cell:1:0" : "cell:" + std::to_string(w) + ":1");
    fill(w);
  }
  click("cell:3:1");
  fill(3);
  json p = puzzle();
  EXPECT_EQ(p["numStarsHere"], 3);
  frames(10);
  EXPECT_EQ(puzzle()["stars"], json({10, 10, 10}));
  EXPECT_EQ(puzzle()["next_mc"], 10);

  std::string shot = (data_.path() / "won.png").string();
  send({{"do", "screenshot"}, {"path", shot}});
  EXPECT_GT(fs::file_size(shot), 1000u);

  click("page/next_mc");
  json s = game_->send({{"do", "state"}});
  EXPECT_TRUE(s["page"].is_null());
  EXPECT_EQ(s["selector"]["curStageNum"], 2);
  json disk = game_->send({{"do", "disk"}})["disk"]["zellivo"];
  EXPECT_EQ(disk["stars"][1], 3);
  EXPECT_EQ(disk["curStage"], 2);
}

// End of input is the application killed: a stage won and still open keeps its stars off the
// disk (they are stored when the screen closes, and no screen closes), exactly as after SIGKILL.
TEST_F(PuzzlePlay, EndOfInputWithAWonStageOpenLeavesTheDiskAsAKillWould) {
  click("btns_mc/play_btn");
  frames(10);
  if (game_->send({{"do", "state"}})["first_msg"] != 1) {
    click("first_msg");
    frames(10);
  }
  click("stage:1");
  frames(4);
  for (int w : {5, 1, 4, 2, 3}) {
    click("cell:" + std::to_string(w) + (w == 1 || w == 5 ? ":0" : ":1"));
    fill(w);
  }
  ASSERT_EQ(puzzle()["numStarsHere"], 3);
  json before = game_->send({{"do", "disk"}})["disk"];
  EXPECT_EQ(before["zellivo"]["stars"].size(), 0u) << "not stored while the screen is open";
  game_->closeInput();
  EXPECT_EQ(game_->wait(), 0);
  json after = json::object();
  for (const char* name : {"zellivo", "hCW", "crossRate", "zellivoGrant"}) {
    auto entries = plat::StoreFacility::readFile((data_.path() / "app/stores/sowar" / (std::string(name) + ".json")).string());
    after[name] = entries ? plat::jsonOf(*entries) : json(nullptr);
  }
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace sowar::testing
