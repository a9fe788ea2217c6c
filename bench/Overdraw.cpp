// Overdraw of the game's screens: the pixels a frame fills (the clear and every triangle's area
// inside the stage, a pixel filled twice counting twice) over the window's pixels, for the title,
// the selector while its strip slides, the puzzle screen while a word is filled and the zoom
// view, each with covers leaving out what they hide and without.
//   bench_overdraw [WIDTH HEIGHT]      (default 450 750, the window's first size)
// With OVERDRAW_DETAIL=1 in the environment it also lists what each node adds (by hiding it).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <random>
#include <string>

#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "levels/LevelFile.h"
#include "shell/Game.h"

namespace {

namespace fs = std::filesystem;

struct Counted {
  double ratio = 0;
  std::size_t nodes = 0, hidden = 0, calls = 0, triangles = 0;
};

Counted measure(const eng::Node& stage, int w, int h, bool covers) {
  eng::setCoverSkipping(covers);
  eng::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
  Counted c;
  {
    eng::SdlCanvas canvas(r);
    canvas.countFills(true);
    canvas.fit(480, 800);
    eng::Backdrop b = eng::backdrop();
    // The third frame of the same scene: what stands still has been kept by then.
    for (int frame = 0; frame < 3; ++frame) {
      canvas.begin(b.bars, b.stage);
      eng::renderTree(stage, canvas);
      canvas.end();
    }
    c.ratio = canvas.pixelsFilled() / (static_cast<double>(w) * h);
    c.calls = canvas.drawCalls();
    c.triangles = canvas.triangles();
  }
  SDL_DestroyRenderer(r);
  c.nodes = eng::lastRenderCount().nodes;
  c.hidden = eng::lastRenderCount().hidden;
  eng::setCoverSkipping(true);
  return c;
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
    auto run = [&](const std::string& line) { game.handle(nlohmann::json::parse(line)); };
    auto frames = [&](int n) { run(R"({"do":"frames","n":)" + std::to_string(n) + "}"); };
    auto report = [&](const char* screen) {
      Counted on = measure(game.runtime().stage(), w, h, true), off = measure(game.runtime().stage(), w, h, false);
      std::printf("overdraw %-10s %.2f (without covers %.2f; nodes %zu, %zu left out; %zu draw calls, %zu triangles)\n", screen,
                  on.ratio, off.ratio, on.nodes, on.hidden, on.calls, on.triangles);
      if (std::getenv("OVERDRAW_DETAIL")) {
        std::function<void(eng::Node&, int)> each = [&](eng::Node& n, int depth) {
          if (!n.visible || depth > 4) return;
          n.visible = false;
          double without = measure(game.runtime().stage(), w, h, true).ratio;
          n.visible = true;
          if (on.ratio - without > 0.03) std::printf("   %*s%s %.2f\n", depth * 2, "", n.path().c_str(), on.ratio - without);
          for (auto& c : n.children()) each(*c, depth + 1);
        };
        each(game.runtime().stage(), 0);
      }
    };
    run(R"({"do":"permission","granted":true})");
    frames(10);
    report("title");
    run(R"({"do":"click","target":"btns_mc/play_btn"})");
    frames(30);
    run(R"({"do":"click","target":"first_msg"})");
    frames(30);
    run(R"({"do":"click","target":"sld_mc/nextOn_btn"})");
    frames(3);  // mid-slide
    report("selector");
    frames(30);
    run(R"({"do":"click","target":"sld_mc/prevOn_btn"})");
    frames(30);
    run(R"({"do":"click","target":"stage:1"})");
    frames(30);
    run(R"({"do":"click","target":"cell:1:1"})");
    run(R"({"do":"click","target":"page/let1"})");
    run(R"({"do":"click","target":"page/let2"})");
    frames(2);
    report("puzzle");
    run(R"({"do":"click","target":"page/zoom_btn"})");
    frames(30);
    report("zoom");
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
