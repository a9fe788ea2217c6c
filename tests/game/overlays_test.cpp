// The message overlays: the first message, the final victory overlay that ends the game and the
// one-star banner over the puzzle screen.
#include <gtest/gtest.h>

#include "overlays/Overlays.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class Overlays : public PuzzleTest {
 protected:
  int frameOf(const char* overlay) { return state()[overlay].get<int>(); }
  long begins() { return count(sounds(), "begin"); }
};

TEST_F(Overlays, TheFirstMessageTakesAClickOnlyWhileItWaits) {
  click("btns_mc/help_btn");
  frames(1);
  ASSERT_EQ(frameOf("first_msg"), 3);
  click("first_msg");  // during the opening
  frames(2);
  EXPECT_EQ(frameOf("first_msg"), 5);
  frames(20);
  EXPECT_EQ(frameOf("first_msg"), 5) << "it waits";
  click("first_msg");
  frames(1);
  ASSERT_EQ(frameOf("first_msg"), 6);
  click("first_msg");  // during the closing
  frames(20);
  EXPECT_EQ(frameOf("first_msg"), 1);
  EXPECT_FALSE(game().root().firstMessage->visible);
  // It opens and closes again, a single click closing it each time.
  click("btns_mc/help_btn");
  frames(10);
  EXPECT_EQ(frameOf("first_msg"), 5);
  click("first_msg");
  frames(20);
  EXPECT_EQ(frameOf("first_msg"), 1);
}

TEST_F(Overlays, OnTheFirstRunTheMessageOpensOverTheNewGame) {
  click("btns_mc/play_btn");
  frames(4);
  json s = state();
  EXPECT_EQ(s["first_msg"], 5);
  EXPECT_EQ(s["selector"]["visible"], true);
  EXPECT_FALSE(run({{"do", "click"}, {"target", "stage:1"}})["ok"].get<bool>()) << "the message lies over the selector";
  click("first_msg");
  frames(10);
  EXPECT_EQ(frameOf("first_msg"), 1);
  click("stage:1");
  EXPECT_TRUE(game().root().puzzle);
  // Later runs have a stage saved: no message.
  click("page/back_btn");
  relaunch();
  click("btns_mc/play_btn");
  frames(10);
  EXPECT_EQ(frameOf("first_msg"), 1);
}

TEST_F(Overlays, TheFinalVictoryBacksUpAndEndsTheGameOnAClickOnceItWaits) {
  Progress p;
  p.highest(73).helpsHeld(2).saved(72, {1, 2, 3, 4});
  open(p, 72);
  std::size_t httpBefore = state()["http"].size();
  solve(5);
  json s = state();
  ASSERT_GT(s["finalWining_mc"].get<int>(), 1);
  ASSERT_LT(s["finalWining_mc"].get<int>(), 10);
  // It plays instead of the win: no win sound, reward, report, rating or interstitial.
  EXPECT_EQ(count(soundsSinceOpen(), "win"), 0);
  EXPECT_EQ(s["stores"]["zellivo"]["helpsNum"], 2);
  EXPECT_EQ(s["http"].size(), httpBefore);
  EXPECT_TRUE(s["stores"]["crossRate"].empty());
  EXPECT_EQ(count(s["ads"]["calls"].get<std::vector<std::string>>(), "loadInterstitial"), 0);
  EXPECT_EQ(s["page"]["next_mc"], 1);
  // A click during the animation does nothing.
  json early = click("finalWining_mc");
  EXPECT_FALSE(early.contains("exited"));
  frames(20);
  EXPECT_EQ(frameOf("finalWining_mc"), 10);
  EXPECT_TRUE(state()["exited"].is_null());
  // The Back key passes it by and closes the screen beneath.
  ok({{"do", "key"}, {"key", "back"}});
  s = state();
  EXPECT_TRUE(s["page"].is_null());
  EXPECT_EQ(s["finalWining_mc"], 10);
  ASSERT_FALSE(game().disk()["spare"].get<bool>()) << "no backup so far in this run";
  // Any tap on it now backs the finished game up and ends the game with code 0.
  json last = ok({{"do", "tap"}, {"x", 20}, {"y", 20}});
  EXPECT_EQ(last["exited"], 0);
  EXPECT_FALSE(run({{"do", "state"}})["ok"].get<bool>()) << "nothing runs after the exit";
  EXPECT_TRUE(game().disk()["spare"].get<bool>());
  auto spare = plat::StoreFacility::readFile(game().root().selector->spareFile);
  auto main = plat::StoreFacility::readFile(game().platform().stores.fileOf("zellivo"));
  ASSERT_TRUE(spare && main);
  EXPECT_EQ(spare->at("curStage").asInt(), 73);
  std::string spareWords = plat::toJson(spare->at("finisheArr")), mainWords = plat::toJson(main->at("finisheArr"));
  EXPECT_EQ(spareWords, mainWords) << "the spare holds stage 72 with all its words";
}

TEST_F(Overlays, TheOneStarBannerPlaysOnceWhenAWordLeavesTwoUnsolved) {
  open({}, 1);
  solve(1);
  solve(2);
  EXPECT_EQ(frameOf("newLev_mc"), 1) << "three words left";
  long before = begins();
  solve(3);
  int f = frameOf("newLev_mc");
  ASSERT_GT(f, 1);
  ASSERT_LT(f, 29);
  frames(29 - f);
  EXPECT_EQ(begins(), before) << "nothing before frame 30";
  frames(1);
  EXPECT_EQ(frameOf("newLev_mc"), 30);
  EXPECT_EQ(begins(), before + 1);
  // Started again while it runs: it keeps its course.
  game().root().starBanner->play();
  frames(1);
  EXPECT_EQ(frameOf("newLev_mc"), 31);
  frames(60);
  EXPECT_EQ(frameOf("newLev_mc"), 1);
  EXPECT_FALSE(game().root().starBanner->visible);
  EXPECT_EQ(begins(), before + 1) << "one run, one sound";
  frames(60);
  EXPECT_EQ(frameOf("newLev_mc"), 1) << "it rests hidden";
  // Started after it came to rest, it plays again from frame 2.
  game().root().starBanner->play();
  frames(1);
  EXPECT_EQ(frameOf("newLev_mc"), 2);
  frames(28);
  EXPECT_EQ(begins(), before + 2);
}

TEST_F(Overlays, TheBannerIsSilentWithSoundOff) {
  click("soundToggleBtnMC");  // on the title screen
  openStage(1);
  ASSERT_EQ(state()["sndBol"], false);
  solve(1);
  solve(2);
  solve(3);
  ASSERT_GT(frameOf("newLev_mc"), 1);
  frames(60);
  EXPECT_EQ(frameOf("newLev_mc"), 1);
  EXPECT_EQ(begins(), 0);
  EXPECT_EQ(sounds(), std::vector<std::string>{"press"}) << "only the tap that muted the sound";
}

TEST_F(Overlays, TheBannerDoesNotStopThePlayerTappingBeneathIt) {
  open({}, 1);
  solve(1);
  solve(2);
  solve(3);
  frames(10);
  ASSERT_TRUE(game().root().starBanner->visible);
  // Whatever lies under the banner still takes its taps.
  eng::Node& banner = *game().root().starBanner;
  eng::Rect ribbon = banner.children().front()->globalBounds();
  int beneath = 0;
  for (int t = 1; t <= 12; ++t) {
    eng::Node* tile = game().resolve("page/let" + std::to_string(t));
    ASSERT_TRUE(tile);
    eng::Point centre = tile->globalBounds().centre();
    if (!ribbon.contains(centre)) continue;
    ++beneath;
    EXPECT_TRUE(run({{"do", "click"}, {"target", "page/let" + std::to_string(t)}})["ok"].get<bool>()) << "let" << t;
  }
  json cells = pageState()["cells"];
  for (const auto& [name, c] : cells.items()) {
    eng::Point centre{c["x"].get<float>(), c["y"].get<float>()};
    if (!ribbon.contains(centre)) continue;
    ++beneath;
    eng::Node* hit = game().runtime().hitTest(centre);
    EXPECT_TRUE(hit && !banner.contains(hit)) << name;
  }
  EXPECT_GT(beneath, 0) << "the banner covers part of the puzzle";
}

}  // namespace
}  // namespace sowar::testing
