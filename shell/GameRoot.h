// The single outermost object: shared state, start-up, level and sound registries, opening a
// stage, sound effects, the device lifecycle and the Back key, and the advertising handlers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "platform/Platform.h"

namespace sowar {

class Level;
class PuzzleScreen;
class StageSelector;
class StageButton;
class DailyBonus;
class RatingPrompt;
class FirstMessage;
class FinalVictory;
class StarBanner;
class ZoomView;
class SoundButton;
struct LevelData;

using LevelFactory = std::function<std::shared_ptr<Level>()>;

class GameRoot : public eng::Node {
 public:
  // levels: the content of the 72 stages (index 0 is stage 1).
  GameRoot(plat::Services services, std::vector<std::shared_ptr<const LevelData>> levels);
  ~GameRoot() override;

  // Start-up: the 18 steps, run once as the root's own initialisation.
  void init() override;

  // ---- fixed components of the layout ----
  eng::Node* titleButtons = nullptr;  // play_btn, help_btn
  StageSelector* selector = nullptr;
  DailyBonus* dailyBonus = nullptr;
  RatingPrompt* ratingPrompt = nullptr;
  FirstMessage* firstMessage = nullptr;
  FinalVictory* finalVictory = nullptr;
  StarBanner* starBanner = nullptr;
  ZoomView* zoomView = nullptr;
  SoundButton* soundButton = nullptr;

  // ---- shared state ----
  plat::Store* mainStore = nullptr;
  std::map<std::string, LevelFactory> levelFactories;
  std::map<std::string, std::vector<std::string>> sounds;
  std::shared_ptr<PuzzleScreen> puzzle;
  std::shared_ptr<StageButton> openedButton;
  std::shared_ptr<StageButton> followingButton;
  plat::ListPtr finishedWords;
  bool soundOn = true;
  bool backupOnExit = false;
  std::int64_t videosWatched = 0;
  std::shared_ptr<eng::Node> videoButton;
  plat::Ads* ads = nullptr;
  std::string bannerId, interstitialId, videoId;
  std::string lastSound;                      // the sound object of the latest request
  std::string playingSound;                    // the playback started last ("" : idle)
  struct { float volume = 1; } soundTransform;  // one volume transform, reused

  // ---- operations ----
  void openStage(const std::string& stgNum, const std::shared_ptr<StageButton>& btnMC);
  void refreshOpenedStars();
  void unlockNextButton();
  void playPressed(eng::Event&);
  void helpPressed(eng::Event&);
  void playSound(const std::string& snd);
  // lifecycle and Back key
  void handleDeactivate(eng::Event&);
  void handleActivate(eng::Event&);
  void allowBackup(eng::Event&);
  void backKey(eng::Event&);
  bool rearmed() const;  // whether the one-shot re-arm subscription is present
  // advertising
  void startBanner();
  void bannerFailed(eng::Event&);
  void requestInterstitial();
  void interstitialReceived(eng::Event&);
  void cacheVideo();
  void showVideo();
  void videoReceived(eng::Event&);
  void videoRewarded(eng::Event&);
  void videoClicked(eng::Event&);
  void videoClosed(eng::Event&);
  void videoFailed(eng::Event&);

  // ---- platform ----
  plat::Services& services() { return svc_; }
  void log(const std::string& line) { svc_.log->line(line); }
  const std::vector<std::shared_ptr<const LevelData>>& levels() const { return levels_; }

 private:
  plat::Services svc_;
  std::vector<std::shared_ptr<const LevelData>> levels_;
};

// The running game's root (set while a GameRoot exists).
GameRoot& root();
GameRoot* rootOrNull();

}  // namespace sowar
