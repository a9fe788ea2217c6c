// Motion drawn at the display's rate: the window draws tweens and glides between two of the
// game's frames, and what the game reads, stores and reports stays the same at every frame. A
// whole session is played twice, once as the automation mode plays it and once with three
// drawings between every two frames (a 120 Hz display), and compared frame by frame: the
// snapshot and what each frame draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/BetweenFrames.h"
#include "engine/DrawList.h"
#include "engine/Render.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class DisplayRate : public PuzzleTest {
 protected:
  struct Frame {
    json state;
    std::vector<eng::DrawOp> drawn;
  };
  std::vector<Frame> record;
  int drawingsBetween = 0;  // per frame, in the second run
  int posed = 0;            // drawings in between that found something gliding

  std::vector<eng::DrawOp> draw() {
    std::vector<eng::DrawOp> ops;
    eng::Recorder rec(ops, {0, 0, 480, 800}, 1);
    eng::renderTree(game().runtime().stage(), rec);
    return ops;
  }
  // One command, then the drawings a faster display makes before the next frame; then what the
  // game reads and what the frame draws.
  json act(const json& command) {
    json answer = ok(command);
    eng::Runtime& rt = game().runtime();
    for (int k = 1; k <= drawingsBetween; ++k) {
      eng::BetweenFrames drawing(rt, static_cast<float>(k) / static_cast<float>(drawingsBetween + 1));
      if (drawing.posed()) ++posed;
      draw();
    }
    record.push_back({state(), draw()});
    return answer;
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) act({{"do", "frames"}, {"n", 1}});
  }
  int tileFor(const std::string& letter) {
    json tiles = pageState()["tiles"];
    for (std::size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i]["shown"] && tiles[i]["text"] == letter) return static_cast<int>(i) + 1;
    return 0;
  }
  void tap(const std::string& target) { act({{"do", "click"}, {"target", target}}); }
  void tapLetter(const std::string& letter) {
    int t = tileFor(letter);
    ASSERT_NE(t, 0) << letter;
    tap("page/let" + std::to_string(t));
  }
  void solveWord(int word) {
    tap("cell:" + std::to_string(word) + ":" + std::to_string(selectingCell(word)));
    for (const std::string& letter : missingLetters(word)) {
      tapLetter(letter);
      tick(2);
    }
    tick(8);
  }

  // A fresh data folder, the stage open, then the session.
  std::vector<Frame> session(int between) {
    game_.reset();
    for (const auto& entry : std::filesystem::directory_iterator(data_.path())) std::filesystem::remove_all(entry.path());
    start();
    record.clear();
    drawingsBetween = between;
    open(Progress().helpsHeld(2), 1);
    tick(12);
    // A wrong word: it shakes and blinks; a letter given back flies home.
    tap("cell:5:0");
    tapLetter("ش");
    tick(1);
    tapLetter("م");
    tapLetter(wrongLetter({"س"}));
    tick(14);
    tap("cell:5:2");
    tick(3);
    tapLetter("س");
    tick(20);
    // The lamp with nothing to reveal says so; the others solved, the last by the lamp.
    act({{"do", "click"}, {"target", "page/help_btn"}});
    tick(4);
    for (int w : {1, 2, 3}) solveWord(w);
    tap("cell:4:1");
    tick(2);
    act({{"do", "click"}, {"target", "page/help_btn"}});
    tick(150);  // the win, through its whole celebration
    // The next button, the screen easing out, the selector's strip sliding on and back.
    tap("page/next_mc");
    tick(10);
    tap("sld_mc/nextOn_btn");
    tick(3);
    tap("stage:2");
    tick(12);
    tap("page/back_btn");
    tick(20);
    return record;
  }
};

TEST_F(DisplayRate, DrawingBetweenFramesChangesNothingTheGameReadsOrDrawsAtItsFrames) {
  std::vector<Frame> plain = session(0);
  std::vector<Frame> fast = session(3);
  ASSERT_EQ(plain.size(), fast.size());
  EXPECT_GT(posed, 300) << "most frames of the session had motion drawn in between";
  for (std::size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(plain[i].state, fast[i].state) << "frame " << i;
    ASSERT_TRUE(plain[i].drawn == fast[i].drawn) << "frame " << i << " is drawn otherwise";
  }
  EXPECT_EQ(plain.back().state["stores"]["zellivo"]["stars"][1], 3) << "the session played through the win";
}

}  // namespace
}  // namespace sowar::testing
