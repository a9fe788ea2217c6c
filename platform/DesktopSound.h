// Sound effects through SDL_mixer. Each asset is loaded from <folder>/<name>.ogg (or .wav) on
// first use and kept; every play takes a free channel, so playbacks overlap. Without an audio
// device the service stays silent (and still records the requests).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"

struct Mix_Chunk;

namespace plat {

class DesktopSound : public Sound {
 public:
  // folder: where the sound files are (normally <asset root>/sounds).
  DesktopSound(std::string folder, Log& log);
  ~DesktopSound() override;
  DesktopSound(const DesktopSound&) = delete;
  DesktopSound& operator=(const DesktopSound&) = delete;

  void play(std::string_view asset, float volume) override;
  bool open() const { return open_; }  // an audio device is in use (from the first sound on)
  int playing() const;                 // channels playing now
  // The mixer volume (0..128) given to the last playback started; -1 before the first.
  int lastVolume() const { return lastVolume_; }

 private:
  Mix_Chunk* chunk(std::string_view asset);
  std::string folder_;
  Log& log_;
  struct Mixer;
  bool ensureOpen();
  bool open_ = false;
  bool tried_ = false;
  std::unique_ptr<Mixer> mix_;
  int lastVolume_ = -1;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: could not be loaded
};

}  // namespace plat
