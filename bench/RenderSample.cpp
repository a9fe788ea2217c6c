// Writes PNGs to look at: the sample tree at two window sizes (one letterboxed) and a sheet of
// text in every font (Arabic, digits inside Arabic, Latin, a pre-shaped line) with icons.
//   render-sample OUT_DIR
//   render-sample --window [SECONDS]   shows the sample tree in the game's window; taps and keys
//                                      are printed; closes after SECONDS (default 5) or on quit
//   render-sample --present N          presents the sample tree N times in the window and prints
//                                      the mean time per present (SDL_RENDER_VSYNC=0 to unthrottle)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SampleTree.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"
#include "engine/Window.h"

namespace {

// Lays the sheet out from the top with one running y: a block of lines per font, then a line per
// alignment, then the icons. Nodes go in back to front, so the white background is added first and
// each tinted strip before its text.
void textSheet(eng::Node& stage) {
  auto bg = eng::make<eng::Box>("bg", 480, 800, eng::Color::rgb(0xffffff));
  stage.addChild(bg);
  const eng::Font fonts[] = {eng::Font::Naskh, eng::Font::NaskhBold, eng::Font::Kufi, eng::Font::Sans};
  const char* lines[] = {
      "بيت",
      "المرحلة 12 من 72",
      "مرحبا بك في صور!",
      "\u061F\uFE96\uFEF4\uFE92\uFEDF\uFE8D \uFEEE\uFEEB \uFE8E\uFEE3",  // pre-shaped: ما هو البيت؟
      "Sowar 1.0 (75%)",
  };
  float y = 10;
  for (eng::Font f : fonts) {
    // A row takes 34 units, 30 for the strip and 4 of gap, so a font's five rows and the 8 after
    // them take 178: the first font starts at y 10, the second at 188.
    for (const char* line : lines) {
      auto box = eng::make<eng::Box>("line", 460, 30, eng::Color::rgb(0xeef3fb), 6);
      box->x = 10;
      box->y = y;
      stage.addChild(box);
      // The field is a sibling of its strip, not a child, so it needs stage coordinates: the strip
      // runs from x 10 to 470 and the text from 20 to 460.
      auto t = eng::make<eng::TextField>("t", 440, 30, eng::TextStyle{f, 20, eng::Color::rgb(0x1d2b44), eng::Align::Right});
      t->text = line;
      t->x = 20;
      t->y = y;
      stage.addChild(t);
      y += 34;
    }
    y += 8;
  }
  // The three fields share x, width and text, so they differ only in where the alignment puts the
  // line.
  const eng::Align aligns[] = {eng::Align::Left, eng::Align::Center, eng::Align::Right};
  for (int i = 0; i < 3; ++i) {
    auto t = eng::make<eng::TextField>("a", 460, 28, eng::TextStyle{eng::Font::NaskhBold, 18, eng::Color::rgb(0xb03a2e), aligns[i]});
    t->text = "نجوم: 3";
    t->x = 10;
    t->y = y;
    stage.addChild(t);
    y += 28;
  }
  const char* icons[] = {"ui/star", "ui/star-glow", "ui/lock", "ui/zoom", "ui/sound-on", "ui/sound-off", "ui/help",
                         "ui/video", "ui/trophy", "ui/party", "ui/gem", "ui/check"};
  // The bound is written by hand and has to follow the length of icons; a larger one would read
  // past the array.
  for (int i = 0; i < 12; ++i) {
    auto b = eng::make<eng::Bitmap>(icons[i]);
    b->setWidth(36);
    b->setHeight(36);
    b->x = 10 + static_cast<float>(i) * 39;
    b->y = y + 4;
    stage.addChild(b);
  }
}

}  // namespace

// An argument that is no number arrives here as 0 from atoi: the first frame is presented, the
// window's details are printed and the loop is never entered.
int showWindow(int seconds) {
  eng::Runtime rt;
  sample::build(rt.stage());
  rt.flushInit();
  eng::Window window;
  window.present(rt.stage());
  SDL_Point out = window.outputSize();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window.sdlRenderer(), &info);
  std::printf("window %d x %d, renderer %s, output %d x %d\n", window.size().x, window.size().y, info.name, out.x, out.y);
  Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds) * 1000;
  while (SDL_GetTicks64() < end) {
    auto e = window.poll(static_cast<int>(end - SDL_GetTicks64()));
    if (!e) break;
    if (std::holds_alternative<eng::Quit>(*e)) break;
    if (auto* t = std::get_if<eng::Tap>(&*e)) {
      // A tap that lands on no node gives null, printed as "-".
      eng::Node* hit = rt.tap({t->x, t->y});
      std::printf("tap %.1f %.1f on %s\n", t->x, t->y, hit ? hit->path().c_str() : "-");
    }
    if (auto* k = std::get_if<eng::KeyPress>(&*e)) std::printf("key %d\n", k->code);
    if (std::holds_alternative<eng::Activate>(*e)) std::printf("activate\n");
    if (std::holds_alternative<eng::Deactivate>(*e)) std::printf("deactivate\n");
    // Drawn again after every event that doesn't end the loop, since a tap may have changed the
    // tree.
    window.present(rt.stage());
    // Output to a pipe or file is buffered, so without this the events would not show up as they
    // happen.
    std::fflush(stdout);
  }
  return 0;
}

int presentFrames(int frames) {
  eng::Runtime rt;
  sample::Counts n = sample::build(rt.stage());
  rt.flushInit();
  eng::Window window;
  window.present(rt.stage());  // the first frame loads pictures and renders text
  Uint64 t0 = SDL_GetPerformanceCounter();
  for (int i = 0; i < frames; ++i) {
    // Empties the event queue before each present, so events don't pile up during a long run; the
    // time this takes is part of the printed mean.
    while (window.poll(0)) {
    }
    window.present(rt.stage());
  }
  double ms = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window.sdlRenderer(), &info);
  // With N of 0 the loop doesn't run, and the divisor of 1 avoids a division by zero.
  std::printf("%d nodes, renderer %s: %.3f ms per present\n", n.total(), info.name, ms / std::max(frames, 1));
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--present") return presentFrames(std::atoi(argv[2]));
  if (argc > 1 && std::string(argv[1]) == "--window") return showWindow(argc > 2 ? std::atoi(argv[2]) : 5);
  std::string out = argc > 1 ? argv[1] : ".";
  bool ok = true;
  {
    // Each scope ends its runtime before the next begins, because engine code finds the runtime
    // through a single current one.
    eng::Runtime rt;
    sample::Counts n = sample::build(rt.stage());
    rt.flushInit();
    std::printf("sample tree: %d nodes (%d boxes, %d texts, %d images)\n", n.total(), n.boxes, n.texts, n.images);
    // The &= form doesn't short-circuit, so one failed picture doesn't stop the later ones from
    // being written, yet still makes the exit status 1.
    ok &= eng::saveScreenshot(rt.stage(), 480, 800, out + "/sample-480x800.png");
    // The height sets the scale here: 1000 / 800 = 1.25 makes the stage 600 pixels wide, which
    // leaves 300 of the 900 for the bars.
    ok &= eng::saveScreenshot(rt.stage(), 900, 1000, out + "/sample-900x1000.png");
  }
  {
    eng::Runtime rt;
    textSheet(rt.stage());
    rt.flushInit();
    // Exactly twice the stage in both directions, so there are no bars and small text is drawn
    // with more detail.
    ok &= eng::saveScreenshot(rt.stage(), 960, 1600, out + "/text-sheet.png");
  }
  std::printf("%s\n", ok ? "written" : "failed");
  return ok ? 0 : 1;
}
