// A stage's level on the puzzle screen: the level's cells placed on the grid, its clue buttons
// and clue box, and the word table it draws (each word's cells by index, letters, reveal flags and
// tiles). Its initialisation is the build step, which ends by handing the words and the picture to
// its puzzle screen's build(), whose state keeps them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "levels/LevelFile.h"
#include "model/PuzzleWords.h"
#include "platform/Platform.h"
#include "puzzle/GridLayout.h"

namespace sowar {

class GridCell;
class HintBox;

class Level : public eng::Clip {
 public:
  // random: the draws of the letter tiles.
  Level(std::shared_ptr<const LevelData> data, plat::Random& random);

  // The build step, run when the puzzle screen adds the level: the word table, handed to the
  // screen.
  void init() override;
  // The word table: each word's cells (by index), letters and flags, and its tiles drawn word by
  // word, so that the random draws follow the table's order.
  PuzzleWords drawWords();

  std::vector<std::string> fillerLetters;  // the level's filler pool (28 or 29 letters)
  std::string pictureName;
  std::vector<eng::Node*> hintButtons;  // hint_btn1 ... (levels with hints)
  HintBox* hintBox = nullptr;           // "msg_mc"

  void showHint(eng::Event& click);
  // The cells of word k glow (none for 0): the word whose clue is open.
  void glowWord(int k);         // the clue of the pressed hint button

  GridCell* cell(const std::string& name) const;
  // The level's cells in the order it places them: a cell's index is its place here.
  const std::vector<GridCell*>& cellsInOrder() const { return ordered_; }
  const LevelData& data() const { return *data_; }
  // Grid geometry, in the level's own coordinates.
  float cellSize() const { return cellSize_; }
  // Where the grid lies on the puzzle screen, and the room it leaves the picture.
  const GridLayout& layout() const { return layout_; }

 private:
  std::shared_ptr<const LevelData> data_;
  plat::Random& random_;
  std::map<std::string, GridCell*> cells_;
  std::vector<GridCell*> ordered_;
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
