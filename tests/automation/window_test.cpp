// The game in its window, through the real program on SDL's dummy display: the game is set up on
// a second thread while the window opens, and both ways that can end are seen from outside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Process.h"
#include "game/GameFixture.h"

namespace sowar::testing {
namespace {

namespace fs = std::filesystem;

// SDL's dummy display and sound unless the caller chose others.
void headless() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

TEST(Window, OpensDrawsItsFramesAndEndsWithTheGameSetUp) {
  headless();
  TempDir data;
  GameProcess game({"--data", data.str(), "--assets", SOWAR_ASSETS, "--frames", "5", "--exit"});
  game.closeInput();
  EXPECT_EQ(game.wait(), 0);
  // Written by the start-up, which ran beside the window's opening.
  EXPECT_TRUE(fs::exists(data.path() / "app" / "stores" / "sowar" / "zellivoGrant.json"));
}

TEST(Window, StagesThatCannotBeReadEndTheProgramWithAnErrorWhileTheWindowOpens) {
  headless();
  TempDir data, assets;
  fs::create_directories(assets.path() / "levels");
  for (int n = 1; n <= 72; ++n) std::ofstream(assets.path() / "levels" / ("cross" + std::to_string(n) + ".json")) << "{";
  GameProcess game({"--data", data.str(), "--assets", assets.str(), "--frames", "5", "--exit"});
  game.closeInput();
  EXPECT_EQ(game.wait(), 1);
}

TEST(Window, NoDisplayEndsTheProgramWithAnErrorNotACrash) {
  TempDir data;
  const char* was = std::getenv("SDL_VIDEODRIVER");
  std::string saved = was ? was : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  GameProcess game({"--data", data.str(), "--assets", SOWAR_ASSETS, "--frames", "5", "--exit"});
  if (was) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  game.closeInput();
  EXPECT_EQ(game.wait(), 1);
}

}  // namespace
}  // namespace sowar::testing
