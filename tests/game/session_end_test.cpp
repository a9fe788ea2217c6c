// How an automation session ends when the game itself fails: at once, with code 1 and the fault
// on standard error, as the window ends; never with an error answer and the session going on.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "GameFixture.h"

namespace sowar::testing {
namespace {

TEST(SessionEnd, AnExceptionFromTheGameEndsTheProcessWithCodeOneAndTheFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto session = [] {
    TempDir data;
    Automation game(platformOptions(data.str(), {}), fixtureLevels());
    // A fault planted in the game: a handler that throws when the title's Play button is clicked.
    game.root().events.subscribe(eng::Notice::Click, {&game, "planted"},
                                 [](eng::Event&) { throw std::runtime_error("a planted fault"); });
    std::istringstream in("{\"do\":\"state\"}\n{\"do\":\"click\",\"target\":\"btns_mc/play_btn\"}\n{\"do\":\"state\"}\n");
    std::ostringstream out;
    runAutomation(in, out, game);
  };
  EXPECT_EXIT(session(), ::testing::ExitedWithCode(1), "sowar: a planted fault");
}

TEST(SessionEnd, EndOfInputEndsTheProcessWithCodeZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto session = [] {
    TempDir data;
    Automation game(platformOptions(data.str(), {}), fixtureLevels());
    std::istringstream in("{\"do\":\"state\"}\n");
    std::ostringstream out;
    runAutomation(in, out, game);
  };
  EXPECT_EXIT(session(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sowar::testing
