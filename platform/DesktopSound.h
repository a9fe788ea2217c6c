// Sound effects through SDL_mixer. Each asset is loaded from <folder>/<name>.ogg (or .wav) on
// first use and kept; every play takes a free channel, so playbacks overlap. Without an audio
// device the service stays silent (and still records the requests). The device is opened at the
// first sound and closed again once nothing has played for a second: an open device wakes its
// thread about 90 times a second even when paused, and a screen at rest should cost nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"

struct Mix_Chunk;

namespace plat {

class DesktopSound : public Sound {
 public:
  // folder: where the sound files are (normally <asset root>/sounds). post: runs a function on
  // the game's thread (Services::post); without it the device stays open until settle() is called.
  DesktopSound(std::string folder, Log& log, std::function<void(std::function<void()>)> post = {});
  ~DesktopSound() override;
  DesktopSound(const DesktopSound&) = delete;
  DesktopSound& operator=(const DesktopSound&) = delete;

  void play(std::string_view asset, float volume) override;
  // Counted at once; started delayMs later on the game's thread (at once without post).
  void playAfter(std::string_view asset, float volume, int delayMs) override;
  void hear(std::string_view asset, float volume, int delayMs) override;
  bool open() const { return open_; }  // an audio device is in use (from a sound until it rests)
  // Closes the device when nothing has played for the quiet time (done by itself through post);
  // returns whether it is closed. The next sound opens it again.
  bool settle();
  static constexpr std::uint64_t kQuietMs = 1000;
  int playing() const;                 // channels playing now
  // The mixer volume (0..128) given to the last playback started; -1 before the first.
  int lastVolume() const { return lastVolume_; }

 private:
  Mix_Chunk* chunk(std::string_view asset);
  void start(std::string_view asset, float volume);
  std::string folder_;
  Log& log_;
  struct Mixer;
  bool ensureOpen();
  void close();
  void scheduleSettle(std::uint64_t inMs);
  bool open_ = false;
  bool loaded_ = false, failed_ = false;
  std::function<void(std::function<void()>)> post_;
  std::uint64_t quietAt_ = 0;  // SDL ticks at which the last sound started has ended, plus kQuietMs
  int timer_ = 0;
  std::shared_ptr<DesktopSound*> self_;  // what the timer's posted function reaches, reset when destroyed
  struct TimerCall {
    std::weak_ptr<DesktopSound*> self;
    std::function<void(std::function<void()>)> post;
  };
  std::unique_ptr<TimerCall> timerCall_;
  std::unique_ptr<Mixer> mix_;
  int lastVolume_ = -1;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: could not be loaded
};

}  // namespace plat
