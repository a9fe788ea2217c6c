// The letter help and the stage's picture with its zoom view.
#include <gtest/gtest.h>

#include "puzzle/ZoomView.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

// Drives the letter help and the picture zoom through clicks on the real screen, then reads the
// outcome back from the page state, the stores and the zoom view's nodes. Each help test sets its
// number of helps before opening stage 1, because opening rewrites the store and relaunches. The
// zoom tests reach past the reported state into the node tree for assets and bounds.
class PuzzleHelp : public PuzzleTest {};

TEST_F(PuzzleHelp, AHelpRevealsTheFirstBlankCellAndCostsOne) {
  open(Progress().helpsHeld(1), 1);
  select(5);
  int shin = tileShowing("ش");
  click("page/help_btn");
  json c = cell("sqA9");
  EXPECT_EQ(c["text"], "ش");
  EXPECT_EQ(c["shown"], true);
  EXPECT_EQ(c["lok"], true);
  EXPECT_EQ(c["cover"], false);
  EXPECT_EQ(cell("sqA10")["cover"], true) << "the rest of the word stays highlighted";
  EXPECT_EQ(pageState()["tiles"][shin - 1]["shown"], false);
  EXPECT_EQ(pageState()["helps_txt"], "0");
  EXPECT_EQ(helpsStored(), 0);
  frames(1);
  EXPECT_EQ(count(sounds(), "cor"), 1);

  // No help left: nothing happens. The revealed cell ignores clicks.
  json before = pageState();
  // No frame runs between the snapshot and the comparison, since the revealed cell's correct mark
  // may still be advancing and would change the cells by itself.
  click("page/help_btn");
  click("cell:5:0");
  EXPECT_EQ(pageState()["cells"], before["cells"]);
  EXPECT_EQ(helpsStored(), 0);
}

TEST_F(PuzzleHelp, WithoutASelectionOrOnAFullWordNothingIsSpent) {
  open(Progress().helpsHeld(3), 1);
  click("page/help_btn");
  EXPECT_EQ(helpsStored(), 3);
  // Fills all three cells with a wrong middle letter, so the word stays unsolved yet has no blank
  // cell for a help to fill.
  select(5);
  press("ش");
  press(wrongLetter({"م"}));
  press("س");
  click("page/help_btn");
  EXPECT_EQ(helpsStored(), 3);
  EXPECT_EQ(cell("sqA10")["lok"], false) << "a placed wrong letter is never replaced";
}

TEST_F(PuzzleHelp, ARepeatedLetterTakesTheFirstTileHoldingIt) {
  open(Progress().helpsHeld(2), 1);
  select(2);  // ب ا ب
  std::vector<int> beh;
  json tiles = pageState()["tiles"];
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i]["text"] == "ب") beh.push_back(static_cast<int>(i));
  // Guards the beh[1] access below; the word needs two ب tiles to be offered.
  ASSERT_GE(beh.size(), 2u);
  click("page/help_btn");
  EXPECT_EQ(cell("sqA1")["text"], "ب");
  // The earlier JSON is a copy taken before the help, so the tiles are read again.
  tiles = pageState()["tiles"];
  EXPECT_EQ(tiles[beh[0]]["shown"], false);
  EXPECT_EQ(tiles[beh[1]]["shown"], true);
}

TEST_F(PuzzleHelp, AHelpThatFillsTheWordRunsTheCheck) {
  open(Progress().helpsHeld(2), 1);
  select(5);
  press("ش");
  press("م");
  // With sqA9 and sqA10 filled, the only blank cell is sqA11; the help completes the word and the
  // count goes from 2 to 1.
  click("page/help_btn");
  EXPECT_EQ(finishedOnDisk(1), (std::vector<int>{5, 5}));
  EXPECT_EQ(helpsStored(), 1);
}

TEST_F(PuzzleHelp, ARevealedLetterOfAnUnfinishedWordIsNotKeptButTheHelpStaysSpent) {
  open(Progress().helpsHeld(2), 1);
  select(5);
  click("page/help_btn");
  click("page/back_btn");
  // Reopens through the selector, not open(), which would write two helps back and hide the spent
  // one.
  click("stage:1");
  frames(4);
  EXPECT_EQ(cell("sqA9")["lok"], false);
  EXPECT_EQ(cell("sqA9")["text"], "");
  EXPECT_EQ(pageState()["helps_txt"], "1");
}

class PuzzleZoom : public PuzzleTest {
 protected:
  std::vector<std::string> zoomPictures() {
    std::vector<std::string> out;
    for (const auto& child : game().root().zoomView->pictureHolder->children())
      if (auto* b = dynamic_cast<eng::Bitmap*>(child.get())) out.push_back(b->asset);
    return out;
  }
};

TEST_F(PuzzleZoom, TheScreenShowsTheStagePictureInItsFrame) {
  open({}, 1);
  const auto& holder = *puzzle().pictureHolder;
  ASSERT_EQ(holder.children().size(), 1u);
  auto* pic = dynamic_cast<eng::Bitmap*>(holder.children()[0].get());
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->asset, "img1");
  eng::Rect shown = pic->globalBounds();
  EXPECT_NEAR(shown.w, holder.width(), 0.5) << "1.5 times the holder's size, under the holder's own scale";
  EXPECT_NEAR(shown.h, holder.height(), 0.5);
}

TEST_F(PuzzleZoom, EachZoomShowsTheOpenStagesPictureAndReleasesTheEarlierOnes) {
  // Stage 2 has to be unlocked, as its button is clicked later.
  open(Progress().highest(2), 1);
  click("page/zoom_btn");
  EXPECT_EQ(state()["imgOut_mc"], json({{"visible", true}, {"pictures", 1}}));
  click("imgOut_mc");
  EXPECT_EQ(state()["imgOut_mc"]["visible"], false);
  // The screen takes taps again.
  select(5);
  EXPECT_EQ(pageState()["curSelectedWord"], 5);

  click("page/zoom_btn");
  EXPECT_EQ(state()["imgOut_mc"], json({{"visible", true}, {"pictures", 1}}));
  // Measured on the second zoom of stage 1, so growth per zoom would show against the third one
  // below.
  eng::Rect first = game().root().zoomView->pictureHolder->children().back()->globalBounds();

  ok({{"do", "key"}, {"key", "back"}});  // closes the zoom view only
  EXPECT_EQ(state()["imgOut_mc"]["visible"], false);
  ASSERT_TRUE(game().root().puzzle);
  click("page/back_btn");
  click("stage:2");
  click("page/zoom_btn");
  // The whole list is compared, so a leftover img1 would fail as well as a missing img2.
  EXPECT_EQ(zoomPictures(), std::vector<std::string>{"img2"});
  eng::Rect second = game().root().zoomView->pictureHolder->children().back()->globalBounds();
  EXPECT_FLOAT_EQ(second.w, first.w) << "the zoom view does not grow from one zoom to the next";
  EXPECT_FLOAT_EQ(second.x, first.x);
}

}  // namespace
}  // namespace sowar::testing
