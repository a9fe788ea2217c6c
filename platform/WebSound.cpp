/*
 * Turns each asset name into a bounded request, hands it to the page in a browser build and
 * records it in every build; play, playAfter and hear share start, but hear leaves played_ alone.
 */
#include "platform/WebSound.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// UTF8ToString copies the text, so the page holds no pointer into folder_.
EM_JS(void, sowar_sound_folder, (const char* folder), {
  if (Module.sowarSound) Module.sowarSound.folder = UTF8ToString(folder);
});

EM_JS(void, sowar_sound_play, (const char* file, float volume, int delayMs), {
  if (Module.sowarSound) Module.sowarSound.play(UTF8ToString(file), volume, delayMs);
});
#endif

namespace plat {

WebSound::WebSound(std::string folder) : folder_(std::move(folder)) {
#ifdef __EMSCRIPTEN__
  sowar_sound_folder(folder_.c_str());  // decoded as soon as the page may sound
#endif
}

WebSound::Request WebSound::request(std::string_view folder, std::string_view asset, float volume, int delayMs) {
  Request r;
  r.file = std::string(folder) + "/" + std::string(asset);
  // Infinities and NaN become 1 before the clamp, which would let NaN through; 1.7 gives 1, -0.2
  // gives 0.
  r.volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  r.delayMs = std::clamp(delayMs, 0, kMaxDelayMs);
  return r;
}

void WebSound::play(std::string_view asset, float volume) {
  played_.emplace_back(asset);
  start(asset, volume, 0);
}

void WebSound::playAfter(std::string_view asset, float volume, int delayMs) {
  played_.emplace_back(asset);
  start(asset, volume, delayMs);
}

void WebSound::hear(std::string_view asset, float volume, int delayMs) { start(asset, volume, delayMs); }

void WebSound::start(std::string_view asset, float volume, int delayMs) {
  Request r = request(folder_, asset, volume, delayMs);
#ifdef __EMSCRIPTEN__
  sowar_sound_play(r.file.c_str(), r.volume, r.delayMs);
#endif
  // Moved only after the page call, which still reads r.file.
  requests_.push_back(std::move(r));
}

}  // namespace plat
