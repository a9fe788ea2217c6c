#include "platform/DesktopSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace plat {

DesktopSound::DesktopSound(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}

// The audio device is opened at the first sound, not at start-up: a run that plays nothing never
// holds the device, and start-up does not wait for it.
bool DesktopSound::ensureOpen() {
  if (open_ || tried_) return open_;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.line(std::string("sound: no audio (") + SDL_GetError() + "); sounds are silent");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    log_.line(std::string("sound: no audio device (") + Mix_GetError() + "); sounds are silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(16);
  open_ = true;
  return true;
}

DesktopSound::~DesktopSound() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* DesktopSound::chunk(std::string_view asset) {
  if (auto it = chunks_.find(asset); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  std::string tried;
  for (const char* ext : {".ogg", ".wav"}) {
    std::string file = Files::join(folder_, std::string(asset) + ext);
    c = Mix_LoadWAV(file.c_str());
    if (c) break;
    tried += (tried.empty() ? "" : ", ") + file;
  }
  if (!c) log_.line("sound: cannot load " + std::string(asset) + " (" + tried + "): " + Mix_GetError());
  chunks_.emplace(std::string(asset), c);
  return c;
}

void DesktopSound::play(std::string_view asset, float volume) {
  played_.emplace_back(asset);
  if (!ensureOpen()) return;
  Mix_Chunk* c = chunk(asset);
  if (!c) return;
  int channels = Mix_AllocateChannels(-1);
  int free = -1;
  for (int i = 0; i < channels && free < 0; ++i)
    if (!Mix_Playing(i)) free = i;
  if (free < 0) {  // all busy: add channels rather than cut a playing sound
    Mix_AllocateChannels(channels + 8);
    free = channels;
  }
  float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  lastVolume_ = static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
  Mix_Volume(free, lastVolume_);
  if (Mix_PlayChannel(free, c, 0) < 0) log_.line("sound: cannot play " + std::string(asset) + ": " + Mix_GetError());
}

int DesktopSound::playing() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace plat
