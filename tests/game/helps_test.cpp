// The helps counter: every change starts from the stored count, is flushed at once, plays
// "begin" for a gain and shows the count on the screen it is given.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "GameFixture.h"
#include "selector/StageSelector.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class Helps : public GameTest {
 protected:
  StageSelector& selector() { return *game().root().selector; }
  plat::Store& store() { return *game().root().mainStore; }
  std::size_t begins() {
    std::size_t n = 0;
    for (const auto& s : game().platform().sound.played()) n += s == "begin";
    return n;
  }
};

TEST_F(Helps, EachChangeStartsFromTheStoredCountAndIsFlushed) {
  struct Case {
    std::optional<std::int64_t> stored;
    std::int64_t copy;  // the selector's copy, whatever it holds
    std::int64_t amount;
    std::int64_t expected;
  } cases[] = {
      {std::nullopt, 0, 3, 3},  // a store without helpCount counts as 0
      {5, 5, 0, 5},             // a refresh
      {1, 1, -1, 0},            // the last help spent
      {0, 0, -1, 0},            // never below 0
      {4, 4, 2, 6},
      {2, 99, 1, 3},  // a stale copy is ignored
      {7, 0, 1, 8},
      // Counts no play reaches (a damaged or edited file) read as absent; a gain stops at the top.
      {std::numeric_limits<std::int64_t>::max(), 0, 2, 2},  // an advert click does not wrap to nothing
      {-5, -5, 1, 1},
      {1'000'000'001, 0, -1, 0},
      {1'000'000'000, 0, 3, 1'000'000'000},
      {999'999'999, 0, 2, 1'000'000'000},
  };
  auto screen = eng::make<eng::Node>("screen");
  auto box = eng::make<eng::Node>("box");
  auto field = eng::make<eng::TextField>("helps_txt", 10, 10);
  box->addChild(field);
  screen->addChild(box);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n++));
    // Stores never drop a key: the case without one comes first, on the fresh game.
    if (c.stored)
      store().set("helpsNum", *c.stored);
    else
      ASSERT_FALSE(store().has("helpsNum"));
    game().root().progress.helps = c.copy;
    std::size_t before = begins();
    field->text = "-";
    game().root().context->changeHelps({.screen = screen.get(), .amount = c.amount});
    EXPECT_EQ(game().root().progress.helps, c.expected);
    EXPECT_EQ(store().get("helpsNum")->asInt(), c.expected);
    EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], c.expected) << "written to disk at once";
    EXPECT_EQ(field->text, std::to_string(c.expected));
    EXPECT_EQ(begins() - before, c.amount > 0 ? 1u : 0u);
  }
}

TEST_F(Helps, WithNoScreenTheCountStillChangesAndIsStored) {
  store().set("helpsNum", 2);
  game().root().context->changeHelps({.amount = 1});
  EXPECT_EQ(game().root().progress.helps, 3);
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 3);
  EXPECT_EQ(begins(), 1u);
}

// The selector's copy holds helps >= 0 whatever the file holds.
TEST_F(Helps, AStoredCountOutsideItsRangeLoadsAsNone) {
  for (plat::Value stored : {plat::Value(-5), plat::Value(std::numeric_limits<std::int64_t>::max()), plat::Value("6")}) {
    SCOPED_TRACE(plat::toJson(stored));
    store().set("curStage", 4);
    store().set("helpsNum", stored);
    store().flush();
    relaunch();
    click("btns_mc/play_btn");
    frames(10);
    EXPECT_EQ(state()["selector"]["helpsNum"], 0);
    click("stage:2");
    EXPECT_EQ(state()["page"]["helps_txt"], "0");
    EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 0) << "the opening refresh stores the count read";
  }
}

TEST_F(Helps, TheSelectorLoadsTheStoredCountAndANewStageShowsIt) {
  store().set("curStage", 4);
  store().set("helpsNum", 6);
  store().flush();
  relaunch();
  click("btns_mc/play_btn");
  frames(10);
  EXPECT_EQ(state()["selector"]["helpsNum"], 6);
  click("stage:2");
  ASSERT_TRUE(game().root().puzzle);
  EXPECT_EQ(state()["page"]["helps_txt"], "6");
  // A video reward arriving while the stage is open adds one, shown on its screen.
  ok({{"do", "ad"}, {"event", "videoRewarded"}});
  EXPECT_EQ(state()["page"]["helps_txt"], "7");
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 7);
}

}  // namespace
}  // namespace sowar::testing
