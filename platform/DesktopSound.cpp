/*
 * Plays sound effects on mixer channels, opening the audio device when a sound needs it and
 * closing it after a quiet spell. Each request ends in start, which opens the device, fetches the
 * cached chunk, picks a free channel and moves quietAt_ forward. An SDL timer then posts settle,
 * which closes the device or arms the timer again. Timer callbacks run on another thread, so they
 * only post; the posted functions reach the object through a weak pointer to self_. A failed
 * library load or device opening is remembered, and later sounds stay silent without a new try.
 */
#include "platform/DesktopSound.h"

#include "engine/Library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace plat {

namespace {

// The sound library's own messages (ALSA prints on the terminal by default) become log lines.
std::atomic<Log*> alsaLog{nullptr};

#if !defined(__EMSCRIPTEN__)
extern "C" void alsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  Log* log = alsaLog.load();
  if (!log) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string said = std::string("sound: alsa: ") + text;
  // The code may come with either sign: -2 and 2 give the same text.
  if (err) said += std::string(" (") + std::strerror(err < 0 ? -err : err) + ")";
  (void)file, (void)line, (void)function;
  log->line(said);
}
#endif

// Once the audio subsystem is up: when it loaded ALSA, ALSA's messages go to the log. The
// browser has no ALSA, and no dlopen to ask with.
void routeAlsaMessages([[maybe_unused]] Log& log) {
#if !defined(__EMSCRIPTEN__)
  // RTLD_NOLOAD yields a handle only for a library already in the process, so a system using
  // another audio backend does not load ALSA here.
  void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler"))) {
    // Stored before the handler is installed, so that its first message already finds a log.
    alsaLog.store(&log);
    set(&alsaMessage);
  }
  ::dlclose(lib);  // the reference NOLOAD took; the library stays loaded by SDL
#endif
}

}  // namespace

// SDL_mixer, loaded at the first sound: with its codecs and synthesiser it is the largest set of
// libraries the game uses, and a run that plays nothing never needs it.
struct DesktopSound::Mixer {
  // decltype takes the pointer types from SDL_mixer's header without linking against the library.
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
  decltype(&Mix_QuerySpec) querySpec = nullptr;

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
      lib.find(querySpec, "Mix_QuerySpec");
    }
    why = lib.why();
    return lib.complete();
  }
};

DesktopSound::DesktopSound(std::string folder, Log& log, std::function<void(std::function<void()>)> post)
    : folder_(std::move(folder)), log_(log), post_(std::move(post)), self_(std::make_shared<DesktopSound*>(this)),
      mix_(std::make_unique<Mixer>()) {}

// The audio device is opened at the first sound, not at start-up: a run that plays nothing never
// holds the device, and start-up does not wait for it.
bool DesktopSound::ensureOpen() {
  if (open_) return true;
  if (failed_) return false;
  // loaded_ survives close(), so reopening the device skips this step.
  if (!loaded_) {
    std::string why;
    if (!mix_->load(why)) {
      log_.line("sound: SDL_mixer cannot be loaded (" + why + "); sounds are silent");
      failed_ = true;
      return false;
    }
    loaded_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.line(std::string("sound: no audio (") + SDL_GetError() + "); sounds are silent");
    failed_ = true;
    return false;
  }
  // Placed after the subsystem start, which is what may load ALSA, and before the device is
  // opened, so messages from the opening are caught.
  routeAlsaMessages(log_);
  mix_->init(MIX_INIT_OGG);
  // 512 frames at 44100 Hz last about 12 ms, which keeps the delay before a sound short.
  if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    log_.line(std::string("sound: no audio device (") + SDL_GetError() + "); sounds are silent");
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    failed_ = true;
    return false;
  }
  // Every opening begins with 16 channels again, whatever start() had added before.
  mix_->allocateChannels(16);
  open_ = true;
  return true;
}

// The library and the cached chunks are kept, so the next sound only has to reopen the device.
void DesktopSound::close() {
  if (!open_) return;
  mix_->haltChannel(-1);
  mix_->closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

DesktopSound::~DesktopSound() {
  *self_ = nullptr;
  // Another instance may have put its own log here since; that one is left in place.
  if (alsaLog.load() == &log_) alsaLog.store(nullptr);
  if (timer_) SDL_RemoveTimer(timer_);
  // Without a completed load the mixer's function pointers may be null, so nothing below may run.
  if (!loaded_) return;
  // Stops the channels before the chunks they play from are freed.
  close();
  for (auto& [name, c] : chunks_)
    if (c) mix_->freeChunk(c);
  mix_->quit();
}

bool DesktopSound::settle() {
  if (!open_) return true;
  Uint64 now = SDL_GetTicks64();
  if (mix_->playing(-1) > 0 || now < quietAt_) {
    // With quietAt_ at 5000 and now at 4200 the next look is in 800 ms. Once quietAt_ has passed
    // but a channel is still busy, it is in 50 ms.
    scheduleSettle(std::max<Uint64>(quietAt_ > now ? quietAt_ - now : 0, 50));
    return false;
  }
  close();
  return true;
}

void DesktopSound::scheduleSettle(std::uint64_t inMs) {
  // One timer at a time is enough: a later sound only moves quietAt_, and settle() arms a new
  // timer for the time that remains.
  if (!post_ || timer_) return;
  if (!SDL_WasInit(SDL_INIT_TIMER) && SDL_InitSubSystem(SDL_INIT_TIMER) != 0) return;
  // The timer's thread sleeps until then; the game's thread does the closing.
  if (!timerCall_) timerCall_ = std::make_unique<TimerCall>(TimerCall{self_, post_});
  auto fire = [](Uint32, void* data) -> Uint32 {
    auto* c = static_cast<TimerCall*>(data);
    c->post([self = c->self] {
      if (auto s = self.lock(); s && *s) {
        (*s)->timer_ = 0;
        (*s)->settle();
      }
    });
    // Returning 0 makes the timer fire once only.
    return 0;
  };
  // A wait cut to 60 s does no harm to a longer sound: settle() finds it too early and waits
  // again.
  timer_ = SDL_AddTimer(static_cast<Uint32>(std::min<std::uint64_t>(inMs, 60000)), fire, timerCall_.get());
}

Mix_Chunk* DesktopSound::chunk(std::string_view asset) {
  // A null entry counts as found, so an asset that failed to load is tried and logged once.
  if (auto it = chunks_.find(asset); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  std::string tried;
  for (const char* ext : {".ogg", ".wav"}) {
    std::string file = Files::join(folder_, std::string(asset) + ext);
    // The final 1 lets SDL_mixer close the file. Loading needs an open device, hence ensureOpen()
    // before chunk() in start().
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
  start(asset, volume);
}

void DesktopSound::playAfter(std::string_view asset, float volume, int delayMs) {
  played_.emplace_back(asset);
  hear(asset, volume, delayMs);
}

// Unlike play and playAfter, this does not record the asset in played_. Without a delay, a post
// function or SDL's timers, the sound starts at once.
void DesktopSound::hear(std::string_view asset, float volume, int delayMs) {
  if (delayMs <= 0 || !post_ || (!SDL_WasInit(SDL_INIT_TIMER) && SDL_InitSubSystem(SDL_INIT_TIMER) != 0)) {
    start(asset, volume);
    return;
  }
  // The timer's thread waits; the game's thread starts the sound.
  struct Later {
    std::weak_ptr<DesktopSound*> self;
    std::function<void(std::function<void()>)> post;
    std::string asset;
    float volume;
  };
  auto* later = new Later{self_, post_, std::string(asset), volume};
  auto fire = [](Uint32, void* data) -> Uint32 {
    // The callback takes ownership of the Later and frees it after posting. If no timer could be
    // made the callback never runs, so the caller deletes it.
    std::unique_ptr<Later> l(static_cast<Later*>(data));
    l->post([self = l->self, asset = l->asset, volume = l->volume] {
      if (auto s = self.lock(); s && *s) (*s)->start(asset, volume);
    });
    return 0;
  };
  if (SDL_AddTimer(static_cast<Uint32>(std::min(delayMs, 10000)), fire, later) == 0) {
    delete later;
    start(asset, volume);
  }
}

void DesktopSound::start(std::string_view asset, float volume) {
  if (!ensureOpen()) return;
  Mix_Chunk* c = chunk(asset);
  if (!c) return;
  // -1 asks for the number of channels without changing it.
  int channels = mix_->allocateChannels(-1);
  int free = -1;
  for (int i = 0; i < channels && free < 0; ++i)
    if (!mix_->playing(i)) free = i;
  if (free < 0) {  // all busy: add channels rather than cut a playing sound
    mix_->allocateChannels(channels + 8);
    // With 16 channels all busy, 24 are allocated and number 16, the first new one, is used.
    free = channels;
  }
  // NaN or infinity plays at full volume; 0.5 becomes 64 of 128.
  float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  lastVolume_ = static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
  // Set on each start, since a channel keeps the volume of the sound it played before.
  mix_->volume(free, lastVolume_);
  if (mix_->playChannelTimed(free, c, 0, -1) < 0) {
    log_.line("sound: cannot play " + std::string(asset) + ": " + SDL_GetError());
    return;
  }
  int freq = 0, outputs = 0;
  Uint16 format = 0;
  Uint64 ms = 0;
  // Length from bytes: 176400 bytes at 44100 Hz, two outputs and 16 bits last 1000 ms. If the
  // query fails, ms stays 0 and settle() relies on the busy channels.
  if (mix_->querySpec(&freq, &format, &outputs) && freq > 0 && outputs > 0)
    ms = static_cast<Uint64>(c->alen) * 1000 / (static_cast<Uint64>(freq) * static_cast<Uint64>(outputs) * (SDL_AUDIO_BITSIZE(format) / 8));
  // The maximum keeps a short sound from cutting the wait for a longer one already playing.
  quietAt_ = std::max<Uint64>(quietAt_, SDL_GetTicks64() + ms + kQuietMs);
  scheduleSettle(quietAt_ - SDL_GetTicks64());
}

// The function pointer may still be null before the first opening, so the mixer is asked only
// while the device is open.
int DesktopSound::playing() const { return open_ ? mix_->playing(-1) : 0; }

}  // namespace plat
