/*
 * Records what the game asks of its files, sound, clock and advertising services, and changes
 * state only when a driver says so. Permission requests queue up until answer() dispatches to each
 * request's own events. An advertisement moves through a ready flag and up_: raise() sets the
 * flag, a show call spends it, and back() or a raised VideoClosed clears up_. The table near the
 * end translates advertising notices to their protocol names and back.
 */
#include "platform/Headless.h"

#include <algorithm>

#include <array>
#include <utility>

namespace plat {

HeadlessFiles::HeadlessFiles(std::string dataDir) : dataDir_(std::move(dataDir)) {}

void HeadlessFiles::requestPermission(std::shared_ptr<FileRef> ref) {
  ++requests_;
  // A null ref is counted but never queued, which lets answer() dereference its entries unchecked.
  if (ref) pending_.push_back(std::move(ref));
}

std::size_t HeadlessFiles::answer(bool granted) {
  // Emptying pending_ first means a handler that asks again appends to a fresh vector, not to the
  // one being iterated.
  auto due = std::exchange(pending_, {});
  for (auto& ref : due) {
    eng::Event event;
    event.type = eng::Notice::Permission;
    event.granted = granted;
    ref->events.dispatch(event);
  }
  return due.size();
}

void HeadlessSound::play(std::string_view asset, float volume) { playAfter(asset, volume, 0); }

void HeadlessSound::playAfter(std::string_view asset, float volume, int delayMs) {
  played_.emplace_back(asset);
  volumes_.push_back(volume);
  // The three vectors run in parallel, so each recorded sound appends to all of them. Clamping to
  // 0 keeps -1 free for held sounds.
  heardAfter_.push_back(std::max(0, delayMs));
}

void HeadlessSound::hold(std::string_view asset, float volume) {
  played_.emplace_back(asset);
  volumes_.push_back(volume);
  heardAfter_.push_back(-1);
}

void HeadlessSound::hear(std::string_view asset, float, int delayMs) { heardLater_.push_back({std::string(asset), std::max(0, delayMs)}); }

HeadlessClock::HeadlessClock(std::int64_t ms, std::string zone) : ms_(ms) { timeZone = std::move(zone); }

void HeadlessClock::set(std::int64_t ms) {
  ms_ = ms;
  remainder_ = 0;
}

// At 60 fps the steps are 16, 17 and 17 ms, with 40, 20 and 0 left in remainder_. The remainder
// counts in units of 1/fps ms, so it is dropped when fps changes.
void HeadlessClock::advanceFrame(int fps) {
  if (fps <= 0) return;
  if (fps != remainderFps_) {
    remainder_ = 0;
    remainderFps_ = fps;
  }
  remainder_ += 1000;
  ms_ += remainder_ / fps;
  remainder_ %= fps;
}

void HeadlessAds::setUnits(const std::string& banner, const std::string& interstitial) {
  calls_.emplace_back("setUnits");
  banner_ = banner;
  interstitial_ = interstitial;
}

void HeadlessAds::loadVideo(const std::string& unit) {
  calls_.emplace_back("loadVideo");
  video_ = unit;
}

void HeadlessAds::showInterstitial() {
  calls_.emplace_back("showInterstitial");
  if (!interstitialReady_ || up_ != Up::None) return;
  interstitialReady_ = false;
  up_ = Up::Interstitial;
}

void HeadlessAds::showVideo() {
  calls_.emplace_back("showVideo");
  if (videoReady_) up_ = Up::Video;
  videoReady_ = false;
}

bool HeadlessAds::back() {
  // up_ is cleared before VideoClosed is raised, so an advertisement that a handler shows in
  // response stays up.
  switch (std::exchange(up_, Up::None)) {
    case Up::None:
      return false;
    case Up::Interstitial:
      return true;
    case Up::Video:
      raise(eng::Notice::VideoClosed);
      return true;
  }
  return false;
}

std::string HeadlessAds::fullScreen() const {
  switch (up_) {
    case Up::Interstitial:
      return "interstitial";
    case Up::Video:
      return "video";
    case Up::None:
      break;
  }
  return "";
}

void HeadlessAds::raise(eng::Notice notice) {
  if (notice == eng::Notice::VideoReceived) videoReady_ = true;
  if (notice == eng::Notice::InterstitialReceived) interstitialReady_ = true;
  if (notice == eng::Notice::VideoClosed && up_ == Up::Video) up_ = Up::None;
  eng::Event event;
  event.type = notice;
  events.dispatch(event);
}

namespace {
constexpr std::array<std::pair<eng::Notice, const char*>, 8> kAdEvents{{
    {eng::Notice::InterstitialReceived, "interstitialReceived"},
    {eng::Notice::BannerReceived, "bannerReceived"},
    {eng::Notice::BannerFailed, "bannerFailed"},
    {eng::Notice::VideoReceived, "videoReceived"},
    {eng::Notice::VideoFailed, "videoFailed"},
    {eng::Notice::VideoRewarded, "videoRewarded"},
    {eng::Notice::VideoClicked, "videoClicked"},
    {eng::Notice::VideoClosed, "videoClosed"},
}};
}  // namespace

std::optional<eng::Notice> adEventNamed(std::string_view name) {
  for (const auto& [notice, text] : kAdEvents)
    if (name == text) return notice;
  return std::nullopt;
}

const char* adEventName(eng::Notice notice) {
  for (const auto& [n, text] : kAdEvents)
    if (n == notice) return text;
  return "";
}

}  // namespace plat
