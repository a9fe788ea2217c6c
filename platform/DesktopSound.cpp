#include "platform/DesktopSound.h"

#include "engine/Library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace plat {

// SDL_mixer, loaded at the first sound: with its codecs and synthesiser it is the largest set of
// libraries the game uses, and a run that plays nothing never needs it.
struct DesktopSound::Mixer {
  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;

  bool load(std::string& why) {
    eng::Library lib;
    if (lib.open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})) {
      lib.find(init, "Mix_Init");
      lib.find(quit, "Mix_Quit");
      lib.find(openAudio, "Mix_OpenAudio");
      lib.find(closeAudio, "Mix_CloseAudio");
      lib.find(allocateChannels, "Mix_AllocateChannels");
      lib.find(haltChannel, "Mix_HaltChannel");
      lib.find(loadWavRw, "Mix_LoadWAV_RW");
      lib.find(freeChunk, "Mix_FreeChunk");
      lib.find(playing, "Mix_Playing");
      lib.find(volume, "Mix_Volume");
      lib.find(playChannelTimed, "Mix_PlayChannelTimed");
    }
    why = lib.why();
    return lib.complete();
  }
};

DesktopSound::DesktopSound(std::string folder, Log& log)
    : folder_(std::move(folder)), log_(log), mix_(std::make_unique<Mixer>()) {}

// The audio device is opened at the first sound, not at start-up: a run that plays nothing never
// holds the device, and start-up does not wait for it.
bool DesktopSound::ensureOpen() {
  if (open_ || tried_) return open_;
  tried_ = true;
  std::string why;
  if (!mix_->load(why)) {
    log_.line("sound: SDL_mixer cannot be loaded (" + why + "); sounds are silent");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.line(std::string("sound: no audio (") + SDL_GetError() + "); sounds are silent");
    return false;
  }
  mix_->init(MIX_INIT_OGG);
  if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    log_.line(std::string("sound: no audio device (") + SDL_GetError() + "); sounds are silent");
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix_->allocateChannels(16);
  open_ = true;
  return true;
}

DesktopSound::~DesktopSound() {
  if (!open_) return;
  mix_->haltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) mix_->freeChunk(c);
  mix_->closeAudio();
  mix_->quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* DesktopSound::chunk(std::string_view asset) {
  if (auto it = chunks_.find(asset); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  std::string tried;
  for (const char* ext : {".ogg", ".wav"}) {
    std::string file = Files::join(folder_, std::string(asset) + ext);
    c = mix_->loadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (c) break;
    tried += (tried.empty() ? "" : ", ") + file;
  }
  if (!c) log_.line("sound: cannot load " + std::string(asset) + " (" + tried + "): " + SDL_GetError());
  chunks_.emplace(std::string(asset), c);
  return c;
}

void DesktopSound::play(std::string_view asset, float volume) {
  played_.emplace_back(asset);
  if (!ensureOpen()) return;
  Mix_Chunk* c = chunk(asset);
  if (!c) return;
  int channels = mix_->allocateChannels(-1);
  int free = -1;
  for (int i = 0; i < channels && free < 0; ++i)
    if (!mix_->playing(i)) free = i;
  if (free < 0) {  // all busy: add channels rather than cut a playing sound
    mix_->allocateChannels(channels + 8);
    free = channels;
  }
  float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  lastVolume_ = static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
  mix_->volume(free, lastVolume_);
  if (mix_->playChannelTimed(free, c, 0, -1) < 0) log_.line("sound: cannot play " + std::string(asset) + ": " + SDL_GetError());
}

int DesktopSound::playing() const { return open_ ? mix_->playing(-1) : 0; }

}  // namespace plat
