// The puzzle's rules on their own: cells as facts, no screen, no engine.
#include <gtest/gtest.h>

#include "model/PuzzleRules.h"

namespace sowar::rules {
namespace {

// A cell written as: '.' blank, 'p' a placed right letter, 'w' a placed wrong letter, 'h' a right
// letter given back (hidden), 'c' confirmed (mark started), 'C' complete (mark finished).
CellFacts cell(char kind) {
  CellFacts c;
  c.expected = "ب";
  c.text = " ";
  switch (kind) {
    case 'p': c.text = "ب", c.hasLetter = true; break;
    case 'w': c.text = "ت", c.hasLetter = true; break;
    case 'h': c.text = "ب", c.shown = false; break;
    case 'c': c.text = "ب", c.hasLetter = c.locked = c.confirmed = true; break;
    case 'C': c.text = "ب", c.hasLetter = c.locked = c.confirmed = c.complete = true; break;
    default: break;
  }
  return c;
}

std::vector<CellFacts> word(const std::string& kinds) {
  std::vector<CellFacts> out;
  for (char k : kinds) out.push_back(cell(k));
  return out;
}

TEST(WordRules, CompletenessTheTestAfterALetterAndTheWordTest) {
  struct Case {
    const char* word;
    bool complete, tested, right;
  } cases[] = {
      {"ppppp", true, true, true},
      {"ppwpp", true, true, false},   // full with a wrong letter: tested, found wrong
      {"pp.pp", false, false, false},  // one short, the empty one never held its letter
      {"pphpp", false, true, true},   // one short, its letter given back and still there: accepted
      {"pwhpp", false, false, false},  // one short, but a wrong letter: not tested
      {"pp..p", false, false, false},  // two short
      {"cCp", true, true, true},      // confirmed crossings count as filled
      {"c.h", false, false, false},
      {"", true, true, true},
  };
  for (const Case& c : cases) {
    auto w = word(c.word);
    EXPECT_EQ(isComplete(w), c.complete) << c.word;
    EXPECT_EQ(testsWord(w), c.tested) << c.word;
    if (c.tested) {
      EXPECT_EQ(isRight(w), c.right) << c.word;
    }
  }
}

TEST(WordRules, ALetterGoesToTheFirstBlankCellAndCompleteCellsPassedOverHoldTheirLetter) {
  struct Case {
    const char* word;
    std::optional<std::size_t> cell;
    std::vector<std::size_t> nowHold;
  } cases[] = {
      {".....", 0, {}},
      {"pp.p.", 2, {}},
      {"Cc..", 2, {0}},      // confirming (c) is passed over too, but only the complete one holds it
      {"phpp", 1, {}},       // the given-back cell takes the next letter
      {"ppwp", std::nullopt, {}},
      {"CpC", std::nullopt, {0, 2}},
  };
  for (const Case& c : cases) {
    Placement p = placeLetter(word(c.word));
    EXPECT_EQ(p.cell, c.cell) << c.word;
    EXPECT_EQ(p.nowHoldLetter, c.nowHold) << c.word;
  }
}

TEST(WordRules, AHelpRevealsTheFirstCellWithoutALetterWhileAHelpIsHeld) {
  struct Case {
    const char* word;
    std::int64_t helps;
    std::optional<std::size_t> cell;
    HelpRefused refused;
  } cases[] = {
      {".....", 1, 0, HelpRefused::No},
      {"pw...", 3, 2, HelpRefused::No},  // a wrong letter is never replaced
      {"ph.", 3, 1, HelpRefused::No},    // a given-back cell is blank
      {".....", 0, std::nullopt, HelpRefused::NoHelps},
      {"ppwp", 0, std::nullopt, HelpRefused::WordFull},
      {"ppwp", 2, std::nullopt, HelpRefused::WordFull},
      {"", 2, std::nullopt, HelpRefused::NoWord},
  };
  for (const Case& c : cases) {
    HelpTarget t = helpTarget(word(c.word), c.helps, 0);
    EXPECT_EQ(t.cell, c.cell) << c.word << " " << c.helps;
    EXPECT_EQ(t.refused, c.refused) << c.word << " " << c.helps;
  }
}

TEST(WordRules, TheTilesWithholdOneLetterForEachCompleteCellOnly) {
  const std::vector<std::string> tiles = {"ب", "ت", "ب", "ث", "ج", "ح", "خ", "د", "ذ", "ر", "ز", "س"};
  auto w = word("C.cC");  // two complete cells holding "ب", one still confirming
  std::vector<std::string> offer = tileOffer(tiles, w);
  EXPECT_EQ(offer[0], "");
  EXPECT_EQ(offer[2], "") << "a repeated letter is withheld once per complete cell";
  for (std::size_t i = 3; i < tiles.size(); ++i) EXPECT_EQ(offer[i], tiles[i]);
  EXPECT_EQ(offer[1], "ت");
  auto confirming = word("c..");
  EXPECT_EQ(tileOffer(tiles, confirming), tiles) << "a mark still playing withholds nothing";
  auto other = word("C");
  other[0].text = "ض";  // a letter no tile shows
  EXPECT_EQ(tileOffer(tiles, other), tiles);
}

TEST(StageRules, TheUnfinishedWordsDecideTheStarsAndTheUnlock) {
  struct Case {
    int unfinished;
    Standing standing;
    int stars;
    bool unlocks;
  } cases[] = {{0, Standing::Complete, 3, true}, {1, Standing::TwoStars, 2, true}, {2, Standing::OneStar, 1, true},
               {3, Standing::Open, 0, false},    {9, Standing::Open, 0, false}};
  for (const Case& c : cases) {
    Standing s = standingOf(c.unfinished);
    EXPECT_EQ(s, c.standing) << c.unfinished;
    EXPECT_EQ(starsOf(s), c.stars) << c.unfinished;
    EXPECT_EQ(unlocksNext(s), c.unlocks) << c.unfinished;
  }
}

TEST(StageRules, RewardsFollowTheHighestStage) {
  struct Case {
    std::int64_t highest, oneLeft, win;
  } cases[] = {{1, 2, 3}, {4, 2, 3}, {5, 2, 2}, {9, 2, 2}, {10, 1, 1}, {30, 1, 1}, {73, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(oneWordLeftReward(c.highest), c.oneLeft) << c.highest;
    EXPECT_EQ(winReward(c.highest), c.win) << c.highest;
  }
}

TEST(StageRules, TheWinTheFinalVictoryAndTheMilestones) {
  EXPECT_TRUE(wins(1, 72));
  EXPECT_TRUE(wins(72, 72));
  EXPECT_FALSE(wins(73, 72)) << "every stage won: the final victory instead";
  for (std::int64_t n = 1; n <= 73; ++n) EXPECT_EQ(isMilestone(n), n == 35 || n == 45 || n == 55) << n;
}

TEST(DayRules, OnlyTheNextDayGivesTheBonus) {
  struct Case {
    std::optional<std::int64_t> days;
    Day day;
  } cases[] = {{std::nullopt, Day::First}, {1, Day::Next}, {0, Day::Other}, {2, Day::Other}, {-1, Day::Other}, {400, Day::Other}};
  for (const Case& c : cases) EXPECT_EQ(dayOf(c.days), c.day) << (c.days ? *c.days : -999);
  EXPECT_EQ(kDailyBonus, 3);
}

}  // namespace
}  // namespace sowar::rules
