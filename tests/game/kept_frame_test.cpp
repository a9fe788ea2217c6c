// The window keeps its last frame and draws again only what changed: over whole sessions that
// reach every screen and every kind of motion, each frame drawn that way is the frame drawn
// whole, pixel for pixel, with SDL's software renderer and with a GL one, kept in a texture or
// in the output itself (drawn straight into it). And most frames really
// are drawn in part, so the comparison is of the damage the canvas works out, not of two whole
// drawings. (That drawing whole draws what the tree draws is the covers' and the kept backdrops'
// test, tests/engine/render_cover_test.cpp.)
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

// A window's canvas: over SDL's software renderer drawing into a surface, or over a GL renderer
// in a hidden window of the offscreen video driver (Mesa's software GL, as under Xvfb).
struct Output {
  Output(int w, int h, bool gl, bool straight) : straight(straight) {
    if (gl) {
      window = SDL_CreateWindow("kept", 0, 0, w, h, SDL_WINDOW_HIDDEN);
      if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    } else {
      surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
      renderer = SDL_CreateSoftwareRenderer(surface.get());
    }
    if (!renderer) return;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    canvas = std::make_unique<eng::SdlCanvas>(renderer);
    canvas->keepFrames(true);
    canvas->outputKeepsFrame(straight);  // the surface keeps its pixels; so does a pbuffer
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  ~Output() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  bool gl() const {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  }
  // A frame, drawn in part (what changed) or whole; then its pixels read back. An output that
  // keeps its pixels is drawn only where the frame changed, or something floated or floats.
  void draw(const eng::Node& stage, bool whole) {
    if (whole) canvas->forgetFrame();
    if (!straight) canvas->showAgain();
    canvas->fit(480, 800);
    eng::Backdrop b = eng::backdrop();
    canvas->begin(b.bars, b.stage);
    eng::renderTree(stage, *canvas);
    canvas->end();
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    SDL_RenderPresent(renderer);
  }
  bool straight;
  eng::Surface surface;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;
  std::unique_ptr<eng::SdlCanvas> canvas;
  std::vector<Uint32> pixels;
};

class KeptFrames : public PuzzleTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    if (GetParam().starts_with("gl")) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
      video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      // The GL driver stays loaded to the end of the process, so that what it keeps for good is
      // told by its name (tests/lsan.supp) and not as an unloaded module's.
      if (video_) SDL_GL_LoadLibrary(nullptr);
    }
  }
  void TearDown() override {
    kept_.reset();
    whole_.reset();
    PuzzleTest::TearDown();
  }
  // Both canvases, or false when this machine has no such renderer.
  bool output(int w, int h) {
    bool gl = GetParam().starts_with("gl"), straight = GetParam().ends_with("straight");
    if (gl && !video_) return false;
    kept_ = std::make_unique<Output>(w, h, gl, straight);
    whole_ = std::make_unique<Output>(w, h, gl, straight);
    return kept_->canvas && whole_->canvas && kept_->gl() == gl;
  }
  // The frame as it stands, both ways.
  void check(const std::string& what) {
    ASSERT_TRUE(kept_);
    game().runtime().flushInit();
    kept_->draw(game().runtime().stage(), false);
    whole_->draw(game().runtime().stage(), true);
    ++drawn_;
    if (!kept_->canvas->redrawn().whole) ++partial_;
    int differing = 0, fx = -1, fy = -1, most = 0;
    for (int y = 0; y < kept_->height; ++y)
      for (int x = 0; x < kept_->width; ++x) {
        std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(kept_->width) + static_cast<std::size_t>(x);
        Uint32 a = kept_->pixels[i], b = whole_->pixels[i];
        if (a == b) continue;
        for (int sh = 0; sh < 32; sh += 8) most = std::max(most, std::abs(static_cast<int>((a >> sh) & 255) - static_cast<int>((b >> sh) & 255)));
        if (differing++ == 0) fx = x, fy = y;
      }
    EXPECT_EQ(differing, 0) << what << " (frame " << drawn_ << "): first at " << fx << "," << fy << ", " << differing << " pixels, by up to " << most;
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
  bool video_ = false;
  std::unique_ptr<Output> kept_, whole_;
  int drawn_ = 0, partial_ = 0;
};

TEST_P(KeptFrames, AFirstSessionFromTheTitleToAWonStageDrawsEveryFrameAsTheWholeDrawingWould) {
  if (!output(450, 750)) GTEST_SKIP() << "no GL renderer on the offscreen video driver";
  check("title");
  play(5, "title");
  tap("btns_mc/play_btn", "Play");
  play(12, "the selector coming in, the first message opening");
  tap("first_msg", "the first message closed");
  play(12, "the first message going");
  tap("sld_mc/nextOn_btn", "slide to the second shelf");
  play(3, "sliding on");
  EXPECT_GT(kept_->canvas->layersKept(), 0u) << "the shelves slide as pictures";
  play(6, "sliding on");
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
    for (const std::string& letter : missingLetters(w)) {
      press(letter);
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

TEST_P(KeptFrames, TheDailyBonusPanelAtAnotherWindowSizeDrawsEveryFrameAsTheWholeDrawingWould) {
  plat::Store& main = *game().root().mainStore;
  main.set("curStage", 14);
  main.set("helpsNum", 4);
  main.flush();
  lastPlayedOn(2026, 11, 23);
  relaunch();
  // Neither the stage's proportions nor whole pixels per unit.
  if (!output(397, 701)) GTEST_SKIP() << "no GL renderer on the offscreen video driver";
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

// Kept in a texture and copied, or drawn straight into an output that keeps its pixels.
INSTANTIATE_TEST_SUITE_P(Renderers, KeptFrames, ::testing::Values("software", "gl", "software-straight", "gl-straight"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string name = i.param.starts_with("gl") ? "SoftwareGl" : "SoftwareRenderer";
                           return i.param.ends_with("straight") ? name + "Straight" : name;
                         });

}  // namespace
}  // namespace sowar::testing
