/*
 * Checks the headless services, which record what is asked of them, and the queue that carries
 * work to the game's thread. Permission answers and advert events arrive when the test supplies
 * them through answer and raise; closing a video with the Back key raises its event as well.
 * Listeners append to local vectors, so the checks cover both which events arrived and in what
 * order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "TempDir.h"
#include "platform/Services.h"

using namespace plat;
using ::testing::ElementsAre;

namespace {

Options optionsFor(const std::string& dir) {
  Options o;
  o.dataDir = dir;
  return o;
}

TEST(Headless, FactoryPlacesEverythingUnderTheDataFolder) {
  test::TempDir dir;
  Options o = optionsFor(dir.path);
  o.seed = 9;
  o.utcMs = *parseUtc("2026-12-24T08:00:00Z");
  o.timeZone = "Europe/Berlin";
  o.adsSupported = false;
  HeadlessPlatform p(o);
  Services s = p.services();
  EXPECT_EQ(s.files->appStorage(), dir / "app");
  EXPECT_EQ(s.files->documents(), dir / "documents");
  EXPECT_EQ(s.stores->folder(), dir / "app/stores/sowar");
  EXPECT_EQ(s.clock->nowMs(), *o.utcMs);
  EXPECT_EQ(s.clock->timeZone, "Europe/Berlin");
  EXPECT_FALSE(s.ads->supported());
  // A fresh generator with seed 9 must give the same first number, so the seed option reaches the
  // service and nothing has drawn from it before.
  EXPECT_EQ(s.random->uniform(), Random(9).uniform());
  s.stores->open("zellivo").set("curStage", 2);
  // Opening the same name again returns the store holding the change; the flush then writes it to
  // disk.
  ASSERT_TRUE(s.stores->open("zellivo").flush());
  EXPECT_TRUE(s.files->exists(dir / "app/stores/sowar/zellivo.json"));
  p.frame(30);
  // frame(30) advances the clock by one thirtieth of a second: 1000 / 30 = 33 whole milliseconds.
  EXPECT_EQ(s.clock->nowMs(), *o.utcMs + 33);
  EXPECT_TRUE(p.log.lines().empty());
}

TEST(Headless, PermissionAnswersReachEveryPendingRequestOnce) {
  test::TempDir dir;
  HeadlessFiles files(dir.path);
  auto a = std::make_shared<FileRef>("a"), b = std::make_shared<FileRef>("b");
  std::vector<std::string> got;
  auto listen = [&](const std::shared_ptr<FileRef>& ref) {
    // The lambda copies the path, not the shared pointer; holding the pointer would let a FileRef
    // keep itself alive through its own listener.
    ref->events.subscribe(eng::Notice::Permission, {ref.get(), "permitted"}, [&got, path = ref->path](eng::Event& e) {
      got.push_back(path + (e.granted ? "+" : "-"));
    });
  };
  listen(a);
  listen(b);
  files.requestPermission(a);
  files.requestPermission(b);
  EXPECT_EQ(files.permissionRequests(), 2);
  EXPECT_TRUE(got.empty());  // nothing until answered
  EXPECT_EQ(files.answer(false), 2u);
  EXPECT_THAT(got, ElementsAre("a-", "b-"));
  EXPECT_EQ(files.answer(true), 0u);  // answered requests are gone
  files.requestPermission(a);
  EXPECT_EQ(files.answer(true), 1u);
  EXPECT_THAT(got, ElementsAre("a-", "b-", "a+"));
  // This counts the requests made so far, two before the first answer and one after, not those
  // still waiting.
  EXPECT_EQ(files.permissionRequests(), 3);
}

TEST(Headless, RecordersKeepEveryCallInOrder) {
  HeadlessSound sound;
  sound.play("begin", 1);
  sound.play("cor", 2.5f);
  sound.play("begin", 0.5f);
  EXPECT_THAT(sound.played(), ElementsAre("begin", "cor", "begin"));
  // Volumes are kept as given, so 2.5 is not capped here, unlike in the desktop sound service.
  EXPECT_THAT(sound.volumes(), ElementsAre(1.f, 2.5f, 0.5f));

  HeadlessNetwork net;
  net.get("http://h/stuff/cross/topStage.php?stage=35");
  net.open("https://play.google.com/store/apps/details?id=x");
  EXPECT_THAT(net.requested(), ElementsAre("http://h/stuff/cross/topStage.php?stage=35"));
  EXPECT_THAT(net.opened(), ElementsAre("https://play.google.com/store/apps/details?id=x"));

  HeadlessLifecycle life;
  std::vector<eng::Notice> notices;
  for (auto n : {eng::Notice::Activate, eng::Notice::Deactivate})
    life.events.subscribe(n, {&notices, "n"}, [&](eng::Event& e) { notices.push_back(e.type); });
  life.notify(eng::Notice::Deactivate);
  life.notify(eng::Notice::Deactivate);
  life.notify(eng::Notice::Activate);
  // Repeats are passed on here: two Deactivate calls in a row give two notices.
  EXPECT_THAT(notices, ElementsAre(eng::Notice::Deactivate, eng::Notice::Deactivate, eng::Notice::Activate));
  EXPECT_FALSE(life.keepAwake());
  life.setKeepAwake(true);
  EXPECT_TRUE(life.keepAwake());
  EXPECT_FALSE(life.exitCode());
  life.exit(0);
  life.exit(3);
  // The first exit code stays: exit(3) after exit(0) changes nothing.
  EXPECT_EQ(life.exitCode(), 0);
}

TEST(Headless, AdsRecordCallsAndRaiseEvents) {
  HeadlessAds ads;
  std::vector<std::string> events;
  for (auto n : {eng::Notice::InterstitialReceived, eng::Notice::BannerFailed, eng::Notice::VideoReceived,
                 eng::Notice::VideoFailed, eng::Notice::VideoRewarded, eng::Notice::VideoClicked,
                 eng::Notice::VideoClosed})
    ads.events.subscribe(n, {&events, "e"}, [&](eng::Event& e) {
      // The suffix records videoReady at the moment the listener runs, so "videoReceived(ready)"
      // proves that the flag is set before listeners are told. showVideo uses the flag up, so
      // later events carry no suffix.
      events.push_back(std::string(adEventName(e.type)) + (ads.videoReady() ? "(ready)" : ""));
    });
  ads.setUnits("banner", "");
  ads.showBanner();
  ads.setUnits("banner", "inter");
  ads.loadInterstitial();
  ads.loadVideo("video");
  EXPECT_TRUE(events.empty());  // nothing arrives by itself
  EXPECT_FALSE(ads.videoReady());
  ads.raise(*adEventNamed("videoReceived"));
  EXPECT_TRUE(ads.videoReady());
  ads.showVideo();
  EXPECT_FALSE(ads.videoReady());
  ads.raise(*adEventNamed("videoClicked"));
  ads.raise(*adEventNamed("videoRewarded"));
  ads.raise(*adEventNamed("videoClosed"));
  ads.raise(*adEventNamed("interstitialReceived"));
  ads.showInterstitial();
  EXPECT_THAT(ads.calls(), ElementsAre("setUnits", "showBanner", "setUnits", "loadInterstitial", "loadVideo",
                                       "showVideo", "showInterstitial"));
  EXPECT_THAT(events, ElementsAre("videoReceived(ready)", "videoClicked", "videoRewarded", "videoClosed",
                                  "interstitialReceived"));
  // The second setUnits replaced the empty interstitial unit of the first.
  EXPECT_EQ(ads.interstitialUnit(), "inter");
  EXPECT_EQ(ads.videoUnit(), "video");
  EXPECT_TRUE(ads.supported());
  EXPECT_FALSE(adEventNamed("videoStarted"));
  EXPECT_TRUE(adEventNamed("bannerFailed"));
  EXPECT_TRUE(adEventNamed("videoFailed"));
}

TEST(Headless, AFullScreenAdvertTakesTheBackKeyUntilItIsClosed) {
  HeadlessAds ads;
  std::vector<std::string> events;
  ads.events.subscribe(eng::Notice::VideoClosed, {&events, "e"}, [&](eng::Event& e) { events.push_back(adEventName(e.type)); });
  EXPECT_FALSE(ads.back()) << "nothing up: the key is the game's";
  ads.showInterstitial();
  EXPECT_EQ(ads.fullScreen(), "") << "no interstitial was received";
  ads.raise(eng::Notice::InterstitialReceived);
  ads.showInterstitial();
  EXPECT_EQ(ads.fullScreen(), "interstitial");
  // back returns true when the advert took the key, and closes the advert in doing so.
  EXPECT_TRUE(ads.back());
  EXPECT_EQ(ads.fullScreen(), "");
  EXPECT_FALSE(ads.back());
  ads.showInterstitial();
  EXPECT_EQ(ads.fullScreen(), "") << "shown once per interstitial received";
  EXPECT_TRUE(events.empty());

  ads.showVideo();
  EXPECT_EQ(ads.fullScreen(), "") << "no video ready";
  ads.raise(eng::Notice::VideoReceived);
  ads.showVideo();
  EXPECT_EQ(ads.fullScreen(), "video");
  EXPECT_TRUE(ads.back());
  EXPECT_THAT(events, ElementsAre("videoClosed")) << "closing it early is a close";
  EXPECT_EQ(ads.fullScreen(), "");
  EXPECT_FALSE(ads.back());
  // A video closed by the service takes the Back key no more.
  ads.raise(eng::Notice::VideoReceived);
  ads.showVideo();
  ads.raise(eng::Notice::VideoClosed);
  EXPECT_EQ(ads.fullScreen(), "");
  EXPECT_FALSE(ads.back());
  EXPECT_EQ(adEventNamed("bannerReceived"), eng::Notice::BannerReceived);
}

TEST(PostQueue, RunsPostedFunctionsInOrderBetweenFrames) {
  PostQueue q;
  int woken = 0;
  q.wake = [&] { ++woken; };
  std::vector<int> ran;
  auto post = q.poster();
  post([&] {
    ran.push_back(1);
    post([&] { ran.push_back(3); });  // waits for the next drain
  });
  // Joining at once makes this post finish before the drain, so the order 1, 2 is certain.
  std::thread([&] { post([&] { ran.push_back(2); }); }).join();
  EXPECT_TRUE(ran.empty());
  // Two functions were waiting when the drain began. The one posted during it is left for later,
  // so a function that posts itself again cannot keep a drain from ending.
  EXPECT_EQ(q.drain(), 2u);
  EXPECT_THAT(ran, ElementsAre(1, 2));
  EXPECT_TRUE(q.pending());
  EXPECT_EQ(q.drain(), 1u);
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
  // wake ran once for each of the three posts, including the one made during a drain.
  EXPECT_EQ(woken, 3);
}

}  // namespace
