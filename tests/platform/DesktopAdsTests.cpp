/*
 * Drives the desktop advertising client on a 480 x 800 stage, then checks the platform object that
 * builds it together with the other services. Loads and videos are timed in ticks, and posted work
 * waits in a queue until it is drained, so a test steps both before it looks for an event. A load
 * is ready after a set number of frames, showing it puts a card on the overlay node, and a tap or
 * the Back key closes the card. The fixture gathers the events of interstitials and videos in one
 * list, so their order is checked too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"
#include "platform/DesktopAds.h"
#include "platform/Headless.h"
#include "platform/Services.h"

using namespace plat;
using ::testing::ElementsAre;

namespace {

struct DesktopAdsTest : ::testing::Test {
  DesktopAdsTest() {
    rt.stage().addChild(eng::make<eng::Node>("game"));
    // Added after the game node, so the overlay lies above it and a card takes the taps first.
    rt.stage().addChild(overlay);
    rt.flushInit();
    // Banner arrivals are not recorded here; a test that wants them subscribes for itself.
    for (auto n : {eng::Notice::InterstitialReceived, eng::Notice::VideoReceived, eng::Notice::VideoRewarded,
                   eng::Notice::VideoClicked, eng::Notice::VideoClosed})
      ads.events.subscribe(n, {this, "e"}, [this](eng::Event& e) { events.push_back(adEventName(e.type)); });
  }
  // Runs display frames, with what was posted run between them as the window loop does.
  void frames(int n) {
    // Draining after each tick delivers what that frame posted before the next one starts, which
    // lets the tests count frames exactly.
    for (int i = 0; i < n; ++i) {
      rt.tick();
      queue.drain();
    }
  }
  void tapCentre() {
    rt.tap({240, 400});
    queue.drain();
  }
  eng::Runtime rt{30, 480, 800};
  eng::NodePtr overlay = eng::make<eng::Node>("ads");
  Log log;
  PostQueue queue;
  // Declared after the overlay, log and queue it is built from. Members are destroyed in reverse
  // order, so the client goes before them.
  DesktopAds ads{*overlay, log, queue.poster()};
  std::vector<std::string> events;
};

TEST_F(DesktopAdsTest, BannerIsAStandardStripAtTheBottom) {
  ads.setUnits("banner-unit", "");
  ads.showBanner();
  ads.showBanner();  // still one banner
  ASSERT_NE(ads.banner(), nullptr);
  EXPECT_EQ(overlay->children().size(), 1u);
  eng::Rect r = ads.banner()->globalBounds();
  EXPECT_FLOAT_EQ(r.w, 320);  // the standard size, centred at the bottom of the 480 x 800 stage
  EXPECT_FLOAT_EQ(r.h, 50);
  // Centred: (480 - 320) / 2 = 80.
  EXPECT_FLOAT_EQ(r.x, 80);
  EXPECT_FLOAT_EQ(r.y + r.h, 800);
  auto* text = dynamic_cast<eng::TextField*>(ads.banner()->child("adBannerText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "إعلان تجريبي");
  EXPECT_TRUE(events.empty());
}

TEST_F(DesktopAdsTest, InterstitialArrivesLaterAndATapClosesIt) {
  ads.loadInterstitial();
  ads.loadInterstitial();  // one load at a time
  // One frame short of ready. The second load must neither restart the wait nor bring a second
  // event.
  frames(ads.interstitialLoadFrames - 1);
  EXPECT_TRUE(events.empty());
  frames(1);
  EXPECT_THAT(events, ElementsAre("interstitialReceived"));
  ads.showInterstitial();
  ASSERT_NE(ads.card(), nullptr);
  EXPECT_EQ(rt.hitTest({240, 400})->path(), "ads/adInterstitial");  // covers the game
  tapCentre();
  EXPECT_EQ(ads.card(), nullptr);
  // Gone at once, taps reach the game again; only its drawing fades out, for about 0.2 s.
  EXPECT_EQ(rt.hitTest({240, 400}), nullptr);
  ASSERT_EQ(overlay->children().size(), 1u);
  EXPECT_EQ(overlay->children().front()->name, "ghost");
  frames(rt.framesFor(0.2f));
  EXPECT_TRUE(overlay->children().empty());
  // One load allows one showing, and the first call used it up.
  ads.showInterstitial();  // nothing loaded any more
  EXPECT_EQ(ads.card(), nullptr);
  // Calls are recorded even when they have no effect, like the second load and the second show.
  EXPECT_THAT(ads.calls(), ElementsAre("loadInterstitial", "loadInterstitial", "showInterstitial", "showInterstitial"));
}

TEST_F(DesktopAdsTest, RewardedVideoCountsDownRewardsAndCloses) {
  ads.loadVideo("video-unit");
  EXPECT_FALSE(ads.videoReady());
  frames(ads.videoLoadFrames);
  EXPECT_THAT(events, ElementsAre("videoReceived"));
  EXPECT_TRUE(ads.videoReady());
  ads.showVideo();
  EXPECT_FALSE(ads.videoReady());
  ASSERT_NE(ads.card(), nullptr);
  auto* count = dynamic_cast<eng::TextField*>(ads.card()->child("countdown"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text, "5");
  // Thirty frames are one second at this runtime's rate, so the countdown drops by one.
  frames(30);
  EXPECT_EQ(count->text, "4");
  tapCentre();  // a tap while it plays is a click on the advert
  EXPECT_THAT(events, ElementsAre("videoReceived", "videoClicked"));
  // Thirty frames have already run, so this stops at videoFrames - 1 and the next frame brings the
  // reward.
  frames(ads.videoFrames - 31);
  EXPECT_EQ(events.size(), 2u);
  frames(1);
  EXPECT_THAT(events, ElementsAre("videoReceived", "videoClicked", "videoRewarded"));
  ASSERT_NE(ads.card(), nullptr);  // waits for the viewer to close it
  // The same tap that counted as a click during the video now closes the card.
  tapCentre();
  EXPECT_EQ(ads.card(), nullptr);
  EXPECT_THAT(events, ElementsAre("videoReceived", "videoClicked", "videoRewarded", "videoClosed"));
  ads.showVideo();  // none ready
  EXPECT_EQ(ads.card(), nullptr);
}

TEST_F(DesktopAdsTest, TheBackKeyClosesACardAndAVideoClosedEarlyGrantsNothing) {
  EXPECT_FALSE(ads.back()) << "no card: the key is the game's";
  ads.loadInterstitial();
  frames(ads.interstitialLoadFrames);
  ads.showInterstitial();
  EXPECT_EQ(ads.fullScreen(), "interstitial");
  EXPECT_TRUE(ads.back());
  EXPECT_EQ(ads.card(), nullptr);
  EXPECT_EQ(ads.fullScreen(), "");
  EXPECT_FALSE(ads.back());

  ads.loadVideo("video-unit");
  frames(ads.videoLoadFrames);
  ads.showVideo();
  frames(30);
  EXPECT_EQ(ads.fullScreen(), "video");
  EXPECT_TRUE(ads.back());
  EXPECT_EQ(ads.card(), nullptr);
  // Runs past the point where the video would have ended, so a reward still pending would show up.
  frames(ads.videoFrames + 30);
  EXPECT_THAT(events, ElementsAre("interstitialReceived", "videoReceived", "videoClosed")) << "no reward after the close";

  // After its end, Back closes the card like a tap.
  events.clear();
  ads.loadVideo("video-unit");
  frames(ads.videoLoadFrames);
  ads.showVideo();
  frames(ads.videoFrames);
  EXPECT_TRUE(ads.back());
  // Unlike tapCentre, back() is not followed by a drain, so one frame lets a posted close event
  // through.
  frames(1);
  EXPECT_THAT(events, ElementsAre("videoReceived", "videoRewarded", "videoClosed"));
}

TEST_F(DesktopAdsTest, TheBannerReportsItsArrival) {
  int received = 0;
  ads.events.subscribe(eng::Notice::BannerReceived, {this, "b"}, [&](eng::Event&) { ++received; });
  ads.showBanner();
  EXPECT_EQ(received, 0) << "later, not inside the call";
  // A drain without a tick is enough: the arrival is posted, not timed in frames.
  queue.drain();
  EXPECT_EQ(received, 1);
}

TEST_F(DesktopAdsTest, EventsNeverArriveAfterTheClientIsGone) {
  auto gone = std::make_unique<DesktopAds>(*overlay, log, queue.poster());
  int raised = 0;
  gone->events.subscribe(eng::Notice::VideoReceived, {this, "r"}, [&](eng::Event&) { ++raised; });
  gone->loadVideo("v");
  // Destroyed with its load still pending while the overlay and queue live on, so the frames below
  // would run anything it left behind.
  gone.reset();
  frames(100);
  EXPECT_EQ(raised, 0);
}

TEST(DesktopPlatform, BuildsEveryServiceUnderTheDataFolder) {
  test::TempDir dir;
  eng::Runtime rt{30, 480, 800};
  auto overlay = eng::make<eng::Node>("ads");
  rt.stage().addChild(overlay);
  Options o;
  o.dataDir = dir.path;
  o.seed = 5;
  o.timeZone = "Europe/Berlin";
  o.adsSupported = false;
  DesktopPlatform p(o, *overlay);
  Services s = p.services();
  EXPECT_EQ(s.stores->folder(), dir / "app/stores/sowar");
  EXPECT_EQ(s.files->documents(), dir / "documents");
  EXPECT_EQ(s.clock->timeZone, "Europe/Berlin");
  EXPECT_FALSE(s.ads->supported());
  // Equal first draws show that the seed reached the generator and that building the platform drew
  // nothing from it.
  EXPECT_EQ(s.random->uniform(), Random(5).uniform());
  int ran = 0;
  s.post([&] { ++ran; });
  EXPECT_EQ(p.queue.drain(), 1u);
  EXPECT_EQ(ran, 1);
  // Posting wakes nothing until the display is attached, then the given wake.
  int woken = 0;
  p.attachDisplay([&] { ++woken; });
  s.post([&] { ++ran; });
  // The wake comes with the post itself; the task still waits for the drain.
  EXPECT_EQ(woken, 1);
  EXPECT_EQ(p.queue.drain(), 1u);
  EXPECT_EQ(ran, 2);
}

}  // namespace
