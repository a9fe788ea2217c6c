// The game root: start-up in its fixed order, opening a stage, the shelf services and the
// title screen's buttons.
#include "shell/GameRoot.h"

#include <algorithm>
#include <cstdlib>

#include "BuildSettings.h"
#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "helps/DailyBonus.h"
#include "helps/HelpsCounter.h"
#include "puzzle/Level.h"
#include "overlays/Overlays.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/ZoomView.h"
#include "rating/RatingPrompt.h"
#include "selector/Shelf.h"
#include "selector/StageSelector.h"
#include "shell/RootPuzzleHost.h"
#include "shell/SaveNotice.h"
#include "storage/Stores.h"
#include "ui/SoundButton.h"
#include "shell/Title.h"

namespace sowar {

namespace {

GameRoot* g_root = nullptr;

// Adds a fixed component on top of the root's children and keeps a plain pointer to it.
template <class T> T* adoptInto(eng::Node& parent, std::shared_ptr<T> child) {
  T* raw = child.get();
  parent.addChild(std::move(child));
  return raw;
}

}  // namespace

GameRoot& root() { return *g_root; }
GameRoot* rootOrNull() { return g_root; }

GameRoot::GameRoot(plat::Services services, std::vector<std::shared_ptr<const LevelData>> levels)
    : eng::Node("root"), svc_(std::move(services)), levels_(std::move(levels)) {
  g_root = this;
  progressStore = std::make_unique<ProgressStore>(*svc_.stores);
  context = std::make_unique<GameContext>(GameContext{.progress = progress,
                                                      .saved = *progressStore,
                                                      .services = svc_,
                                                      .playSound = {[this](const std::string& s, int heardIn) { playSound(s, heardIn); },
                                                                    [this](const std::string& s) { return holdSound(s); },
                                                                    [this](const std::string& s, int heardIn) { hearHeld(s, heardIn); }},
                                                      .backupOnExit = backupOnExit,
                                                      .changeHelps = [this](const HelpsChange& c) { helps->change(c); },
                                                      .cacheVideo = [this] { cacheVideo(); },
                                                      .soundSwitched = [this](bool on) { soundButton->muteIcon->visible = !on; }});
  helps = std::make_unique<HelpsCounter>(*context);
  puzzleHost = std::make_unique<RootPuzzleHost>(*this);
  // The title screen, then the fixed components in stacking order: the selector, then (above
  // it, where the puzzle screen goes) everything that must show over a puzzle screen. Each
  // component's own name (in quotes) is what the display tree and the automation targets use.
  addChild(eng::make<TitleBackdrop>());
  titleButtons = adoptInto(*this, eng::make<TitleButtons>());  // "btns_mc"
  soundButton = adoptInto(*this, eng::make<SoundButton>(*context));  // "soundToggleBtnMC"
  selector = adoptInto(*this, eng::make<StageSelector>(*context));    // "sld_mc"
  selector->hooks = {.takeKeys = [this](eng::Runtime& rt) { takeKeys(rt); },
                     .newGame = [this] { firstMessage->play(); },
                     .dismissed = [this] { dailyBonus->hideWithSelector(); },
                     .openStage = [this](const std::string& stage, std::shared_ptr<StageButton> button, std::shared_ptr<StageButton> following) {
                       followingButton = std::move(following);
                       openStage(stage, button);
                     }};
  starBanner = adoptInto(*this, eng::make<StarBanner>(*context));  // "newLev_mc"
  starBanner->screenShown = [this] { return puzzle && puzzle->shownOnDisplay(); };
  zoomView = adoptInto(*this, eng::make<ZoomView>());          // "imgOut_mc"
  ratingPrompt = adoptInto(*this, eng::make<RatingPrompt>(*context));  // "rate_mc"
  finalVictory = adoptInto(*this, eng::make<FinalVictory>([this] { leaveFinishedGame(); }));  // "finalWining_mc"
  dailyBonus = adoptInto(*this, eng::make<DailyBonus>(*context));  // "shuHelp_mc"
  firstMessage = adoptInto(*this, eng::make<FirstMessage>());  // "first_msg"
  saveNotice = adoptInto(*this, eng::make<SaveNotice>());      // "saveNotice", over everything, takes no taps
}

GameRoot::~GameRoot() {
  starBanner->screenShown = nullptr;  // the banner may outlive the root
  if (g_root == this) g_root = nullptr;
}

void GameRoot::init() {
  // A save that fails (a full disk, a folder that cannot be written, a store that could not be
  // read at the start and is not written over) is told to the player, once; play goes on.
  // (The stores may outlive the root, or the root them: the hook holds it weakly.)
  svc_.stores->saveFailed = [self = std::weak_ptr<eng::Node>(shared_from_this())](const plat::Store& store, const std::string& why) {
    auto node = self.lock();
    if (!node) return;
    auto& r = static_cast<GameRoot&>(*node);
    if (!r.saveNotice->told()) r.log("progress: the player is told that " + store.name() + " cannot be saved (" + why + ")");
    r.saveNotice->tell();
  };
  // The main store and the advertising units.
  mainStore = &progressStore->main();
  if (!mainStore->held().empty()) saveNotice->tell();
  ads = svc_.ads;
  progress.videosWatched = progressStore->storedVideos();
  bannerId = settings::bannerId;
  interstitialId = settings::interstitialId;
  videoId = settings::videoId;
  // Advertising events, in this order.
  ads->events.subscribe(eng::Notice::VideoClosed, {this, "videoClosed"}, [this](eng::Event& e) { videoClosed(e); });
  ads->events.subscribe(eng::Notice::VideoFailed, {this, "videoFailed"}, [this](eng::Event& e) { videoFailed(e); });
  ads->events.subscribe(eng::Notice::VideoReceived, {this, "videoReceived"}, [this](eng::Event& e) { videoReceived(e); });
  ads->events.subscribe(eng::Notice::VideoRewarded, {this, "videoRewarded"}, [this](eng::Event& e) { videoRewarded(e); });
  ads->events.subscribe(eng::Notice::VideoClicked, {this, "videoClicked"}, [this](eng::Event& e) { videoClicked(e); });
  ads->events.subscribe(eng::Notice::BannerFailed, {this, "bannerFailed"}, [this](eng::Event& e) { bannerFailed(e); });
  ads->events.subscribe(eng::Notice::BannerReceived, {this, "bannerReceived"}, [this](eng::Event& e) { bannerReceived(e); });
  // The banner, and the flags the rest of start-up reads.
  startBanner();
  backupOnExit = false;
  progress.finishedWords.clear();
  progress.soundOn = true;
  // The level registry: each lookup makes a fresh level instance.
  levelFactories.clear();
  for (std::size_t n = 1; n <= levels_.size(); ++n) {
    auto data = levels_[n - 1];
    levelFactories[std::to_string(n)] = [this, data] { return eng::make<Level>(data, *svc_.random); };
  }
  // Sound state and the sound registry.
  lastSound.clear();
  playingSound.clear();
  soundTransform.volume = 1;
  sounds.clear();
  for (const char* name : {"sett", "cor", "ron", "win", "help", "begin", "press"}) sounds[name] = {name};
  // Every button, stage tile and card that gives way under a tap sounds the press, under the
  // same sound switch as the rest (a tap that turns sound off still sounds, one that turns it
  // on does not: the press comes before what it does).
  eng::Runtime::current().onPress = [](eng::Node&) {
    if (GameRoot* r = rootOrNull()) r->playSound("press");
  };
  // The title buttons, the lifecycle (the screen stays awake while the game is in front) and Back.
  titleButtons->child("play_btn")->events.subscribe(eng::Notice::Click, {this, "playPressed"}, [this](eng::Event& e) { playPressed(e); });
  svc_.lifecycle->events.subscribe(eng::Notice::Deactivate, {this, "handleDeactivate"}, [this](eng::Event& e) { handleDeactivate(e); });
  svc_.lifecycle->setKeepAwake(true);
  svc_.lifecycle->events.subscribe(eng::Notice::Activate, {this, "handleActivate"}, [this](eng::Event& e) { handleActivate(e); });
  eng::Runtime::current().stage().events.subscribe(eng::Notice::KeyDown, {this, "backKey"},
                                                   [this](eng::Event& e) { backKey(e); });
  titleButtons->child("help_btn")->events.subscribe(eng::Notice::Click, {this, "helpPressed"}, [this](eng::Event& e) { helpPressed(e); });
}

void GameRoot::openStage(const std::string& stage, const std::shared_ptr<StageButton>& button) {
  openedButton = button;
  puzzle = eng::make<PuzzleScreen>(*puzzleHost);
  puzzle->setStage(stage);
  puzzle->helps_txt->text = std::to_string(progress.helps);
  addChildAbove(puzzle, selector);
  // It rises into place over the selector; it takes taps where it will rest from the start.
  eng::enter(puzzle, 0, kScreenRise, eng::Runtime::current().framesFor(kScreenTransition), false);
  std::optional<std::int64_t> saved;
  std::size_t index = static_cast<std::size_t>(std::stoll(stage));
  if (index < progress.stars.size()) saved = progress.stars[index];
  puzzle->showSavedStars(saved);
  auto it = levelFactories.find(stage);
  if (it != levelFactories.end()) puzzle->placeLevel(it->second);
}

void GameRoot::takeKeys(eng::Runtime& rt) {
  rt.setFocus(this);
  // The Back-key handler, under its own key: subscribed already at start-up, it stays as it is.
  rt.stage().events.subscribe(eng::Notice::KeyDown, {this, "backKey"}, [this](eng::Event& e) { backKey(e); });
}

void GameRoot::refreshOpenedStars() {
  if (openedButton && openedButton->shelf) openedButton->shelf->refreshStars(*openedButton);
}

void GameRoot::unlockNextButton() {
  if (!followingButton) return;
  followingButton->lockMark->visible = false;
  if (followingButton->shelf) followingButton->shelf->subscribeStageButton(*followingButton);
}

void GameRoot::playPressed(eng::Event&) {
  dailyBonus->checkNewDay();
  dailyBonus->showAgain();
  selector->visible = true;
  eng::enter(selector->shared_from_this(), kScreenSlide, 0, eng::Runtime::current().framesFor(kScreenTransition), false);
  selector->startPlaying();
}

std::vector<eng::NodePtr> GameRoot::selectorAhead() {
  std::vector<eng::NodePtr> ahead;
  if (!selector) return ahead;
  ahead.push_back(selector->shared_from_this());
  // The group of the highest stage stored: the one the selector opens on.
  std::int64_t highest = mainStore ? storedInt(*mainStore, keys::kHighestStage).value_or(1) : 1;
  int group = StageSelector::groupOf(std::clamp<std::int64_t>(highest, 1, selector->stageCount));
  for (bool open : {true, false}) {
    eng::Runtime::Detached scratch;
    auto shelf = eng::make<Shelf>(*selector);
    shelf->showGroup(open ? selector->stageCount : 0, group);
    for (std::size_t i = 1; i < shelf->stageButtons.size(); ++i) shelf->showStars(*shelf->stageButtons[i], open ? 3 : 0);
    ahead.push_back(shelf);
  }
  return ahead;
}

bool GameRoot::atTitle() const { return selector && !selector->visible; }

std::string GameRoot::stageOffered() const {
  if (!selector || !selector->visible || selector->sliding() || puzzle) return "";
  return std::to_string(std::clamp<std::int64_t>(progress.highestStage, 1, selector->stageCount));
}

std::vector<eng::NodePtr> GameRoot::stageAhead(const std::string& stage) {
  auto factory = levelFactories.find(stage);
  std::size_t index = static_cast<std::size_t>(std::atoi(stage.c_str()));
  if (factory == levelFactories.end() || index < 1 || index > levels_.size()) return {};
  eng::Runtime::Detached scratch;
  auto screen = eng::make<PuzzleScreen>(*puzzleHost);
  screen->seatLevel(factory->second);
  screen->showPicture(levels_[index - 1]->picture);
  return {screen};
}

void GameRoot::helpPressed(eng::Event&) {
  if (firstMessage->currentFrame() == FirstMessage::kClosed) firstMessage->gotoAndPlay(FirstMessage::kOpening);
}

void GameRoot::leaveFinishedGame() {
  // The finished game is backed up on the way out, as the Back key's exit from the title does;
  // the last stage's screen closes first, so that its stars are stored and in the copy.
  if (auto screen = puzzle) {
    removeChild(screen.get());
    puzzle = nullptr;
  }
  selector->saveOnExit();
  svc_.lifecycle->exit(0);
}

bool GameRoot::soundAccepted(const std::string& name) {
  auto it = sounds.find(name);
  if (it == sounds.end() || it->second.empty()) return false;  // not a registered sound: nothing plays
  lastSound = it->second.front();
  soundTransform.volume = 1.5f;
  if (!progress.soundOn) return false;
  // One playback per effect per moment (a display frame, or one event): a right word asks for
  // "cor" once per cell, and five starts at once would only play one effect five times as loud.
  std::uint64_t frame = eng::Runtime::current().moment();
  if (frame != soundsFrame_) {
    soundsFrame_ = frame;
    soundsThisFrame_.clear();
  }
  if (!soundsThisFrame_.insert(lastSound).second) return false;
  playingSound = lastSound;
  return true;
}

void GameRoot::playSound(const std::string& name, int heardIn) {
  if (!soundAccepted(name)) return;
  if (heardIn > 0)
    svc_.sound->playAfter(lastSound, soundTransform.volume, heardIn * 1000 / eng::Runtime::current().fps());
  else
    svc_.sound->play(lastSound, soundTransform.volume);
}

bool GameRoot::holdSound(const std::string& name) {
  if (!soundAccepted(name)) return false;
  svc_.sound->hold(lastSound, soundTransform.volume);
  return true;
}

void GameRoot::hearHeld(const std::string& name, int heardIn) {
  auto it = sounds.find(name);
  if (it == sounds.end() || it->second.empty()) return;
  svc_.sound->hear(it->second.front(), soundTransform.volume, std::max(0, heardIn) * 1000 / eng::Runtime::current().fps());
}

}  // namespace sowar
