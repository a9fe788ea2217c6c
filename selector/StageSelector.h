// The stage selector: a sliding strip of six groups of twelve stage buttons, dots, arrows, a
// progress bar and percentage; it holds the player's progress while the game runs, the helps
// counter, and the progress backup.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clip.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"
#include "platform/Platform.h"

namespace sowar {

class Shelf;
class RestoreMessage;

// The text field of that name inside a screen (searched below it, nearest first), or none.
eng::TextField* textFieldOf(eng::Node* screen, std::string_view name);

class StageSelector : public eng::Node {
 public:
  StageSelector();
  void init() override;  // the 12 steps

  // ---- fields ----
  int stageCount = 72;
  std::int64_t highestStage = 1;
  int groupInView = 1;
  std::int64_t helpCount = 0;
  std::int64_t helpFloor = 0;
  plat::ListPtr stageStars;
  plat::ListPtr storedStars;
  std::vector<eng::Node*> groupDots;  // [0] none, then dot1_mc..dot6_mc
  std::shared_ptr<Shelf> currentShelf;
  std::shared_ptr<Shelf> previousShelf;
  plat::Store* mainStore = nullptr;
  plat::Store* grantStore = nullptr;
  std::string spareFolder;       // spare folder
  std::string spareFile;  // spare file
  std::shared_ptr<plat::FileRef> backingFile;

  // ---- layout ----
  eng::Node* shelfStrip = nullptr;  // the strip
  eng::Node* nextOn_btn = nullptr;
  eng::Node* prevOn_btn = nullptr;
  eng::Node* nextOff_btn = nullptr;
  eng::Node* prevOff_btn = nullptr;
  eng::Clip* progressBar = nullptr;
  eng::TextField* percentText = nullptr;
  eng::Node* dismiss_btn = nullptr;
  eng::Clip* restoreHolder = nullptr;
  RestoreMessage* restoreMessage = nullptr;  // inside restoreHolder

  // ---- operations ----
  void startPlaying();
  void loadProgress();
  void startNewGame();
  void showShelves();
  static int groupOf(std::int64_t stage);
  void fillShelf();
  void slideNext(eng::Event&);
  void slidePrevious(eng::Event&);
  void slideEnded();
  void showProgress();
  void saveStars(eng::Node* screen, std::int64_t stars);
  void saveProgress();
  void dismiss();
  bool sliding() const { return sliding_; }
  // Whether the restore message is in, waiting for the player's choice.
  bool offerWaiting() const { return offerWaiting_; }
  // the helps counter
  void changeHelps(eng::Node* screen, std::int64_t amount);
  // progress backup
  void saveOnExit();
  bool copyPreviousStages();
  void permissionAnswered(eng::Event& answer);

  // The selector as the automation protocol reports it.
  nlohmann::json snapshot() const;

 private:
  friend class RestoreMessage;
  void buildLayout();
  void addShelf(float x);
  bool sliding_ = false;
  bool offerWaiting_ = false;
  eng::Runtime::TweenId slide_ = 0;
};

// The restore message: 1 stop and attach its buttons; 2..199 loading; 200 stop and exit.
class RestoreMessage : public eng::Clip {
 public:
  explicit RestoreMessage(StageSelector& selector);
  eng::Node* load_btn = nullptr;
  eng::Node* dismiss_btn = nullptr;
  void restore(eng::Event&);
  void dismiss(eng::Event&);

 protected:
  void frameChanged() override;

 private:
  StageSelector& selector_;
  eng::Node* ask_ = nullptr;      // the question over the two buttons (frame 1)
  eng::Node* working_ = nullptr;  // the loading animation (frames 2 to 200)
  eng::Box* fill_ = nullptr;      // the loading bar's fill
};

// The holder of the restore message: at rest (frame 1) it shows nothing; playing from frame 2
// brings the message in and holds it at frame 10; playing from frame 11 takes it away, back to
// frame 1.
class RestoreHolder : public eng::Clip {
 public:
  RestoreHolder();

 protected:
  void frameChanged() override;
};

}  // namespace sowar
