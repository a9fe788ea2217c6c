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

class Grop;
class LoadPreviousStagesMsgMC;

// The text field of that name inside a screen (searched below it, nearest first), or none.
eng::TextField* textFieldOf(eng::Node* screen, std::string_view name);

class Sld : public eng::Node {
 public:
  Sld();
  void init() override;  // the 12 steps

  // ---- fields ----
  int fullStagesNum = 72;
  std::int64_t curStageNum = 1;
  int curGroupNum = 1;
  std::int64_t helpsNum = 0;
  std::int64_t helpThrush = 0;
  plat::ListPtr mainArr;
  plat::ListPtr strsArr;
  std::vector<eng::Node*> dotsArr;  // [0] none, then dot1_mc..dot6_mc
  std::shared_ptr<Grop> curGroup;
  std::shared_ptr<Grop> lastGroup;
  plat::Store* shr = nullptr;
  plat::Store* shrGrant = nullptr;
  std::string director;       // spare folder
  std::string spareSaveFile;  // spare file
  std::shared_ptr<plat::FileRef> backingFile;

  // ---- layout ----
  eng::Node* cont_mc = nullptr;  // the strip
  eng::Node* nextOn_btn = nullptr;
  eng::Node* prevOn_btn = nullptr;
  eng::Node* nextOff_btn = nullptr;
  eng::Node* prevOff_btn = nullptr;
  eng::Clip* progress_mc = nullptr;
  eng::TextField* prog_txt = nullptr;
  eng::Node* dismiss_btn = nullptr;
  eng::Clip* loadStages_mc = nullptr;
  LoadPreviousStagesMsgMC* load_mc = nullptr;  // inside loadStages_mc

  // ---- operations ----
  void starting();
  void loadingStage();
  void loadNewPlaying();
  void start();
  static int getGroupNum(std::int64_t stage);
  void grouping();
  void nexting(eng::Event&);
  void preving(eng::Event&);
  void tweenFunction();
  void progressing();
  void saving(eng::Node* screen, std::int64_t stars);
  void savingStage();
  void dismising();
  bool sliding() const { return sliding_; }
  // Whether the restore message is in, waiting for the player's choice.
  bool offerWaiting() const { return offerWaiting_; }
  // the helps counter
  void helping(eng::Node* screen, std::int64_t amount);
  // progress backup
  void saveOnExit();
  bool copyPreviousStages();
  void permitted(eng::Event& answer);

  // The selector as the automation protocol reports it.
  nlohmann::json snapshot() const;

 private:
  friend class LoadPreviousStagesMsgMC;
  void buildLayout();
  void addShelf(float x);
  bool sliding_ = false;
  bool offerWaiting_ = false;
  eng::Runtime::TweenId slide_ = 0;
};

// The restore message: 1 stop and attach its buttons; 2..199 loading; 200 stop and exit.
class LoadPreviousStagesMsgMC : public eng::Clip {
 public:
  explicit LoadPreviousStagesMsgMC(Sld& sld);
  eng::Node* load_btn = nullptr;
  eng::Node* dismiss_btn = nullptr;
  void loading(eng::Event&);
  void dimissing(eng::Event&);

 protected:
  void frameChanged() override;

 private:
  Sld& sld_;
  eng::Node* ask_ = nullptr;      // the question over the two buttons (frame 1)
  eng::Node* working_ = nullptr;  // the loading animation (frames 2 to 200)
  eng::Box* fill_ = nullptr;      // the loading bar's fill
};

// The holder of the restore message: at rest (frame 1) it shows nothing; playing from frame 2
// brings the message in and holds it at frame 10; playing from frame 11 takes it away, back to
// frame 1.
class LoadStagesMC : public eng::Clip {
 public:
  LoadStagesMC();

 protected:
  void frameChanged() override;
};

}  // namespace sowar
