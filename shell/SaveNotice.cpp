/*
 * Runs the notice as one pass through the clip's frames: tell() jumps past the hidden first frame,
 * and frameChanged() works out visibility, opacity and position from the frame number alone.
 */
#include "shell/SaveNotice.h"

#include <algorithm>

#include "ui/Widgets.h"

namespace sowar {

using eng::Color;

namespace {
constexpr int kFrames = 150;  // five seconds at 30 frames a second
constexpr int kFade = 8;
constexpr float kW = 380, kH = 46;
constexpr float kTop = 104;  // below the puzzle screen's top bar and the title's sound button
}  // namespace

SaveNotice::SaveNotice() : eng::Clip("saveNotice", kFrames) {
  mouseEnabled = false;
  mouseChildren = false;
  auto strip = eng::make<eng::Box>("strip", kW, kH, Color::rgb(0x3a1f1d, 235), kH / 2);
  strip->bottom = Color::rgb(0x24110f, 235);
  strip->border = Color::rgb(0xf4a261);
  strip->borderWidth = 2;
  strip->shadow = Color::rgb(0x000000, 90);
  strip->x = (480 - kW) / 2;
  auto text = textLine("notice_txt", "تعذّر حفظ تقدّمك، تابع اللعب وسنحفظه لاحقًا", kW - 24, 17, Color::rgb(0xffffff));
  text->x = 12;
  text->y = (kH - text->h) / 2;
  strip->addChild(text);
  addChild(strip);
  // The clip rests here both before tell() and after its last frame wraps round; without the stop
  // it would play again and again.
  setFrameAction(1, [this] { stop(); });
  visible = false;
}

void SaveNotice::tell() {
  if (told_) return;
  told_ = true;
  gotoAndPlay(2);
}

void SaveNotice::frameChanged() {
  int f = currentFrame();
  visible = f != 1;
  // Frame 2 gives 1/8 and frame 9 reaches 1; at the end, frame 143 is still 1 and frame 150 is
  // down to 1/8.
  float in = std::clamp(static_cast<float>(f - 1) / kFade, 0.f, 1.f);
  float out = std::clamp(static_cast<float>(kFrames - f + 1) / kFade, 0.f, 1.f);
  alpha = std::min(in, out);
  // Only the fade-in moves the strip, from 12 above its place down to kTop; it fades out standing
  // still.
  if (eng::Node* strip = children().empty() ? nullptr : children().front().get()) strip->y = kTop - 12 * (1 - in);
}

}  // namespace sowar
