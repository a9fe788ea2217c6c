// The reference for the game's start-up and frame cost: an SDL2 program that opens the same
// window with the same renderer (engine/Window.h) and presents cleared frames, nothing else.
//   bench_empty_sdl [--frames N]     N presented frames (default 1), then exit
// Prints to stderr the time from entering main to the first presented frame and the mean time
// per frame after it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Window.h"

int main(int argc, char** argv) {
  Uint64 start = SDL_GetPerformanceCounter();
  long frames = 1;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
  if (frames < 1) frames = 1;

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = eng::window::open();
  SDL_Renderer* renderer = window ? eng::window::renderer(window) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return 1;
  }
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 first = 0;
  for (long f = 0; f < frames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (f == 0) first = SDL_GetPerformanceCounter();
  }
  Uint64 last = SDL_GetPerformanceCounter();
  std::fprintf(stderr, "first-frame-ms %.2f frames %ld per-frame-ms %.3f\n", (first - start) * 1000.0 / freq, frames,
               frames > 1 ? (last - first) * 1000.0 / freq / static_cast<double>(frames - 1) : 0.0);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
