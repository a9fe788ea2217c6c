// Clue boxes: every clue of every stage wraps inside its box, which grows to hold it and stays
// over the picture's frame, above the grid and clear of the controls beside the picture; while a
// clue is open, the cells of its word glow.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/TextLayout.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar::testing {
namespace {

class Clues : public GameTest {
 protected:
  void SetUp() override {
    start({}, loadGameLevels(SOWAR_ASSETS));
    game().root().mainStore->set("curStage", 73);
    game().root().mainStore->flush();
    relaunch();
    toSelector();
  }
  void open(int stage) {
    while (state()["selector"]["curGroupNum"].get<int>() < (stage - 1) / 12 + 1) {
      click("sld_mc/nextOn_btn");
      frames(10);
    }
    click("stage:" + std::to_string(stage));
    frames(2);
  }
  std::vector<std::string> glowing() {
    std::vector<std::string> out;
    for (GridCell* c : game().root().puzzle->cells())
      if (c->glowing) out.push_back(c->name);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> wordCells(int k) {
    std::vector<std::string> out;
    const PuzzleScreen& puzzle = *game().root().puzzle;
    for (int i : puzzle.words().word(k).cells) out.push_back(puzzle.gridCell(i)->name);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
};

TEST_F(Clues, EveryClueFitsInsideItsBoxAndItsWordGlowsWhileItIsOpen) {
  int clues = 0;
  Levels levels = loadGameLevels(SOWAR_ASSETS);
  for (int stage = 1; stage <= static_cast<int>(levels.size()); ++stage) {
    std::size_t hints = levels[static_cast<std::size_t>(stage) - 1]->hints.size();
    if (hints == 0) continue;
    open(stage);
    Level& level = *game().root().puzzle->level;
    HintBox& box = *level.hintBox;
    float gridTop = level.layout().area.y;
    PuzzleScreen& screen = *game().root().puzzle;
    eng::Rect frame = screen.globalXform().apply(level.layout().frame);
    auto meets = [](const eng::Rect& a, const eng::Rect& b) {
      return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (std::size_t i = 1; i <= hints; ++i) {
      SCOPED_TRACE("stage " + std::to_string(stage) + " clue " + std::to_string(i));
      click("page/cross/hint_btn" + std::to_string(i));
      ++clues;
      ASSERT_TRUE(box.visible);
      ASSERT_EQ(box.txt->text, level.data().hints[i - 1]);
      const auto& lines = box.txt->lines();
      ASSERT_FALSE(lines.empty());
      for (const auto& line : lines) EXPECT_LE(eng::textWidth(box.txt->style, line), box.txt->w) << line;
      EXPECT_LE(box.txt->textHeight(), box.box->h - 2 * HintBox::kPadY + 0.01f);
      // The box on the screen, below the top bar and above the grid.
      eng::Rect r = box.box->globalBounds();
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.w, 480);
      EXPECT_GE(r.y, 60);
      EXPECT_LE(r.y + r.h, gridTop);
      // Over the picture's frame only: the controls in the columns beside it stay in sight.
      EXPECT_GE(r.x, frame.x - 0.01f);
      EXPECT_LE(r.x + r.w, frame.x + frame.w + 0.01f);
      for (const char* control : {"help_btn", "helps_txt", "sound_btn", "showVideo1_btn", "back_btn", "stage_txt", "zoom_btn"})
        if (eng::Node* n = screen.child(control)) {
          EXPECT_FALSE(meets(r, n->globalBounds())) << "over " << control;
        }
      EXPECT_EQ(glowing(), wordCells(static_cast<int>(i)));
    }
    click("page/cross/msg_mc");
    EXPECT_FALSE(box.visible);
    EXPECT_TRUE(glowing().empty()) << "a closed clue leaves no word glowing";
    click("page/back_btn");
    frames(5);
  }
  EXPECT_GT(clues, 0) << "the game ships clues";
}

TEST_F(Clues, ALongClueTakesSeveralLinesAndAShortOneAtLeastTheBoxsUsualHeight) {
  open(2);
  Level& level = *game().root().puzzle->level;
  click("page/cross/hint_btn6");  // the longest clue of the stage today
  EXPECT_GE(level.hintBox->box->h, HintBox::kLeast);
  level.hintBox->txt->text = "ما هو؟";
  // Setting the text directly lays nothing out in the box, so fit() is called after each change.
  level.hintBox->fit(level.layout().area.y);
  EXPECT_EQ(level.hintBox->txt->lines().size(), 1u);
  EXPECT_EQ(level.hintBox->box->h, HintBox::kLeast);
  level.hintBox->txt->text = std::string(level.data().hints[5]) + " " + level.data().hints[5] + " " + level.data().hints[5];
  level.hintBox->fit(level.layout().area.y);
  EXPECT_GE(level.hintBox->txt->lines().size(), 3u);
  EXPECT_GT(level.hintBox->box->h, HintBox::kLeast);
  EXPECT_LE(level.hintBox->txt->textHeight(), level.hintBox->box->h);
}

}  // namespace
}  // namespace sowar::testing
