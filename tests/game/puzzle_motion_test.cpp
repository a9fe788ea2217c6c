// What moves on the puzzle screen, and that none of it changes what the game reads: pressed
// tiles, cells and buttons (on and off), letters flying between tiles and cells, a wrong word's
// shake, a right word's pops in reading order, stars flying in, confetti and the next button,
// helps flying to their count, the screens' transitions. Everything comes to rest, so an idle
// screen draws nothing.
#include <gtest/gtest.h>

#include <map>

#include "engine/DrawList.h"
#include "engine/Motion.h"
#include "engine/Render.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle_fixture.h"
#include "shell/GameRoot.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class PuzzleMotion : public PuzzleTest {
 protected:
  eng::Runtime& rt() { return game().runtime(); }
  LetterTile& tile(int n) { return *puzzle().letterTiles[static_cast<std::size_t>(n - 1)]; }
  GridCell& gridCell(int word, int i) { return *puzzle().cellAt(word, i); }
  // Nodes of the tree pressed in now.
  std::vector<std::string> pressed() {
    std::vector<std::string> out;
    std::function<void(const eng::Node&)> walk = [&](const eng::Node& n) {
      if (n.press != 0) out.push_back(n.path());
      for (const auto& c : n.children()) walk(*c);
    };
    walk(rt().stage());
    return out;
  }
  int flyers() {
    int n = 0;
    for (const auto& c : puzzle().children()) n += c->name == "flyer";
    return n;
  }
  eng::Node* flyer() { return puzzle().child("flyer"); }
  int countNamed(const eng::Node& parent, const std::string& name) {
    int n = 0;
    for (const auto& c : parent.children()) n += c->name == name;
    return n;
  }
};

TEST_F(PuzzleMotion, TilesCellsAndButtonsShowTheirPressAndSpringBack) {
  open({}, 1);
  settle();
  select(5);
  EXPECT_EQ(pressed(), std::vector<std::string>{"root/page/cross/sqA9"}) << "the tapped cell answers";
  int shin = tileShowing("ش");
  press("ش");
  EXPECT_FLOAT_EQ(tile(shin).press, 1) << "pressed in as the tap lands";
  frames(rt().framesFor(0.3f));
  EXPECT_EQ(pressed(), std::vector<std::string>{}) << "and sprung back";

  // A used tile is an empty slot: a tap on it shows nothing. So does a tap on no button.
  click("page/let" + std::to_string(shin));
  EXPECT_FLOAT_EQ(tile(shin).press, 0);
  const GridLayout& layout = game().root().puzzle->layout;
  ok({{"do", "tap"}, {"x", 240}, {"y", layout.hintTop + GridLayout::kHintButton + 6}});  // between the clue buttons and the grid
  EXPECT_EQ(pressed(), std::vector<std::string>{});

  click("page/zoom_btn");
  EXPECT_EQ(pressed(), std::vector<std::string>{"root/page/zoom_btn"});
  EXPECT_EQ(settle(), rt().framesFor(0.3f));
  EXPECT_EQ(pressed(), std::vector<std::string>{});
}

TEST_F(PuzzleMotion, ALetterFliesToItsCellAndBackWhileTheStateIsSetAtOnce) {
  open({}, 1);
  settle();
  select(5);
  int shin = tileShowing("ش");
  press("ش");
  // What the game reads is set with the tap, as without the flight.
  EXPECT_EQ(cell("sqA9")["text"], "ش");
  EXPECT_EQ(cell("sqA9")["shown"], true);
  EXPECT_EQ(cell("sqA9")["val"], true);
  EXPECT_EQ(pageState()["tiles"][shin - 1]["shown"], false);
  // What is drawn: the letter on its way, its place in the cell still empty.
  EXPECT_EQ(flyers(), 1);
  EXPECT_FLOAT_EQ(gridCell(5, 0).txt->look.fade, 0);
  frames(rt().framesFor(0.15f) - 1);
  EXPECT_EQ(flyers(), 1);
  frames(1);
  EXPECT_EQ(flyers(), 0) << "landed after about 0.15 s";
  EXPECT_FLOAT_EQ(gridCell(5, 0).txt->look.fade, 1);

  // Taken back: it flies to its tile; taken back while still flying in, it turns round.
  click("cell:5:0");
  EXPECT_EQ(pageState()["tiles"][shin - 1]["shown"], true);
  EXPECT_EQ(flyers(), 1);
  EXPECT_FLOAT_EQ(tile(shin).txt->look.fade, 0);
  frames(rt().framesFor(0.15f));
  EXPECT_FLOAT_EQ(tile(shin).txt->look.fade, 1);
  press("ش");
  frames(1);
  click("cell:5:0");
  EXPECT_EQ(flyers(), 1) << "one letter in the air, not two";
  EXPECT_FLOAT_EQ(gridCell(5, 0).txt->look.fade, 1);
  frames(rt().framesFor(0.15f));
  EXPECT_EQ(flyers(), 0);
  EXPECT_FLOAT_EQ(tile(shin).txt->look.fade, 1);
  EXPECT_EQ(cell("sqA9")["shown"], false);
}

TEST_F(PuzzleMotion, TheLampsLetterFliesFromTheLampWhileTheStateIsSetAtOnce) {
  open(Progress().helpsHeld(3), 1);
  settle();
  select(5);
  click("page/help_btn");
  // What the game reads is set with the press, as without the flight.
  json c = cell("sqA9");
  EXPECT_EQ(c["text"], "ش");
  EXPECT_EQ(c["shown"], true);
  EXPECT_EQ(c["val"], true);
  EXPECT_EQ(c["lok"], true);
  EXPECT_EQ(pageState()["helps_txt"], "2");
  EXPECT_EQ(tileShowing("ش"), 0) << "the tile holding the letter is hidden";
  // What is drawn: a letter leaving the lamp, its place in the cell empty and not yet green.
  ASSERT_EQ(flyers(), 1);
  eng::Rect lamp = puzzle().help_btn->globalBounds();
  eng::Point from = flyer()->contentBounds().centre();
  EXPECT_NEAR(from.x, lamp.centre().x, 1);
  EXPECT_NEAR(from.y, lamp.centre().y, 1);
  EXPECT_FLOAT_EQ(gridCell(5, 0).txt->look.fade, 0);
  EXPECT_FALSE(gridCell(5, 0).lookConfirmed());
  // Frame by frame the cell's correct mark runs as it always did; the flight lands about 0.15 s on.
  int flight = rt().framesFor(0.15f);
  for (int f = 1; f <= flight; ++f) {
    frames(1);
    EXPECT_EQ(cell("sqA9")["cor"], std::min(1 + f, 5)) << "frame " << f;
    EXPECT_EQ(flyers(), f < flight ? 1 : 0) << "frame " << f;
    if (f < flight) {
      EXPECT_FALSE(gridCell(5, 0).lookConfirmed()) << "green once the letter is in, frame " << f;
    }
  }
  EXPECT_FLOAT_EQ(gridCell(5, 0).txt->look.fade, 1) << "the letter is in its cell";
  EXPECT_TRUE(gridCell(5, 0).lookConfirmed());
  settle();
  EXPECT_FLOAT_EQ(gridCell(5, 0).popT, -1);
  EXPECT_EQ(cell("sqA9")["cor"], 5);

  // A help that completes the word: the word is right at once and its cells pop as a right
  // word's do, the revealed one with them; the letter still flies in from the lamp.
  press("م");
  settle();
  click("page/help_btn");
  EXPECT_EQ(cell("sqA11")["lok"], true);
  auto stored = finishedOnDisk(1);
  EXPECT_NE(std::find(stored.begin(), stored.end(), 5), stored.end()) << "stored at once";
  EXPECT_EQ(flyers(), 1);
  settle();
  EXPECT_EQ(flyers(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(gridCell(5, i).lookConfirmed());
    EXPECT_FLOAT_EQ(gridCell(5, i).txt->look.fade, 1);
  }
}

TEST_F(PuzzleMotion, AStarStillFlyingInLandsAtOnceWhenItsScreenLeaves) {
  open({}, 1);
  settle();
  for (int w : {1, 2}) solve(w);
  settle();
  // The third word leaves two unsolved: the first star flies in.
  select(3);
  press(letterOf(3, 1));  // its one blank cell
  std::shared_ptr<PuzzleScreen> screen = game().root().puzzle;
  ASSERT_TRUE(screen);
  StageStar& star = *screen->star3;
  // It flies once the word's verdict has been drawn.
  for (int f = 0; f < 30 && star.flyT <= 0.2f; ++f) frames(1);
  ASSERT_GT(star.flyT, 0) << "on its way";
  ASSERT_NE(star.look.dy, 0);
  click("page/back_btn");
  // In its place on the screen at once, so that it drops away with it, frame by frame.
  GameRoot& r = game().root();
  ASSERT_EQ(countNamed(r, "ghost"), 1);
  for (int f = 0; f < rt().framesFor(0.2f); ++f) {
    EXPECT_FLOAT_EQ(star.flyT, -1) << "frame " << f;
    EXPECT_FALSE(star.waiting);
    EXPECT_FLOAT_EQ(star.look.dx, 0);
    EXPECT_FLOAT_EQ(star.look.dy, 0);
    EXPECT_FLOAT_EQ(star.look.scale, 1);
    frames(1);
  }
  EXPECT_EQ(countNamed(r, "ghost"), 0);
  EXPECT_TRUE(star.earned()) << "earned, as before";
}

// The order of cause: a word's verdict (a right word's pops, a wrong word's blink and shake, and
// their sounds as heard) is drawn once its last letter has landed; the marks, what the game
// reads, play from the tap as they always did.
TEST_F(PuzzleMotion, AWrongWordShakesOnceItsLastLetterHasLandedInItsDrawingOnlyAndStops) {
  open({}, 1);
  settle();
  select(5);
  json before = cell("sqA10");
  press("ش");
  press("م");
  press(wrongLetter({"س"}));
  int flight = rt().framesFor(0.15f);
  for (int f = 1; f < flight; ++f) {
    frames(1);
    ASSERT_GE(flyers(), 1) << "frame " << f;
    EXPECT_EQ(cell("sqA10")["incor"], std::min(1 + f, 12)) << "the mark plays from the tap";
    EXPECT_FLOAT_EQ(gridCell(5, 1).look.dx, 0) << "no shake while the last letter flies, frame " << f;
    EXPECT_FLOAT_EQ(gridCell(5, 1).blinkT, 0);
  }
  frames(1);
  EXPECT_EQ(flyers(), 0);
  frames(1);
  EXPECT_NE(gridCell(5, 1).look.dx, 0) << "landed: the word shakes";
  EXPECT_GT(gridCell(5, 1).blinkT, 0);
  EXPECT_EQ(cell("sqA10")["x"], before["x"]) << "taps still find the cell where it stands";
  frames(rt().framesFor(0.4f));
  EXPECT_FLOAT_EQ(gridCell(5, 1).look.dx, 0) << "shaken for about 0.3 s";
  EXPECT_FLOAT_EQ(gridCell(5, 1).blinkT, -1);
  EXPECT_EQ(gridCell(5, 1).verdictAt, gridCell(5, 2).verdictAt) << "the whole word at once";
}

TEST_F(PuzzleMotion, ARightWordPopsCellByCellInReadingOrderOnceItsLastLetterHasLanded) {
  open({}, 1);
  settle();
  select(5);
  press("ش");
  press("م");
  press("س");
  std::uint64_t tapped = rt().frames();
  int flight = rt().framesFor(0.15f);
  frames(1);
  // The marks all start at once, as the game reads them; the drawing waits for the letter, then
  // takes the cells in turn.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gridCell(5, i).state().mark, Mark::Confirming) << "cell " << i;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(gridCell(5, i).popWaiting) << "cell " << i << " waits for the last letter";
  EXPECT_EQ(gridCell(5, 0).verdictAt, tapped + static_cast<std::uint64_t>(flight)) << "the first pops as it lands";
  frames(flight);
  EXPECT_EQ(flyers(), 0);
  EXPECT_FALSE(gridCell(5, 0).popWaiting);
  EXPECT_TRUE(gridCell(5, 1).popWaiting);
  EXPECT_TRUE(gridCell(5, 2).popWaiting);
  frames(2);
  EXPECT_FALSE(gridCell(5, 1).popWaiting);
  EXPECT_TRUE(gridCell(5, 2).popWaiting);
  frames(2);
  EXPECT_FALSE(gridCell(5, 2).popWaiting);
  frames(10);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(gridCell(5, i).popT, -1);
    EXPECT_TRUE(gridCell(5, i).lookConfirmed());
  }
  EXPECT_EQ(count(soundsSinceOpen(), "cor"), 1) << "one effect for the word, not one per cell";
}

TEST_F(PuzzleMotion, ALetterLandsWithAPopOfItsCell) {
  open({}, 1);
  settle();
  select(5);
  press("ش");
  GridCell& c = gridCell(5, 0);
  float most = 1;
  for (int f = 0; f < rt().framesFor(0.15f) + 8; ++f) {
    if (flyers() > 0) {
      EXPECT_FLOAT_EQ(c.look.scale, 1) << "still flying, frame " << f;
    }
    most = std::max(most, c.look.scale);
    frames(1);
  }
  EXPECT_GT(most, 1.05f) << "it swelled as the letter landed";
  EXPECT_FLOAT_EQ(c.look.scale, 1) << "and settled";
}

// The win as a sequence, each step drawn after the one that causes it, while the state is all
// set by the winning tap: the last letter lands and the word pops; the phrase starts and the
// stars pop on its beats; "أحسنت!" and confetti; the stars go up into the bar and the helps fly
// to the count; the next button; then it is all at rest. The sounds are heard in that order too.
TEST_F(PuzzleMotion, TheWinPlaysAsASequenceAfterItsLastLetterLands) {
  open({}, 1);
  settle();
  for (int w : {1, 2, 3, 4}) solve(w);
  settle();
  std::int64_t helpsBefore = helpsStored();
  select(5);
  press("ش");
  press("م");
  frames(2);
  std::size_t soundsBefore = sounds().size();
  press("س");
  std::uint64_t tap = rt().frames();
  // The state at once, as before: three stars earned, the reward stored, the next stage open.
  EXPECT_EQ(pageState()["numStarsHere"], 3);
  EXPECT_GT(helpsStored(), helpsBefore);
  EXPECT_EQ(pageState()["helps_txt"], std::to_string(helpsStored()));
  EXPECT_EQ(puzzle().helps_txt->shownText, std::to_string(helpsBefore)) << "the count still shows the old value";
  const PuzzleScreen::WinPlan plan = puzzle().winPlan();
  ASSERT_TRUE(plan.on);
  int landing = rt().framesFor(0.15f);
  EXPECT_EQ(puzzle().cellAt(5, 0)->verdictAt, tap + static_cast<std::uint64_t>(landing)) << "the first cell pops as it lands";
  // Each step after the one before.
  EXPECT_GT(plan.phrase, landing) << "the phrase once the word has popped";
  EXPECT_LT(plan.beat[0], plan.beat[1]);
  EXPECT_LT(plan.beat[1], plan.beat[2]);
  EXPECT_GT(plan.praise, plan.beat[2]);
  EXPECT_GT(plan.helpsFly, plan.starLand[0]) << "the helps leave the first star once it is in the bar";
  EXPECT_GT(plan.next, plan.praise);
  EXPECT_GE(plan.end - plan.praise, 70) << "confetti for about 2.5 s";
  int confettiAt = -1, nextAt = -1, badgeAt = -1, star1In = -1, veiled = 0;
  StageStar* stars[3] = {puzzle().star1, puzzle().star2, puzzle().star3};
  for (int f = 1; f <= plan.end + 5; ++f) {
    frames(1);
    // Stars 2 and 3 were earned by the words before: while the celebration shows all three, each
    // is shown once, its slot in the bar empty until it comes up.
    for (int bar = 0; bar < 3; ++bar)
      if (f >= plan.beat[2 - bar] && f < plan.starLand[bar]) {
        EXPECT_TRUE(stars[bar]->waiting) << "star" << bar + 1 << ", frame " << f;
      }
    if (f > plan.phrase + 6 && f < plan.next) {
      // The veil behind the celebration covers the whole screen, the top of the picture and the
      // tiles included: drawn over everything on it but the celebration.
      std::vector<eng::DrawOp> ops;
      eng::Recorder rec(ops, {0, 0, 480, 800}, 1);
      eng::renderTree(rt().stage(), rec);
      auto whole = std::find_if(ops.begin(), ops.end(), [](const eng::DrawOp& op) {
        return op.kind == eng::DrawOp::Kind::Rect && op.c1.a > 0 && op.c1.a < 255 && op.r.x <= 0 && op.r.y <= 0 && op.r.x + op.r.w >= 480 &&
               op.r.y + op.r.h >= 800;
      });
      float tray = puzzle().globalXform().apply(puzzle().layout.tray).y;
      auto tile = std::find_if(ops.begin(), ops.end(), [tray](const eng::DrawOp& op) { return op.kind == eng::DrawOp::Kind::Text && op.r.y >= tray; });
      veiled += whole != ops.end() && tile < whole;
    }
    if (confettiAt < 0 && countNamed(puzzle(), "confetti") > 0) confettiAt = f;
    if (nextAt < 0 && puzzle().nextButton->showT > 0) nextAt = f;
    if (badgeAt < 0 && countNamed(puzzle(), "helpsGained") > 0) badgeAt = f;
    if (star1In < 0 && !puzzle().star1->waiting) star1In = f;
    if (f < plan.end) {
      EXPECT_FALSE(puzzle().celebrated()) << "frame " << f;
    }
    if (f < plan.starLand[0]) {
      EXPECT_TRUE(puzzle().star1->waiting) << "its slot empty until it comes up, frame " << f;
    }
  }
  EXPECT_EQ(confettiAt, plan.praise);
  EXPECT_EQ(veiled, plan.next - plan.phrase - 7) << "every frame of the celebration dims the whole screen";
  EXPECT_EQ(star1In, plan.starLand[0]);
  EXPECT_EQ(badgeAt, plan.helpsFly);
  EXPECT_GT(nextAt, plan.next);
  EXPECT_TRUE(puzzle().celebrated());
  EXPECT_EQ(countNamed(puzzle(), "confetti"), 0);
  EXPECT_EQ(countNamed(puzzle(), "cheer"), 0);
  EXPECT_EQ(puzzle().helps_txt->shownText, "");
  EXPECT_FLOAT_EQ(puzzle().nextButton->showT, -1);
  EXPECT_LE(settle(), 30) << "the count's last tick and its +N tag";
  EXPECT_FALSE(rt().tweening()) << "at rest: nothing left to draw";
  // The sounds: started as before (what the game reports), heard in the order of cause.
  const auto& all = game().platform().sound.played();
  const auto& later = game().platform().sound.heardAfterMs();
  std::map<std::string, int> heard;  // ms after the tap
  for (std::size_t i = soundsBefore; i < all.size(); ++i) {
    int frame = 0;  // the tap, or the mark's first frame
    if (all[i] == "cor") frame = 1;
    heard.emplace(all[i], frame * 1000 / 30 + later[i]);
  }
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(soundsBefore), all.end()),
            (std::vector<std::string>{"begin", "win", "sett", "cor"}))
      << "reported as before";
  EXPECT_NEAR(heard["cor"], landing * 1000 / 30, 1) << "the chime as the letter lands";
  EXPECT_NEAR(heard["win"], plan.phrase * 1000 / 30, 1);
  EXPECT_NEAR(heard["begin"], plan.helpsLand * 1000 / 30, 1) << "with the helps reaching their count";
  EXPECT_LT(heard["cor"], heard["win"]);
  EXPECT_LT(heard["win"], heard["begin"]);
}

TEST_F(PuzzleMotion, TheNextButtonWorksBeforeItsEntranceIsDrawnAndTheScreenEasesOut) {
  open({}, 1);
  for (int w : {1, 2, 3, 4, 5}) solve(w);
  frames(1);
  EXPECT_FLOAT_EQ(puzzle().nextButton->showT, 0);
  click("page/next_mc");
  EXPECT_EQ(state()["page"], nullptr) << "closed at once";
  GameRoot& r = game().root();
  EXPECT_EQ(countNamed(r, "ghost"), 1) << "its picture eases out";
  ok({{"do", "click"}, {"target", "stage:2"}});  // the selector takes taps through it
  ASSERT_TRUE(r.puzzle);
  EXPECT_GT(r.puzzle->look.dy, 0) << "the next screen comes in";
  frames(rt().framesFor(0.2f));
  EXPECT_EQ(countNamed(r, "ghost"), 0);
  EXPECT_FLOAT_EQ(r.puzzle->look.dy, 0);
}

TEST_F(PuzzleMotion, TheSelectorSlidesInAndOutAndItsWorkingButtonsGiveWay) {
  prepare({});
  click("btns_mc/play_btn");
  GameRoot& r = game().root();
  EXPECT_EQ(state()["selector"]["visible"], true) << "shown at once";
  EXPECT_LT(r.selector->look.dx, 0) << "in from the left, as the game reads right to left";
  frames(10);
  if (state()["first_msg"] != 1) click("first_msg");
  settle();
  EXPECT_FLOAT_EQ(r.selector->look.dx, 0);

  click("sld_mc/prevOff_btn");  // the inert arrow at group 1
  EXPECT_EQ(pressed(), std::vector<std::string>{});
  click("stage:2");  // locked: a button all the same
  EXPECT_EQ(pressed(), std::vector<std::string>{r.find("sld_mc")->path() + "/cont_mc/grop/btn2"});
  settle();
  click("sld_mc/dismiss_btn");
  EXPECT_EQ(state()["selector"]["visible"], false) << "hidden at once";
  EXPECT_EQ(countNamed(r, "ghost"), 1);
  click("btns_mc/play_btn");  // the title takes taps through the ghost
  EXPECT_EQ(state()["selector"]["visible"], true);
  frames(rt().framesFor(0.2f));
  EXPECT_EQ(countNamed(r, "ghost"), 0);
}

TEST_F(PuzzleMotion, OneSoundPerEffectPerFrameButEveryEventIsHeard) {
  open({}, 1);
  std::size_t before = sounds().size();
  game().root().playSound("begin");
  game().root().playSound("begin");
  game().root().playSound("win");
  EXPECT_EQ(sounds().size(), before + 2) << "begin once, win once";
  game().root().playSound("begin");  // a later event (the state command above was one)
  EXPECT_EQ(sounds().size(), before + 3);
  game().root().progress.soundOn = false;
  game().root().playSound("cor");
  game().root().progress.soundOn = true;
  game().root().playSound("cor");
  EXPECT_EQ(sounds().back(), "cor") << "a dropped request does not hold back the next";
}

}  // namespace
}  // namespace sowar::testing
