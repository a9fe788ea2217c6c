// The window keeps its last frame and draws again only what changed: over whole sessions that
// reach every screen and every kind of motion, each frame drawn that way is the frame drawn
// whole, pixel for pixel. And most frames really are drawn in part, so the comparison is of the
// damage the canvas works out, not of two whole drawings.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

// A canvas over SDL's software renderer drawing into a surface, as the window draws.
struct Output {
  Output(int w, int h, bool keep)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)), renderer(SDL_CreateSoftwareRenderer(surface.get())),
        canvas(renderer) {
    canvas.keepFrames(keep);
  }
  ~Output() { SDL_DestroyRenderer(renderer); }
  void draw(const eng::Node& stage) {
    canvas.fit(480, 800);
    eng::Backdrop b = eng::backdrop();
    canvas.begin(b.bars, b.stage);
    eng::renderTree(stage, canvas);
    canvas.end();
    SDL_RenderPresent(renderer);
  }
  eng::Surface surface;
  SDL_Renderer* renderer;
  eng::SdlCanvas canvas;
};

class KeptFrames : public PuzzleTest {
 protected:
  void TearDown() override {
    kept_.reset();
    whole_.reset();
    PuzzleTest::TearDown();
  }
  void output(int w, int h) {
    kept_ = std::make_unique<Output>(w, h, true);
    whole_ = std::make_unique<Output>(w, h, false);
  }
  // The frame as it stands, both ways.
  void check(const std::string& what) {
    ASSERT_TRUE(kept_);
    game().runtime().flushInit();
    kept_->draw(game().runtime().stage());
    whole_->draw(game().runtime().stage());
    ++drawn_;
    if (!kept_->canvas.redrawn().whole) ++partial_;
    const SDL_Surface* a = kept_->surface.get();
    const SDL_Surface* b = whole_->surface.get();
    int differing = 0, fx = -1, fy = -1;
    for (int y = 0; y < a->h; ++y) {
      const auto* pa = static_cast<const Uint32*>(a->pixels) + y * (a->pitch / 4);
      const auto* pb = static_cast<const Uint32*>(b->pixels) + y * (b->pitch / 4);
      if (std::memcmp(pa, pb, static_cast<std::size_t>(a->w) * 4) == 0) continue;
      for (int x = 0; x < a->w; ++x)
        if (pa[x] != pb[x] && differing++ == 0) fx = x, fy = y;
    }
    EXPECT_EQ(differing, 0) << what << " (frame " << drawn_ << "): first at " << fx << "," << fy;
    if (differing && failures_++ < 2) {
      eng::image::savePng(kept_->surface.get(), ::testing::TempDir() + "kept-" + std::to_string(drawn_) + ".png");
      eng::image::savePng(whole_->surface.get(), ::testing::TempDir() + "whole-" + std::to_string(drawn_) + ".png");
    }
  }
  // n frames, each drawn both ways.
  void play(int n, const std::string& what) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      check(what + ", frame " + std::to_string(i + 1));
    }
  }
  void tap(const std::string& target, const std::string& what) {
    click(target);
    check(what);
  }
  void expectMostlyPartial(int frames) {
    EXPECT_GE(drawn_, frames);
    EXPECT_GT(partial_ * 10, drawn_ * 8) << partial_ << " of " << drawn_ << " frames drawn in part";
  }
  std::unique_ptr<Output> kept_, whole_;
  int drawn_ = 0, partial_ = 0, failures_ = 0;
};

TEST_F(KeptFrames, AFirstSessionFromTheTitleToAWonStageDrawsEveryFrameAsTheWholeDrawingWould) {
  output(450, 750);
  check("title");
  play(5, "title");
  tap("btns_mc/play_btn", "Play");
  play(12, "the selector coming in, the first message opening");
  tap("first_msg", "the first message closed");
  play(12, "the first message going");
  tap("sld_mc/nextOn_btn", "slide to the second shelf");
  play(9, "sliding on");
  tap("sld_mc/prevOn_btn", "slide back");
  play(9, "sliding back");
  tap("sld_mc/sound_btn", "sound off");
  play(2, "sound off");
  tap("sld_mc/sound_btn", "sound on");
  tap("stage:1", "stage 1 opens");
  play(12, "the puzzle screen coming in");
  select(5);
  check("a word chosen");
  play(3, "chosen");
  press("ش");
  check("a letter leaves its tile");
  play(6, "a letter flying");
  press("م");
  play(2, "a second letter flying");
  press(wrongLetter({"س"}));
  play(14, "a wrong word shaking and emptying");
  for (int w : {1, 2, 3, 4}) {
    select(w);
    nlohmann::json p = pageState();
    const auto& entry = p["words"][w - 1];
    for (std::size_t i = 0; i < entry["cells"].size(); ++i) {
      const auto& c = p["cells"][entry["cells"][i].get<std::string>()];
      if (c["val"] || c["cor"] != 1) continue;
      press(entry["letters"][i]);
      play(1, "word " + std::to_string(w) + " filled");
    }
    play(10, "word " + std::to_string(w) + " popping");
  }
  tap("page/zoom_btn", "the zoom view opens");
  play(10, "zoom view");
  tap("imgOut_mc", "the zoom view closes");
  play(6, "zoom view gone");
  tap("page/sound_btn", "sound off on the puzzle screen");
  tap("page/sound_btn", "sound on again");
  select(5);
  press("ش");
  play(1, "last word");
  press("م");
  play(1, "last word");
  press("س");
  play(90, "the win: stars flying in, confetti, the next button");
  tap("page/next_mc", "next: the puzzle screen leaves");
  play(12, "back on the selector");
  tap("stage:2", "stage 2 opens");
  play(8, "stage 2 coming in");
  expectMostlyPartial(250);
}

TEST_F(KeptFrames, TheDailyBonusPanelAtAnotherWindowSizeDrawsEveryFrameAsTheWholeDrawingWould) {
  plat::Store& main = *game().root().mainStore;
  main.set("curStage", 14);
  main.set("helpsNum", 4);
  main.flush();
  plat::Store& date = game().platform().stores.open("hCW");
  date.set("lastYear", 2026);
  date.set("lastMonth", 11);
  date.set("lastDay", 23);
  date.flush();
  relaunch();
  output(397, 701);  // neither the stage's proportions nor whole pixels per unit
  check("title");
  play(3, "title");
  tap("btns_mc/play_btn", "Play on a new day");
  play(40, "the selector and the bonus panel coming in");
  ASSERT_EQ(state()["shuHelp_mc"], 7) << "the panel waits";
  tap("shuHelp_mc", "the panel tapped");
  play(25, "the panel going, helps flying");
  tap("sld_mc/prevOn_btn", "slide back to the first shelf");
  play(9, "sliding");
  tap("sld_mc/dismiss_btn", "back to the title");
  play(10, "the selector leaving");
  expectMostlyPartial(90);
}

}  // namespace
}  // namespace sowar::testing
