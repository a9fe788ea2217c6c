// One stage's play as a plain value: taps, tile presses, the letter help, the word check and the
// correct mark's frames on a small crossword, without the screen or the engine.
#include <gtest/gtest.h>

#include <set>

#include "model/PuzzleState.h"

namespace sowar {
namespace {

// Eleven cells, five words (the shape the game's own fixture stage has):
//   word 1  0 1 2    ب ي ت   cell 1 given by the level
//   word 2  0 3 4    ب ا ب
//   word 3  4 5 6    ب ح ر   cell 6 given by the level
//   word 4  2 7 6    ت م ر
//   word 5  8 9 10   ش م س
std::vector<std::string> tilesOf(std::vector<std::string> letters) {
  for (const char* filler : {"ث", "ج", "خ", "د", "ذ", "ز", "ص", "ض", "ظ", "غ", "ف", "ل"})
    if (letters.size() < 12) letters.push_back(filler);
  return letters;
}

PuzzleWords fixtureWords() {
  return PuzzleWords({{{0, 1, 2}, {"ب", "ي", "ت"}, tilesOf({"ت", "ي", "ب"}), {0, 1, 0}},
                      {{0, 3, 4}, {"ب", "ا", "ب"}, tilesOf({"ب", "ا", "ب"}), {0, 0, 0}},
                      {{4, 5, 6}, {"ب", "ح", "ر"}, tilesOf({"ر", "ح", "ب"}), {0, 0, 1}},
                      {{2, 7, 6}, {"ت", "م", "ر"}, tilesOf({"م", "ر", "ت"}), {0, 0, 0}},
                      {{8, 9, 10}, {"ش", "م", "س"}, tilesOf({"س", "ب", "م", "ش"}), {0, 0, 0}}});
}

// The state as a stage opens it, with the words finished before, and the moves by letter.
struct Play {
  PuzzleState state;
  Restored restored;
  explicit Play(std::set<int> finished = {}, PuzzleWords words = fixtureWords(), int cells = 11) : state(std::move(words), cells, 12) {
    restored = state.restore([&finished](int n) { return finished.count(n) > 0; });
    for (const Restored::Step& step : restored.steps)
      if (step.confirmed) state.markConfirming(step.cell);
  }
  // The first tile that offers the letter, pressed (as typing it does).
  TilePress press(const std::string& letter) {
    for (int t = 0; t < state.tileCount(); ++t)
      if (state.tile(t).available() && state.tile(t).letter == letter) return state.pressTile(t);
    ADD_FAILURE() << "no tile offers " << letter;
    return {};
  }
  // A right word's marks play to their end.
  void finishMarks(const WordVerdict& verdict) {
    for (int i : verdict.cells) state.markConfirming(i);
    for (int i : state.selectedCells()) state.markComplete(i);
  }
  // Selects word n through cell i, fills it with the letters and checks it; its marks finish.
  void solve(int cell, const std::vector<std::string>& letters) {
    ASSERT_EQ(state.tapCell(cell).kind, CellTap::Select);
    TilePress last;
    for (const std::string& l : letters) last = press(l);
    ASSERT_TRUE(last.tested);
    WordVerdict verdict = state.check();
    ASSERT_TRUE(verdict.right);
    finishMarks(verdict);
  }
  const CellState& cell(int i) const { return state.cell(i); }
};

TEST(PuzzleState, OpeningConfirmsTheFinishedWordsAndTheGivenLetters) {
  struct Case {
    const char* what;
    std::set<int> finished;
    std::set<int> locked;
    int unfinished;
  } cases[] = {
      {"nothing finished: the level's two given letters", {}, {1, 6}, 5},
      {"word 2 finished before", {2}, {0, 1, 3, 4, 6}, 4},
      {"words 1 and 3 finished: word 4 is complete with them but for its own cell", {1, 3}, {0, 1, 2, 4, 5, 6}, 3},
  };
  for (const Case& c : cases) {
    Play play(c.finished);
    std::set<int> locked;
    for (int i = 0; i < 11; ++i) {
      const CellState& cell = play.cell(i);
      if (cell.locked) locked.insert(i);
      EXPECT_EQ(cell.locked, cell.confirmed()) << c.what << ", cell " << i;
      EXPECT_EQ(cell.hasLetter, cell.locked) << c.what << ", cell " << i;
      EXPECT_EQ(cell.letter, cell.locked ? cell.expected : "") << c.what << ", cell " << i;
    }
    EXPECT_EQ(locked, c.locked) << c.what;
    EXPECT_EQ(play.state.unfinishedWords(), c.unfinished) << c.what;
    EXPECT_EQ(play.restored.finishedWords, static_cast<int>(c.finished.size())) << c.what;
    EXPECT_TRUE(play.cell(1).revealed && play.cell(6).revealed) << c.what;
    EXPECT_FALSE(play.cell(0).revealed) << c.what << ": a finished word's letters were not given";
  }
  // Every cell learns its expected letter, a crossing cell the same from both words.
  Play play;
  EXPECT_EQ(play.cell(0).expected, "ب");
  EXPECT_EQ(play.cell(6).expected, "ر");
  EXPECT_EQ(play.cell(9).expected, "م");
  EXPECT_EQ(play.restored.steps.size(), 15u) << "one step for each position of each word";
  EXPECT_TRUE((play.restored.steps[1] == Restored::Step{1, true})) << "word 1's given letter";
  EXPECT_TRUE((play.restored.steps[3] == Restored::Step{0, false})) << "word 2's first cell is the player's";
}

TEST(PuzzleState, ATapSelectsTheCellsFirstWordIgnoresAGivenCellAndTheSelection) {
  struct Case {
    const char* what;
    int cell;
    CellTap::Kind kind;
    int word;
  } cases[] = {
      {"a crossing cell: word 1 comes first", 0, CellTap::Select, 1},
      {"word 2's own cell", 3, CellTap::Select, 2},
      {"the crossing of words 2 and 3", 4, CellTap::Select, 2},
      {"word 4 through its own cell", 7, CellTap::Select, 4},
      {"a letter the level gives", 1, CellTap::Ignore, 0},
      {"a given letter in two words", 6, CellTap::Ignore, 0},
      {"no cell of the stage", 11, CellTap::Ignore, 0},
      {"no cell at all", -1, CellTap::Ignore, 0},
  };
  for (const Case& c : cases) {
    Play play;
    const CellTap tap = play.state.tapCell(c.cell);
    EXPECT_EQ(tap.kind, c.kind) << c.what;
    EXPECT_EQ(tap.word, c.word) << c.what;
    EXPECT_EQ(play.state.selectedWord(), c.word) << c.what;
    EXPECT_EQ(play.state.tilesActive(), c.word != 0) << c.what;
    if (c.word) {
      EXPECT_EQ(play.state.selectedCells(), play.state.words().word(c.word).cells) << c.what;
      for (int i : play.state.selectedCells()) EXPECT_TRUE(play.cell(i).covered) << c.what << ", cell " << i;
    }
  }
  // The selection's own blank cells ignore taps: nothing is dealt again.
  Play play;
  play.state.tapCell(8);
  play.press("ش");
  EXPECT_EQ(play.state.tapCell(9).kind, CellTap::Ignore);
  EXPECT_EQ(play.cell(8).letter, "ش") << "the placed letter stays";
}

TEST(PuzzleState, TilesFillTheFirstBlankCellAndAFullWordIsTested) {
  Play play;
  play.state.tapCell(8);
  struct Step {
    const char* letter;
    int cell, tile;
    bool tested;
  } steps[] = {{"ش", 8, 3, false}, {"م", 9, 2, false}, {"س", 10, 0, true}};
  for (const Step& s : steps) {
    const TilePress press = play.press(s.letter);
    EXPECT_TRUE(press.pressed) << s.letter;
    EXPECT_EQ(press.cell, s.cell) << s.letter;
    EXPECT_EQ(press.tested, s.tested) << s.letter;
    EXPECT_EQ(play.cell(s.cell).letter, s.letter);
    EXPECT_EQ(play.cell(s.cell).tile, s.tile) << "the tile it came from";
    EXPECT_FALSE(play.state.tile(s.tile).shown) << "the tile is used";
  }
  EXPECT_EQ(play.state.placedOrder(), (std::vector<int>{8, 9, 10}));
  // A used tile gives nothing; every other one still answers while the word is unchecked.
  EXPECT_FALSE(play.state.pressTile(3).pressed);
  const WordVerdict verdict = play.state.check();
  EXPECT_TRUE(verdict.right);
  EXPECT_EQ(verdict.cells, (std::vector<int>{8, 9, 10})) << "every mark starts";
  for (int i : {8, 9, 10}) {
    EXPECT_TRUE(play.cell(i).locked && play.cell(i).hasLetter) << i;
    EXPECT_FALSE(play.cell(i).covered) << i;
    EXPECT_FALSE(play.cell(i).confirmed()) << i << ": confirmed when its mark reaches its first frame";
  }
  EXPECT_FALSE(play.state.tilesActive());
  EXPECT_FALSE(play.state.pressTile(1).pressed) << "the tiles stop answering";
  EXPECT_EQ(play.state.unfinishedWords(), 4);
}

TEST(PuzzleState, AWrongWordStaysOpenItsLettersGoBackToTheirTiles) {
  Play play;
  play.state.tapCell(8);
  play.press("ب");  // wrong for ش
  play.press("م");
  EXPECT_TRUE(play.press("س").tested);
  const WordVerdict verdict = play.state.check();
  EXPECT_FALSE(verdict.right);
  EXPECT_EQ(verdict.cells, (std::vector<int>{8, 9, 10})) << "every cell blinks";
  EXPECT_TRUE(play.state.tilesActive());
  for (int i : {8, 9, 10}) EXPECT_FALSE(play.cell(i).locked) << i;
  // The tap on a placed letter sends it back; the cell keeps it hidden.
  const int from = play.cell(8).tile;
  const CellTap tap = play.state.tapCell(8);
  EXPECT_EQ(tap.kind, CellTap::GiveBack);
  EXPECT_EQ(tap.tile, from);
  EXPECT_EQ(play.state.tile(from).letter, "ب");
  EXPECT_TRUE(play.state.tile(from).shown);
  EXPECT_FALSE(play.cell(8).hasLetter);
  EXPECT_FALSE(play.cell(8).shown);
  EXPECT_EQ(play.cell(8).letter, "ب") << "kept as hidden text";
  EXPECT_EQ(play.state.placedOrder(), (std::vector<int>{9, 10}));
  // The right letter goes where the wrong one was.
  EXPECT_EQ(play.press("ش").cell, 8);
  EXPECT_TRUE(play.state.check().right);
}

TEST(PuzzleState, OneCellShortIsTestedWhenTheHiddenLetterIsRight) {
  // A wrong first letter, the word checked wrong; the right middle letter and the wrong first
  // one go back; the right first letter placed leaves the middle one hidden but right.
  Play play;
  play.state.tapCell(8);
  play.press("ب");
  play.press("م");
  play.press("س");
  ASSERT_FALSE(play.state.check().right);
  play.state.tapCell(9);
  play.state.tapCell(8);
  const TilePress last = play.press("ش");
  EXPECT_EQ(last.cell, 8);
  EXPECT_TRUE(last.tested) << "one short, every letter right";
  const WordVerdict verdict = play.state.check();
  ASSERT_TRUE(verdict.right);
  EXPECT_FALSE(play.cell(9).shown) << "still hidden until its mark completes";
  play.finishMarks(verdict);
  EXPECT_TRUE(play.cell(9).shown);
  EXPECT_EQ(play.cell(9).letter, "م");

  // One short with a wrong letter hidden is not tested.
  Play wrong;
  wrong.state.tapCell(8);
  wrong.press("ب");
  wrong.press("ش");  // wrong for م
  wrong.press("س");
  ASSERT_FALSE(wrong.state.check().right);
  wrong.state.tapCell(9);
  wrong.state.tapCell(8);
  EXPECT_FALSE(wrong.press("ش").tested);
}

TEST(PuzzleState, ACrossingCellFinishedByOneWordIsWithheldFromTheOther) {
  struct Case {
    const char* what;
    Mark mark;  // of cell 0, word 1's first cell, when word 2 is selected
    bool withheld;
    int firstPress;  // the cell word 2's first letter goes to
  } cases[] = {
      {"its mark complete: its letter is no tile's, the letter goes past it", Mark::Complete, true, 3},
      {"its mark still playing: the tiles still offer it, the cell takes none", Mark::Confirming, false, 3},
  };
  for (const Case& c : cases) {
    Play play;
    ASSERT_EQ(play.state.tapCell(0).word, 1);
    play.press("ب");
    ASSERT_TRUE(play.press("ت").tested) << "the level gives the middle letter";
    const WordVerdict verdict = play.state.check();
    ASSERT_TRUE(verdict.right);
    EXPECT_EQ(verdict.cells, (std::vector<int>{0, 2})) << "the given letter is confirmed already";
    for (int i : verdict.cells) play.state.markConfirming(i);
    if (c.mark == Mark::Complete) play.state.markComplete(0);

    ASSERT_EQ(play.state.tapCell(3).word, 2);
    EXPECT_EQ(play.cell(0).letter, "ب") << c.what << ": a confirmed letter is not wiped";
    EXPECT_TRUE(play.cell(0).covered) << c.what;
    EXPECT_EQ(play.state.tile(0).letter, c.withheld ? "" : "ب") << c.what;
    EXPECT_EQ(play.state.tile(2).letter, "ب") << c.what << ": the word's second ب stays";
    EXPECT_EQ(play.press("ا").cell, c.firstPress) << c.what;
    const TilePress last = play.press("ب");
    EXPECT_EQ(last.cell, 4) << c.what;
    EXPECT_TRUE(last.tested) << c.what;
    const WordVerdict second = play.state.check();
    EXPECT_TRUE(second.right) << c.what;
    EXPECT_EQ(second.cells, (std::vector<int>{3, 4})) << c.what << ": the crossing cell's mark is not started again";
  }
}

TEST(PuzzleState, ChoosingAnotherWordWipesTheLettersLeftInTheOld) {
  Play play;
  play.state.tapCell(8);
  play.press("ش");
  play.press("م");
  ASSERT_EQ(play.state.tapCell(3).word, 2);
  for (int i : {8, 9}) {
    EXPECT_EQ(play.cell(i).letter, " ") << i;
    EXPECT_FALSE(play.cell(i).hasLetter) << i;
    EXPECT_FALSE(play.cell(i).covered) << i;
  }
  EXPECT_TRUE(play.state.placedOrder().empty());
  EXPECT_EQ(play.state.tile(0).letter, "ب") << "word 2's tiles are dealt";
  for (int t = 0; t < 12; ++t) EXPECT_TRUE(play.state.tile(t).shown) << t;
  // Its cells ignore taps now that they hold nothing placed: word 5 is selected again through them.
  EXPECT_EQ(play.state.tapCell(9).word, 5);
}

TEST(PuzzleState, TheLetterHelp) {
  struct Case {
    const char* what;
    int select;                        // -1: nothing selected
    std::vector<std::string> placed;   // letters placed first
    std::int64_t helps;
    rules::HelpRefused refused;
    int cell;                          // the cell given its letter (-1: none)
    bool tested;
  } cases[] = {
      {"no word selected", -1, {}, 5, rules::HelpRefused::NoWord, -1, false},
      {"no help held", 8, {}, 0, rules::HelpRefused::NoHelps, -1, false},
      {"every cell full", 8, {"ش", "ب", "س"}, 5, rules::HelpRefused::WordFull, -1, false},
      {"the first empty cell", 8, {}, 5, rules::HelpRefused::No, 8, false},
      {"the last empty cell: the word is tested", 8, {"ش", "م"}, 1, rules::HelpRefused::No, 10, true},
      {"past the level's given letter", 0, {"ب"}, 2, rules::HelpRefused::No, 2, true},
  };
  for (const Case& c : cases) {
    Play play;
    if (c.select >= 0) play.state.tapCell(c.select);
    for (const std::string& l : c.placed) play.press(l);
    const HelpUse help = play.state.help(c.helps, 0);
    EXPECT_EQ(help.refused, c.refused) << c.what;
    EXPECT_EQ(help.cell.value_or(-1), c.cell) << c.what;
    EXPECT_EQ(help.tested, c.tested) << c.what;
    if (c.cell < 0) continue;
    const CellState& cell = play.cell(c.cell);
    EXPECT_EQ(cell.letter, cell.expected) << c.what;
    EXPECT_TRUE(cell.shown && cell.hasLetter && cell.locked && cell.revealed) << c.what;
    EXPECT_FALSE(cell.covered) << c.what;
    EXPECT_TRUE(help.startsMark) << c.what;
    ASSERT_NE(help.tile, CellState::kNoTile) << c.what;
    EXPECT_EQ(play.state.tile(help.tile).letter, cell.expected) << c.what;
    EXPECT_FALSE(play.state.tile(help.tile).shown) << c.what << ": the tile of that letter is used up";
    if (c.tested) {
      EXPECT_TRUE(play.state.check().right) << c.what;
    }
  }
}

TEST(PuzzleState, AHelpedLetterCannotBeGivenBackNorTyped) {
  Play play;
  play.state.tapCell(8);
  play.press("ش");
  const HelpUse help = play.state.help(3, 0);
  ASSERT_EQ(help.cell, 9);
  EXPECT_EQ(play.state.tapCell(9).kind, CellTap::Ignore) << "a given letter stays";
  EXPECT_EQ(play.state.lastGivable(), 8) << "Backspace passes over it";
  EXPECT_EQ(play.press("س").cell, 10) << "the next letter goes past it";
}

TEST(PuzzleState, BackspaceGivesBackTheLastPlacedLetterOfTheSelection) {
  Play play;
  EXPECT_EQ(play.state.lastGivable(), std::nullopt) << "nothing selected";
  play.state.tapCell(8);
  play.press("ش");
  play.press("ب");
  EXPECT_EQ(play.state.lastGivable(), 9);
  play.state.tapCell(9);
  EXPECT_EQ(play.state.lastGivable(), 8);
  play.state.tapCell(8);
  EXPECT_EQ(play.state.lastGivable(), std::nullopt);
}

TEST(PuzzleState, TheMarksFramesConfirmThenCompleteACell) {
  Play play;
  play.state.tapCell(8);
  play.press("ش");
  play.press("م");
  play.press("س");
  const WordVerdict verdict = play.state.check();
  ASSERT_TRUE(verdict.right);
  struct Step {
    const char* what;
    void (PuzzleState::*frame)(int);
    Mark mark;
  } steps[] = {{"started", &PuzzleState::markConfirming, Mark::Confirming}, {"finished", &PuzzleState::markComplete, Mark::Complete}};
  for (const Step& s : steps) {
    (play.state.*s.frame)(9);
    EXPECT_EQ(play.cell(9).mark, s.mark) << s.what;
    EXPECT_EQ(play.cell(8).mark, Mark::Open) << s.what << ": each cell's mark is its own";
  }
  EXPECT_EQ(play.cell(9).letter, "م");
  EXPECT_TRUE(play.cell(9).shown);
}

TEST(PuzzleState, TheStageByItsWords) {
  Play play({2});
  EXPECT_EQ(play.state.unfinishedWords(), 4);
  play.solve(2, {"ت"});  // word 1: its first letter is word 2's, its middle one given
  EXPECT_EQ(play.state.unfinishedWords(), 3);
  EXPECT_EQ(play.state.namedWord(), 2) << "the last complete word names the selection";
  EXPECT_EQ(play.state.selectedWord(), 1);
  play.solve(5, {"ح"});  // word 3: only its middle letter was missing
  EXPECT_FALSE(play.state.wordComplete(4)) << "word 4's own cell is still open";
  play.solve(7, {"م"});
  EXPECT_EQ(play.state.namedWord(), 4);
  play.solve(9, {"ش", "م", "س"});
  EXPECT_EQ(play.state.unfinishedWords(), 0);
  EXPECT_EQ(play.state.namedWord(), 5);
}

TEST(PuzzleState, AWordInsideTheOthersIsNeverSelectedAndCompletesWithThem) {
  // word 1 across 0 1 2, word 2 across 3 4 5, word 3 down 1 4: every cell of word 3 is another
  // word's, so a tap selects the other word and word 3 is complete once both are.
  Play play({}, PuzzleWords({{{0, 1, 2}, {"ق", "ط", "ن"}, tilesOf({"ن", "ط", "ق"}), {}},
                             {{3, 4, 5}, {"ب", "ا", "ب"}, tilesOf({"ب", "ا", "ب"}), {}},
                             {{1, 4}, {"ط", "ا"}, tilesOf({"ط", "ا"}), {}}}),
            6);
  for (int cell : {1, 4}) {
    PuzzleState probe = play.state;
    EXPECT_NE(probe.tapCell(cell).word, 3) << cell;
  }
  EXPECT_EQ(play.state.unfinishedWords(), 3);
  play.solve(1, {"ق", "ط", "ن"});
  EXPECT_EQ(play.state.unfinishedWords(), 2);
  EXPECT_EQ(play.state.namedWord(), 1);
  play.solve(4, {"ب", "ا", "ب"});
  EXPECT_EQ(play.state.unfinishedWords(), 0);
  EXPECT_TRUE(play.state.wordComplete(3));
  EXPECT_EQ(play.state.namedWord(), 3) << "the inner word is stored last";
}

TEST(PuzzleState, AnUnplacedPositionNeverCompletesItsWord) {
  Play play({}, PuzzleWords({{{0, PuzzleWord::kNoCell}, {"ب", "ا"}, tilesOf({"ب", "ا"}), {}}}), 1);
  ASSERT_EQ(play.state.tapCell(0).word, 1);
  EXPECT_EQ(play.press("ب").cell, 0);
  const TilePress next = play.press("ا");
  EXPECT_TRUE(next.pressed);
  EXPECT_EQ(next.cell, std::nullopt) << "no cell to take it";
  EXPECT_FALSE(play.state.wordComplete(1));
  EXPECT_EQ(play.state.unfinishedWords(), 1);
}

}  // namespace
}  // namespace sowar
