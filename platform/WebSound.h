// Sound effects in the browser, through the page's Web Audio (web/pre.js, Module.sowarSound):
// each sound file is decoded once (decodeAudioData) and every playback is a buffer source of its
// own, so playbacks overlap. One audio context serves the whole page: made and resumed in the
// player's first touch (a browser lets a page sound only after one), suspended once nothing has
// sounded for a second, so that a page at rest costs nothing, and resumed by the next sound. A
// sound the browser cannot decode (Ogg Vorbis on an old Safari) leaves the game silent, said once
// in the log. Built natively too, without the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace plat {

class WebSound : public Sound {
 public:
  // folder: where the sound files are in the page's file system (<folder>/<name>.ogg or .wav).
  explicit WebSound(std::string folder);

  void play(std::string_view asset, float volume) override;
  // Counted at once; heard delayMs later, on the audio context's own clock.
  void playAfter(std::string_view asset, float volume, int delayMs) override;
  // A sound counted by hold(), heard delayMs from now without being counted again.
  void hear(std::string_view asset, float volume, int delayMs) override;

  // What the page is asked to play: the file, a volume within 0..1 (a volume that is not a
  // number plays at the recorded level) and the delay within 0..kMaxDelayMs.
  struct Request {
    std::string file;
    float volume = 1;
    int delayMs = 0;
  };
  static Request request(std::string_view folder, std::string_view asset, float volume, int delayMs);
  static constexpr int kMaxDelayMs = 10000;
  // The requests made so far, as the page was given them.
  const std::vector<Request>& requests() const { return requests_; }

 private:
  void start(std::string_view asset, float volume, int delayMs);
  std::string folder_;
  std::vector<Request> requests_;
};

}  // namespace plat
