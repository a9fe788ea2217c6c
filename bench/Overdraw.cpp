// Overdraw of the game's screens: the pixels a frame fills (clears, every triangle's area inside
// the area drawn to, the copies of the kept frame; a pixel filled twice counts twice) over the
// window's pixels. For each screen, with the motion it has: the title at rest, the selector's
// strip sliding, the puzzle screen while a word is filled (letters flying), the zoom view coming
// up and at rest. Two figures each:
// - in play: the frames as the window draws them, keeping its last frame and drawing again only
//   what changed, straight into a window that keeps its pixels from frame to frame (Mesa's
//   software GL on X) (mean and most over the frames of the motion); and as it draws where the
//   window does not keep them: into a texture, then copied to the output;
// - whole: the same frame drawn from scratch (covers leaving out what they hide), and without
//   covers.
//   bench_overdraw [WIDTH HEIGHT]      (default 450 750, the window's first size)
// With OVERDRAW_DETAIL=1 in the environment it also lists what each node adds to a whole frame
// (by hiding it).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "levels/LevelFile.h"
#include "shell/Game.h"

namespace {

namespace fs = std::filesystem;

// A canvas over SDL's software renderer that counts what it fills.
struct Counting {
  Counting(int w, int h, bool keep, bool straight = false) : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    renderer = SDL_CreateSoftwareRenderer(surface.get());
    canvas = std::make_unique<eng::SdlCanvas>(renderer);
    canvas->keepFrames(keep);
    canvas->outputKeepsFrame(straight);
    canvas->countFills(true);
  }
  ~Counting() {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
  }
  // One frame; its pixels filled over the output's.
  double draw(const eng::Node& stage) {
    canvas->fit(480, 800);
    eng::Backdrop b = eng::backdrop();
    canvas->begin(b.bars, b.stage);
    eng::renderTree(stage, *canvas);
    canvas->end();
    return canvas->pixelsFilled() / (static_cast<double>(surface->w) * surface->h);
  }
  eng::Surface surface;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas;
};

struct Whole {
  double ratio = 0;
  std::size_t nodes = 0, hidden = 0, calls = 0, triangles = 0;
};

Whole whole(const eng::Node& stage, int w, int h, bool covers) {
  eng::setCoverSkipping(covers);
  Counting c(w, h, false);
  Whole out;
  // The third frame of the same scene, so that every picture and text line is made already.
  for (int frame = 0; frame < 3; ++frame) out.ratio = c.draw(stage);
  out.calls = c.canvas->drawCalls();
  out.triangles = c.canvas->triangles();
  out.nodes = eng::lastRenderCount().nodes;
  out.hidden = eng::lastRenderCount().hidden;
  eng::setCoverSkipping(true);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int w = argc > 2 ? std::atoi(argv[1]) : 450, h = argc > 2 ? std::atoi(argv[2]) : 750;
  fs::path dir = fs::temp_directory_path() / ("sowar-overdraw-" + std::to_string(std::random_device{}()));
  {
    plat::Options o;
    o.dataDir = dir.string();
    o.seed = 11;
    o.utcMs = plat::parseUtc("2026-12-24T08:00:00Z");
    sowar::Automation game(o, sowar::loadGameLevels(SOWAR_ASSETS));
    const eng::Node& stage = game.runtime().stage();
    // The window's canvas, drawing every frame of the session: straight into the window, and
    // into a texture copied to it.
    Counting window(w, h, true, true), copied(w, h, true, false);
    auto run = [&](const std::string& line) { game.handle(nlohmann::json::parse(line)); };
    double copiedRatio = 0;
    auto frame = [&] {
      run(R"({"do":"frames","n":1})");
      copiedRatio = copied.draw(stage);
      return window.draw(stage);
    };
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) frame();
    };
    // The frames of a screen's motion, drawn as in play; then the last of them drawn whole.
    auto report = [&](const char* screen, const char* motion, int n, const std::function<void()>& start) {
      if (start) start();
      double sum = 0, most = 0, copiedSum = 0, copiedMost = 0;
      for (int i = 0; i < n; ++i) {
        double f = frame();
        copiedSum += copiedRatio;
        copiedMost = std::max(copiedMost, copiedRatio);
        if (std::getenv("OVERDRAW_AREAS")) {
          std::printf("  frame %d: %.2f;", i + 1, f);
          for (const SDL_Rect& a : window.canvas->redrawn().areas) std::printf(" %dx%d at %d,%d", a.w, a.h, a.x, a.y);
          std::printf("%s%s\n", window.canvas->redrawn().whole ? " (whole)" : "", window.canvas->redrawn().backdrop ? " (backdrop copied)" : "");
        }
        sum += f;
        most = std::max(most, f);
      }
      Whole on = whole(stage, w, h, true), off = whole(stage, w, h, false);
      std::printf("overdraw %-9s in play %.2f (most %.2f; %s, %d frames; kept in a texture %.2f, most %.2f), whole %.2f (without "
                  "covers %.2f; nodes %zu, %zu left out; %zu draw calls, %zu triangles)\n",
                  screen, sum / n, most, motion, n, copiedSum / n, copiedMost, on.ratio, off.ratio, on.nodes, on.hidden, on.calls,
                  on.triangles);
      if (std::getenv("OVERDRAW_DETAIL")) {
        std::function<void(eng::Node&, int)> each = [&](eng::Node& node, int depth) {
          if (!node.visible || depth > 4) return;
          node.visible = false;
          double without = whole(stage, w, h, true).ratio;
          node.visible = true;
          if (on.ratio - without > 0.03) std::printf("   %*s%s %.2f\n", depth * 2, "", node.path().c_str(), on.ratio - without);
          for (auto& c : node.children()) each(*c, depth + 1);
        };
        each(game.runtime().stage(), 0);
      }
    };
    run(R"({"do":"permission","granted":true})");
    window.draw(stage);
    copied.draw(stage);
    frames(10);
    report("title", "at rest", 10, {});
    run(R"({"do":"click","target":"btns_mc/play_btn"})");
    frames(30);
    run(R"({"do":"click","target":"first_msg"})");
    frames(30);
    // The slide takes 0.2 s: six frames, the strip a little further at each.
    report("selector", "the strip sliding to the next shelf", 6, [&] { run(R"({"do":"click","target":"sld_mc/nextOn_btn"})"); });
    frames(30);
    run(R"({"do":"click","target":"sld_mc/prevOn_btn"})");
    frames(30);
    run(R"({"do":"click","target":"stage:1"})");
    frames(30);
    run(R"({"do":"click","target":"cell:1:1"})");  // the first word, through its second cell (blank on stage 1)
    frames(10);
    report("puzzle", "a letter flying to its cell, then a second", 8, [&] {
      run(R"({"do":"click","target":"page/let1"})");
      frames(1);
      run(R"({"do":"click","target":"page/let2"})");
    });
    report("zoom", "the zoom view opening", 10, [&] { run(R"({"do":"click","target":"page/zoom_btn"})"); });
    report("zoom", "at rest", 10, {});
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
