// The puzzle screen's costs, headless: opening a stage (the root's openStage to the end of the
// restore and first-run check) and a word check that finds a word right (record, flush, the
// whole-stage check). Reported as medians over repetitions.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "levels/LevelFile.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "selector/Shelf.h"
#include "selector/StageSelector.h"
#include "shell/Game.h"

namespace {

namespace fs = std::filesystem;

// The game's own 72 stages when the asset folder has them; otherwise a stand-in as large as the
// largest stage (53 cells, 13 words) for every stage.
sowar::Levels benchLevels() {
  if (fs::exists(fs::path(SOWAR_ASSETS) / "levels" / "cross72.json")) return sowar::loadGameLevels(SOWAR_ASSETS);
  sowar::LevelData big;
  big.picture = "img10";
  big.pool = 28;
  big.size = 13;
  // 13 horizontal words of 4 letters on rows 0, 1, ... crossing one vertical spine.
  int n = 0;
  auto cellName = [&] { return "sqA" + std::to_string(++n); };
  const char* letters[] = {"ب", "ي", "ت", "ك"};
  for (int row = 0; row < 13; ++row) {
    sowar::WordData w;
    for (int col = 0; col < 4; ++col) {
      std::string name = cellName();
      big.cells.push_back({name, col + (row % 2) * 4, row});
      w.cells.push_back(name);
      w.letters.push_back(letters[col]);
      w.flags.push_back(col == 1 ? 1 : 0);
    }
    big.words.push_back(w);
  }
  big.cells.push_back({cellName(), 12, 12});
  sowar::Levels out;
  for (int s = 1; s <= 72; ++s) {
    big.stage = s;
    out.push_back(std::make_shared<const sowar::LevelData>(big));
  }
  return out;
}

struct Session {
  explicit Session(const sowar::Levels& levels) {
    dir = fs::temp_directory_path() / ("sowar-bench-" + std::to_string(std::random_device{}()));
    plat::Options o;
    o.dataDir = dir.string();
    o.seed = 11;
    o.utcMs = plat::parseUtc("2026-12-24T08:00:00Z");
    game = std::make_unique<sowar::Automation>(o, levels);
    game->handle({{"do", "click"}, {"target", "btns_mc/play_btn"}});
    for (int i = 0; i < 20; ++i) game->frame();
    auto& selector = *game->root().selector;
    selector.game.progress.highestStage = 73;  // every stage can be opened
  }
  ~Session() {
    game.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The largest stage by cells.
  std::string largestStage(const sowar::Levels& levels) const {
    std::size_t best = 0, cells = 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (levels[i]->cells.size() > cells) cells = levels[i]->cells.size(), best = i;
    return std::to_string(best + 1);
  }
  void open(const std::string& stage) {
    auto& root = game->root();
    root.openStage(stage, nullptr);
    game->runtime().flushInit();
  }
  // Closes the screen and forgets the words it finished, so every opening starts alike.
  void close() {
    auto& root = game->root();
    if (root.puzzle) root.puzzle->removeFromParent();
    root.puzzle.reset();
    root.progress.finishedWords.clear();
    root.mainStore->set("finisheArr", plat::newList());
  }
  fs::path dir;
  std::unique_ptr<sowar::Automation> game;
};

void BM_OpenLargestStage(benchmark::State& state) {
  sowar::Levels levels = benchLevels();
  Session s(levels);
  std::string stage = s.largestStage(levels);
  for (auto _ : state) {
    s.open(stage);
    state.PauseTiming();
    s.close();
    state.ResumeTiming();
  }
  state.SetLabel("stage " + stage);
}
BENCHMARK(BM_OpenLargestStage)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Filling the last letter of a word that is then found right, on a freshly opened stage.
void BM_RightWordCheck(benchmark::State& state) {
  sowar::Levels levels = benchLevels();
  Session s(levels);
  std::string stage = s.largestStage(levels);
  for (auto _ : state) {
    state.PauseTiming();
    s.open(stage);
    sowar::PuzzleScreen& puzzle = *s.game->root().puzzle;
    // Select the first word that a click on one of its blank cells selects.
    int word = 0;
    for (int k = 1; k <= puzzle.wordCount() && !word; ++k)
      for (int i = 0; puzzle.cellAt(k, i) && !word; ++i) {
        sowar::GridCell* c = puzzle.cellAt(k, i);
        if (c->state().hasLetter || c->state().locked || c->state().covered) continue;
        eng::Event e;
        e.currentTarget = c;
        puzzle.selectWord(e);
        if (puzzle.state().selectedWord() == k) word = k;
      }
    // Place all of its missing letters but the last.
    std::vector<std::string> missing;
    for (int i = 0; word && puzzle.cellAt(word, i); ++i)
      if (!puzzle.cellAt(word, i)->state().hasLetter) missing.push_back(puzzle.words().word(word).letters.at(static_cast<std::size_t>(i)));
    if (missing.empty()) {
      state.SkipWithError("no word to fill");
      break;
    }
    for (std::size_t m = 0; m + 1 < missing.size(); ++m) puzzle.typeLetter(missing[m]);
    state.ResumeTiming();
    puzzle.typeLetter(missing.back());
    state.PauseTiming();
    benchmark::DoNotOptimize(puzzle.wordsLeft);
    s.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RightWordCheck)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One frame of the puzzle screen drawn by the software renderer into a 450 x 750 surface: the
// screen at rest, with a letter in flight, and in the middle of the win (stars flying in,
// confetti, a helps badge and count, the next button's entrance). The difference is what motion
// costs a frame.
void BM_PuzzleFrame(benchmark::State& state) {
  sowar::Levels levels = benchLevels();
  Session s(levels);
  s.open("1");
  sowar::PuzzleScreen& puzzle = *s.game->root().puzzle;
  for (int i = 0; i < 10; ++i) s.game->frame();
  const int scene = static_cast<int>(state.range(0));
  if (scene > 0) {
    // Every word but the last solved, then the last one's letters but one typed.
    for (int k = 1; k <= puzzle.wordCount(); ++k) {
      for (int i = 0; puzzle.cellAt(k, i); ++i) {
        sowar::GridCell* c = puzzle.cellAt(k, i);
        if (c->state().hasLetter || c->state().locked || c->state().covered) continue;
        eng::Event e;
        e.currentTarget = c;
        puzzle.selectWord(e);
        if (puzzle.state().selectedWord() == k) break;
      }
      if (puzzle.state().selectedWord() != k) continue;
      std::vector<std::string> missing;
      for (int i = 0; puzzle.cellAt(k, i); ++i)
        if (!puzzle.cellAt(k, i)->state().hasLetter) missing.push_back(puzzle.words().word(k).letters.at(static_cast<std::size_t>(i)));
      bool last = puzzle.wordsLeft <= 1;
      for (std::size_t m = 0; m < missing.size(); ++m) {
        if (last && scene == 1 && m + 1 == missing.size()) break;
        puzzle.typeLetter(missing[m]);
      }
      for (int f = 0; f < (last ? (scene == 2 ? 18 : 1) : 40); ++f) s.game->frame();
      if (last) break;
    }
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 450, 750, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    eng::SdlCanvas canvas(renderer);
    canvas.fit(480, 800);
    for (auto _ : state) {
      canvas.begin(eng::Color::rgb(0), eng::Color::rgb(0xffffff));
      eng::renderTree(s.game->runtime().stage(), canvas);
      canvas.end();
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  static const char* names[] = {"at rest", "a letter in flight", "mid-win: stars, confetti, helps, next button"};
  state.SetLabel(names[scene]);
}
BENCHMARK(BM_PuzzleFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
