// sowar: the game in its window, or the automation mode (--automation).
#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/Assets.h"
#include "engine/Memory.h"
#include "engine/Window.h"
#include "platform/Services.h"
#include "shell/Game.h"

namespace {

int usage() {
  std::cerr << "usage: sowar [--data DIR] [--automation [--window]] [--seed N] [--utc ISO] [--tz ZONE]\n"
               "             [--ads unsupported] [--assets DIR] [--frames N --exit] [--between N] [--verbose]\n"
               "Diagnostics go to sowar.log in the game's data folder; --verbose shows them here too.\n";
  return 2;
}

// The data folder cannot be used (another copy of the game holds it, or it cannot be made or
// written): nothing was written. In automation the first command is answered with the error.
int dataFolderRefused(const plat::DataFolderError& e, bool automation) {
  std::cerr << "sowar: " << e.what() << "\n";
  const int code = e.busy() ? sowar::kExitDataFolderBusy : 1;
  if (automation) {
    std::string line;
    while (std::getline(std::cin, line) && line.find_first_not_of(" \t\r") == std::string::npos) {
    }
    if (std::cin) {
      nlohmann::json answer = {{"ok", false}, {"error", e.what()}, {"exited", code}};
      std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  eng::memory::configure();
  plat::Options options;
  bool automation = false, window = false;
  int frames = 0, between = 1;
  std::string assets = eng::assetRoot();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--automation") automation = true;
      else if (a == "--window") window = true;
      else if (a == "--verbose") options.verbose = true;
      else if (a == "--data") options.dataDir = value();
      else if (a == "--seed") options.seed = std::stoull(value());
      else if (a == "--utc") {
        auto ms = plat::parseUtc(value());
        if (!ms) throw std::invalid_argument("--utc needs an ISO date and time");
        options.utcMs = ms;
      } else if (a == "--tz") {
        options.timeZone = value();
        if (!plat::knownTimeZone(options.timeZone)) throw std::invalid_argument("unknown time zone " + options.timeZone);
      } else if (a == "--ads") {
        if (value() != "unsupported") throw std::invalid_argument("--ads takes \"unsupported\"");
        options.adsSupported = false;
      } else if (a == "--assets") assets = value();
      else if (a == "--frames") frames = std::stoi(value());
      else if (a == "--between") between = std::clamp(std::stoi(value()), 1, 8);
      else if (a == "--exit") {
      } else return usage();
    } catch (const std::exception& e) {
      std::cerr << "sowar: " << e.what() << "\n";
      return usage();
    }
  }
  if (automation && options.dataDir.empty()) {
    std::cerr << "sowar: --automation needs --data DIR\n";
    return usage();
  }
  eng::setAssetRoot(assets);
  options.soundFolder = assets + "/sounds";
  // In the window the stages are read by the thread that sets the game up while the window opens.
  auto readLevels = [&assets]() -> std::optional<sowar::Levels> {
    try {
      return sowar::loadGameLevels(assets);
    } catch (const std::exception& e) {
      std::cerr << "sowar: " << e.what() << "\n";
      return std::nullopt;
    }
  };
  if (automation) {
    auto loaded = readLevels();
    if (!loaded) return 1;
    try {
      std::unique_ptr<eng::Window> win;
      if (window) win = std::make_unique<eng::Window>();
      sowar::Automation game(options, std::move(*loaded));
      return sowar::runAutomation(std::cin, std::cout, game, win.get(), between);
    } catch (const plat::DataFolderError& e) {
      return dataFolderRefused(e, true);
    } catch (const std::exception& e) {  // no window could be opened, or the game's start-up failed
      std::cerr << "sowar: " << e.what() << "\n";
      return 1;
    }
  }
  try {
    return sowar::runWindow(options, readLevels, frames);
  } catch (const plat::DataFolderError& e) {
    return dataFolderRefused(e, false);
  } catch (const std::exception& e) {  // no window could be opened, or the set-up failed
    std::cerr << "sowar: " << e.what() << "\n";
    return 1;
  }
}
