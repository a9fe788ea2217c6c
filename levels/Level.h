// A level definition: the placed grid cells, the stage's picture, its words and the filler pool
// from which each word's 12 letter tiles are drawn. Its initialisation is the build step, which
// ends by handing the word table and the picture to its container's strt().
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "levels/LevelFile.h"

namespace sowar {

class GridCell;
class HintBox;

template <class T> using ListOf = std::shared_ptr<std::vector<T>>;

// One word of a level: its four lists, the definition's own objects.
struct WordEntry {
  ListOf<GridCell*> cells;
  ListOf<std::string> letters;
  ListOf<std::string> tiles;
  ListOf<int> flags;
};
using WordTable = std::vector<std::shared_ptr<WordEntry>>;  // position 0 stays empty

// The two filler pools.
const std::vector<std::string>& fillerPool(int entries);

class Level : public eng::Clip {
 public:
  explicit Level(std::shared_ptr<const LevelData> data);

  void init() override;  // the build step

  std::vector<std::string> fillerLetters;
  std::string pictureName;
  WordTable wordTable;
  std::vector<std::string> presetTiles;
  std::vector<std::string> drawPool;
  // ward<k>, ward<k>V, ward<k>H, ward<k>R for each word k (1-based).
  struct WordLists {
    ListOf<GridCell*> cells;
    ListOf<std::string> letters;
    ListOf<int> flags;
    ListOf<std::string> tiles;
  };
  std::map<int, WordLists> wordLists;
  std::vector<eng::Node*> hintButtons;  // hint_btn1 ... (levels with hints)
  HintBox* hintBox = nullptr;

  std::vector<std::string> drawTiles(const std::vector<std::string>& letters);
  std::vector<std::string> shuffleTiles();
  void showHint(eng::Event& click);

  GridCell* cell(const std::string& name) const;
  const LevelData& data() const { return *data_; }
  // Grid geometry, in the level's own coordinates.
  float cellSize() const { return cellSize_; }

 private:
  std::shared_ptr<const LevelData> data_;
  std::map<std::string, GridCell*> cells_;
  float cellSize_ = 40;
};

// The hint box of levels with hint buttons: one text field; a click hides it.
class HintBox : public eng::Clip {
 public:
  HintBox();
  void init() override;  // hides itself and subscribes hiding
  eng::TextField* txt = nullptr;
  void hide(eng::Event&);
};

}  // namespace sowar
