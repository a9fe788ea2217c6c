// Where the grid goes: cells a thumb can hit (centres at least 30 stage px apart) on every stage
// the game ships, wide grids sized by their width and tall ones by their height, small grids
// capped, and a tall grid given room from the picture, which the zoom view still shows whole.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "puzzle/GridLayout.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/ZoomView.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

constexpr float kThumb = 30;        // the least distance of two cell centres
constexpr float kTrayTop = 592;     // the tile tray's top
constexpr float kPictureGap = 8;    // what the picture's frame needs below its opening

struct Extent {
  const char* what;
  int cols, rows;
};

class Layout : public ::testing::TestWithParam<Extent> {};

TEST_P(Layout, CellsAreLargeEnoughAndTheGridFitsBetweenThePictureAndTheTiles) {
  const Extent e = GetParam();
  GridLayout g = layOutGrid(e.cols, e.rows);
  EXPECT_GE(g.pitch, kThumb);
  EXPECT_LE(g.pitch, GridLayout::kMaxPitch);
  // The grid inside its area, the area on the screen, below the picture and above the tray.
  EXPECT_GE(g.origin.x, g.area.x - 0.01f);
  EXPECT_GE(g.origin.y, g.area.y - 0.01f);
  EXPECT_LE(g.origin.x + g.pitch * static_cast<float>(e.cols), g.area.x + g.area.w + 0.01f);
  EXPECT_LE(g.origin.y + g.pitch * static_cast<float>(e.rows), g.area.y + g.area.h + 0.01f);
  EXPECT_GE(g.area.x, 0);
  EXPECT_LE(g.area.x + g.area.w, 480);
  EXPECT_LE(g.area.y + g.area.h, kTrayTop);
  EXPECT_GE(g.area.y, g.picture.y + g.picture.h + kPictureGap);
  // The picture keeps its proportions, centred, and never grows past its usual size.
  EXPECT_NEAR(g.picture.w / g.picture.h, 4.f / 3.f, 0.01f);
  EXPECT_NEAR(g.picture.x + g.picture.w / 2, 240, 0.01f);
  EXPECT_LE(g.picture.h, GridLayout::kPicture.h);
  EXPECT_GE(g.picture.h, 110);
}

INSTANTIATE_TEST_SUITE_P(Extents, Layout,
                         ::testing::Values(Extent{"small", 3, 2}, Extent{"square8", 8, 8}, Extent{"square12", 12, 12},
                                           Extent{"tall13", 6, 13}, Extent{"wide15", 15, 5}, Extent{"wide14tall11", 14, 11}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LayoutRule, WideGridsBySizeOfWidthTallOnesByHeightSmallOnesCapped) {
  // Wide: its width decides, the usual area holds it and the picture keeps its size.
  GridLayout wide = layOutGrid(13, 4);
  EXPECT_FLOAT_EQ(wide.pitch, GridLayout::kArea.w / 13);
  EXPECT_EQ(wide.picture.h, GridLayout::kPicture.h);
  // Tall: its height decides, and the area grows upwards only as far as it needs.
  GridLayout tall = layOutGrid(6, 11);
  EXPECT_FLOAT_EQ(tall.pitch, tall.area.h / 11);
  EXPECT_LT(tall.area.y, GridLayout::kArea.y);
  EXPECT_LT(tall.picture.h, GridLayout::kPicture.h);
  GridLayout fits = layOutGrid(8, 9);
  EXPECT_EQ(fits.area.y, GridLayout::kArea.y) << "a grid that fits leaves the picture alone";
  EXPECT_EQ(fits.picture.h, GridLayout::kPicture.h);
  // Small: capped, not blown up to fill the area.
  EXPECT_EQ(layOutGrid(2, 2).pitch, GridLayout::kMaxPitch);
  EXPECT_EQ(layOutGrid(1, 1).pitch, GridLayout::kMaxPitch);
}

// Every stage of the game as the player sees it: the cells' centres on the screen.
class EveryStage : public GameTest {
 protected:
  void SetUp() override {
    start({}, loadGameLevels(SOWAR_ASSETS));
    game().root().mainStore->set("curStage", 73);
    game().root().mainStore->flush();
    relaunch();
    toSelector();
  }
};

TEST_F(EveryStage, CellCentresLieAtLeastAThumbApartAndTheGridStaysClearOfPictureAndTiles) {
  float tightest = 1e9f;
  int tightestStage = 0;
  for (int stage = 1; stage <= 72; ++stage) {
    if (stage > 1 && (stage - 1) % 12 == 0) {
      click("sld_mc/nextOn_btn");
      frames(10);
    }
    click("stage:" + std::to_string(stage));
    frames(2);
    PuzzleScreen& screen = *game().root().puzzle;
    json cells = screen.snapshot()["cells"];
    float pitch = screen.level->cellSize();
    const GridLayout& g = screen.level->layout();
    std::vector<std::pair<float, float>> centres;
    for (const auto& [name, c] : cells.items()) {
      float x = c["x"], y = c["y"];
      centres.emplace_back(x, y);
      EXPECT_GE(x - pitch / 2, 0) << "stage " << stage << " " << name;
      EXPECT_LE(x + pitch / 2, 480) << "stage " << stage << " " << name;
      EXPECT_LE(y + pitch / 2, kTrayTop + 0.01f) << "stage " << stage << " " << name;
      EXPECT_GE(y - pitch / 2, g.picture.y + g.picture.h + kPictureGap - 0.01f) << "stage " << stage << " " << name;
    }
    for (std::size_t i = 0; i < centres.size(); ++i)
      for (std::size_t j = i + 1; j < centres.size(); ++j) {
        float d = std::hypot(centres[i].first - centres[j].first, centres[i].second - centres[j].second);
        if (d < tightest) {
          tightest = d;
          tightestStage = stage;
        }
      }
    // The picture on the screen fills the opening the layout gave it.
    eng::Rect shown = screen.pictureHolder->globalBounds();
    EXPECT_NEAR(shown.w, g.picture.w, 0.5f) << "stage " << stage;
    EXPECT_NEAR(shown.h, g.picture.h, 0.5f) << "stage " << stage;
    click("page/back_btn");
    frames(5);
  }
  EXPECT_GE(tightest, kThumb) << "stage " << tightestStage;
}

TEST_F(EveryStage, TheZoomViewShowsATallGridsPictureWhole) {
  for (int g = 1; g < 5; ++g) {
    click("sld_mc/nextOn_btn");
    frames(10);
  }
  click("stage:52");
  frames(2);
  ASSERT_LT(game().root().puzzle->level->layout().picture.h, GridLayout::kPicture.h) << "stage 52 has a tall grid";
  click("page/zoom_btn");
  ZoomHolder& holder = *game().root().zoomView->pictureHolder;
  ASSERT_EQ(holder.pictures(), 1u);
  eng::Rect shown = holder.children().back()->boundsInParent();
  EXPECT_NEAR(shown.w, ZoomHolder::kW, 0.5f);
  EXPECT_NEAR(shown.h, ZoomHolder::kH, 0.5f);
}

}  // namespace
}  // namespace sowar::testing
