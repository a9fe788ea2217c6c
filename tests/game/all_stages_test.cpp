// Every stage the game ships can be played to three stars by a player: each word is selected
// through one of its own blank cells and filled from the tiles it offers, or is completed through
// its crossings. One test per group of twelve stages.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class AllStages : public GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    start({}, loadGameLevels(SOWAR_ASSETS));
    // All but the last stage open, so every stage is played as an older one.
    game().root().mainStore->set("curStage", 72);
    game().root().mainStore->flush();
    relaunch();
    toSelector();
  }
  json puzzle() { return game().root().puzzle->snapshot(); }

  // Fills one word that can be selected; false when none can.
  bool fillOneWord(int stage) {
    json p = puzzle();
    const json& words = p["words"];
    const json& cells = p["cells"];
    for (std::size_t w = 0; w < words.size(); ++w) {
      bool done = true;
      for (const auto& c : words[w]["cells"]) done = done && cells[c.get<std::string>()]["lok"] == true;
      if (done) continue;
      // A blank cell whose first word in table order is this word selects it.
      int at = -1;
      for (std::size_t i = 0; i < words[w]["cells"].size() && at < 0; ++i) {
        std::string c = words[w]["cells"][i];
        if (cells[c]["lok"] == true || cells[c]["val"] == true) continue;
        std::size_t first = 0;
        while (first < words.size() && std::find(words[first]["cells"].begin(), words[first]["cells"].end(), c) == words[first]["cells"].end())
          ++first;
        if (first == w) at = static_cast<int>(i);
      }
      if (at < 0) continue;
      click("cell:" + std::to_string(w + 1) + ":" + std::to_string(at));
      for (std::size_t i = 0; i < words[w]["cells"].size(); ++i) {
        json now = puzzle();
        std::string c = words[w]["cells"][i];
        if (now["cells"][c]["val"] == true || now["cells"][c]["lok"] == true) continue;
        std::string letter = words[w]["letters"][i];
        int tile = -1;
        for (std::size_t t = 0; t < now["tiles"].size() && tile < 0; ++t)
          if (now["tiles"][t]["shown"] == true && now["tiles"][t]["text"] == letter) tile = static_cast<int>(t);
        if (tile < 0) {
          ADD_FAILURE() << "stage " << stage << " word " << w + 1 << ": no tile offers " << letter;
          return false;
        }
        click("page/let" + std::to_string(tile + 1));
      }
      frames(6);
      return true;
    }
    return false;
  }
};

TEST_P(AllStages, EachStageOfTheGroupIsPlayedToThreeStars) {
  int group = GetParam();
  while (state()["selector"]["curGroupNum"] != group) {
    click(state()["selector"]["curGroupNum"].get<int>() < group ? "sld_mc/nextOn_btn" : "sld_mc/prevOn_btn");
    frames(8);
  }
  for (int stage = 12 * (group - 1) + 1; stage <= 12 * group; ++stage) {
    click("stage:" + std::to_string(stage));
    frames(6);
    int moves = 0;
    while (puzzle()["numStarsHere"] != 3 && moves < 20 && fillOneWord(stage)) ++moves;
    frames(12);
    json s = state();
    EXPECT_EQ(s["page"]["numStarsHere"], 3) << "stage " << stage;
    if (stage == 72) {
      EXPECT_NE(s["finalWining_mc"], 1) << "winning the last stage plays the final overlay";
    }
    ok({{"do", "key"}, {"key", "back"}});
    ASSERT_TRUE(state()["page"].is_null()) << "stage " << stage;
  }
  json stars = state()["stores"]["zellivo"]["stars"];
  for (int stage = 12 * (group - 1) + 1; stage <= 12 * group; ++stage) EXPECT_EQ(stars[stage], 3) << stage;
}

INSTANTIATE_TEST_SUITE_P(Group, AllStages, ::testing::Range(1, 7));

}  // namespace
}  // namespace sowar::testing
