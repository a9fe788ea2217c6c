// Game-side costs, as medians: building a level's word table (tiles for every word) and a flush
// of the main store with a full game's progress in it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "puzzle/Level.h"
#include "platform/Services.h"
#include "shell/Game.h"

namespace {

namespace fs = std::filesystem;

std::string tempFolder(const char* name) {
  fs::path p = fs::temp_directory_path() / (std::string("sowar-bench-") + name + "-" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p.string();
}

// The largest stage of the game (13 words) built again and again, as opening it does.
void BM_BuildWordTable(benchmark::State& state) {
  std::string data = tempFolder("table");
  plat::Options options;
  options.dataDir = data;
  options.seed = 1;
  sowar::Levels levels = sowar::loadGameLevels(SOWAR_ASSETS);
  std::shared_ptr<const sowar::LevelData> largest = levels.front();
  for (const auto& l : levels)
    if (l->words.size() > largest->words.size()) largest = l;
  sowar::Automation game(options, levels);
  for (auto _ : state) {
    auto level = eng::make<sowar::Level>(largest, *game.root().services().random);
    sowar::PuzzleWords words = level->drawWords();
    benchmark::DoNotOptimize(words);
  }
  state.SetLabel("stage " + std::to_string(largest->stage) + ", " + std::to_string(largest->words.size()) + " words");
  fs::remove_all(data);
}
BENCHMARK(BM_BuildWordTable)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A flush of the main store holding stars for every stage and finished words for every stage.
void BM_FlushMainStore(benchmark::State& state) {
  std::string folder = tempFolder("flush");
  plat::Log log;
  plat::StoreFacility stores(folder, log);
  plat::Store& main = stores.open("zellivo");
  auto stars = plat::newList();
  auto finished = plat::newList();
  for (int stage = 0; stage < 104; ++stage) plat::setEntry(*stars, static_cast<std::size_t>(stage), stage % 4);
  for (int stage = 1; stage <= 72; ++stage) {
    auto words = plat::newList();
    for (int w = 1; w <= 10; ++w) words->push_back(w);
    plat::setEntry(*finished, static_cast<std::size_t>(stage), words);
  }
  main.set("stars", stars);
  main.set("finisheArr", finished);
  main.set("curStage", 40);
  main.set("helpsNum", 12);
  for (auto _ : state) benchmark::DoNotOptimize(main.flush());
  fs::remove_all(folder);
}
BENCHMARK(BM_FlushMainStore)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
