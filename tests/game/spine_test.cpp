// The root: start-up order, the registries, opening a stage, the sound flag and the sound button.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "overlays/Overlays.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/ZoomView.h"
#include "rating/RatingPrompt.h"
#include "selector/StageSelector.h"
#include "ui/SoundButton.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class Spine : public GameTest {};

TEST_F(Spine, StartUpRunsInItsFixedOrderThenTheLayoutInitialises) {
  json s = state();
  // The banner is set up before anything else talks to the advertising client.
  EXPECT_EQ(s["ads"]["calls"], json({"setUnits", "showBanner", "setUnits"}));
  EXPECT_EQ(game().platform().ads.bannerUnit(), game().root().bannerId);
  EXPECT_EQ(game().platform().ads.interstitialUnit(), game().root().interstitialId);
  EXPECT_EQ(s["letExit"], false);
  EXPECT_EQ(s["sndBol"], true);
  EXPECT_EQ(s["keepAwake"], true);
  EXPECT_EQ(s["rearm"], false);
  // The selector initialised after the root: it wrote its marker and asked for the storage
  // permission.
  EXPECT_EQ(s["stores"]["zellivoGrant"]["temp"], "a");
  EXPECT_EQ(s["permissionRequests"], 1);
  EXPECT_EQ(s["selector"]["visible"], false);
  EXPECT_EQ(s["first_msg"], 1);
  EXPECT_TRUE(s["sounds"].empty());
  // Registries.
  auto& root = game().root();
  ASSERT_EQ(root.levelFactories.size(), 72u);
  for (int n = 1; n <= 72; ++n) ASSERT_TRUE(root.levelFactories.count(std::to_string(n))) << n;
  auto a = root.levelFactories["7"](), b = root.levelFactories["7"]();
  EXPECT_NE(a, b) << "each lookup makes a fresh level instance";
  EXPECT_EQ(a->data().stage, 7);
  std::vector<std::string> sounds;
  for (const auto& [name, asset] : root.sounds) sounds.push_back(name);
  EXPECT_EQ(sounds, (std::vector<std::string>{"begin", "cor", "help", "press", "ron", "sett", "win"}));
}

TEST_F(Spine, AdvertisingEventsReachTheirHandlersInSubscriptionOrder) {
  // A failed banner is asked for again a second later; so is a failed video.
  ok({{"do", "ad"}, {"event", "bannerFailed"}});
  ok({{"do", "ad"}, {"event", "videoFailed"}});
  EXPECT_EQ(state()["ads"]["calls"], json({"setUnits", "showBanner", "setUnits"}));
  ok({{"do", "frames"}, {"n", 30}});
  EXPECT_EQ(state()["ads"]["calls"], json({"setUnits", "showBanner", "setUnits", "setUnits", "showBanner", "setUnits", "loadVideo"}));
}

TEST_F(Spine, WithoutAdvertisingSupportNothingIsAskedOfTheClient) {
  GameOptions o;
  o.adsSupported = false;
  start(o);
  EXPECT_TRUE(state()["ads"]["calls"].empty());
}

TEST_F(Spine, OpeningAStagePutsTheScreenAboveTheSelectorAndBelowTheOverlays) {
  openStage(1);
  auto& root = game().root();
  ASSERT_TRUE(root.puzzle);
  std::size_t puzzle = root.childIndex(root.puzzle.get());
  EXPECT_EQ(puzzle, root.childIndex(root.selector) + 1);
  std::vector<eng::Node*> overlays = {root.starBanner, root.finalVictory, root.ratingPrompt, root.zoomView};
  for (eng::Node* overlay : overlays)
    EXPECT_GT(root.childIndex(overlay), puzzle) << overlay->name;
  json p = state()["page"];
  EXPECT_EQ(p["stage"], "1");
  EXPECT_EQ(p["helps_txt"], "0");
  // The level built after the screen's own initialisation (which empties the table).
  EXPECT_EQ(p["words"].size(), 5u);
  EXPECT_EQ(root.puzzle->level->name, "cross");
  EXPECT_EQ(root.puzzle->childIndex(root.puzzle->level.get()), 2u);
  EXPECT_FLOAT_EQ(root.puzzle->level->y, -50);
}

TEST_F(Spine, RequestsWhileMutedAreDroppedNotQueued) {
  auto& root = game().root();
  root.playSound("sett");
  root.playSound("cor");  // overlapping effects both start
  click("soundToggleBtnMC");
  EXPECT_EQ(state()["muteIcon"], true);
  root.playSound("win");
  EXPECT_EQ(root.lastSound, "win") << "the sound object is made while muted too";
  EXPECT_FLOAT_EQ(root.soundTransform.volume, 1.5f);
  click("soundToggleBtnMC");
  json s = state();
  EXPECT_EQ(s["muteIcon"], false);
  EXPECT_EQ(s["sndBol"], true);
  // The switch's own tap sounds as it mutes (the press comes first), not as it unmutes.
  EXPECT_EQ(s["sounds"], json({"sett", "cor", "press"}));
  root.playSound("nothing");  // not a registered name: plays nothing
  EXPECT_EQ(state()["sounds"].size(), 3u);
}

TEST_F(Spine, SoundIsOnAtEveryLaunchWhateverItWasAtExit) {
  click("soundToggleBtnMC");
  EXPECT_EQ(state()["sndBol"], false);
  relaunch();
  json s = state();
  EXPECT_EQ(s["sndBol"], true);
  EXPECT_EQ(s["muteIcon"], false);
}

TEST_F(Spine, TheHelpButtonOpensTheFirstMessageOnlyWhenItIsClosed) {
  click("btns_mc/help_btn");
  EXPECT_EQ(state()["first_msg"], 2);
  frames(1);
  int during = state()["first_msg"];
  run({{"do", "click"}, {"target", "btns_mc/help_btn"}});  // covered or not: nothing happens
  EXPECT_EQ(state()["first_msg"], during);
  frames(10);
  EXPECT_EQ(state()["first_msg"], 5);
  click("first_msg");
  frames(10);
  EXPECT_EQ(state()["first_msg"], 1);
}

}  // namespace
}  // namespace sowar::testing
