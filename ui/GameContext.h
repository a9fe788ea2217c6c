// What a screen receives from the game instead of reaching for the game root: the player's
// progress and its store, the platform's services, the sound effects, the helps counter, the
// rewarded video's cache, the log, and the session flag that decides whether going to the
// background backs the progress up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/Progress.h"
#include "platform/Platform.h"
#include "storage/ProgressStore.h"

namespace eng {
class Node;
}

namespace sowar {

// The sound effects: a registered effect plays while sound is on; heardIn > 0 display frames
// lets it be heard that much later (it counts as played now). hold counts one as played now and
// starts nothing (whether one is held: sound on, not started at this moment); hear starts a
// held one heardIn frames on, for a sound that belongs to what is hidden behind an advert's card.
struct SoundEffects {
  std::function<void(const std::string& name, int heardIn)> play;
  std::function<bool(const std::string& name)> hold;
  std::function<void(const std::string& name, int heardIn)> hear;
  void operator()(const std::string& name, int heardIn = 0) const { play(name, heardIn); }
};

// One change of the count of helps, and where the player sees it.
struct HelpsChange {
  eng::Node* screen = nullptr;        // the screen whose count shows it; none: stored only
  std::int64_t amount = 0;
  const eng::Node* source = nullptr;  // a gain flies from there to the count, as a "+N"
  int wait = 0;                       // frames before it flies
  bool afterCard = false;             // earned behind a full-screen advert: flies once its card has closed
};

struct GameContext {
  Progress& progress;
  ProgressStore& saved;
  plat::Services& services;
  SoundEffects playSound;
  bool& backupOnExit;
  // Every change of the count of helps: from the stored count, stored at once, shown on the
  // screen that asked.
  std::function<void(const HelpsChange&)> changeHelps;
  // Asks for a rewarded video unless one is ready.
  std::function<void()> cacheVideo;
  // The sound setting (progress.soundOn) was switched by one of the sound buttons.
  std::function<void(bool on)> soundSwitched;
  void log(const std::string& line) const { services.log->line(line); }
};

}  // namespace sowar
