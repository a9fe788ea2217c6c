// How the overlays come and go, and answer a finger: the zoom view and the clue box are shown and
// hidden at once while their drawing eases in and out; the tap-to-close overlays give way while
// a finger holds them and close on its release, at the frames they always did; and the final
// victory, once in, hides the finished stage.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/Motion.h"
#include "engine/Render.h"
#include "helps/DailyBonus.h"
#include "puzzle/Level.h"
#include "overlays/Overlays.h"
#include "puzzle/ZoomView.h"
#include "rating/RatingPrompt.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class OverlayMotion : public PuzzleTest {
 protected:
  eng::Runtime& rt() { return game().runtime(); }
  // Ghosts of the node still drawn among its parent's children.
  static int ghostsOf(const eng::Node& node) {
    int n = 0;
    if (!node.parent()) return 0;
    for (const auto& c : node.parent()->children())
      if (auto* g = dynamic_cast<eng::Ghost*>(c.get()); g && g->content.get() == &node) ++n;
    return n;
  }
  // A finger put down at p and held over some frames: what it presses.
  float pressOf(const eng::Node& node, eng::Point p) {
    rt().pointerDown(p);
    frames(2);
    return node.press;
  }
  eng::Surface render() { return eng::renderOffscreen(rt().stage(), 450, 750); }
  static SDL_Color pixel(const eng::Surface& s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    SDL_Color c;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + 4 * x), s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  static bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

TEST_F(OverlayMotion, TheZoomViewIsShownAndHiddenAtOnceWhileItsDrawingEases) {
  open({}, 1);
  settle();
  ZoomView& zoom = *game().root().zoomView;
  click("page/zoom_btn");
  EXPECT_EQ(state()["imgOut_mc"]["visible"], true) << "shown with the press";
  EXPECT_LT(zoom.look.fade, 1);
  EXPECT_LT(zoom.look.scale, 1);
  frames(rt().framesFor(0.2f));
  EXPECT_FLOAT_EQ(zoom.look.fade, 1);
  EXPECT_FLOAT_EQ(zoom.look.scale, 1);

  click("imgOut_mc");
  EXPECT_EQ(state()["imgOut_mc"]["visible"], false) << "hidden with the tap";
  EXPECT_EQ(ghostsOf(zoom), 1) << "and drawn fading away";
  // The screen beneath takes taps at once; a zoom while the old one fades shows one view.
  click("page/zoom_btn");
  EXPECT_EQ(state()["imgOut_mc"]["visible"], true);
  EXPECT_EQ(ghostsOf(zoom), 0);
  settle();
  ok({{"do", "key"}, {"key", "back"}});
  EXPECT_EQ(state()["imgOut_mc"]["visible"], false);
  EXPECT_TRUE(game().root().puzzle) << "Back closed the zoom only";
  EXPECT_EQ(ghostsOf(zoom), 1);
  frames(rt().framesFor(0.2f));
  EXPECT_EQ(ghostsOf(zoom), 0) << "gone in about 0.2 s";
  EXPECT_FALSE(rt().tweening()) << "at rest";
}

TEST_F(OverlayMotion, TheClueBoxIsShownAndHiddenAtOnceWhileItsDrawingEases) {
  open({}, 1);
  settle();
  HintBox& box = *puzzle().level->hintBox;
  click("page/cross/hint_btn2");
  EXPECT_EQ(pageState()["hint"]["visible"], true);
  EXPECT_LT(box.look.fade, 1);
  settle();
  EXPECT_FLOAT_EQ(box.look.fade, 1);
  EXPECT_FLOAT_EQ(box.look.scale, 1);
  // Another clue while it shows changes the text, with no new entrance.
  click("page/cross/hint_btn3");
  EXPECT_FLOAT_EQ(box.look.fade, 1);
  click("page/cross/msg_mc");
  EXPECT_EQ(pageState()["hint"]["visible"], false);
  EXPECT_EQ(ghostsOf(box), 1);
  EXPECT_EQ(puzzle().cells().size(), 11u) << "the level's cells are its cells still";
  click("page/cross/hint_btn1");  // through the fading box
  EXPECT_EQ(pageState()["hint"]["visible"], true);
  EXPECT_EQ(ghostsOf(box), 0);
}

TEST_F(OverlayMotion, TheRatingDialogIsShownAndTakenOffAtItsFramesWhileItsDrawingEases) {
  plat::Store& rating = game().platform().stores.open("crossRate");
  rating.set("rater", "notRated");
  rating.flush();
  relaunch();
  RatingPrompt& host = *game().root().ratingPrompt;
  host.considerRating(40);
  frames(12);
  click("rate_mc/goRate_btn");
  for (int f = 0; f < 20 && !state()["rateBox"].get<bool>(); ++f) frames(1);
  ASSERT_EQ(state()["rate_mc"], 16);
  ASSERT_TRUE(host.dialog);
  EXPECT_LT(host.dialog->look.fade, 1) << "coming in";
  settle();
  EXPECT_FLOAT_EQ(host.dialog->look.fade, 1);
  click("rate_mc/rateBox/later_btn");
  EXPECT_FALSE(state()["rateBox"].get<bool>()) << "taken off with the tap";
  EXPECT_EQ(ghostsOf(*host.dialog), 0) << "not in the prompt any more";
  int ghosts = 0;
  for (const auto& c : host.children()) ghosts += dynamic_cast<eng::Ghost*>(c.get()) != nullptr;
  EXPECT_EQ(ghosts, 1) << "drawn fading away";
  frames(rt().framesFor(0.2f));
  ghosts = 0;
  for (const auto& c : host.children()) ghosts += dynamic_cast<eng::Ghost*>(c.get()) != nullptr;
  EXPECT_EQ(ghosts, 0);
}

TEST_F(OverlayMotion, TapToCloseOverlaysGiveWayWhileHeldAndCloseOnRelease) {
  // The first message: no press while it opens (a tap then does nothing); pressed in while it
  // waits, still waiting while held, closing on the release.
  FirstMessage& msg = *game().root().firstMessage;
  click("btns_mc/help_btn");
  frames(1);
  ASSERT_EQ(state()["first_msg"], 3);
  EXPECT_FLOAT_EQ(pressOf(msg, {240, 400}), 0);
  rt().pointerUp({240, 400});
  frames(5);
  ASSERT_EQ(state()["first_msg"], 5);
  EXPECT_FLOAT_EQ(pressOf(msg, {240, 400}), 1);
  EXPECT_EQ(state()["first_msg"], 5) << "held: not closed yet";
  rt().pointerUp({240, 400});
  frames(1);
  EXPECT_EQ(state()["first_msg"], 6) << "closed on the release, as a tap closes it";
  frames(rt().framesFor(0.3f));
  EXPECT_FLOAT_EQ(msg.press, 0) << "sprung back";

  // The zoom view: its framed picture gives way; the veil stays where it is.
  open({}, 1);
  settle();
  click("page/zoom_btn");
  settle();
  ZoomView& zoom = *game().root().zoomView;
  eng::Surface rest = render();
  EXPECT_FLOAT_EQ(pressOf(zoom, {240, 600}), 1);
  eng::Surface held = render();
  ASSERT_TRUE(rest && held);
  EXPECT_TRUE(same(pixel(rest, 2, 2), pixel(held, 2, 2))) << "the veil covers the corner still";
  EXPECT_TRUE(same(pixel(rest, 440, 740), pixel(held, 440, 740)));
  EXPECT_FALSE(same(pixel(rest, 12, 300), pixel(held, 12, 300))) << "the frame's edge moved in";
  EXPECT_EQ(state()["imgOut_mc"]["visible"], true);
  rt().pointerUp({240, 600});
  EXPECT_EQ(state()["imgOut_mc"]["visible"], false);

  // The clue box gives way too.
  click("page/cross/hint_btn1");
  settle();
  HintBox& box = *puzzle().level->hintBox;
  eng::Point at = box.globalBounds().centre();
  EXPECT_FLOAT_EQ(pressOf(box, at), 1);
  rt().pointerUp(at);
  EXPECT_EQ(pageState()["hint"]["visible"], false);
}

TEST_F(OverlayMotion, TheDailyBonusPanelGivesWayOnlyWhileItWaits) {
  plat::Store& main = *game().root().mainStore;
  main.set("curStage", 3);
  main.flush();
  lastPlayedOn(2026, 11, 23);  // yesterday
  relaunch();
  DailyBonus& panel = *game().root().dailyBonus;
  click("btns_mc/play_btn");
  frames(1);
  ASSERT_GT(state()["shuHelp_mc"].get<int>(), 1);
  EXPECT_FLOAT_EQ(pressOf(panel, {240, 380}), 0) << "coming in";
  rt().pointerUp({240, 380});
  frames(10);
  ASSERT_EQ(state()["shuHelp_mc"], 7);
  EXPECT_FLOAT_EQ(pressOf(panel, {240, 380}), 1);
  rt().pointerUp({240, 380});
  frames(1);
  EXPECT_EQ(state()["shuHelp_mc"], 8) << "going";
}

TEST_F(OverlayMotion, TheDailyBonusGainStandsBesideItsCountClearOfTheTitle) {
  plat::Store& main = *game().root().mainStore;
  main.set("curStage", 3);
  main.flush();
  lastPlayedOn(2026, 11, 23);
  relaunch();
  DailyBonus& panel = *game().root().dailyBonus;
  click("btns_mc/play_btn");
  eng::Node* tag = nullptr;
  for (int f = 0; f < 60 && !tag; ++f) {
    frames(1);
    tag = panel.child("helpsTag");
  }
  ASSERT_NE(tag, nullptr) << "the +3 arrived beside the count";
  eng::Rect at = tag->globalBounds(), card = panel.child("card")->globalBounds();
  eng::Rect title = panel.find("card/title")->globalBounds(), count = panel.helps_txt->globalBounds();
  auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  EXPECT_FALSE(overlap(at, title)) << "over the title";
  EXPECT_FALSE(overlap(at, count)) << "over the count";
  EXPECT_GE(at.x, card.x);
  EXPECT_LE(at.x + at.w, card.x + card.w);
}

TEST_F(OverlayMotion, TheFinalVictoryHidesTheFinishedStageOnceIn) {
  Progress p;
  p.highest(73).saved(72, {1, 2, 3, 4});
  open(p, 72);
  settle();
  solve(5);
  FinalVictory& victory = *game().root().finalVictory;
  ASSERT_GT(state()["finalWining_mc"].get<int>(), 1);
  EXPECT_FLOAT_EQ(pressOf(victory, {240, 400}), 0) << "no press before it waits";
  rt().pointerUp({240, 400});
  frames(20);
  ASSERT_EQ(state()["finalWining_mc"], 10);
  EXPECT_FALSE(victory.opaqueCover.empty());
  // What shows is the same with the finished stage's screen drawn beneath or not: nothing of its
  // grid and tiles shows through.
  eng::setCoverSkipping(false);
  eng::Surface over = render();
  game().root().puzzle->visible = false;
  eng::Surface alone = render();
  game().root().puzzle->visible = true;
  eng::setCoverSkipping(true);
  ASSERT_TRUE(over && alone);
  int rows = 0;
  for (int y = 0; y < 750; ++y)
    rows += std::memcmp(static_cast<const Uint8*>(over->pixels) + y * over->pitch, static_cast<const Uint8*>(alone->pixels) + y * alone->pitch,
                        4 * 450) != 0;
  EXPECT_EQ(rows, 0);
  // Held, it gives way; released, it ends the game as a tap does.
  EXPECT_FLOAT_EQ(pressOf(victory, {240, 400}), 1);
  EXPECT_TRUE(state()["exited"].is_null());
}

}  // namespace
}  // namespace sowar::testing
