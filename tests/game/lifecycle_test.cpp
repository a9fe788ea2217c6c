// Leaving and returning to the foreground, the backup gate and the Back key cascade.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

// Sends the game deactivate, activate, key and tap commands and reads back its JSON state, to pin
// when a backup is taken and what Back closes. letExit is the gate: a deactivation that finds it
// shut only sets rearm, and the next click or tap opens the gate and clears rearm. Back does not
// ask the gate: it closes the topmost layer, and on the bare title it backs up and exits.
class Lifecycle : public GameTest {
 protected:
  void deactivate() { ok({{"do", "deactivate"}}); }
  void activate() { ok({{"do", "activate"}}); }
  json back() { return ok({{"do", "key"}, {"key", "back"}}); }
  bool spare() { return game().disk()["spare"].get<bool>(); }
};

TEST_F(Lifecycle, TheGateStartsClosedAClickOpensItAndOnlyAnOpenGateBacksUp) {
  click("btns_mc/play_btn");  // the main store's file now exists
  deactivate();
  json s = state();
  EXPECT_EQ(s["letExit"], false);
  EXPECT_EQ(s["rearm"], true);
  EXPECT_EQ(s["keepAwake"], false);
  EXPECT_FALSE(spare()) << "a closed gate takes no backup";
  deactivate();  // a second deactivation adds no second subscription
  frames(10);
  click("first_msg");  // any click on the game re-arms, once
  s = state();
  EXPECT_EQ(s["letExit"], true);
  EXPECT_EQ(s["rearm"], false);
  deactivate();
  EXPECT_TRUE(spare());
  // With the gate open the same command backs up and leaves rearm false, where the first one, with
  // the gate shut, set it.
  EXPECT_EQ(state()["rearm"], false);
}

TEST_F(Lifecycle, ATapOnTheTitlesBackgroundReArmsTheGateLikeAnyOtherTap) {
  struct Case {
    const char* what;
    float x, y;
  } cases[] = {{"between the pictures and Play", 240, 490}, {"a top corner", 470, 10}, {"beside the buttons", 30, 640},
               {"on a picture card", 240, 380}, {"on the game's name", 240, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tap of the previous case leaves the gate open, and deactivating then would not set
    // rearm, so each case needs a fresh run with the gate shut.
    relaunch();
    deactivate();
    ASSERT_EQ(state()["rearm"], true);
    ok({{"do", "tap"}, {"x", c.x}, {"y", c.y}});
    json s = state();
    EXPECT_EQ(s["rearm"], false);
    EXPECT_EQ(s["letExit"], true);
    EXPECT_EQ(s["selector"]["visible"], false) << "the tap opened nothing";
    EXPECT_EQ(s["first_msg"], 1);
  }
}

TEST_F(Lifecycle, ActivationOpensTheGateAndKeepsTheScreenAwake) {
  deactivate();
  activate();
  json s = state();
  EXPECT_EQ(s["letExit"], true);
  EXPECT_EQ(s["keepAwake"], true);
  EXPECT_EQ(s["rearm"], true) << "a re-arm subscription stays until the next click";
}

TEST_F(Lifecycle, TheBackKeyStepsDownOneScreenAtATime) {
  openStage(1);
  ok({{"do", "click"}, {"target", "page/zoom_btn"}});
  EXPECT_EQ(state()["imgOut_mc"]["visible"], true);
  back();
  json s = state();
  EXPECT_EQ(s["imgOut_mc"]["visible"], false);
  EXPECT_TRUE(s["page"].is_object()) << "only the zoom view closes";
  back();
  s = state();
  EXPECT_TRUE(s["page"].is_null());
  EXPECT_EQ(s["selector"]["visible"], true);
  EXPECT_EQ(s["stores"]["zellivo"]["stars"][1], 0) << "closing stores the stage's stars";
  back();
  EXPECT_EQ(state()["selector"]["visible"], false);
  EXPECT_FALSE(spare());
  // This press finds zoom, puzzle and selector all closed. The exit code is taken from the reply
  // itself, since a game that has exited no longer answers state().
  json last = back();
  EXPECT_EQ(last["exited"], 0);
  EXPECT_TRUE(spare()) << "Back on the title backs up whatever the gate holds";
}

TEST_F(Lifecycle, BackWithTheFirstMessageOpenClosesItOnly) {
  click("btns_mc/play_btn");
  frames(10);
  ASSERT_EQ(state()["first_msg"], 5);
  back();
  frames(10);
  json s = state();
  EXPECT_EQ(s["first_msg"], 1);
  EXPECT_EQ(s["selector"]["visible"], true);
}

TEST_F(Lifecycle, OtherKeysChangeNothingAndEachBackRunsTheCascadeOnce) {
  click("btns_mc/play_btn");
  frames(10);
  click("first_msg");
  frames(10);
  json before = state();
  ok({{"do", "key"}, {"key", "other"}});
  // No frame runs between the two snapshots, so a difference can only come from the key.
  EXPECT_EQ(state(), before);
  // The selector subscribed the same handler again: one press still steps down one screen.
  back();
  EXPECT_EQ(state()["selector"]["visible"], false);
  // Run twice, the cascade would have gone on from the selector to the title and exited with 0.
  EXPECT_FALSE(state()["exited"].is_number());
}

}  // namespace
}  // namespace sowar::testing
