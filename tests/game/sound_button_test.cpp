// The sound button is on every screen: the selector's and the puzzle screen's flip the same
// sound flag as the title's, and the title's mute icon follows whichever was pressed.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class SoundButtons : public GameTest {
 protected:
  int count(const std::string& name) {
    int n = 0;
    json sounds = state()["sounds"];
    for (const auto& s : sounds) n += s == name;
    return n;
  }
};

TEST_F(SoundButtons, EachScreensButtonFlipsTheOneSoundFlag) {
  toSelector();
  click("sld_mc/sound_btn");
  json s = state();
  EXPECT_EQ(s["sndBol"], false);
  EXPECT_EQ(s["muteIcon"], true);

  int begins = count("begin");
  click("stage:1");
  frames(3);
  EXPECT_EQ(count("begin"), begins) << "muted from the selector, the stage opens silently";
  EXPECT_EQ(state()["sndBol"], false) << "the puzzle screen keeps the sound as it was";

  click("page/sound_btn");
  s = state();
  EXPECT_EQ(s["sndBol"], true);
  EXPECT_EQ(s["muteIcon"], false);
  click("cell:1:0");
  int setts = count("sett");
  click("page/let1");
  frames(2);
  EXPECT_EQ(count("sett"), setts + 1) << "sound back on from the puzzle screen";

  click("page/sound_btn");
  EXPECT_EQ(state()["sndBol"], false);
  click("page/back_btn");
  frames(3);
  click("sld_mc/sound_btn");
  EXPECT_EQ(state()["sndBol"], true);
  click("sld_mc/dismiss_btn");
  click("soundToggleBtnMC");
  EXPECT_EQ(state()["sndBol"], false) << "and the title's button still works";
  EXPECT_EQ(state()["muteIcon"], true);
}

// Every button, stage tile and card that gives way under a tap sounds one soft "press", locked
// stages and the overlays' closing taps included; the cells and tiles have their own sounds, an
// arrow at the end of the strip does not give way and sounds nothing, and with sound off no tap
// sounds.
TEST_F(SoundButtons, EveryButtonPressSoundsOneTap) {
  struct Step {
    std::string target;
    int presses;  // "press" effects the click starts
    int settle;   // frames after it
  };
  const std::vector<Step> steps = {
      {"btns_mc/help_btn", 1, 12},  // how to play
      {"first_msg", 1, 12},         // its card, closed by a tap
      {"btns_mc/play_btn", 1, 12},
      {"first_msg", 1, 12},         // the first run's message
      {"sld_mc/prevOff_btn", 0, 2},  // the strip's first shelf: the arrow back is inert
      {"sld_mc/nextOn_btn", 1, 12},
      {"sld_mc/prevOn_btn", 1, 12},
      {"stage:5", 1, 5},  // a locked stage gives way and sounds, opening nothing
      {"stage:1", 1, 20},
      {"cell:1:0", 0, 2},  // a cell selects its word in silence
      {"page/let1", 0, 8},  // a tile sounds its own "sett"
      {"page/help_btn", 1, 5},  // the lamp
      {"page/zoom_btn", 1, 20},
      {"imgOut_mc", 1, 20},  // the zoom view, closed by a tap
      {"page/cross/hint_btn1", 1, 12},
      {"page/cross/msg_mc", 1, 12},  // the clue, closed by a tap
      {"page/back_btn", 1, 20},
  };
  for (const Step& step : steps) {
    int before = count("press");
    int setts = count("sett");
    click(step.target);
    EXPECT_EQ(count("press") - before, step.presses) << step.target;
    frames(step.settle);
    if (step.target == "page/let1") {
      EXPECT_EQ(count("sett"), setts + 1);
    }
  }
  click("sld_mc/sound_btn");
  int muted = count("press");
  click("stage:1");
  frames(20);
  click("page/back_btn");
  frames(20);
  EXPECT_EQ(count("press"), muted) << "the press is under the same sound switch as the rest";
}

}  // namespace
}  // namespace sowar::testing
