// A shelf of twelve stage buttons, and the stage button with its lock, soon mark and stars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Shapes.h"

namespace sowar {

class Sld;
class Grop;

class ShelfOnMC : public eng::Clip {
 public:
  explicit ShelfOnMC(std::string name);
  void init() override;  // attaches removing
  eng::TextField* txt = nullptr;
  eng::Node* lock_mc = nullptr;
  eng::Node* soon_mc = nullptr;
  eng::Node* star1 = nullptr;
  eng::Node* star2 = nullptr;
  eng::Node* star3 = nullptr;
  eng::TextField* lockNum_txt = nullptr;  // the small number shown on the lock
  Grop* shelf = nullptr;  // the shelf that holds it; none once the shelf has left the strip
  void removing(eng::Event&);
};

class Grop : public eng::Node {
 public:
  explicit Grop(Sld& sld);
  ~Grop() override;
  std::vector<std::shared_ptr<ShelfOnMC>> btnArr;  // [0] none, then btn1..btn12
  std::int64_t curStageNum = 0;
  void shelfing(std::int64_t highest, int group);
  void showStage(eng::Event&);
  void staring(ShelfOnMC& button, std::int64_t count);
  void reStaring(ShelfOnMC& button);
  // Attaches showStage to a button's clicks, under the one key {shelf, "showStage"}, so that
  // attaching it again (the root does when it unlocks the next button) changes nothing.
  void subscribeShowStage(ShelfOnMC& button);
  Sld& sld() { return sld_; }
  eng::TextField* title_txt = nullptr;  // the group's name above the buttons

 private:
  Sld& sld_;
};

}  // namespace sowar
