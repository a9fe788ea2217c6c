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

}  // namespace
}  // namespace sowar::testing
