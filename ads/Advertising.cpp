// The banner, the interstitial after each win and rewarded videos that earn helps.
#include "puzzle/Page.h"
#include "selector/Selector.h"
#include "shell/GameRoot.h"

namespace sowar {

namespace {
constexpr std::int64_t kDailyVideos = 5;
}

void GameRoot::bannerShowing() {
  if (!ads->supported()) return;
  ads->setUnits(bannerId, "");
  ads->showBanner();
  ads->setUnits(bannerId, intId);
  ads->events.subscribe(eng::Notice::InterstitialReceived, {this, "onAdReceived"}, [this](eng::Event& e) { onAdReceived(e); });
}

void GameRoot::bannerFailed(eng::Event&) {
  log("banner failed to load; asking again");
  bannerShowing();
}

void GameRoot::showingAdInt() { ads->loadInterstitial(); }

void GameRoot::onAdReceived(eng::Event&) { ads->showInterstitial(); }

void GameRoot::cacheVideo() {
  if (!ads->videoReady()) ads->loadVideo(videoID);
}

void GameRoot::showVideo() {
  if (ads->videoReady())
    ads->showVideo();
  else
    ads->loadVideo(videoID);
}

void GameRoot::videoResceved(eng::Event&) {
  if (page && videoShowingTimes < kDailyVideos && video_btn) video_btn->visible = true;
}

void GameRoot::videoRewarded(eng::Event&) {
  ++videoShowingTimes;
  shr->set("videoShowingTimes", videoShowingTimes);
  shr->flush();
  if (video_btn) video_btn->visible = false;
  ads->loadVideo(videoID);
  sld_mc->helping(page.get(), 1);
}

void GameRoot::videoClicked(eng::Event&) { sld_mc->helping(page.get(), 2); }

void GameRoot::videoClosed(eng::Event&) { ads->loadVideo(videoID); }

void GameRoot::videoFaled(eng::Event&) { ads->loadVideo(videoID); }

}  // namespace sowar
