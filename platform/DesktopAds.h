// A simulated advertising client for the desktop that really shows something, on an overlay
// layer above the game: a banner strip at the bottom, a full-screen interstitial card closed by
// a tap, and a rewarded "video" card with a countdown in display frames. Loads complete some
// frames later; every event is raised at a frame tick or through post, never inside the call
// that led to it. The Back key closes a card, as it closes the service's screen on a phone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "platform/Platform.h"

namespace plat {

class DesktopAds : public Ads {
 public:
  // overlay: a node above the game at the stage's origin; the adverts are placed in it.
  DesktopAds(eng::Node& overlay, Log& log, std::function<void(std::function<void()>)> post);
  ~DesktopAds() override;
  DesktopAds(const DesktopAds&) = delete;
  DesktopAds& operator=(const DesktopAds&) = delete;

  bool supported() const override { return supported_; }
  void setSupported(bool on) { supported_ = on; }
  void setUnits(const std::string& banner, const std::string& interstitial) override;
  void showBanner() override;
  void loadInterstitial() override;
  void showInterstitial() override;
  void loadVideo(const std::string& unit) override;
  bool videoReady() const override { return videoReady_; }
  void showVideo() override;
  bool back() override;
  std::string fullScreen() const override;

  // Frames a load takes and the video's length in frames (at the runtime's rate).
  int interstitialLoadFrames, videoLoadFrames, videoFrames;

  // What is on screen now (null when nothing): the banner strip and the full-screen card.
  eng::Node* banner() const;
  eng::Node* card() const;
  int secondsLeft() const { return secondsLeft_; }  // the video's countdown

 private:
  void raise(eng::Notice notice);  // at once: called only from frame ticks and posted functions
  void post(eng::Notice notice);
  void after(int frames, std::function<void()> fn);
  eng::NodePtr makeCard(const std::string& name, const std::string& title, const std::string& line);
  void closeCard();
  void showCard(const eng::NodePtr& card);  // onto the overlay, easing in
  void videoFrame(int run, int left);

  std::weak_ptr<eng::Node> overlay_, banner_, card_;
  Log& log_;
  std::function<void(std::function<void()>)> post_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool supported_ = true;
  bool interstitialLoading_ = false, interstitialReady_ = false;
  bool videoLoading_ = false, videoReady_ = false, videoPlaying_ = false;
  int secondsLeft_ = 0;
  int videoRun_ = 0;  // one per video shown: the countdown of a video closed early stops
  std::string bannerUnit_, interstitialUnit_, videoUnit_;
};

}  // namespace plat
