// Headless forms of the platform services: no window, no audio device, no network. Each one
// records every call, in order, for tests and for the automation mode, and lets its driver
// deliver the answers (permission, advertising events) and set the clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace plat {

// Application storage DIR/app and documents DIR/documents.
class HeadlessFiles : public Files {
 public:
  explicit HeadlessFiles(std::string dataDir);
  std::string appStorage() const override { return join(dataDir_, "app"); }
  std::string documents() const override { return join(dataDir_, "documents"); }
  void requestPermission(std::shared_ptr<FileRef> ref) override;
  // Delivers Notice::Permission with the answer to every pending request (in request order) and
  // clears them; a request made by a handler meanwhile stays pending. Returns how many were
  // answered.
  std::size_t answer(bool granted);
  std::size_t pendingRequests() const { return pending_.size(); }

 private:
  std::string dataDir_;
  std::vector<std::shared_ptr<FileRef>> pending_;
};

class HeadlessSound : public Sound {
 public:
  void play(std::string_view asset, float volume) override;
  // Recorded as played now, as every sound is, and how much later it would be heard.
  void playAfter(std::string_view asset, float volume, int delayMs) override;
  // Recorded as played now, heard after -1 ms (held) until hear() starts it.
  void hold(std::string_view asset, float volume) override;
  void hear(std::string_view asset, float volume, int delayMs) override;
  const std::vector<float>& volumes() const { return volumes_; }  // one per played() entry
  const std::vector<int>& heardAfterMs() const { return heardAfter_; }  // one per played() entry
  // The held sounds started since, in order, and how much later each would be heard.
  struct Heard {
    std::string asset;
    int afterMs;
  };
  const std::vector<Heard>& heardLater() const { return heardLater_; }

 private:
  std::vector<float> volumes_;
  std::vector<int> heardAfter_;
  std::vector<Heard> heardLater_;
};

// A clock that moves only when told: set() and advanceFrame().
class HeadlessClock : public Clock {
 public:
  explicit HeadlessClock(std::int64_t ms = 0, std::string zone = {});
  std::int64_t nowMs() const override { return ms_; }
  void set(std::int64_t ms);
  // One display frame at fps: 1000/fps ms, the fraction carried, so fps frames make 1000 ms.
  void advanceFrame(int fps);

 private:
  std::int64_t ms_;
  int remainder_ = 0, remainderFps_ = 0;
};

class HeadlessNetwork : public Network {
 public:
  void get(const std::string& url) override { requested_.push_back(url); }
  void open(const std::string& url) override { opened_.push_back(url); }
};

class HeadlessLifecycle : public Lifecycle {};

// Records the mutating calls by name ("setUnits", "showBanner", "loadInterstitial",
// "showInterstitial", "loadVideo", "showVideo"); raise() plays the advertising service. A
// received interstitial, once shown, is up until the Back key closes it; a shown video is up
// until VideoClosed is raised or the Back key closes it (which raises VideoClosed). Nothing is
// drawn: taps reach the game as before.
class HeadlessAds : public Ads {
 public:
  bool supported() const override { return supported_; }
  void setSupported(bool on) { supported_ = on; }
  void setUnits(const std::string& banner, const std::string& interstitial) override;
  void showBanner() override { calls_.emplace_back("showBanner"); }
  void loadInterstitial() override { calls_.emplace_back("loadInterstitial"); }
  void showInterstitial() override;
  void loadVideo(const std::string& unit) override;
  bool videoReady() const override { return videoReady_; }
  void showVideo() override;
  bool back() override;
  std::string fullScreen() const override;
  // Delivers an advertising event now. VideoReceived makes a video ready and InterstitialReceived
  // an interstitial (before their handlers run); VideoClosed takes a video that is up down.
  void raise(eng::Notice notice);
  const std::string& bannerUnit() const { return banner_; }
  const std::string& interstitialUnit() const { return interstitial_; }
  const std::string& videoUnit() const { return video_; }

 private:
  enum class Up { None, Interstitial, Video };
  bool supported_ = true;
  bool videoReady_ = false, interstitialReady_ = false;
  Up up_ = Up::None;
  std::string banner_, interstitial_, video_;
};

// The names the automation protocol uses for advertising events ("videoReceived", ...).
std::optional<eng::Notice> adEventNamed(std::string_view name);
const char* adEventName(eng::Notice notice);  // "" for a notice that is no advertising event

}  // namespace plat
