// The puzzle screen: one stage's picture, grid (the level instance), 12 letter tiles, stars,
// helps count and buttons; set-up and restore, word entry, the word check, letter help, zoom.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"
#include "puzzle/Level.h"
#include "model/PuzzleState.h"
#include "model/StageCheck.h"
#include "puzzle/GridLayout.h"
#include "puzzle/PuzzleHost.h"
#include "platform/Platform.h"

namespace sowar {

class GridCell;
class LetterTile;
class FirstStageGuide;
class NextButton;
class PuzzleScreen;

// A star of the stage: frame 1 shows none (an empty slot); from frame 2 it is earned, pops in
// and stays shown at its last frame.
class StageStar : public eng::Clip {
 public:
  static constexpr int kFrames = 10;
  static constexpr int kEmpty = 1, kEarned = 2;
  bool earned() const { return currentFrame() >= kEarned; }
  void earn() { gotoAndPlay(kEarned); }  // it pops in
  explicit StageStar(std::string name);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
  // Presentation of a star earned in play: it waits its turn (drawn as an empty slot), then
  // flies in (flyT from 0 to 1, its look carrying it). flyT below 0: its frames draw it.
  bool waiting = false;
  float flyT = -1;
  // In its slot, drawn by its frames.
  void land() {
    waiting = false;
    flyT = -1;
    look = {};
  }
};

// The next button, shown after a win: 1 stop (nothing shown); 2..9 its entrance over the tiles;
// 10 stop and subscribe the screen's nextPressed.
class NextButton : public eng::Clip {
 public:
  static constexpr int kFrames = 10;
  static constexpr int kHidden = 1, kShown = kFrames;  // its entrance runs in between
  explicit NextButton(PuzzleScreen& puzzle);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  // Only the button itself takes taps, and only once it shows (from frame 2).
  eng::Rect contentBounds() const override;
  // Presentation after a win: its entrance waits for the stars (0) and then runs (up to 1);
  // below 0 its frames draw the entrance. A tap works from frame 2 whatever it shows.
  float showT = -1;

 private:
  PuzzleScreen& screen_;
};

// The puzzle screen of one stage ("page" in the display tree). Opening it: saved stars, then the
// level is placed, whose build hands over the word table; restoreWords then confirms the words
// solved before, with sound off so that the restore is silent.
// A short message beside the lamp (the help button), for a press that reveals nothing: it shows
// for a little over two seconds ("lamp_msg").
class LampMessage : public eng::Node {
 public:
  static constexpr const char* kNoWord = "اختر كلمة أولا";
  static constexpr const char* kNoHelps = "لا مساعدات: شاهد فيديو أو اربح نجوما";
  static constexpr const char* kWordFull = "خانات الكلمة كلها ممتلئة";
  static constexpr int kFrames = 70;
  LampMessage();
  void say(const std::string& text);
  // Where the lamp stands: the bubble shows beside it, its point at the lamp.
  void anchor(const eng::Rect& lamp);
  const std::string& text() const { return text_; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;

 private:
  static constexpr int kInFrames = 5, kOutFrames = 6;  // its entrance and its fading
  std::string text_;
  float width_ = 0;  // the bubble's, measured when the text is said
  std::uint64_t said_ = 0;  // which message a timer hides
  eng::Runtime::TweenId look_ = 0;
  float grow_ = 1, fade_ = 1;  // how it is drawn now
  eng::Point tip_{46, 30};       // the bubble's point, at the lamp
  float x_ = 60, y_ = 12, maxW_ = 400;  // the bubble's left and top, and its widest
};

class PuzzleScreen : public eng::Node {
 public:
  // host: what the screen's moves reach beyond it; it outlives the screen.
  explicit PuzzleScreen(PuzzleHost& host);
  PuzzleHost& host() const { return host_; }
  // Runs when the root adds the screen, before the level is placed: sound off, fresh selection
  // and stars, the button handlers.
  void init() override;

  // ---- layout ----
  eng::TextField* stage_txt = nullptr;
  eng::TextField* helps_txt = nullptr;
  eng::Node* pictureHolder = nullptr;
  std::vector<LetterTile*> letterTiles;  // "let1".."let12"
  StageStar* star1 = nullptr;
  StageStar* star2 = nullptr;
  StageStar* star3 = nullptr;
  NextButton* nextButton = nullptr;        // "next_mc"
  eng::Node* help_btn = nullptr;
  eng::Node* back_btn = nullptr;
  eng::Node* zoom_btn = nullptr;
  eng::Node* videoButton = nullptr;        // "showVideo1_btn": a rewarded video for a help
  LampMessage* lampMessage = nullptr;      // "lamp_msg"
  FirstStageGuide* guide = nullptr;        // "guide_mc", on the first stage until a word is done

  // ---- fields ----
  std::shared_ptr<Level> level;              // "cross": the grid of this stage
  // The stage's play: its words by cell index (the level's cells in their order), what each
  // cell and tile holds, the selection. The cells and tiles draw from it; the moves change it.
  const PuzzleState& state() const { return state_; }
  const PuzzleWords& words() const { return state_.words(); }
  int indexOf(const GridCell* cell) const;  // PuzzleWord::kNoCell for none of this stage's cells
  GridCell* gridCell(int index) const;      // null for none
  std::string pictureName;                   // the stage's picture asset ("imgK")
  int wordsLeft = 5;                         // unsolved words; a next press saves 3 - wordsLeft stars
  int stageCount = 72;
  bool soundWasOn = true;                    // the sound flag while the restore runs silent
  int starsEarned = 0;                       // stars shown; saved when the screen closes
  int openingHelps = 0;                      // the change of helps on opening (none: just shows them)
  std::vector<GridCell*> selectedCells() const;  // the cells of the selected word
  std::shared_ptr<eng::Bitmap> zoomPicture;  // the picture shown by the last zoom

  // ---- set-up and restore ----
  void showSavedStars(std::optional<std::int64_t> saved);  // the stars stored for the stage, at most 3
  // Adds a fresh level as the third layer (over the backdrop and the picture) and plays "begin".
  void placeLevel(const LevelFactory& makeLevel);
  // The level built and placed in the screen, grid fitted: the part of placeLevel that asks nothing of the game.
  void seatLevel(const LevelFactory& makeLevel);
  // Every part where the level's grid leaves room for it (GridLayout): picture, controls,
  // stars, tiles, tray.
  void fitToGrid(const GridLayout& grid);
  GridLayout layout;       // the layout in force
  eng::Rect ratingSpot;    // where the go-rate offer waits while this screen shows
  // Called by the level's build: takes its words and picture, then restores the words.
  void build(PuzzleWords words, const std::string& picture);
  // Confirms the saved words and the cells their level reveals; every other cell takes clicks.
  void restoreWords();
  // The stars a restored stage has earned already (two unfinished words or fewer), and the
  // unlock that comes with them; nothing is saved or announced.
  void awardOpeningStars();
  void unlockNextStage();  // only when this stage is the highest unlocked one (else logged)
  bool unlockIfHighest();  // the same, silent; says whether it unlocked
  void videoPressed(eng::Event&);  // hides the video button and asks the root to show a video
  void askForVideo(eng::Event&);
  // ---- word selection and letter entry ----
  void selectWord(eng::Event&);  // a cell's click: selects its word, or gives a placed letter back
  void placeLetter(eng::Event&);  // a tile's press: its letter into the word's first blank cell
  // A cell's correct mark has reached the frame where the cell is confirmed, or complete.
  void markReached(GridCell& cell, Mark mark);
  // ---- word check, stars and completion ----
  // After a placed or given letter: the word is checked when the state tests it.
  void checkWordIf(bool tested);
  // A right word is stored and locked at once, then the stage is scored; a wrong one blinks.
  void checkWord();
  void saveFinishedWord(int word);  // adds the word to the stage's entry and flushes the main store
  // Scores the stage by its unfinished words (rules::stageOutcomes): 2 left gives a star and the
  // banner, 1 left a second star and helps, none the win (or, past the last stage, the final
  // victory); the screen plays the steps in their order.
  void awardStars();
  void play(const rules::StageOutcome& outcome);
  void reportTopStage(std::int64_t highest);  // the highest stage, to the maker
  void nextPressed(eng::Event&);
  void screenRemoved(eng::Event&);  // however the screen goes, its stars are saved
  void backPressed(eng::Event&);  // the back button: takes the screen off the root's display
  // ---- letter help ----
  // One help: the first blank cell of the selection gets its letter, confirmed and locked.
  void useHelp(eng::Event&);
  // ---- picture and zoom ----
  void showPicture(const std::string& picture);
  void zoomPressed(eng::Event&);

  // Desktop keyboard play: a typed letter presses the first available tile that shows it;
  // Backspace gives back the last placed letter of the selected word.
  void typeLetter(const std::string& letter);
  void backspace();
  // A key code from the window or the page: an Arabic letter (U+0621..U+064A) types it,
  // Backspace gives one back; other keys do nothing.
  void typeKey(int code);

  // ---- reading the screen (automation, tests) ----
  // The stage this screen plays: its number, and the text stage_txt shows (set once, before
  // the screen initialises; a text that spells no number gives stage 0).
  void setStage(const std::string& text);
  std::int64_t stageNum() const { return stage_; }
  // Number of words in the table.
  int wordCount() const { return words().count(); }
  // The cell at position i (from 0) of word w's cells (w from 1); null when there is none.
  GridCell* cellAt(int w, int i) const;
  // Every cell placed in the level, in the level's stacking order.
  std::vector<GridCell*> cells() const;
  // The automation contract's `page` object.
  nlohmann::json snapshot() const;

  eng::Rect contentBounds() const override { return {0, 0, 480, 800}; }

 private:
  PuzzleHost& host_;
  PuzzleState state_;
  std::vector<GridCell*> gridCells_;  // the level's cells, by index
  void numberCells();
  // The cells' and tiles' fields (their letters, shown, covers) as the state has them, and the
  // tiles' press handler while the state has them answer.
  void showCell(int index);
  void showCells(const std::vector<int>& cells);
  void showAllCells();
  void showTiles();
  std::vector<GridCell*> cellsAt(const std::vector<int>& cells) const;
  GameContext& game() const { return host_.game(); }
  StageStar* starNumbered(int n) const;  // star1..star3
  int framesUntil(rules::Timing timing) const;  // display frames until a reward of that timing shows
  // inPlay: the star was earned by a move now, and flies in after the ones before it.
  void earnStar(StageStar* star, bool inPlay = false);
  void waitForCheer(StageStar* star);  // out of the bar until the win's celebration brings it up
  eng::Node* backdrop_ = nullptr;
  std::int64_t stage_ = 0;
  eng::Node* soundButton_ = nullptr;
  eng::Node* stageCard_ = nullptr;
  eng::Node* stageLabel_ = nullptr;
  bool unlockedHere_ = false;  // this screen raised the highest unlocked stage
  void closeScreen();
  // ---- motion (presentation only; the state is set before any of it starts) ----
  // A letter flies from a tile to a cell (or back), the target's letter shown when it lands.
  void flyLetter(const eng::TextField& from, eng::TextField& to, const std::string& letter);
  // The same from a box on this screen (its letter drawn at startSize); source, when given, is
  // the field the letter leaves. Returns the frames of the flight (0: none flies).
  int flyLetterFrom(eng::Rect start, float startSize, const eng::Node* source, eng::TextField& to, const std::string& letter);
  // A letter the lamp revealed flies from the lamp into its cell, which turns green as it lands.
  void flyRevealedLetter(GridCell& cell);
  // Where a node's own drawing lies, in this screen's coordinates.
  eng::Rect boxHere(const eng::Node& n) const;
  // A right word's cells pop one after another in reading order and turn green, once its last
  // letter has landed.
  void popWord(const std::vector<GridCell*>& cells);
  // Frames until a right word's verdict, its pops, has been drawn.
  int verdictIn(const std::vector<GridCell*>& cells) const;
 public:
  // A wrong word's cells blink and shake once its last letter has landed (its marks play as
  // they always do; this is how they are drawn).
  void blinkWord(const std::vector<GridCell*>& cells);
 private:
  void popCell(GridCell& cell, int wait);  // one cell's pop, after wait frames
  // The win as drawn, in display frames from the winning move, each step after the one before:
  // the last letter lands and the word pops; the win's phrase starts and the stars pop in the
  // middle of the screen on its beats (right to left); "أحسنت!" and confetti over the whole
  // screen for about 2.5 s; the stars fly up into the bar and the helps fly from the first
  // star to the count; the next button comes in; the end is a break (an interstitial may show).
  // The state is all set by the move itself.
 public:
  struct WinPlan {
    bool on = false;
    std::uint64_t from = 0;  // the display frame of the winning move
    int phrase = 0;          // the win's phrase begins, the screen dims
    int beat[3] = {};        // star3, star2, star1 pop
    int praise = 0;          // "أحسنت!" pops in and the confetti starts
    int starsUp = 0;         // the stars leave the middle for the bar
    int starLand[3] = {};    // star1, star2, star3 in their places
    int helpsFly = 0, helpsLand = 0;
    int next = 0;            // the next button's entrance begins
    int end = 0;             // all of it has played
  };
  const WinPlan& winPlan() const { return win_; }
  // Won, and its celebration has played (or none could be drawn).
  bool celebrated() const;

 private:
  WinPlan win_;
  void planWin();
  // The win as planned: the middle's stars and praise, confetti, the next button, the break.
  void celebrate();
  // Stars still on their way are in their places at once (the screen is leaving: they go with it).
  void landStars();
  std::map<StageStar*, eng::Runtime::TweenId> starFlights_;
  // Frames until the stars scheduled now have landed.
  int starsLandIn() const;
  std::uint64_t starFrame_ = ~0ull;  // the display frame of the last star scheduled
  int starsThisFrame_ = 0;
  int starsAfter_ = 0;  // frames before the first of them flies
  struct Flight {
    eng::Runtime::TweenId tween;
    std::weak_ptr<eng::Node> flyer;
    std::uint64_t landsAt;  // the display frame
  };
  std::map<const eng::Node*, Flight> flights_;  // by target
  // Frames until the last letter flying into one of the cells lands (0: none flies).
  int landsIn(const std::vector<GridCell*>& cells) const;
  // A landed letter's cell or tile swells a little and settles.
  void landWithPop(eng::TextField& letter);
  std::map<const eng::Node*, eng::Runtime::TweenId> landings_;
  std::map<const GridCell*, eng::Runtime::TweenId> pops_;
};

}  // namespace sowar
