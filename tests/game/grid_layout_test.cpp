// The puzzle screen laid out for the picture and the finger, on every stage the game ships: the
// picture at least 260 wide (300 unless the grid needs the room), cell centres at least 36 apart,
// every control a 44-unit target that overlaps nothing else, the grid between the picture and
// the tiles; and the rule that gives out the room, on grids of every shape.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "GameFixture.h"
#include "puzzle/Level.h"
#include "puzzle/GridCell.h"
#include "puzzle/GridLayout.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/ZoomView.h"
#include "rating/RatingPrompt.h"
#include "selector/StageSelector.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

constexpr float kFinger = 44;  // the least side of a control's touch area
constexpr float kEps = 0.01f;

bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x + kEps < b.x + b.w && b.x + kEps < a.x + a.w && a.y + kEps < b.y + b.h && b.y + kEps < a.y + a.h;
}

bool inside(const eng::Rect& in, const eng::Rect& out) {
  return in.x >= out.x - kEps && in.y >= out.y - kEps && in.x + in.w <= out.x + out.w + kEps && in.y + in.h <= out.y + out.h + kEps;
}

struct Extent {
  const char* what;
  int cols, rows, hints;
};

class Layout : public ::testing::TestWithParam<Extent> {};

TEST_P(Layout, EveryPartHasItsLeastAndThePartsFitOneAboveTheOther) {
  const Extent e = GetParam();
  GridLayout g = layOutGrid(e.cols, e.rows, e.hints);
  EXPECT_GE(g.pitch, GridLayout::kMinPitch);
  EXPECT_LE(g.pitch, GridLayout::kMaxPitch);
  EXPECT_LE(g.pitch * static_cast<float>(e.cols), 480 - 2 * GridLayout::kSide + kEps) << "the grid within the width";
  EXPECT_GE(g.picture.w, GridLayout::kMinPicture);
  EXPECT_LE(g.picture.w, GridLayout::kMaxPicture);
  EXPECT_NEAR(g.picture.w / g.picture.h, 4.f / 3.f, 0.01f);
  EXPECT_NEAR(g.picture.x + g.picture.w / 2, 240, kEps);
  EXPECT_TRUE(inside(g.picture, g.frame));
  EXPECT_GE(g.tileH, GridLayout::kMinTileH);
  EXPECT_GE(g.tileH, kFinger);
  // Top to bottom: frame, clue buttons, grid, tray, the banner's strip.
  EXPECT_GE(g.frame.y, 0);
  float below = g.frame.y + g.frame.h;
  if (e.hints > 0) {
    EXPECT_GE(g.hintTop, below);
    below = g.hintTop + GridLayout::kHintButton;
  }
  EXPECT_GE(g.area.y, below);
  float gridTop = g.origin.y, gridBottom = g.origin.y + g.pitch * static_cast<float>(e.rows);
  EXPECT_GE(gridTop, g.area.y - kEps);
  EXPECT_LE(gridBottom, g.area.y + g.area.h + kEps);
  EXPECT_LE(g.area.y + g.area.h, g.tray.y);
  EXPECT_TRUE(inside(g.tile(0), g.tray));
  EXPECT_TRUE(inside(g.tile(11), g.tray));
  EXPECT_LE(g.tray.y + g.tray.h, GridLayout::kBottom + kEps);
  // The first tile at the top right, the seventh under it.
  EXPECT_GT(g.tile(0).x, g.tile(5).x);
  EXPECT_FLOAT_EQ(g.tile(6).x, g.tile(0).x);
  EXPECT_GT(g.tile(6).y, g.tile(0).y);
  // The columns beside the picture hold a control.
  EXPECT_GE(g.leftColumn().w, kFinger + 8);
  EXPECT_GE(g.rightColumn().w, kFinger + 8);
  // The picture yields only to a grid that needs the room: a picture below its largest leaves
  // nothing else above its least.
  if (g.picture.w < GridLayout::kMaxPicture - kEps) {
    EXPECT_FLOAT_EQ(g.tileH, GridLayout::kMinTileH);
    EXPECT_FLOAT_EQ(g.pitch, std::min(GridLayout::kMinPitch, (480 - 2 * GridLayout::kSide) / static_cast<float>(e.cols)));
  }
}

INSTANTIATE_TEST_SUITE_P(Extents, Layout,
                         ::testing::Values(Extent{"single", 1, 1, 0}, Extent{"small", 3, 2, 0}, Extent{"eightByFive", 8, 5, 5},
                                           Extent{"square9clues6", 9, 9, 6}, Extent{"square10", 10, 10, 0},
                                           Extent{"square11", 11, 11, 0}, Extent{"elevenByTwelve", 11, 12, 0},
                                           Extent{"square12", 12, 12, 0}, Extent{"wide13", 13, 5, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LayoutRule, RoomGoesToThePictureFirstThenTheTilesThenTheCells) {
  // A small grid: the picture and the tiles at their largest, cells up to their cap.
  GridLayout small = layOutGrid(8, 5);
  EXPECT_FLOAT_EQ(small.picture.w, GridLayout::kMaxPicture);
  EXPECT_FLOAT_EQ(small.tileH, GridLayout::kMaxTileH);
  EXPECT_FLOAT_EQ(small.pitch, GridLayout::kMaxPitch);
  EXPECT_EQ(layOutGrid(2, 2).pitch, GridLayout::kMaxPitch) << "small grids are not blown up";
  // Ten rows: the picture keeps its largest, the cells their least.
  GridLayout ten = layOutGrid(10, 10);
  EXPECT_FLOAT_EQ(ten.picture.w, GridLayout::kMaxPicture);
  EXPECT_FLOAT_EQ(ten.pitch, GridLayout::kMinPitch);
  // Twelve rows: everything at its least, and it fits.
  GridLayout twelve = layOutGrid(12, 12);
  EXPECT_FLOAT_EQ(twelve.picture.w, GridLayout::kMinPicture);
  EXPECT_FLOAT_EQ(twelve.pitch, GridLayout::kMinPitch);
  EXPECT_FLOAT_EQ(twelve.tileH, GridLayout::kMinTileH);
  // A wide grid uses the whole width.
  EXPECT_FLOAT_EQ(layOutGrid(13, 4).pitch, (480 - 2 * GridLayout::kSide) / 13);
  // Taller than any stage: only then do cells give way (and nothing else leaves its least).
  GridLayout tall = layOutGrid(6, 15);
  EXPECT_LT(tall.pitch, GridLayout::kMinPitch);
  EXPECT_FLOAT_EQ(tall.picture.w, GridLayout::kMinPicture);
  EXPECT_LE(tall.origin.y + tall.pitch * 15, tall.tray.y);
}

// Every stage of the game as the player sees it.
class EveryStage : public GameTest {
 protected:
  void SetUp() override {
    start({}, loadGameLevels(SOWAR_ASSETS));
    game().root().mainStore->set("curStage", 73);
    game().root().mainStore->set("helpsNum", 5);
    game().root().mainStore->flush();
    relaunch();
    toSelector();
  }
  void open(int stage) {
    while (game().root().selector->groupInView < StageSelector::groupOf(stage)) {
      click("sld_mc/nextOn_btn");
      frames(10);
    }
    click("stage:" + std::to_string(stage));
    frames(2);
  }
};

TEST_F(EveryStage, PictureCellsAndControlsAreLargeEnoughAndApartOnEveryStage) {
  std::printf("stage  cols x rows  picture  pitch  tiles\n");
  float narrowest = 1e9f, widest = 0, tightest = 1e9f, loosest = 0;
  for (int stage = 1; stage <= 72; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    open(stage);
    PuzzleScreen& screen = *game().root().puzzle;
    const GridLayout& g = screen.layout;
    // The picture as drawn.
    eng::Rect picture = screen.pictureHolder->globalBounds();
    EXPECT_NEAR(picture.w, g.picture.w, 0.5f);
    EXPECT_GE(picture.w, GridLayout::kMinPicture - 0.5f);
    // Cell centres as the snapshot reports them: apart, on the screen, between picture and tiles.
    json cells = screen.snapshot()["cells"];
    float half = screen.level->cellSize() / 2;
    float below = g.frame.y + g.frame.h;
    if (!screen.level->hintButtons.empty()) below = g.hintTop + GridLayout::kHintButton;
    std::vector<eng::Point> centres;
    float minX = 1e9f, maxX = 0, minY = 1e9f, maxY = 0;
    for (const auto& [name, c] : cells.items()) {
      eng::Point p{c["x"].get<float>(), c["y"].get<float>()};
      centres.push_back(p);
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      EXPECT_TRUE(inside({p.x - half, p.y - half, 2 * half, 2 * half}, {0, below, 480, g.tray.y - below})) << name;
    }
    float pitch = 1e9f;
    for (std::size_t i = 0; i < centres.size(); ++i)
      for (std::size_t j = i + 1; j < centres.size(); ++j)
        pitch = std::min(pitch, std::hypot(centres[i].x - centres[j].x, centres[i].y - centres[j].y));
    EXPECT_GE(pitch, GridLayout::kMinPitch - kEps);
    // The picture yields height only where the grid needs it.
    int rows = static_cast<int>(std::lround((maxY - minY) / pitch)) + 1, cols = static_cast<int>(std::lround((maxX - minX) / pitch)) + 1;
    if (rows <= 10 && screen.level->hintButtons.empty()) {
      EXPECT_GE(picture.w, GridLayout::kMaxPicture - 0.5f);
    }
    // Every control: a finger's target on the screen, clear of every other, of the picture and of the grid.
    std::vector<std::pair<std::string, eng::Rect>> controls;
    for (eng::Node* n : {screen.help_btn, screen.back_btn, screen.zoom_btn, screen.child("sound_btn")}) controls.emplace_back(n->name, n->globalBounds());
    screen.videoButton->visible = true;  // where it shows once a video is ready
    controls.emplace_back("showVideo1_btn", screen.videoButton->globalBounds());
    screen.videoButton->visible = false;
    controls.emplace_back("go-rate offer", screen.ratingSpot);
    for (eng::Node* b : screen.level->hintButtons) controls.emplace_back(b->name, b->globalBounds());
    for (LetterTile* t : screen.letterTiles) controls.emplace_back(t->name, t->globalBounds());
    eng::Rect gridBox{minX - half, minY - half, maxX - minX + 2 * half, maxY - minY + 2 * half};
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const auto& [name, r] = controls[i];
      EXPECT_GE(r.w, kFinger - kEps) << name;
      EXPECT_GE(r.h, kFinger - kEps) << name;
      EXPECT_TRUE(inside(r, {0, 0, 480, GridLayout::kBottom})) << name;
      EXPECT_FALSE(overlap(r, g.frame)) << name << " over the picture";
      EXPECT_FALSE(overlap(r, gridBox)) << name << " over the grid";
      for (std::size_t j = i + 1; j < controls.size(); ++j) EXPECT_FALSE(overlap(r, controls[j].second)) << name << " and " << controls[j].first;
    }
    std::printf("%5d  %4d x %-4d  %7.1f  %5.1f  %5.1f\n", stage, cols, rows, picture.w, pitch, g.tileH);
    narrowest = std::min(narrowest, picture.w), widest = std::max(widest, picture.w);
    tightest = std::min(tightest, pitch), loosest = std::max(loosest, pitch);
    click("page/back_btn");
    frames(5);
  }
  std::printf("picture %.1f to %.1f wide, cells %.1f to %.1f apart\n", narrowest, widest, tightest, loosest);
}

TEST_F(EveryStage, TheGoRateOfferWaitsInThePuzzleScreensColumnAndBackInTheTopBarAfter) {
  open(52);
  RatingPrompt& prompt = *game().root().ratingPrompt;
  prompt.gotoAndStop(10);
  eng::Rect onPuzzle = prompt.offerButton->globalBounds();
  EXPECT_NEAR(onPuzzle.x, game().root().puzzle->ratingSpot.x, 0.5f);
  EXPECT_NEAR(onPuzzle.y, game().root().puzzle->ratingSpot.y, 0.5f);
  eng::Node* hit = game().runtime().hitTest(onPuzzle.centre());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(prompt.offerButton == hit || prompt.offerButton->contains(hit)) << "nothing of the puzzle screen lies over it: " << hit->name;
  click("page/back_btn");
  frames(10);
  eng::Rect after = prompt.offerButton->globalBounds();
  EXPECT_GT(std::abs(after.y - onPuzzle.y) + std::abs(after.x - onPuzzle.x), 1.f) << "back in its place of the selector";
}

TEST_F(EveryStage, TheZoomViewShowsATallGridsPictureWhole) {
  // The stage with the most rows, whose picture yields the most.
  Levels levels = loadGameLevels(SOWAR_ASSETS);
  int tallest = 1, most = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    int top = 1 << 20, bottom = -1;
    for (const auto& c : levels[i]->cells) top = std::min(top, c.row), bottom = std::max(bottom, c.row);
    if (bottom - top + 1 > most) most = bottom - top + 1, tallest = static_cast<int>(i) + 1;
  }
  open(tallest);
  ASSERT_LT(game().root().puzzle->layout.picture.h, GridLayout::kPicture.h) << "stage " << tallest << " has a tall grid";
  click("page/zoom_btn");
  ZoomHolder& holder = *game().root().zoomView->pictureHolder;
  ASSERT_EQ(holder.pictures(), 1u);
  eng::Rect shown = holder.children().back()->boundsInParent();
  EXPECT_NEAR(shown.w, ZoomHolder::kW, 0.5f);
  EXPECT_NEAR(shown.h, ZoomHolder::kH, 0.5f);
}

}  // namespace
}  // namespace sowar::testing
