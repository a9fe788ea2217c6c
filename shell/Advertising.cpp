// The banner, the interstitial after each win and rewarded videos that earn helps.
#include "helps/HelpsCounter.h"
#include "puzzle/PuzzleScreen.h"
#include "shell/GameRoot.h"

namespace sowar {

namespace {
constexpr std::int64_t kDailyVideos = 5;
}

void GameRoot::startBanner() {
  if (!ads->supported()) return;
  ads->setUnits(bannerId, "");
  ads->showBanner();
  ads->setUnits(bannerId, interstitialId);
  ads->events.subscribe(eng::Notice::InterstitialReceived, {this, "interstitialReceived"}, [this](eng::Event& e) { interstitialReceived(e); });
}

// A failed load is asked for again after a wait that grows while the loads keep failing (the
// device is offline, say), never at once.
void GameRoot::bannerFailed(eng::Event&) { bannerRetry_.failed(*svc_.clock); }

void GameRoot::bannerReceived(eng::Event&) { bannerRetry_.succeeded(); }

void GameRoot::requestInterstitial() { ads->loadInterstitial(); }

// An interstitial that has arrived waits for the next break: never over a stage in play, but on
// the win's screen once its celebration has played, or back on the selector (or the title).
void GameRoot::interstitialReceived(eng::Event&) {
  interstitialWaiting_ = true;
  showInterstitialAtBreak();
}

bool GameRoot::atBreak() const { return !puzzle || puzzle->celebrated(); }

void GameRoot::showInterstitialAtBreak() {
  if (!interstitialWaiting_ || !atBreak() || !ads->fullScreen().empty()) return;
  interstitialWaiting_ = false;
  ads->showInterstitial();
}

void GameRoot::cacheVideo() {
  if (!ads->videoReady()) ads->loadVideo(videoId);
}

void GameRoot::showVideo() {
  if (ads->videoReady())
    ads->showVideo();
  else
    ads->loadVideo(videoId);
}

void GameRoot::offerVideo() {
  if (puzzle && progress.videosWatched < kDailyVideos && videoButton && ads->videoReady()) videoButton->visible = true;
}

void GameRoot::videoReceived(eng::Event&) {
  videoRetry_.succeeded();
  offerVideo();
}

void GameRoot::videoRewarded(eng::Event&) {
  progressStore->addVideo(progress);
  if (videoButton) videoButton->visible = false;
  ads->loadVideo(videoId);
  // The help flies from where the video card stood, the middle of the screen, once it has closed.
  helps->change({.screen = puzzle.get(), .amount = 1, .source = puzzle.get(), .afterCard = true});
}

void GameRoot::videoClicked(eng::Event&) { helps->change({.screen = puzzle.get(), .amount = 2, .source = puzzle.get(), .afterCard = true}); }

void GameRoot::videoClosed(eng::Event&) {
  ads->loadVideo(videoId);
  showInterstitialAtBreak();
}

void GameRoot::videoFailed(eng::Event&) { videoRetry_.failed(*svc_.clock); }

}  // namespace sowar
