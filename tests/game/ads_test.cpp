// Advertising: the banner for the whole run, an interstitial after each win, and rewarded
// videos offered on the puzzle screen while fewer than five were watched today.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "BuildSettings.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class Ads : public PuzzleTest {
 protected:
  void ad(const char* event) { ok({{"do", "ad"}, {"event", event}}); }
  std::vector<std::string> calls() { return state()["ads"]["calls"].get<std::vector<std::string>>(); }
  long called(const std::string& name) { return count(calls(), name); }
  // The calls made since `since` of them had been made.
  std::vector<std::string> callsSince(std::size_t since) {
    auto all = calls();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(since, all.size())), all.end()};
  }
  bool videoVisible() { return pageState()["videoVisible"].get<bool>(); }
  // An earlier run today watched `n` videos: the count and today's play date on disk.
  void watchedToday(std::int64_t n) {
    game().root().mainStore->set("videoShowingTimes", n);
    plat::Store& date = game().platform().stores.open("hCW");
    date.set("lastYear", 2026);
    date.set("lastMonth", 11);
    date.set("lastDay", 24);
    date.flush();
  }
  std::int64_t helpsOnDisk() { return disk()["disk"]["zellivo"].value("helpsNum", 0); }
  // Stage `stage` open with all its words but the fifth already found.
  void openOneWordFromWinning(int stage, int highest) {
    Progress p;
    p.highest(highest);
    for (int n = 1; n <= highest && n <= 72; ++n) p.saved(n, {1, 2, 3, 4});
    open(p, stage);
  }
};

TEST_F(Ads, TheBannerIsAskedForAtStartUpAndAgainAfterAFailure) {
  using V = std::vector<std::string>;
  EXPECT_EQ(calls(), (V{"setUnits", "showBanner", "setUnits"})) << "no video is loaded at start-up";
  EXPECT_EQ(game().platform().ads.bannerUnit(), settings::bannerId);
  EXPECT_EQ(game().platform().ads.interstitialUnit(), settings::interstitialId);
  ad("bannerFailed");
  frames(30);
  EXPECT_EQ(calls(), (V{"setUnits", "showBanner", "setUnits", "setUnits", "showBanner", "setUnits"}));
  // However often the banner was set up, a received interstitial is shown once.
  ad("interstitialReceived");
  EXPECT_EQ(called("showInterstitial"), 1);
  EXPECT_EQ(called("loadVideo"), 0);
}

TEST_F(Ads, FailedLoadsWaitOneSecondDoublingTo60AndASuccessStartsAgainAtOne) {
  struct Kind {
    const char* failed;
    const char* received;
    const char* request;  // the call that asks again
  } kinds[] = {{"bannerFailed", "bannerReceived", "showBanner"}, {"videoFailed", "videoReceived", "loadVideo"}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.failed);
    start();
    // Offline: every request fails. Seconds from each failure to the next request, at 30 frames
    // a second on the game's clock.
    for (int seconds : {1, 2, 4, 8, 16, 32, 60, 60, 60}) {
      SCOPED_TRACE(seconds);
      long before = called(k.request);
      ad(k.failed);
      frames(seconds * 30 - 1);
      EXPECT_EQ(called(k.request), before) << "not before the wait is over";
      frames(1);
      EXPECT_EQ(called(k.request), before + 1) << "once, when it is over";
    }
    // A load that works: the next failure waits a second again.
    ad(k.received);
    long before = called(k.request);
    ad(k.failed);
    frames(29);
    EXPECT_EQ(called(k.request), before);
    frames(1);
    EXPECT_EQ(called(k.request), before + 1);
    // A second failure report while the retry waits brings no second request.
    ad(k.failed);
    ad(k.failed);
    frames(200);
    EXPECT_EQ(called(k.request), before + 2);
  }
}

TEST_F(Ads, TheWaitAfterAFailureRunsOnTheGamesClock) {
  ad("bannerFailed");
  ad("videoFailed");
  frames(1);
  // The clock set a minute on: the next frame asks again.
  ok({{"do", "clock"}, {"utc", "2026-12-24T08:01:00Z"}});
  EXPECT_EQ(called("showBanner"), 1);
  EXPECT_EQ(called("loadVideo"), 0);
  frames(1);
  EXPECT_EQ(called("showBanner"), 2);
  EXPECT_EQ(called("loadVideo"), 1);
  // The clock set back an hour: the wait counts from then, not from the earlier failure.
  ad("bannerFailed");  // its wait is two seconds now
  ok({{"do", "clock"}, {"utc", "2026-12-24T07:01:00Z"}});
  frames(59);
  EXPECT_EQ(called("showBanner"), 2);
  frames(1);
  EXPECT_EQ(called("showBanner"), 3);
}

TEST_F(Ads, AnInterstitialIsAskedForAtEachWinAndShownAtTheNextBreak) {
  openOneWordFromWinning(1, 2);
  std::size_t before = calls().size();
  solve(5);
  auto since = callsSince(before);
  ASSERT_FALSE(since.empty());
  EXPECT_EQ(since.back(), "loadInterstitial") << "the last step of the win";
  EXPECT_EQ(count(since, "loadInterstitial"), 1);
  EXPECT_EQ(called("showInterstitial"), 0) << "shown only once received";
  frames(200);  // the celebration has played
  ad("interstitialReceived");
  EXPECT_EQ(called("showInterstitial"), 1);
  // The second win on another stage asks again; the advert arrives after the screen closed.
  ok({{"do", "key"}, {"key", "back"}});  // the advert's card
  click("page/back_btn");
  click("stage:2");
  solve(5);
  EXPECT_EQ(called("loadInterstitial"), 2);
  click("page/back_btn");
  ASSERT_TRUE(state()["page"].is_null());
  ad("interstitialReceived");
  EXPECT_EQ(called("showInterstitial"), 2);
}

// However late an interstitial arrives, it never shows while a stage is in play: it waits for
// the win's screen once its celebration has played, or for the return to the selector.
TEST_F(Ads, AnInterstitialThatArrivesIsShownAtTheNextBreakNeverOverPlay) {
  struct Case {
    const char* when;
    std::function<void()> arrive;  // from the winning move of stage 1 on, the advert arrives in it
    std::function<void()> after;   // and the play goes on
    bool shownInTheEnd;
  };
  auto inPlay = [this] { return game().root().puzzle && !game().root().puzzle->celebrated(); };
  auto playOn = [this](int n) {
    for (int f = 0; f < n; ++f) frames(1);
  };
  Case cases[] = {
      {"during the celebration", [&] { playOn(5); ad("interstitialReceived"); }, [&] { playOn(200); }, true},
      {"after the celebration", [&] { playOn(200); ad("interstitialReceived"); }, [] {}, true},
      {"back on the selector", [&] { click("page/back_btn"); ad("interstitialReceived"); }, [] {}, true},
      {"during the celebration, left with the next button",
       [&] { playOn(5); ad("interstitialReceived"); playOn(15); click("page/next_mc"); }, [&] { playOn(10); }, true},
      {"in the middle of the next stage, shown when it is left",
       [&] {
         playOn(20);
         click("page/next_mc");
         click("stage:2");
         playOn(20);
         select(5);
         press(letterOf(5, 0));
         ad("interstitialReceived");
       },
       [&] {
         playOn(90);
         press(letterOf(5, 1));
         playOn(60);
         click("page/back_btn");
       },
       true},
      {"in the middle of the next stage, shown once it is won and celebrated",
       [&] {
         playOn(20);
         click("page/next_mc");
         click("stage:2");
         playOn(10);
         select(5);
         ad("interstitialReceived");
       },
       [&] {
         for (const std::string& letter : missingLetters(5)) {
           press(letter);
           playOn(20);
         }
         playOn(200);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Progress p;
    p.highest(2);
    for (int n = 1; n <= 2; ++n) p.saved(n, {1, 2, 3, 4});
    open(p, 1);
    solve(5);
    long shown = called("showInterstitial");
    // Every frame: a new interstitial only where no stage is in play.
    c.arrive();
    auto check = [&] {
      if (called("showInterstitial") > shown) {
        EXPECT_FALSE(inPlay()) << "shown over play";
        shown = called("showInterstitial");
      }
    };
    check();
    for (int f = 0; f < 5; ++f) {
      frames(1);
      check();
    }
    c.after();
    check();
    EXPECT_EQ(called("showInterstitial"), c.shownInTheEnd ? 1 : 0);
    EXPECT_FALSE(game().root().interstitialWaiting());
  }
}

TEST_F(Ads, ARewardedHelpFliesToTheCountOnceTheVideoCardHasClosedAndIsHeardThen) {
  // With the offer gone after the video, and with another video ready by the time the card
  // closes (the offer back in the column, under the count).
  for (bool offeredAgain : {false, true}) {
    SCOPED_TRACE(offeredAgain ? "offered again" : "no other video");
    open(Progress().helpsHeld(2), 1);
    settle();
    ad("videoReceived");
    click("page/showVideo1_btn");
    ASSERT_EQ(state()["ads"]["fullScreen"], "video");
    const auto& sound = game().platform().sound;
    std::size_t reported = sound.played().size(), heard = sound.heardLater().size();
    ad("videoRewarded");
    // Stored and written at once, as always; drawn as before while the card is up.
    EXPECT_EQ(helpsOnDisk(), 3);
    EXPECT_EQ(pageState()["helps_txt"], "3");
    // Reported as played at the reward, as before; not heard behind the card.
    ASSERT_EQ(sound.played().size(), reported + 1);
    EXPECT_EQ(sound.played().back(), "begin");
    eng::TextField& count = *puzzle().helps_txt;
    auto badges = [this](const char* name) {
      int n = 0;
      for (const auto& c : puzzle().children()) n += c->name == name;
      return n;
    };
    for (int f = 0; f < 60; ++f) {
      frames(1);
      ASSERT_EQ(badges("helpsGained"), 0) << "nothing flies behind the card, frame " << f;
      ASSERT_EQ(count.shownText, "2") << "the count still shows what it showed, frame " << f;
      ASSERT_EQ(sound.heardLater().size(), heard) << "nothing heard behind the card, frame " << f;
    }
    if (offeredAgain) ad("videoReceived");
    ok({{"do", "key"}, {"key", "back"}});  // the card closes (the video had ended)
    EXPECT_EQ(videoVisible(), offeredAgain);
    frames(1);
    frames(1);
    EXPECT_EQ(badges("helpsGained"), 1) << "the +1 flies now";
    EXPECT_EQ(count.shownText, "2");
    ASSERT_EQ(sound.heardLater().size(), heard + 1) << "heard once the card has closed";
    EXPECT_EQ(sound.heardLater().back().asset, "begin");
    EXPECT_NEAR(sound.heardLater().back().afterMs, 500, 34) << "as the +1 reaches the count";
    EXPECT_EQ(sound.played().size(), reported + 1) << "and not reported again";
    // The tag beside the count, once it has landed, covers neither the picture nor a control.
    for (int f = 0; f < 30 && badges("helpsTag") == 0; ++f) frames(1);
    eng::Node* tag = puzzle().child("helpsTag");
    ASSERT_NE(tag, nullptr);
    auto meets = [](const eng::Rect& a, const eng::Rect& b) {
      return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    eng::Xform toStage = puzzle().globalXform();
    for (int f = 0; puzzle().child("helpsTag") && f < 40; ++f) {
      eng::Rect drawn = tag->globalBounds();
      drawn.y += tag->look.dy * tag->scaleY;
      EXPECT_FALSE(meets(drawn, toStage.apply(puzzle().layout.frame))) << "over the picture, frame " << f;
      for (const char* control : {"help_btn", "helps_txt", "showVideo1_btn", "sound_btn"}) {
        eng::Node* n = puzzle().child(control);
        if (n && n->visible) {
          EXPECT_FALSE(meets(drawn, n->globalBounds())) << "over " << control << ", frame " << f;
        }
      }
      EXPECT_GE(drawn.x, 0);
      frames(1);
    }
    settle();
    EXPECT_EQ(badges("helpsGained"), 0);
    EXPECT_EQ(count.shownText, "") << "the count shows its own text, 3, again";
    EXPECT_EQ(pageState()["helps_txt"], "3");
    click("page/back_btn");
    settle();
  }
}

// A gain behind a second card while the count still counts up to the first: the count holds the
// number it shows at that moment (neither the stored count nor where it started from), and once
// that card has closed it counts on from there to what is stored.
TEST_F(Ads, AGainBehindACardWhileTheCountCountsUpHoldsWhatItShowsThenCountsOn) {
  open(Progress().helpsHeld(2), 1);
  settle();
  ad("videoReceived");
  click("page/showVideo1_btn");
  ad("videoClicked");  // two helps behind the card: 4 stored
  ok({{"do", "key"}, {"key", "back"}});
  eng::TextField& count = *puzzle().helps_txt;
  for (int f = 0; f < 60 && count.shownText != "3"; ++f) frames(1);
  ASSERT_EQ(count.shownText, "3") << "counting from 2 up to 4";
  ad("videoReceived");
  click("page/showVideo1_btn");
  ASSERT_EQ(state()["ads"]["fullScreen"], "video");
  ad("videoRewarded");  // one more behind the new card: 5 stored
  EXPECT_EQ(helpsOnDisk(), 5);
  EXPECT_EQ(pageState()["helps_txt"], "5");
  for (int f = 0; f < 30; ++f) {
    frames(1);
    ASSERT_EQ(count.shownText, "3") << "held behind the card, frame " << f;
  }
  ok({{"do", "key"}, {"key", "back"}});
  std::vector<std::string> shown;
  for (int f = 0; f < 90 && (shown.empty() || !count.shownText.empty()); ++f) {
    frames(1);
    if (shown.empty() || shown.back() != count.shownText) shown.push_back(count.shownText);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "4", "5", ""})) << "on from 3, then its own text";
  EXPECT_EQ(pageState()["helps_txt"], "5");
}

TEST_F(Ads, WithoutSupportThereIsNoBannerNorInterstitialButVideosWorkAsUsual) {
  GameOptions o;
  o.adsSupported = false;
  start(o);
  ad("bannerFailed");
  EXPECT_TRUE(calls().empty());
  openOneWordFromWinning(1, 1);
  EXPECT_EQ(called("loadVideo"), 3) << "the first play's reset and the screen's two checks";
  ad("videoReceived");
  EXPECT_TRUE(videoVisible());
  click("page/showVideo1_btn");
  EXPECT_EQ(called("showVideo"), 1);
  ad("videoRewarded");
  EXPECT_EQ(helpsOnDisk(), 1);
  solve(5);
  EXPECT_EQ(called("loadInterstitial"), 1);
  ad("interstitialReceived");
  EXPECT_EQ(called("showInterstitial"), 0) << "nothing listens for it";
  EXPECT_EQ(called("showBanner"), 0);
}

TEST_F(Ads, AReceivedVideoShowsTheButtonWhileFewerThanFiveWereWatchedToday) {
  struct Case {
    std::int64_t watched;
    bool shown;
  } cases[] = {{0, true}, {4, true}, {5, false}};  // more than 5 stored: see the next test
  for (const Case& c : cases) {
    SCOPED_TRACE("watched " + std::to_string(c.watched));
    watchedToday(c.watched);
    open({}, 1);
    EXPECT_FALSE(videoVisible()) << "hidden when the screen opens";
    EXPECT_EQ(state()["videoShowingTimes"], c.watched);
    ad("videoReceived");
    EXPECT_EQ(videoVisible(), c.shown);
  }
}

TEST_F(Ads, FiveRewardsADayEachStoredAtOnceThenTheButtonStaysHidden) {
  open(Progress().helpsHeld(1), 1);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("video " + std::to_string(n));
    ad("videoReceived");
    ASSERT_TRUE(videoVisible());
    std::size_t before = calls().size();
    click("page/showVideo1_btn");
    // The first handler shows the ready video; the second finds none ready and loads the next.
    EXPECT_EQ(callsSince(before), (std::vector<std::string>{"showVideo", "loadVideo"}));
    EXPECT_FALSE(videoVisible());
    std::int64_t helps = helpsOnDisk();
    if (n == 1) {
      ad("videoClicked");  // a click on the advert while it plays
      EXPECT_EQ(helpsOnDisk(), helps + 2);
      helps += 2;
    }
    before = calls().size();
    std::size_t begins = count(sounds(), "begin");
    ad("videoRewarded");
    EXPECT_EQ(state()["videoShowingTimes"], n);
    EXPECT_EQ(disk()["disk"]["zellivo"]["videoShowingTimes"], n) << "on disk at once";
    EXPECT_EQ(helpsOnDisk(), helps + 1);
    EXPECT_EQ(pageState()["helps_txt"], std::to_string(helps + 1));
    EXPECT_EQ(count(sounds(), "begin"), static_cast<long>(begins) + 1);
    EXPECT_FALSE(videoVisible());
    EXPECT_EQ(callsSince(before), (std::vector<std::string>{"loadVideo"}));
    ad("videoClosed");
  }
  EXPECT_EQ(helpsOnDisk(), 1 + 2 + 5);
  ad("videoReceived");
  EXPECT_FALSE(videoVisible()) << "the fifth video was the day's last";
  // Clicks on an advert still playing keep paying, and do not count as videos.
  ad("videoClicked");
  ad("videoClicked");
  EXPECT_EQ(helpsOnDisk(), 12);
  EXPECT_EQ(state()["videoShowingTimes"], 5);
  // The limit holds for the rest of the day, across a relaunch.
  open({}, 1);
  EXPECT_EQ(state()["videoShowingTimes"], 5);
  ad("videoReceived");
  EXPECT_FALSE(videoVisible());
}

// A stored count no play reaches reads as none watched: -5 does not allow ten videos, 2^63-1
// does not wrap to a negative count past the limit. A reward at the limit keeps it there.
TEST_F(Ads, AStoredVideoCountOutsideZeroToFiveReadsAsNone) {
  struct Case {
    std::int64_t stored, atStart;
  } cases[] = {{-5, 0}, {std::numeric_limits<std::int64_t>::max(), 0}, {6, 0}, {7, 0}, {5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    watchedToday(c.stored);
    open(Progress().helpsHeld(1), 1);
    EXPECT_EQ(state()["videoShowingTimes"], c.atStart);
    ad("videoRewarded");
    std::int64_t after = std::min<std::int64_t>(c.atStart + 1, 5);
    EXPECT_EQ(state()["videoShowingTimes"], after);
    EXPECT_EQ(disk()["disk"]["zellivo"]["videoShowingTimes"], after);
  }
  // From none watched, the limit of five holds.
  watchedToday(-5);
  open(Progress().helpsHeld(1), 1);
  for (int n = 1; n <= 5; ++n) {
    ad("videoReceived");
    ASSERT_TRUE(videoVisible()) << n;
    click("page/showVideo1_btn");
    ad("videoRewarded");
  }
  ad("videoReceived");
  EXPECT_FALSE(videoVisible());
}

TEST_F(Ads, RewardsWithNoScreenOpenAreStoredAndWriteNoText) {
  open(Progress().helpsHeld(4), 1);
  auto closed = game().root().puzzle;
  ad("videoReceived");
  ASSERT_TRUE(videoVisible());
  click("page/back_btn");
  ASSERT_TRUE(state()["page"].is_null());
  std::string shown = closed->helps_txt->text;
  ad("videoRewarded");
  ad("videoClicked");
  EXPECT_EQ(disk()["disk"]["zellivo"]["videoShowingTimes"], 1);
  EXPECT_EQ(helpsOnDisk(), 7);
  EXPECT_EQ(state()["selector"]["helpsNum"], 7);
  EXPECT_EQ(closed->helps_txt->text, shown);
  EXPECT_FALSE(closed->videoButton->visible);
  // A video received with nothing open offers nothing now, and is offered on the next screen.
  ad("videoReceived");
  EXPECT_FALSE(closed->videoButton->visible);
  click("stage:1");
  EXPECT_TRUE(videoVisible());
  EXPECT_EQ(pageState()["helps_txt"], "7");
}

TEST_F(Ads, AScreenOpenedWhileAVideoIsReadyOffersItAndLoadsNothing) {
  click("btns_mc/play_btn");  // the first play resets the count and loads a video
  frames(10);
  click("first_msg");
  frames(10);
  ASSERT_EQ(called("loadVideo"), 1);
  ad("videoReceived");  // ready while the selector is in front
  std::size_t before = calls().size();
  click("stage:1");
  ASSERT_TRUE(game().root().puzzle);
  EXPECT_TRUE(callsSince(before).empty()) << "both checks find the video ready";
  EXPECT_TRUE(videoVisible());
  click("page/showVideo1_btn");
  EXPECT_EQ(called("showVideo"), 1);
  ad("videoRewarded");
  EXPECT_EQ(helpsOnDisk(), 1);
}

TEST_F(Ads, AReadyVideoIsOfferedOnOpeningWhileFewerThanFiveWereWatchedToday) {
  struct Case {
    std::int64_t watched;
    bool ready;
    bool shown;
  } cases[] = {{0, true, true}, {4, true, true}, {5, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("watched " + std::to_string(c.watched) + (c.ready ? ", ready" : ", none ready"));
    watchedToday(c.watched);
    prepare({});
    toSelector();
    if (c.ready) ad("videoReceived");
    click("stage:1");
    EXPECT_EQ(videoVisible(), c.shown);
  }
}

TEST_F(Ads, CloseAndRewardLoadTheNextVideoWithoutAsking) {
  for (const char* event : {"videoClosed", "videoRewarded"}) {
    SCOPED_TRACE(event);
    ad("videoReceived");  // a video is ready, and still the next one is asked for
    std::size_t before = calls().size();
    ad(event);
    EXPECT_EQ(callsSince(before), (std::vector<std::string>{"loadVideo"}));
    EXPECT_EQ(game().platform().ads.videoUnit(), settings::videoId);
  }
}

TEST_F(Ads, BackClosesAShownInterstitialAndTheScreenBeneathStays) {
  openOneWordFromWinning(1, 2);
  solve(5);
  frames(200);  // its celebration played
  ad("interstitialReceived");
  ASSERT_EQ(state()["ads"]["fullScreen"], "interstitial");
  ok({{"do", "key"}, {"key", "back"}});
  json s = state();
  EXPECT_TRUE(s["ads"]["fullScreen"].is_null());
  EXPECT_TRUE(s["page"].is_object()) << "the game saw no Back";
  EXPECT_EQ(s["page"]["next_mc"], 10);
  ok({{"do", "key"}, {"key", "back"}});
  EXPECT_TRUE(state()["page"].is_null()) << "the next Back is the game's";
}

TEST_F(Ads, BackClosesAVideoAndOnlyAVideoThatEndedHasPaid) {
  struct Case {
    const char* what;
    bool ended;  // the service reported the reward before the Back
  } cases[] = {{"closed before its end", false}, {"closed after its end", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(Progress().helpsHeld(2), 1);
    ad("videoReceived");
    click("page/showVideo1_btn");
    ASSERT_EQ(state()["ads"]["fullScreen"], "video");
    if (c.ended) ad("videoRewarded");
    std::size_t before = calls().size();
    ok({{"do", "key"}, {"key", "back"}});
    json s = state();
    EXPECT_TRUE(s["ads"]["fullScreen"].is_null());
    EXPECT_TRUE(s["page"].is_object()) << "the stage stays open";
    EXPECT_EQ(callsSince(before), (std::vector<std::string>{"loadVideo"})) << "the next video, as after any close";
    EXPECT_EQ(helpsOnDisk(), c.ended ? 3 : 2);
    EXPECT_EQ(s["videoShowingTimes"], c.ended ? 1 : 0);
    EXPECT_EQ(disk()["disk"]["zellivo"]["videoShowingTimes"], c.ended ? 1 : 0);
    ok({{"do", "key"}, {"key", "back"}});
    EXPECT_TRUE(state()["page"].is_null());
  }
}

}  // namespace
}  // namespace sowar::testing
