// The banner, the interstitial after each win and rewarded videos that earn helps.
#include "puzzle/PuzzleScreen.h"
#include "selector/StageSelector.h"
#include "shell/GameRoot.h"

namespace sowar {

namespace {
// Limits only when videoReceived shows the button: a count of 4 still passes, 5 does not. Loading,
// playing and rewarding do not check it.
constexpr std::int64_t kDailyVideos = 5;
}

void GameRoot::startBanner() {
  if (!ads->supported()) return;
  ads->setUnits(bannerId, "");
  ads->showBanner();
  ads->setUnits(bannerId, interstitialId);
  ads->events.subscribe(eng::Notice::InterstitialReceived, {this, "interstitialReceived"}, [this](eng::Event& e) { interstitialReceived(e); });
}

void GameRoot::bannerFailed(eng::Event&) {
  log("banner failed to load; asking again");
  startBanner();
}

void GameRoot::requestInterstitial() { ads->loadInterstitial(); }

void GameRoot::interstitialReceived(eng::Event&) { ads->showInterstitial(); }

void GameRoot::cacheVideo() {
  if (!ads->videoReady()) ads->loadVideo(videoId);
}

void GameRoot::showVideo() {
  // With no video ready, this call only starts a load; videoReceived then reveals the button but
  // does not play the video.
  if (ads->videoReady())
    ads->showVideo();
  else
    ads->loadVideo(videoId);
}

void GameRoot::videoReceived(eng::Event&) {
  if (puzzle && videosWatched < kDailyVideos && videoButton) videoButton->visible = true;
}

void GameRoot::videoRewarded(eng::Event&) {
  ++videosWatched;
  // The new count is stored and flushed before the helps change, so a stop in between does not
  // lose it.
  mainStore->set("videoShowingTimes", videosWatched);
  mainStore->flush();
  if (videoButton) videoButton->visible = false;
  ads->loadVideo(videoId);
  selector->changeHelps(puzzle.get(), 1);
}

// Passes 2 where a reward passes 1, and leaves videosWatched alone, so clicks do not count towards
// the limit.
void GameRoot::videoClicked(eng::Event&) { selector->changeHelps(puzzle.get(), 2); }

void GameRoot::videoClosed(eng::Event&) { ads->loadVideo(videoId); }

void GameRoot::videoFailed(eng::Event&) { ads->loadVideo(videoId); }

}  // namespace sowar
