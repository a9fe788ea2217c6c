// What the player sees is what the whole tree draws: leaving out what the screens' backdrops
// hide changes no pixel on any screen, during slides, word entry and the zoom view; the screens
// the player has left are really left out; and the pictures kept stay within their budget after
// every stage has been opened, as do the lines of text and the fonts, and what a closed stage
// left behind goes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "engine/Text.h"
#include "levels/LevelFile.h"
#include "selector/StageSelector.h"

namespace sowar::testing {
namespace {

class Drawing : public GameTest {
 protected:
  void TearDown() override {
    eng::setCoverSkipping(true);
    GameTest::TearDown();
  }
  // The frame with and without the covers' skip, at the window's size and at another; returns
  // how many nodes the skip left out.
  std::size_t expectSameFrames(const std::string& what) {
    std::size_t hidden = 0;
    for (SDL_Point size : {SDL_Point{450, 750}, SDL_Point{393, 700}}) {
      eng::setCoverSkipping(false);
      eng::Surface plain = eng::renderOffscreen(game().runtime().stage(), size.x, size.y);
      eng::setCoverSkipping(true);
      eng::Surface skipped = eng::renderOffscreen(game().runtime().stage(), size.x, size.y);
      hidden = std::max(hidden, eng::lastRenderCount().hidden);
      EXPECT_TRUE(plain && skipped);
      if (!plain || !skipped) continue;
      int rows = 0;
      for (int y = 0; y < size.y; ++y)
        rows += std::memcmp(static_cast<const Uint8*>(plain->pixels) + y * plain->pitch,
                            static_cast<const Uint8*>(skipped->pixels) + y * skipped->pitch, 4 * static_cast<std::size_t>(size.x)) != 0;
      EXPECT_EQ(rows, 0) << what << ": rows that differ at " << size.x << "x" << size.y;
    }
    return hidden;
  }
};

TEST_F(Drawing, EveryScreenLooksTheSameWithWhatItsBackdropHidesLeftOut) {
  frames(5);
  expectSameFrames("title");
  toSelector();
  std::size_t underSelector = expectSameFrames("selector");
  EXPECT_GT(underSelector, 0u) << "the title is not drawn under the selector";
  click("sld_mc/nextOn_btn");
  frames(2);
  expectSameFrames("selector sliding");
  frames(30);
  click("sld_mc/prevOn_btn");
  frames(30);
  click("stage:1");
  frames(3);
  expectSameFrames("puzzle screen opening");
  frames(30);
  std::size_t underPuzzle = expectSameFrames("puzzle screen");
  EXPECT_GT(underPuzzle, underSelector) << "title and selector are not drawn under the puzzle screen";
  EXPECT_TRUE(state()["selector"]["visible"].get<bool>()) << "the selector stays visible below";
  click("cell:1:0");
  for (int tile = 1; tile <= 3; ++tile) {
    run({{"do", "click"}, {"target", "page/let" + std::to_string(tile)}});
    frames(1);
    expectSameFrames("word entry, tile " + std::to_string(tile));
  }
  click("page/zoom_btn");
  frames(2);
  expectSameFrames("zoom view");
}

TEST_F(Drawing, WhatTheCanvasKeepsStaysWithinItsBudgetsAfterEveryStageHasBeenOpened) {
  start({}, loadGameLevels(SOWAR_ASSETS));
  toSelector();
  game().root().progress.highestStage = 73;  // every stage can be opened
  eng::Surface target(SDL_CreateRGBSurfaceWithFormat(0, 450, 750, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_TRUE(renderer);
  {
    eng::SdlCanvas canvas(renderer);
    auto present = [&] {
      canvas.fit(480, 800);
      canvas.begin(eng::Color::rgb(0), eng::Color::rgb(0xffffff));
      eng::renderTree(game().runtime().stage(), canvas);
      canvas.end();
    };
    long long most = 0, mostText = 0;
    std::size_t opened = 0, mostLines = 0, mostFonts = 0;
    long long atRest = 0;  // pictures kept once a closed stage's leavings are let go
    for (int stage = 1; stage <= 72; ++stage) {
      game().root().openStage(std::to_string(stage), nullptr);
      game().runtime().flushInit();
      if (!game().root().puzzle) continue;
      ++opened;
      frames(2);
      present();
      click("page/zoom_btn");
      frames(2);
      present();
      click("imgOut_mc");
      click("page/back_btn");
      frames(2);
      present();
      most = std::max(most, canvas.picturePixels());
      mostText = std::max(mostText, canvas.textPixels());
      mostLines = std::max(mostLines, canvas.textCount());
      mostFonts = std::max(mostFonts, eng::text::openFonts());
      // Back on the selector, at rest: the stage's picture and its zoomed copy go.
      frames(10);
      present();
      canvas.shrinkCaches();
      atRest = std::max(atRest, canvas.picturePixels());
    }
    EXPECT_EQ(opened, 72u);
    EXPECT_LE(most, eng::SdlCanvas::kPicturePixels);
    EXPECT_LT(canvas.pictureCount(), 20u);
    EXPECT_LE(mostText, eng::SdlCanvas::kTextPixels);
    EXPECT_LE(mostLines, eng::SdlCanvas::kTextLimit);
    EXPECT_LE(atRest, eng::SdlCanvas::kPicturePixels / 4);
    EXPECT_LE(mostFonts, 8u) << "each face open twice at most";
    // What the selector shows is still drawn, the same, after the leavings and every line went.
    auto pixels = [&] {
      const auto* p = static_cast<const Uint8*>(target->pixels);
      return std::vector<Uint8>(p, p + static_cast<std::size_t>(target->pitch) * 750);
    };
    present();
    std::vector<Uint8> before = pixels();
    canvas.shrinkCaches();
    canvas.clearTextCache();
    present();
    EXPECT_TRUE(pixels() == before);
  }
  SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace sowar::testing
