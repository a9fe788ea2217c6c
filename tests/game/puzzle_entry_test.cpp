// Selecting words and entering letters: the offer of tiles, withheld letters, take-back and the
// order in which cells fill, and the desktop keyboard.
#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class PuzzleEntry : public PuzzleTest {};

// The word's tiles with the first occurrence of each withheld letter blanked.
std::vector<std::string> offer(const json& tiles, const std::vector<std::string>& withheld) {
  std::vector<std::string> out = tiles.get<std::vector<std::string>>();
  for (const auto& letter : withheld) {
    auto it = std::find(out.begin(), out.end(), letter);
    if (it != out.end()) it->clear();
  }
  return out;
}

TEST_F(PuzzleEntry, ASelectionHighlightsTheWordAndOffersItsTilesLessCompletedLetters) {
  open({}, 1);
  frames(1);  // the revealed sqA2 is at frame 3: confirmed, not yet complete
  select(1);
  json p = pageState();
  EXPECT_EQ(p["curSelectedWord"], 1);
  for (const auto& [name, c] : p["cells"].items())
    EXPECT_EQ(c["cover"], name == "sqA1" || name == "sqA2" || name == "sqA3") << name;
  EXPECT_EQ(tileTexts(), offer(p["words"][0]["tiles"], {})) << "a letter confirmed less than three frames ago is still offered";
  for (const auto& t : p["tiles"]) EXPECT_EQ(t["active"], true);

  select(5);
  frames(2);
  select(1);
  EXPECT_EQ(tileTexts(), offer(p["words"][0]["tiles"], {"ي"})) << "same tiles, same order, ي withheld once complete";
}

TEST_F(PuzzleEntry, ARepeatedLetterIsWithheldOnceForItsOneCompletedCell) {
  open(Progress().saved(1, {3}), 1);  // word 3 confirms sqA5 (ب) of word 2 (ب ا ب)
  frames(4);
  select(2);
  json tiles = pageState()["words"][1]["tiles"];
  EXPECT_EQ(tileTexts(), offer(tiles, {"ب"}));
  auto all = tiles.get<std::vector<std::string>>();
  auto shown = tileTexts();
  EXPECT_EQ(count(shown, "ب"), count(all, "ب") - 1);
}

TEST_F(PuzzleEntry, AGivenBackLetterReturnsToItsTileAndTheNextLetterFillsTheFirstBlankCell) {
  open({}, 1);
  select(5);
  int shin = tileShowing("ش");
  press("ش");
  press("م");
  EXPECT_EQ(pageState()["tiles"][shin - 1]["shown"], false);

  click("cell:5:0");
  json c = cell("sqA9");
  EXPECT_EQ(c["shown"], false);
  EXPECT_EQ(c["val"], false);
  EXPECT_EQ(c["text"], "ش") << "the letter stays as hidden text";
  EXPECT_EQ(pageState()["tiles"][shin - 1], json({{"text", "ش"}, {"shown", true}, {"active", true}}));

  // The empty cell, and the blank last cell of the selected word, ignore clicks.
  json before = pageState();
  click("cell:5:0");
  click("cell:5:2");
  EXPECT_EQ(pageState(), before);

  std::string other = wrongLetter({"ش"});
  press(other);
  EXPECT_EQ(cell("sqA9")["text"], other);
  EXPECT_EQ(cell("sqA9")["shown"], true);
  EXPECT_EQ(cell("sqA11")["val"], false) << "the word fills from its first blank cell, not after the last letter";
}

TEST_F(PuzzleEntry, SelectingAnotherWordDiscardsPlacedLettersAndRefillsEveryTile) {
  open({}, 1);
  select(5);
  std::vector<std::string> first = tileTexts();
  press("ش");
  press("م");
  select(1);
  EXPECT_EQ(cell("sqA9")["text"], " ");
  EXPECT_EQ(cell("sqA9")["val"], false);
  EXPECT_EQ(cell("sqA9")["cover"], false);
  select(5);
  EXPECT_EQ(tileTexts(), first);
  EXPECT_EQ(cell("sqA10")["text"], " ");
}

TEST_F(PuzzleEntry, TypedLettersAndBackspaceGoThroughTheTilesAndCells) {
  open({}, 1);
  // Before a selection the keyboard does nothing.
  puzzle().typeLetter("ش");
  EXPECT_EQ(cell("sqA9")["val"], false);

  select(5);
  int shin = tileShowing("ش");
  puzzle().typeLetter("ش");
  EXPECT_EQ(cell("sqA9")["text"], "ش");
  EXPECT_EQ(pageState()["tiles"][shin - 1]["shown"], false) << "the first tile showing the letter is the one used";
  puzzle().typeLetter("م");
  puzzle().typeLetter("ژ");  // a letter no tile shows
  EXPECT_EQ(cell("sqA11")["val"], false);

  // Backspace gives back the letter placed last, also after a take-back refilled an earlier cell.
  frames(6);  // the pressed tiles are at rest again
  click("cell:5:0");
  puzzle().typeLetter("ش");
  puzzle().backspace();
  EXPECT_EQ(cell("sqA9")["shown"], false);
  EXPECT_EQ(cell("sqA10")["shown"], true);
  puzzle().backspace();
  EXPECT_EQ(cell("sqA10")["shown"], false);
  puzzle().backspace();  // nothing left to give back
  EXPECT_EQ(tileShowing("ش"), shin);

  frames(10);
  // Each typed letter presses its tile as a tap does; the two typed in one frame sound once.
  EXPECT_EQ(count(sounds(), "sett"), 2);
}

}  // namespace
}  // namespace sowar::testing
