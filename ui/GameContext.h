// What a screen receives from the game instead of reaching for the game root: the player's
// progress and its store, the platform's services, the sound effects, the log, and the session
// flag that decides whether going to the background backs the progress up.
#pragma once

#include <functional>
#include <string>

#include "model/Progress.h"
#include "platform/Platform.h"
#include "storage/ProgressStore.h"

namespace sowar {

struct GameContext {
  Progress& progress;
  ProgressStore& saved;
  plat::Services& services;
  std::function<void(const std::string&)> playSound;  // a registered effect, while sound is on
  bool& backupOnExit;
  void log(const std::string& line) const { services.log->line(line); }
};

}  // namespace sowar
