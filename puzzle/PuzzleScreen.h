// The puzzle screen: one stage's picture, grid (the level instance), 12 letter tiles, stars,
// helps count and buttons; set-up and restore, word entry, the word check, letter help, zoom.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "levels/Level.h"
#include "platform/Platform.h"
#include "shell/GameRoot.h"

namespace sowar {

class GridCell;
class LetterTile;
class NextButton;
class PuzzleScreen;

// A star of the stage: frame 1 shows none (an empty slot); from frame 2 it is earned, pops in
// and stays shown at its last frame.
class StageStar : public eng::Clip {
 public:
  static constexpr int kFrames = 10;
  explicit StageStar(std::string name);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
};

// The next button: 1 stop (nothing shown); 2..9 its entrance over the tiles; 10 stop and
// subscribe the screen's nexting.
class NextButton : public eng::Clip {
 public:
  static constexpr int kFrames = 10;
  explicit NextButton(PuzzleScreen& puzzle);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  // Only the button itself takes taps, and only once it shows (from frame 2).
  eng::Rect contentBounds() const override;

 private:
  PuzzleScreen& screen_;
};

class PuzzleScreen : public eng::Node {
 public:
  PuzzleScreen();
  void init() override;  // the screen's initialisation, 15 steps

  // ---- layout ----
  eng::TextField* stage_txt = nullptr;
  eng::TextField* helps_txt = nullptr;
  eng::Node* pictureHolder = nullptr;
  std::vector<LetterTile*> letterTiles;  // let1..let12 (also children named so)
  StageStar* star1 = nullptr;
  StageStar* star2 = nullptr;
  StageStar* star3 = nullptr;
  NextButton* nextButton = nullptr;
  eng::Node* help_btn = nullptr;
  eng::Node* back_btn = nullptr;
  eng::Node* zoom_btn = nullptr;
  eng::Node* videoButton = nullptr;

  // ---- fields ----
  std::shared_ptr<Level> level;
  WordTable wordTable;
  std::string pictureName;
  int wordsLeft = 5;
  int stageCount = 72;
  bool soundWasOn = true;
  int starsEarned = 0;
  plat::ListPtr stageFinishedWords;
  int openingHelps = 0;
  std::vector<GridCell*> selectedCells;
  int selectedWord = 0;
  std::vector<LetterTile*> tileOrder;
  std::vector<std::string> wordTiles;
  std::vector<std::string> tileLetters;
  std::shared_ptr<eng::Bitmap> zoomPicture;

  // ---- set-up and restore ----
  void showSavedStars(std::optional<std::int64_t> hasLetter);
  void placeLevel(const LevelFactory& crs);
  void build(const WordTable& arr, const std::string& imgg);
  void restoreWords();
  static bool isSavedWord(const plat::ListPtr& list, int number);
  void awardOpeningStars();
  void unlockNextStage();
  void videoPressed(eng::Event&);
  void askForVideo(eng::Event&);
  // ---- word selection and letter entry ----
  void selectWord(eng::Event&);
  void selectCells(const std::vector<GridCell*>& cells);
  void clearSelection();
  void dealTiles();
  void withholdConfirmedLetters();
  void placeLetter(eng::Event&);
  // ---- word check, stars and completion ----
  void checkWordFilled();
  void checkAlmostFilled();
  void checkWord();
  void disableTiles();
  void saveFinishedWord();
  void awardStars();
  void win();
  void reportTopStage(std::int64_t curStage);
  void nextPressed(eng::Event&);
  void screenRemoved(eng::Event&);
  void backPressed(eng::Event&);  // the back button: takes the screen off the root's display
  // ---- letter help ----
  void useHelp(eng::Event&);
  void hideHelpedLetter(const std::string& letter);
  // ---- picture and zoom ----
  void showPicture(const std::string& picture);
  void zoomPressed(eng::Event&);

  // Desktop keyboard play: a typed letter presses the first available tile that shows it;
  // Backspace gives back the last placed letter of the selected word.
  void typeLetter(const std::string& letter);
  void backspace();

  // ---- reading the screen (automation, tests) ----
  // The stage number that stage_txt spells, 0 when it spells none.
  std::int64_t stageNum() const;
  // Number of words in the table (its length minus the empty position 0).
  int wordCount() const;
  // The cell at position i (from 0) of word w's cells (w from 1); null when there is none.
  GridCell* cellAt(int w, int i) const;
  // Every cell placed in the level, in the level's stacking order.
  std::vector<GridCell*> cells() const;
  // The automation contract's `page` object.
  nlohmann::json snapshot() const;

  eng::Rect contentBounds() const override { return {0, 0, 480, 800}; }

 private:
  void earnStar(StageStar* star);
  void closeScreen();
  std::vector<GridCell*> placedOrder_;  // cells of the selected word in the order they took letters
};

}  // namespace sowar
