// Advertising: the banner for the whole run, an interstitial after each win, and rewarded
// videos offered on the puzzle screen while fewer than five were watched today.
#include <gtest/gtest.h>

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

TEST_F(Ads, TheBannerIsAskedForAtStartUpAndAgainAfterEveryFailure) {
  using V = std::vector<std::string>;
  EXPECT_EQ(calls(), (V{"setUnits", "showBanner", "setUnits"})) << "no video is loaded at start-up";
  EXPECT_EQ(game().platform().ads.bannerUnit(), settings::bannerId);
  EXPECT_EQ(game().platform().ads.interstitialUnit(), settings::interstitialId);
  for (int n = 0; n < 3; ++n) ad("bannerFailed");
  EXPECT_EQ(called("showBanner"), 4);
  EXPECT_EQ(called("setUnits"), 8);
  // However often the banner was set up, a received interstitial is shown once.
  ad("interstitialReceived");
  EXPECT_EQ(called("showInterstitial"), 1);
  EXPECT_EQ(called("loadVideo"), 0);
}

TEST_F(Ads, AnInterstitialIsAskedForAtEachWinAndShownWhenReceivedWhateverIsInFront) {
  openOneWordFromWinning(1, 2);
  std::size_t before = calls().size();
  solve(5);
  auto since = callsSince(before);
  ASSERT_FALSE(since.empty());
  EXPECT_EQ(since.back(), "loadInterstitial") << "the last step of the win";
  EXPECT_EQ(count(since, "loadInterstitial"), 1);
  EXPECT_EQ(called("showInterstitial"), 0) << "shown only once received";
  ad("interstitialReceived");
  EXPECT_EQ(called("showInterstitial"), 1);
  // The second win on another stage asks again; the advert arrives after the screen closed.
  click("page/back_btn");
  click("stage:2");
  solve(5);
  EXPECT_EQ(called("loadInterstitial"), 2);
  click("page/back_btn");
  ASSERT_TRUE(state()["page"].is_null());
  ad("interstitialReceived");
  EXPECT_EQ(called("showInterstitial"), 2);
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
  } cases[] = {{0, true}, {4, true}, {5, false}, {7, false}};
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
  // A video received with nothing open offers nothing, neither now nor on the next screen.
  ad("videoReceived");
  click("stage:1");
  EXPECT_FALSE(videoVisible());
  EXPECT_EQ(pageState()["helps_txt"], "7");
}

TEST_F(Ads, AScreenOpenedWhileAVideoIsReadyLoadsNothingAndKeepsItsButtonHidden) {
  click("btns_mc/play_btn");  // the first play resets the count and loads a video
  frames(10);
  click("first_msg");
  frames(10);
  ASSERT_EQ(called("loadVideo"), 1);
  ad("videoReceived");
  std::size_t before = calls().size();
  click("stage:1");
  ASSERT_TRUE(game().root().puzzle);
  EXPECT_TRUE(callsSince(before).empty()) << "both checks find the video ready";
  EXPECT_FALSE(videoVisible());
  EXPECT_TRUE(state()["ads"]["videoReady"].get<bool>());
}

TEST_F(Ads, CloseFailureAndRewardLoadTheNextVideoWithoutAsking) {
  for (const char* event : {"videoClosed", "videoFailed", "videoRewarded"}) {
    SCOPED_TRACE(event);
    ad("videoReceived");  // a video is ready, and still the next one is asked for
    std::size_t before = calls().size();
    ad(event);
    EXPECT_EQ(callsSince(before), (std::vector<std::string>{"loadVideo"}));
    EXPECT_EQ(game().platform().ads.videoUnit(), settings::videoId);
  }
}

}  // namespace
}  // namespace sowar::testing
