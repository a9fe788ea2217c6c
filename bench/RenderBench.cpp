// Per-frame cost of drawing the display tree into a software canvas, and of text with the
// rendered-line cache hit and missed.
#include <benchmark/benchmark.h>

#include <string>

#include "SampleTree.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/SdlCanvas.h"
#include "engine/Text.h"

namespace {

struct Target {
  Target(int w, int h) : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
                         renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// One whole frame of the sample tree at a phone-like size (the cache warm, as in play).
void BM_RenderTreeFrame(benchmark::State& state) {
  eng::Runtime rt;
  sample::Counts n = sample::build(rt.stage(), static_cast<int>(state.range(0)));
  rt.flushInit();
  Target t(720, 1200);
  eng::SdlCanvas canvas(t.renderer);
  canvas.fit(480, 800);
  for (auto _ : state) {
    canvas.begin(eng::Color::rgb(0), eng::Color::rgb(0xffffff));
    eng::renderTree(rt.stage(), canvas);
    canvas.end();
    SDL_RenderPresent(t.renderer);
  }
  state.counters["nodes"] = n.total();
  state.counters["text_misses"] = static_cast<double>(canvas.textMisses());
}
BENCHMARK(BM_RenderTreeFrame)->Arg(40)->Arg(120)->Unit(benchmark::kMillisecond);

// A line drawn again: found in the cache.
void BM_TextCacheHit(benchmark::State& state) {
  Target t(720, 1200);
  eng::SdlCanvas canvas(t.renderer);
  canvas.fit(480, 800);
  eng::TextStyle style{eng::Font::NaskhBold, 28, eng::Color::rgb(0x222222), eng::Align::Center};
  for (auto _ : state) canvas.drawText(style, "المرحلة 12", {0, 0, 480, 60}, 1, 1);
  state.counters["misses"] = static_cast<double>(canvas.textMisses());
}
BENCHMARK(BM_TextCacheHit)->Unit(benchmark::kMicrosecond);

// A new line every time: shaping, rendering and a texture upload.
void BM_TextCacheMiss(benchmark::State& state) {
  Target t(720, 1200);
  eng::SdlCanvas canvas(t.renderer);
  canvas.fit(480, 800);
  eng::TextStyle style{eng::Font::NaskhBold, 28, eng::Color::rgb(0x222222), eng::Align::Center};
  long i = 0;
  for (auto _ : state) {
    std::string line = "المرحلة " + std::to_string(i++);
    canvas.drawText(style, line, {0, 0, 480, 60}, 1, 1);
  }
  state.counters["hits"] = static_cast<double>(canvas.textHits());
}
BENCHMARK(BM_TextCacheMiss)->Unit(benchmark::kMicrosecond);

// The direction split alone, for a mixed line.
void BM_VisualRuns(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(eng::text::visualRuns("المرحلة 12 من 72 (Sowar)"));
}
BENCHMARK(BM_VisualRuns);

}  // namespace

BENCHMARK_MAIN();
