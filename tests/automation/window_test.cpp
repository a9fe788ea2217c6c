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

namespace sowar::testing {
namespace {

// The window ends through the game's own exit path on SIGTERM, SIGINT and a hang-up alike: it
// leaves the foreground (the backup is taken), the game closes what is open, and the code is 0.
TEST(Window, EndsThroughItsExitPathOnTerminationInterruptAndHangUp) {
  headless();
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    TempDir data;
    fs::path stores = data.path() / "app" / "stores" / "sowar";
    fs::create_directories(stores);
    const std::string progress = "{\"curStage\":4,\"helpsNum\":2,\"stars\":[null,3,3,2]}\n";
    std::ofstream(stores / "zellivo.json") << progress;
    GameProcess game({"--data", data.str(), "--assets", SOWAR_ASSETS});
    game.closeInput();
    fs::path log = data.path() / "app" / "sowar.log";
    bool up = false;
    for (int i = 0; i < 400 && !up; ++i) {
      std::ifstream in(log);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      up = text.find("first frame presented") != std::string::npos;
      if (!up) usleep(25000);
    }
    ASSERT_TRUE(up) << "the window did not come up";
    game.signal(sig);
    EXPECT_EQ(game.wait(), 0) << "signal " << sig;
    fs::path spare = data.path() / "documents" / "Android" / "data" / "air.com.sowar.crossword" / "zellivo.json";
    std::ifstream in(spare);
    std::string copy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(copy, progress) << "signal " << sig << ": the exit path backs the progress up";
  }
}

}  // namespace
}  // namespace sowar::testing
