// The short forms of targets the session resolves for all three hosts: a well-formed "cell:W:I"
// finds its cell, and any malformed one answers "no such component" (the browser's build catches
// no exceptions, so reading a target must not throw).
#include <string>

#include "GameFixture.h"
#include "puzzle/Level.h"

namespace sowar::testing {
namespace {

class SessionTargets : public GameTest {};

TEST_F(SessionTargets, CellTargetsFindTheirCellOrNothing) {
  EXPECT_EQ(game().resolve("cell:1:0"), nullptr) << "no puzzle is open yet";
  openStage(1);
  ASSERT_NE(game().root().puzzle, nullptr);
  const std::string huge = "99999999999999999999999999";
  struct Case {
    std::string target;
    const char* cell;  // the name of the cell it finds, or null
  } cases[] = {
      {"cell:1:0", "sqA1"},
      {"cell:5:2", "sqA11"},
      {"cell:4:1", "sqA8"},
      // Read as the protocol always read them: blanks and a plus sign before a number, anything
      // after its digits left aside.
      {"cell: 2:+1", "sqA4"},
      {"cell:3:2nd", "sqA7"},
      {"cell:", nullptr},
      {"cell:1", nullptr},
      {"cell:1:", nullptr},
      {"cell::0", nullptr},
      {"cell:x:0", nullptr},
      {"cell:1:y", nullptr},
      {"cell:+:0", nullptr},
      {"cell: :0", nullptr},
      {"cell:-1:0", nullptr},
      {"cell:1:-1", nullptr},
      {"cell:1:-0", nullptr},
      {"cell:0:0", nullptr},
      {"cell:6:0", nullptr},
      {"cell:1:3", nullptr},
      {"cell:" + huge + ":0", nullptr},
      {"cell:1:" + huge, nullptr},
      {"cell:18446744073709551617:0", nullptr},  // 2^64 + 1: must not wrap round to word 1
  };
  for (const Case& c : cases) {
    eng::Node* node = game().resolve(c.target);
    if (c.cell) {
      ASSERT_NE(node, nullptr) << c.target;
      EXPECT_EQ(node->name, c.cell) << c.target;
    } else {
      EXPECT_EQ(node, nullptr) << c.target << " found " << node->name;
      nlohmann::json answer = run({{"do", "click"}, {"target", c.target}});
      EXPECT_EQ(answer.value("error", ""), "no component \"" + c.target + "\"") << answer.dump();
    }
  }
  // The same reading gives the browser's word targets.
  for (const char* bad : {"", "0", "6", "x", "-2"}) EXPECT_EQ(game().session().word(bad), nullptr) << bad;
  const PuzzleWord* third = game().session().word("3");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->letters, (std::vector<std::string>{"ب", "ح", "ر"}));
}

}  // namespace
}  // namespace sowar::testing
