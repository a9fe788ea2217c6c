// The single outermost object: shared state, start-up, level and sound registries, opening a
// stage, sound effects, the device lifecycle and the Back key, and the advertising handlers.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "ads/LoadRetry.h"
#include "engine/Clip.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"
#include "model/Progress.h"
#include "platform/Platform.h"
#include "storage/ProgressStore.h"
#include "ui/GameContext.h"
#include "ui/Transitions.h"
#include "puzzle/Level.h"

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
class SaveNotice;
class HelpsCounter;
class PuzzleHost;
struct LevelData;


class GameRoot : public eng::Node {
 public:
  // levels: the content of the 72 stages (index 0 is stage 1).
  GameRoot(plat::Services services, std::vector<std::shared_ptr<const LevelData>> levels);
  ~GameRoot() override;

  // Start-up, run once when the root joins the stage: stores and advertising first, then the
  // level and sound registries, then the handlers of the title buttons, the lifecycle and Back.
  void init() override;

  // ---- fixed components of the layout ----
  eng::Node* titleButtons = nullptr;  // play_btn and help_btn of the title screen
  StageSelector* selector = nullptr;
  DailyBonus* dailyBonus = nullptr;
  RatingPrompt* ratingPrompt = nullptr;
  FirstMessage* firstMessage = nullptr;
  FinalVictory* finalVictory = nullptr;
  StarBanner* starBanner = nullptr;
  ZoomView* zoomView = nullptr;
  SoundButton* soundButton = nullptr;
  SaveNotice* saveNotice = nullptr;  // progress cannot be saved: told once per session

  // ---- shared state ----
  Progress progress;                                        // the player's progress in memory
  std::unique_ptr<ProgressStore> progressStore;             // its loading and saving
  // What the screens receive instead of the root.
  std::unique_ptr<GameContext> context;
  std::unique_ptr<HelpsCounter> helps;                      // every change of the count of helps
  std::unique_ptr<PuzzleHost> puzzleHost;  // what a puzzle screen's moves reach
  plat::Store* mainStore = nullptr;                         // "zellivo": progress, helps, finished words
  std::map<std::string, LevelFactory> levelFactories;       // "1".."72": a fresh level each time
  std::map<std::string, std::vector<std::string>> sounds;   // sound name -> its sound assets
  std::shared_ptr<PuzzleScreen> puzzle;                     // the open puzzle screen, if any
  std::shared_ptr<StageButton> openedButton;                // the selector button that opened it
  std::shared_ptr<StageButton> followingButton;             // the button after it, unlocked by a win
  // Whether going to the background copies the progress to the backup file; off until the
  // player has touched the game again after the storage permission was asked.
  bool backupOnExit = false;
  std::shared_ptr<eng::Node> videoButton;                   // the open puzzle screen's video button
  plat::Ads* ads = nullptr;
  std::string bannerId, interstitialId, videoId;
  std::string lastSound;                      // the sound object of the latest request
  std::string playingSound;                    // the playback started last ("" : idle)
  struct { float volume = 1; } soundTransform;  // one volume transform, reused

  // ---- operations ----
  // Opens a puzzle screen over the selector for the stage ("1".."72"): saved stars first, then
  // the level, whose build hands the word table to the screen.
  void openStage(const std::string& stage, const std::shared_ptr<StageButton>& button);
  void refreshOpenedStars();  // the opened button shows the stars saved for its stage
  void unlockNextButton();    // the button after the opened one loses its lock and opens its stage
  void playPressed(eng::Event&);  // the daily bonus check, then the selector
  // What the selector draws when Play opens it, for making ready while the title waits: the
  // selector itself (it stands hidden in the tree) and two shelves of the group it will show,
  // one with every stage open and starred, one with every stage locked. The shelves are copies
  // of their own, never in the tree: nothing the game holds or shows changes.
  std::vector<eng::NodePtr> selectorAhead();
  bool atTitle() const;  // the title in front: the selector hidden (Play not pressed, or sent back)
  // The stage the selector offers while it waits, with no stage open and no slide running: the
  // highest stage reached ("1".."72"); "" when it is not waiting.
  std::string stageOffered() const;
  // What that stage's puzzle screen draws when it first opens, for making ready while the
  // selector waits: a screen of its own with the stage's level and picture in place, never in
  // the tree, never initialised (so its level's build, which draws the game's random numbers,
  // does not run: its letters are not in it).
  std::vector<eng::NodePtr> stageAhead(const std::string& stage);
  void takeKeys(eng::Runtime& rt);  // the keys come to the root, Back among them
  void helpPressed(eng::Event&);  // opens the first message (how to play)
  // The tap on the final victory: the last stage's screen closes (its stars stored), the finished
  // game is backed up, and the game ends.
  void leaveFinishedGame();
  // Plays a registered sound while sound is on; the volume is set even when it is off. It is
  // played now (what the game reports); heardIn > 0 display frames lets it be heard that much
  // later, with what the screen then shows.
  void playSound(const std::string& name, int heardIn = 0);
  // Counts a sound as played now, as playSound does, and starts nothing: hearHeld starts it
  // heardIn display frames after it is called (a sound that belongs to a screen behind an
  // advert's card). Whether one is held: sound is on and the effect not started at this moment.
  bool holdSound(const std::string& name);
  void hearHeld(const std::string& name, int heardIn = 0);
  // lifecycle and Back key
  void handleDeactivate(eng::Event&);  // backs the progress up, or waits for the next touch
  void handleActivate(eng::Event&);
  void allowBackup(eng::Event&);       // the first touch after a deactivation: one shot
  // The Back key closes the topmost of: first message, zoom, puzzle screen, selector; with
  // nothing open it backs up and leaves the game.
  void backKey(eng::Event&);
  bool rearmed() const;  // whether allowBackup still waits for that touch
  // advertising
  void startBanner();
  void bannerFailed(eng::Event&);
  void bannerReceived(eng::Event&);
  void requestInterstitial();
  void interstitialReceived(eng::Event&);
  // Whether the player is at a break (no stage in play: none open, or the open one won and its
  // celebration played), where an interstitial that has arrived may show.
  bool atBreak() const;
  // Shows an interstitial that has arrived, when at a break and no other advert is up.
  void showInterstitialAtBreak();
  bool interstitialWaiting() const { return interstitialWaiting_; }
  void cacheVideo();
  void showVideo();
  // Shows the open puzzle screen's video button when a video is ready and today's limit allows.
  void offerVideo();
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
  bool interstitialWaiting_ = false;        // arrived, not shown yet
  // Whether the named sound plays now (registered, sound on, not yet started at this moment);
  // sets lastSound and playingSound.
  bool soundAccepted(const std::string& name);
  std::uint64_t soundsFrame_ = ~0ull;      // the moment of the effects below
  std::set<std::string> soundsThisFrame_;  // effects started in that frame
  plat::Services svc_;
  std::vector<std::shared_ptr<const LevelData>> levels_;
  LoadRetry bannerRetry_{"banner", [this] { startBanner(); }, [this](const std::string& line) { log(line); }};
  LoadRetry videoRetry_{"rewarded video", [this] { ads->loadVideo(videoId); }, [this](const std::string& line) { log(line); }};
};

// The running game's root (set while a GameRoot exists).
GameRoot& root();
GameRoot* rootOrNull();

}  // namespace sowar
