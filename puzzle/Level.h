// A stage's level on the puzzle screen: the level's cells placed on the grid, its clue buttons
// and clue box, and the word table (each word's cells, letters, reveal flags and tiles). Its
// initialisation is the build step, which ends by handing the word table and the picture to its
// puzzle screen's build().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "levels/LevelFile.h"
#include "platform/Platform.h"
#include "puzzle/GridLayout.h"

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

class Level : public eng::Clip {
 public:
  // random: the draws of the letter tiles.
  Level(std::shared_ptr<const LevelData> data, plat::Random& random);

  // The build step, run when the puzzle screen adds the level: the words' lists and tiles,
  // drawn word by word so that the random draws follow the table's order.
  void init() override;

  std::vector<std::string> fillerLetters;  // the level's filler pool (28 or 29 letters)
  std::string pictureName;
  WordTable wordTable;
  // The lists of each word k (from 1): cells, letters, reveal flags and tiles.
  struct WordLists {
    ListOf<GridCell*> cells;
    ListOf<std::string> letters;
    ListOf<int> flags;
    ListOf<std::string> tiles;
  };
  std::map<int, WordLists> wordLists;
  std::vector<eng::Node*> hintButtons;  // hint_btn1 ... (levels with hints)
  HintBox* hintBox = nullptr;           // "msg_mc"

  void showHint(eng::Event& click);
  // The cells of word k glow (none for 0): the word whose clue is open.
  void glowWord(int k);         // the clue of the pressed hint button

  GridCell* cell(const std::string& name) const;
  const LevelData& data() const { return *data_; }
  // Grid geometry, in the level's own coordinates.
  float cellSize() const { return cellSize_; }
  // Where the grid lies on the puzzle screen, and the room it leaves the picture.
  const GridLayout& layout() const { return layout_; }

 private:
  std::shared_ptr<const LevelData> data_;
  plat::Random& random_;
  std::map<std::string, GridCell*> cells_;
  float cellSize_ = 40;
  GridLayout layout_;
};

// Makes a fresh level of one stage each time a stage opens.
using LevelFactory = std::function<std::shared_ptr<Level>()>;

// The hint box of levels with hint buttons: one text field, wrapped in a box that grows to hold
// it; a click hides it.
class HintBox : public eng::Clip {
 public:
  static constexpr float kWidth = 400, kLeast = 86, kPadX = 14, kPadY = 12;
  static constexpr float kTop = 180, kHighest = 64;  // on the puzzle screen
  HintBox();
  void init() override;  // hides itself and subscribes hide
  eng::TextField* txt = nullptr;
  eng::Box* box = nullptr;
  // Sized to the text it holds now, kept above the grid's area (its top on the screen); as wide
  // as given, from left (by default its usual width, centred).
  void fit(float gridTop, float left = 240 - kWidth / 2, float width = kWidth);
  // Shown and hidden at once; drawn coming in (fading in, growing to its size) and going (fading).
  void open();
  void hide(eng::Event&);
  static constexpr float kTransition = 0.2f;  // seconds
};

}  // namespace sowar
