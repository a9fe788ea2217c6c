// The selector made ready while the title waits (what the browser does in its idle animation
// frames), and the text cache at a phone's density: nothing the game holds or reports changes,
// the making is spread over many small steps, and the selector's first opening then finds its
// lines made.
#include <gtest/gtest.h>

#include <SDL.h>

#include "GameFixture.h"
#include "engine/MadeAhead.h"
#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "selector/StageSelector.h"
#include "shell/GameRoot.h"

namespace sowar::testing {
namespace {

// The game's stage drawn by a canvas of its own over a surface of the stage's shape, `density`
// output pixels to a unit.
struct Screen {
  eng::Surface surface;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas;
  explicit Screen(float density)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(480 * density), static_cast<int>(800 * density), 32,
                                               SDL_PIXELFORMAT_ARGB8888)) {
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (renderer) canvas = std::make_unique<eng::SdlCanvas>(renderer);
    if (canvas) canvas->fit(480, 800);
  }
  ~Screen() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  void draw(const eng::Node& stage) {
    canvas->begin(eng::Color::rgb(0), eng::Color::rgb(0xffffff));
    eng::renderTree(stage, *canvas);
    canvas->end();
  }
};

class MadeAheadTest : public GameTest {
 protected:
  // The lines of text the canvas rasterises while `act` runs, every frame drawn.
  template <class Act> std::uint64_t linesMadeBy(Screen& screen, Act act) {
    std::uint64_t misses = screen.canvas->textMisses();
    act();
    return screen.canvas->textMisses() - misses;
  }
  void drawn(Screen& screen, int n) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      screen.draw(game().runtime().stage());
    }
  }
  // Play on the title, then whatever opens over the selector closed (the first message, the
  // daily bonus).
  void play(Screen& screen) {
    click("btns_mc/play_btn");
    drawn(screen, 12);
    for (const char* over : {"first_msg", "shuHelp_mc"})
      if (state()[over] != 1) {
        click(over);
        drawn(screen, 20);
      }
  }
  void toTitle(Screen& screen) {
    ok({{"do", "key"}, {"key", "back"}});
    drawn(screen, 12);
  }
};

TEST_F(MadeAheadTest, OnAFirstRunNothingTheGameHoldsChangesAndTheShelfIsMade) {
  auto opening = [&](bool ahead) {
    Screen screen(1.21875f);
    EXPECT_TRUE(screen.canvas);
    if (!screen.canvas) return std::uint64_t{0};
    drawn(screen, 3);
    if (ahead) {
      nlohmann::json before = state(), stored = disk();
      eng::Runtime& rt = game().runtime();
      const bool animating = rt.animating();
      const std::uint64_t gone = rt.nodesGone();
      eng::MadeAhead made;
      made.start(game().root().selectorAhead());
      EXPECT_FALSE(rt.pendingInit()) << "the scratch shelves are not the runtime's";
      int steps = 0;
      while (made.step(*screen.canvas, 0) && steps < 100000) ++steps;  // no time: one thing a step
      EXPECT_TRUE(made.done());
      EXPECT_GT(steps, 20) << "made a little at a time";
      EXPECT_EQ(state(), before) << "nothing the game reports changed";
      EXPECT_EQ(disk(), stored) << "nothing stored changed";
      EXPECT_EQ(rt.animating(), animating);
      EXPECT_EQ(rt.nodesGone(), gone) << "nor did the runtime see the scratch shelves go";
      drawn(screen, 3);
      EXPECT_EQ(state(), before) << "nor does it as the title goes on";
    }
    return linesMadeBy(screen, [&] { play(screen); });
  };
  std::uint64_t without = opening(false);
  // The same first run again, on a data folder of its own.
  TempDir fresh;
  game_.reset();
  game_ = std::make_unique<Automation>(platformOptions(fresh.str(), options_), levels_);
  std::uint64_t with = opening(true);
  game_.reset();
  // The first message that comes up over the selector on a first run pops in, its lines drawn
  // at a new size at each frame: it is not made ahead, the selector's 30-odd lines are.
  EXPECT_LT(with + 24, without) << without << " lines without, " << with << " with";
}

// On the selector, the puzzle screen of the stage it offers: made without touching the game,
// and the stage's first opening then decodes no picture and rasterises far fewer lines.
TEST_F(MadeAheadTest, OnTheSelectorTheStageItOffersIsMadeAheadAndTheGameUnchanged) {
  struct Opened {
    std::uint64_t pictures = 0, lines = 0;
  };
  auto opening = [&](bool ahead) {
    Screen screen(2.4375f);
    EXPECT_TRUE(screen.canvas);
    if (!screen.canvas) return Opened{};
    drawn(screen, 3);
    play(screen);
    EXPECT_EQ(game().root().stageOffered(), "1");
    if (ahead) {
      nlohmann::json before = state(), stored = disk();
      eng::Runtime& rt = game().runtime();
      const std::uint64_t gone = rt.nodesGone();
      eng::MadeAhead made;
      made.start(game().root().stageAhead("1"));
      EXPECT_FALSE(rt.pendingInit()) << "the scratch screen is not the runtime's";
      int steps = 0;
      while (made.step(*screen.canvas, 0) && steps < 100000) ++steps;
      EXPECT_GT(steps, 10) << "made a little at a time";
      EXPECT_EQ(state(), before) << "nothing the game reports changed";
      EXPECT_EQ(disk(), stored) << "nothing stored changed";
      EXPECT_EQ(rt.nodesGone(), gone);
    }
    Opened o;
    std::uint64_t pictures = screen.canvas->picturesDecoded();
    o.lines = linesMadeBy(screen, [&] {
      click("stage:1");
      drawn(screen, 20);
    });
    o.pictures = screen.canvas->picturesDecoded() - pictures;
    EXPECT_TRUE(state()["page"].is_object()) << "stage 1 is open";
    return o;
  };
  Opened without = opening(false);
  TempDir fresh;
  game_.reset();
  game_ = std::make_unique<Automation>(platformOptions(fresh.str(), options_), levels_);
  Opened with = opening(true);
  game_.reset();
  EXPECT_GE(without.pictures, 1u) << "the stage's picture is decoded as it opens";
  EXPECT_EQ(with.pictures, 0u) << "nor any other picture of the screen";
  // The letters' tiles and the first stage's guide are not made ahead (the level's build, which
  // sets them, runs only when the stage opens).
  EXPECT_LE(with.lines + 5, without.lines) << without.lines << " lines without, " << with.lines << " with";
}

// A player who reached stage 20: the selector opens on the second group, with no first message.
class ReturningPlayer : public MadeAheadTest {
 protected:
  void SetUp() override {
    MadeAheadTest::SetUp();
    toSelector();
    game().root().progress.highestStage = 20;
    game().root().selector->saveProgress();
    frames(2);
    relaunch();
  }
};

TEST_F(ReturningPlayer, TheSelectorOpensOnWhatWasMadeAhead) {
  Screen screen(1);
  ASSERT_TRUE(screen.canvas);
  drawn(screen, 3);
  eng::MadeAhead made;
  made.start(game().root().selectorAhead());
  while (made.step(*screen.canvas, 50)) {
  }
  // Only Play's own label as it is pressed (three sizes) and the share of stages reached, which
  // the selector works out once Play has loaded the progress.
  EXPECT_LE(linesMadeBy(screen, [&] { play(screen); }), 4u) << "the shelf of stages 13 to 24 and the rest of the selector";
  EXPECT_EQ(game().root().selector->groupInView, 2);
}

// Going back and forth between the title and the selector rasterises nothing again, at a
// desktop's density as at a phone's (whose lines are six times the pixels).
TEST_F(ReturningPlayer, TheTitleAndTheSelectorStayInTheTextCacheAtAnyDensity) {
  for (float density : {1.f, 2.4375f}) {
    SCOPED_TRACE(density);
    relaunch();
    Screen screen(density);
    ASSERT_TRUE(screen.canvas);
    drawn(screen, 3);
    EXPECT_GT(linesMadeBy(screen, [&] { play(screen); }), 20u);
    toTitle(screen);
    EXPECT_EQ(linesMadeBy(screen, [&] { play(screen); }), 0u) << "the selector again";
    EXPECT_EQ(linesMadeBy(screen, [&] { toTitle(screen); }), 0u) << "the title again";
    EXPECT_LE(screen.canvas->textPixels(), screen.canvas->textBudget());
  }
}

}  // namespace
}  // namespace sowar::testing
