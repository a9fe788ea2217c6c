// The lamp never answers with silence: a press that can reveal nothing says why beside it, for a
// little while, and spends nothing.
#include <gtest/gtest.h>

#include "puzzle/PuzzleScreen.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class LampMessages : public PuzzleTest {
 protected:
  LampMessage& lamp() { return *game().root().puzzle->lampMessage; }
};

struct LampCase {
  const char* what;
  int helps;
  bool selectWord, fillWord;
  const char* said;  // null: a letter is revealed and nothing is said
};

class LampCases : public LampMessages, public ::testing::WithParamInterface<LampCase> {};

TEST_P(LampCases, APressThatRevealsNothingSaysWhy) {
  const LampCase& c = GetParam();
  open(Progress().helpsHeld(c.helps), 1);
  ASSERT_FALSE(lamp().visible);
  if (c.selectWord) select(5);
  if (c.fillWord) {
    press("ش");
    press(wrongLetter({"م"}));
    press("س");
  }
  click("page/help_btn");
  if (c.said) {
    EXPECT_TRUE(lamp().visible);
    EXPECT_EQ(lamp().text(), c.said);
    EXPECT_EQ(helpsStored(), c.helps) << "nothing is spent";
  } else {
    EXPECT_FALSE(lamp().visible);
    EXPECT_EQ(helpsStored(), c.helps - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Presses, LampCases,
                         ::testing::Values(LampCase{"NoWordSelected", 3, false, false, LampMessage::kNoWord},
                                           LampCase{"NoWordAndNoHelps", 0, false, false, LampMessage::kNoWord},
                                           LampCase{"NoHelpsLeft", 0, true, false, LampMessage::kNoHelps},
                                           LampCase{"WordFilled", 3, true, true, LampMessage::kWordFull},
                                           LampCase{"ALetterToReveal", 3, true, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LampMessages, TheMessageGoesAfterAWhileAndAFreshOneGetsItsFullTime) {
  open(Progress().helpsHeld(0), 1);
  click("page/help_btn");
  frames(LampMessage::kFrames - 10);
  click("page/help_btn");  // said again: the first message's end does not cut the second short
  frames(12);
  EXPECT_TRUE(lamp().visible);
  frames(LampMessage::kFrames);
  EXPECT_FALSE(lamp().visible);
  // It lets taps through to what lies below it.
  click("cell:5:0");
  EXPECT_EQ(pageState()["curSelectedWord"], 5);
}

}  // namespace
}  // namespace sowar::testing
