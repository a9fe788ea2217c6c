// A normal session writes nothing on the terminal: the game's diagnostics (which name the
// expected letters of every checked word) go to the log file in its data folder, and to standard
// error only with --verbose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Process.h"
#include "game/GameFixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Play, the first message away, stage 1, a word filled from the first tiles (checked, most
// likely wrong), a help, back to the selector, and the end of input.
void session(GameProcess& game) {
  auto send = [&](const json& c) {
    json a = game.send(c);
    EXPECT_TRUE(a.value("ok", false)) << c.dump() << " -> " << a.dump();
  };
  send({{"do", "click"}, {"target", "btns_mc/play_btn"}});
  send({{"do", "frames"}, {"n", 15}});
  if (game.send({{"do", "state"}})["first_msg"] != 1) {
    send({{"do", "click"}, {"target", "first_msg"}});
    send({{"do", "frames"}, {"n", 15}});
  }
  send({{"do", "click"}, {"target", "stage:1"}});
  send({{"do", "frames"}, {"n", 5}});
  // Word 1 through its first blank cell (word 1 is every one of its cells' first word).
  json page = game.send({{"do", "state"}})["page"];
  std::size_t blanks = 0, first = 0;
  const json& cells = page["words"][0]["cells"];
  for (std::size_t i = cells.size(); i-- > 0;)
    if (!page["cells"][cells[i].get<std::string>()]["val"]) ++blanks, first = i;
  send({{"do", "click"}, {"target", "cell:1:" + std::to_string(first)}});
  page = game.send({{"do", "state"}})["page"];  // the tiles as the selection set them
  for (std::size_t i = 0, pressed = 0; i < 12 && pressed < blanks; ++i) {
    if (!page["tiles"][i]["shown"] || page["tiles"][i]["text"] == "") continue;
    send({{"do", "click"}, {"target", "page/let" + std::to_string(i + 1)}});
    ++pressed;
  }
  send({{"do", "frames"}, {"n", 20}});
  send({{"do", "click"}, {"target", "page/help_btn"}});
  send({{"do", "frames"}, {"n", 5}});
  send({{"do", "click"}, {"target", "page/back_btn"}});
  send({{"do", "frames"}, {"n", 5}});
  game.closeInput();
  EXPECT_EQ(game.wait(), 0);
}

TEST(QuietTerminal, ANormalSessionWritesNothingOnStandardErrorAndItsDiagnosticsToTheLog) {
  TempDir data;
  fs::path err = data.path() / "stderr.txt";
  GameProcess game({"--automation", "--data", (data.path() / "game").string(), "--seed", "3", "--utc", "2026-12-24T08:00:00Z"},
                   err.string());
  session(game);
  EXPECT_EQ(slurp(err), "");
  std::string log = slurp(data.path() / "game/app/sowar.log");
  EXPECT_NE(log.find("expected"), std::string::npos) << log;
}

TEST(QuietTerminal, VerboseShowsTheDiagnosticsOnStandardErrorToo) {
  TempDir data;
  fs::path err = data.path() / "stderr.txt";
  GameProcess game({"--automation", "--data", (data.path() / "game").string(), "--seed", "3", "--utc", "2026-12-24T08:00:00Z",
                    "--verbose"},
                   err.string());
  session(game);
  EXPECT_NE(slurp(err).find("expected"), std::string::npos);
}

TEST(QuietTerminal, TheWindowStartsAndEndsWithoutAWordOnStandardError) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  TempDir data;
  fs::path err = data.path() / "stderr.txt";
  GameProcess game({"--data", (data.path() / "game").string(), "--frames", "30", "--exit"}, err.string());
  game.closeInput();
  EXPECT_EQ(game.wait(), 0);
  EXPECT_EQ(slurp(err), "");
  EXPECT_TRUE(fs::exists(data.path() / "game/app/sowar.log"));
}

}  // namespace
}  // namespace sowar::testing
