// The sound button: a click anywhere on it flips the root's sound flag; the mute icon shows
// while sound is off.
#pragma once

#include "engine/Shapes.h"

namespace sowar {

// "soundToggleBtnMC" in the display tree.
class SoundButton : public eng::Node {
 public:
  SoundButton();
  void init() override;
  eng::Node* button = nullptr;    // "btn"
  eng::Node* muteIcon = nullptr;  // "muteIcon_mc"
  void toggleSound(eng::Event&);
};

}  // namespace sowar
