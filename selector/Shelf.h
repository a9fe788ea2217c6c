// A shelf of twelve stage buttons, and the stage button with its lock, soon mark and stars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Shapes.h"

namespace sowar {

class StageSelector;
class Shelf;

// A stage button ("btn1".."btn12"): its number, up to three stars, a lock while the stage is
// out of reach, and a "soon" mark for numbers past the last stage.
class StageButton : public eng::Clip {
 public:
  explicit StageButton(std::string name);
  void init() override;  // attaches removedFromDisplay
  eng::TextField* txt = nullptr;
  eng::Node* lockMark = nullptr;  // "lock_mc"
  eng::Node* soonMark = nullptr;  // "soon_mc"
  eng::Node* star1 = nullptr;
  eng::Node* star2 = nullptr;
  eng::Node* star3 = nullptr;
  eng::TextField* lockNumber = nullptr;  // the small number shown on the lock
  Shelf* shelf = nullptr;  // the shelf that holds it; none once the shelf has left the strip
  // Leaving the display (with its shelf) lets go of the shelf's click handler.
  void removedFromDisplay(eng::Event&);
};

// A shelf ("grop"): the twelve stage buttons of one group on the selector's strip.
class Shelf : public eng::Node {
 public:
  explicit Shelf(StageSelector& selector);
  ~Shelf() override;
  std::vector<std::shared_ptr<StageButton>> stageButtons;  // [0] none, then btn1..btn12
  std::int64_t highestStage = 0;
  // Numbers, stars and locks for a group: stages up to highest open, past the last "soon".
  void showGroup(std::int64_t highest, int group);
  void stageButtonClicked(eng::Event&);  // an open stage's button opens its puzzle screen
  void showStars(StageButton& button, std::int64_t count);
  void refreshStars(StageButton& button);
  // Attaches stageButtonClicked to a button's clicks, under the one key {shelf,
  // "stageButtonClicked"}, so that attaching it again (the root does when it unlocks the next
  // button) changes nothing.
  void subscribeStageButton(StageButton& button);
  StageSelector& selector() { return selector_; }
  eng::TextField* groupTitle = nullptr;  // "title_txt": the group's name above the buttons

 private:
  StageSelector& selector_;
};

}  // namespace sowar
