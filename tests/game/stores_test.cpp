// The main store as the game uses it: defaults of an empty store, lists held by reference between
// the components and the store, entries addressed by a stage's text, and writes on disk at once.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "puzzle/PuzzleScreen.h"
#include "selector/StageSelector.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class Stores : public GameTest {};

TEST_F(Stores, AnEmptyMainStoreReadsAsNoGameNoHelpsAndNoStars) {
  json s = state();
  EXPECT_FALSE(s["stores"]["zellivo"].contains("curStage"));
  EXPECT_EQ(s["videoShowingTimes"], 0);
  EXPECT_TRUE(disk()["disk"]["zellivo"].is_null()) << "no file until the first write";
  click("btns_mc/play_btn");
  s = state();
  EXPECT_EQ(s["selector"]["helpsNum"], 0);
  for (const auto& b : s["selector"]["shelves"][0]["buttons"]) EXPECT_EQ(b["stars"], 0);
  json d = disk()["disk"]["zellivo"];
  EXPECT_EQ(d["curStage"], 1);
  EXPECT_EQ(d["stars"], json::array());
  EXPECT_EQ(d["helpsNum"], 0);
  EXPECT_EQ(d["videoShowingTimes"], 0);
}

TEST_F(Stores, AStagesStarsSavedIntoTheEmptyListOfANewGameReachDiskAtOnceWithHolesBeforeThem) {
  click("btns_mc/play_btn");
  auto& root = game().root();
  EXPECT_EQ(disk()["disk"]["zellivo"]["stars"], json::array()) << "a new game stores an empty list";
  root.selector->saveStars(12, 2);
  json stars = disk()["disk"]["zellivo"]["stars"];
  ASSERT_EQ(stars.size(), 13u);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(stars[i].is_null()) << i;
  EXPECT_EQ(stars[12], 2);
  EXPECT_EQ(state()["selector"]["mainArr"], stars) << "the selector shows what is stored";
  root.context->changeHelps({});  // a later flush of the main store writes the same list
  EXPECT_EQ(disk()["disk"]["zellivo"]["stars"], stars);
}

TEST_F(Stores, AFinishedWordIsOnDiskTheMomentItIsFoundAndTheRootHoldsTheStoredList) {
  openStage(1);
  auto& root = game().root();
  // Word 5 (sqA9 sqA10 sqA11: sh m s) belongs to no other word; fill it from its tiles.
  click("cell:5:0");
  for (const char* letter : {"ش", "م", "س"}) {
    json tiles = state()["page"]["tiles"];
    int at = -1;
    for (std::size_t i = 0; i < tiles.size() && at < 0; ++i)
      if (tiles[i]["shown"] == true && tiles[i]["text"] == letter) at = static_cast<int>(i);
    ASSERT_GE(at, 0) << letter;
    click("page/let" + std::to_string(at + 1));
  }
  json finished = disk()["disk"]["zellivo"]["finisheArr"];
  ASSERT_TRUE(finished.is_array());
  ASSERT_GE(finished.size(), 2u);
  EXPECT_EQ(finished[1], json({5, 5})) << "recorded when found, and again by the stage check that follows";
  EXPECT_EQ(root.progress.wordsFinished(1), (sowar::Progress::WordList{5, 5})) << "the progress holds what is stored";
  // A killed game keeps it: the next launch shows the word finished.
  relaunch();
  openStage(1);
  json cells = state()["page"]["cells"];
  for (const char* c : {"sqA9", "sqA10", "sqA11"}) EXPECT_EQ(cells[c]["lok"], true) << c;
}

TEST_F(Stores, RepeatedWordNumbersStillMeanEachWordOnce) {
  click("btns_mc/play_btn");
  auto& root = game().root();
  auto entry = plat::newList();
  for (int w : {1, 3, 1, 3, 4}) entry->push_back(w);
  auto all = plat::newList();
  plat::setEntry(*all, 1, entry);
  root.mainStore->set("finisheArr", all);
  root.mainStore->flush();
  relaunch();
  openStage(1);
  json p = state()["page"];
  auto locked = [&](int word) {
    for (const auto& c : p["words"][word - 1]["cells"])
      if (p["cells"][c.get<std::string>()]["lok"] != true) return false;
    return true;
  };
  EXPECT_TRUE(locked(1));
  EXPECT_TRUE(locked(3));
  EXPECT_TRUE(locked(4));
  EXPECT_FALSE(locked(5));
}

}  // namespace
}  // namespace sowar::testing
