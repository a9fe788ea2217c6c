// The stage selector: a sliding strip of six groups of twelve stage buttons, dots, arrows, a
// progress bar and percentage; it holds the player's progress while the game runs, and the
// progress backup.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"
#include "model/Progress.h"
#include "platform/Platform.h"
#include "ui/GameContext.h"

namespace sowar {

class Shelf;
class StageButton;
class RestoreMessage;

// The stage selector ("sld_mc"): hidden until Play; the shelf of the highest unlocked stage's
// group comes into view, the arrows slide the strip one group at a time.
class StageSelector : public eng::Node {
 public:
  explicit StageSelector(GameContext& game);
  // Runs once at start-up: the backup's folder and files and the storage permission, a fresh
  // progress in memory, the arrows and the home button.
  void init() override;

  // What the selector asks of the game around it; the game root sets them.
  struct Hooks {
    std::function<void(eng::Runtime&)> takeKeys;  // at start-up: the keys go to the game
    std::function<void()> newGame;      // a game starts from nothing: how to play is shown
    std::function<void()> dismissed;    // the selector was sent away
    // A stage button was pressed: its stage opens; following is the button after it, which a
    // win unlocks (none after a shelf's last).
    std::function<void(const std::string& stage, std::shared_ptr<StageButton> button, std::shared_ptr<StageButton> following)> openStage;
  };
  Hooks hooks;

  // ---- fields ----
  // What the selector receives from the game; the player's progress (highest unlocked stage,
  // stars, helps) is the context's own.
  GameContext& game;
  int stageCount = 72;
  int groupInView = 1;                // 1..6, twelve stages each
  std::int64_t helpFloor = 0;         // a letter help needs more helps than this
  std::vector<eng::Node*> groupDots;  // [0] none, then dot1_mc..dot6_mc
  std::shared_ptr<Shelf> currentShelf;   // the shelf in view, or arriving during a slide
  std::shared_ptr<Shelf> previousShelf;  // the shelf that was in view before the slide
  plat::Store* grantStore = nullptr;  // "zellivoGrant": the storage permission's answer
  std::string spareFolder;            // the backup's folder among the documents
  std::string spareFile;              // the backup: a copy of the main store's file
  std::shared_ptr<plat::FileRef> backingFile;  // the main store's own file

  // ---- layout ----
  eng::Node* shelfStrip = nullptr;  // "cont_mc": the strip the shelves stand on
  eng::Node* nextOn_btn = nullptr;
  eng::Node* prevOn_btn = nullptr;
  eng::Node* nextOff_btn = nullptr;
  eng::Node* prevOff_btn = nullptr;
  eng::Clip* progressBar = nullptr;          // "progress_mc": frame = highest stage / 2
  eng::TextField* percentText = nullptr;     // "prog_txt"
  eng::Node* dismiss_btn = nullptr;
  eng::Clip* restoreHolder = nullptr;        // "loadStages_mc"
  RestoreMessage* restoreMessage = nullptr;  // "load_mc", inside restoreHolder

  // ---- operations ----
  // Play was pressed: with stored progress it is loaded; without, a backup found on the device
  // is offered for restoring, and a new game starts under the offer (the first message too).
  void startPlaying();
  void loadProgress();  // stars, highest stage and helps from the main store, then the shelves
  void startNewGame();  // the fresh progress is saved first, then loaded like any other
  // Puts the group of the highest stage in view; a slide still running is cut short first.
  void showShelves();
  static int groupOf(std::int64_t stage);
  void fillShelf();  // the shelf in view shows the stages of groupInView
  void slideNext(eng::Event&);
  void slidePrevious(eng::Event&);
  // After a slide (and when the shelves are first shown): the arrows answer again, the shelf
  // that was in view leaves the strip.
  void slideEnded();
  void showProgress();
  // The stars of a stage, kept at 0..3, then saveProgress.
  void saveStars(std::int64_t stage, std::int64_t stars);
  void saveProgress();  // stars, highest stage and helps into the main store, flushed
  void dismiss();
  bool sliding() const { return sliding_; }
  // Whether the restore message is in, waiting for the player's choice.
  bool offerWaiting() const { return offerWaiting_; }
  // progress backup
  // Copies the main store's file to the backup, unless the offer waits or the spare holds more
  // progress than the store and the player has not declined it: then it is held back.
  void saveOnExit();
  // The highest stage the spare file holds (0 without one), or nothing when it does not read as
  // a store. The file is read at the first need and again only after the game wrote it.
  std::optional<std::int64_t> spareStage() const;
  // Whether the restore offer is due: the spare reads, the main store was read, and the store
  // holds no game, or an offer made earlier was never answered, or the spare holds more progress
  // than the store and the player has not declined it.
  bool restoreDue() const;
  bool copyPreviousStages();  // copies the backup over the main store's file; false: nothing copied
  void permissionAnswered(eng::Event& answer);  // either answer allows the backup on exit

  // The selector as the automation protocol reports it.
  nlohmann::json snapshot() const;

 private:
  friend class RestoreMessage;
  void buildLayout();
  void addShelf(float x);
  bool sliding_ = false;
  bool offerWaiting_ = false;
  eng::Runtime::TweenId slide_ = 0;
  // What the spare file held when it was last read (its highest stage), and whether it was read
  // since the game last wrote it.
  struct SpareRead {
    bool read = false;
    std::optional<std::int64_t> stage;
  };
  mutable SpareRead spare_;
};

// The restore message ("load_mc"): 1 stop and attach its buttons; 2..199 restoring; 200 stop
// and leave the game, so that the next start reads the restored progress.
class RestoreMessage : public eng::Clip {
 public:
  explicit RestoreMessage(StageSelector& selector);
  eng::Node* load_btn = nullptr;
  eng::Node* dismiss_btn = nullptr;
  void restore(eng::Event&);  // copies the backup, then plays the restoring frames
  void dismiss(eng::Event&);  // the new game goes on; the message leaves

 protected:
  void frameChanged() override;

 private:
  StageSelector& selector_;
  eng::Node* ask_ = nullptr;      // the question over the two buttons (frame 1)
  eng::Node* working_ = nullptr;  // the loading animation (frames 2 to 200)
  eng::Box* fill_ = nullptr;      // the loading bar's fill
};

// The holder of the restore message ("loadStages_mc"): at rest (frame 1) it shows nothing; playing from frame 2
// brings the message in and holds it at frame 10; playing from frame 11 takes it away, back to
// frame 1.
class RestoreHolder : public eng::Clip {
 public:
  static constexpr int kAtRest = 1, kComingIn = 2, kShown = 10, kGoingAway = 11;
  RestoreHolder();

 protected:
  void frameChanged() override;
};

}  // namespace sowar
