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

class Square;
class AnswerMC;
class NextLevelMC;
class Page1;

// A star of the stage: frame 1 shows none (an empty slot); from frame 2 it is earned, pops in
// and stays shown at its last frame.
class StarMC : public eng::Clip {
 public:
  static constexpr int kFrames = 10;
  explicit StarMC(std::string name);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
};

// The next button: 1 stop (nothing shown); 2..9 its entrance over the tiles; 10 stop and
// subscribe the screen's nexting.
class NextLevelMC : public eng::Clip {
 public:
  static constexpr int kFrames = 10;
  explicit NextLevelMC(Page1& page);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  // Only the button itself takes taps, and only once it shows (from frame 2).
  eng::Rect contentBounds() const override;

 private:
  Page1& page_;
};

class Page1 : public eng::Node {
 public:
  Page1();
  void init() override;  // the screen's initialisation, 15 steps

  // ---- layout ----
  eng::TextField* stage_txt = nullptr;
  eng::TextField* helps_txt = nullptr;
  eng::Node* imgCont_mc = nullptr;
  std::vector<AnswerMC*> lets;  // let1..let12 (also children named so)
  StarMC* star1 = nullptr;
  StarMC* star2 = nullptr;
  StarMC* star3 = nullptr;
  NextLevelMC* next_mc = nullptr;
  eng::Node* help_btn = nullptr;
  eng::Node* back_btn = nullptr;
  eng::Node* zoom_btn = nullptr;
  eng::Node* showVideo1_btn = nullptr;

  // ---- fields ----
  std::shared_ptr<Level> cross;
  WordTable pageAllCrossContent;
  std::string img;
  int numberOfWords = 5;
  int TotalPagesNumber = 72;
  bool sndBolHolder = true;
  int numStarsHere = 0;
  plat::ListPtr curFinishedWordsArr;
  int startHelp = 0;
  std::vector<Square*> lastArr;
  int curSelectedWord = 0;
  std::vector<AnswerMC*> answerArr;
  std::vector<std::string> curFinalRandLettersFull;
  std::vector<std::string> curFinalRandLetters;
  std::shared_ptr<eng::Bitmap> libraryImage;

  // ---- set-up and restore ----
  void staring(std::optional<std::int64_t> val);
  void starting(const LevelFactory& crs);
  void strt(const WordTable& arr, const std::string& imgg);
  void setValues();
  static bool checkSavedWords(const plat::ListPtr& list, int number);
  void checkAllCompletionEveryTimeFirstRun();
  void nextStageUnlucking();
  void vidShowing(eng::Event&);
  void showVideo(eng::Event&);
  // ---- word selection and letter entry ----
  void cl(eng::Event&);
  void covering(const std::vector<Square*>& cells);
  void clearingLast();
  void setKeysRndValues();
  void removExisted();
  void setValuesToCross(eng::Event&);
  // ---- word check, stars and completion ----
  void checkCompleting();
  void checkCompletion();
  void checkSpelling();
  void allBtnsOff();
  void curWordFinishedSaving();
  void checkAllCompletionEveryTime();
  void wining();
  void topStageSending(std::int64_t curStage);
  void nexting(eng::Event&);
  void backing(eng::Event&);
  void closing(eng::Event&);  // the back button: takes the screen off the root's display
  // ---- letter help ----
  void helping(eng::Event&);
  void deleteCorrentHelp(const std::string& letter);
  // ---- picture and zoom ----
  void curImaging(const std::string& picture);
  void zooming(eng::Event&);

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
  Square* cellAt(int w, int i) const;
  // Every cell placed in the level, in the level's stacking order.
  std::vector<Square*> cells() const;
  // The automation contract's `page` object.
  nlohmann::json snapshot() const;

  eng::Rect contentBounds() const override { return {0, 0, 480, 800}; }

 private:
  void earnStar(StarMC* star);
  void closeScreen();
  std::vector<Square*> placedOrder_;  // cells of the selected word in the order they took letters
};

}  // namespace sowar
