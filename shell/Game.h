// The game's three hosts: the automation mode (the game on the headless platform, driven by
// commands), the window, and the levels they load. Each puts its game together as a GameSession.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "levels/LevelFile.h"
#include "platform/Services.h"
#include "shell/GameRoot.h"
#include "shell/GameSession.h"

namespace eng {
class Window;
}

namespace sowar {

// The 72 stages from the asset folder (assets/levels). Throws LevelError on a bad file.
Levels loadGameLevels(const std::string& assetRoot);

inline constexpr int kFps = 30;
// The exit code of a start refused because another copy of the game uses the data folder.
inline constexpr int kExitDataFolderBusy = 3;

// The game on the headless platform, driven one command at a time (the automation protocol).
class Automation {
 public:
  Automation(const plat::Options& options, Levels levels);
  ~Automation();

  // One command in, one answer out (see the automation protocol).
  nlohmann::json handle(const nlohmann::json& command);
  nlohmann::json snapshot();
  nlohmann::json disk();
  std::optional<int> exited() const { return exited_; }

  eng::Runtime& runtime() { return runtime_; }
  GameSession& session() { return *session_; }
  GameRoot& root() { return session_->root(); }
  plat::HeadlessPlatform& platform() { return platform_; }
  // A target of the protocol ("titleButtons/play_btn", "root", "stage:7", "cell:2:0"), or null.
  eng::Node* resolve(const std::string& target) { return session_->resolve(target); }
  // One display frame, as the `frames` command runs it.
  void frame();

 private:
  nlohmann::json click(const std::string& target);
  void afterEvent();
  eng::Runtime runtime_;
  plat::HeadlessPlatform platform_;
  std::unique_ptr<GameSession> session_;
  std::optional<int> exited_;
};

// Reads commands line by line from in and answers on out until the input ends or the game
// exits. When the game exits, returns its exit code. End of input ends the process with code 0
// at once, as a kill would; an exception from the game ends it with code 1 and the fault on
// standard error. With a window, the session is shown in it as it runs; between > 1 draws that
// many drawings per command, the extra ones between two of the game's frames while something
// glides, as a display `between` times faster than the game's frames would (benchmarks).
int runAutomation(std::istream& in, std::ostream& out, Automation& game, eng::Window* window = nullptr, int between = 1);

// The game in its window on the desktop platform. frames > 0: present that many frames and exit
// (start-up and frame benchmarks).
// The levels come from levels() once the window is open (nothing: they could not be read).
int runWindow(const plat::Options& options, const std::function<std::optional<Levels>()>& levels, int frames);

}  // namespace sowar
