// The sound button: a click anywhere on it flips the root's sound flag; the mute icon shows
// while sound is off.
#pragma once

#include "engine/Shapes.h"

namespace sowar {

class SoundToggleBtnMC : public eng::Node {
 public:
  SoundToggleBtnMC();
  void init() override;
  eng::Node* btn = nullptr;
  eng::Node* muteIcon_mc = nullptr;
  void muting(eng::Event&);
};

}  // namespace sowar
