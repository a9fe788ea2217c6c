// The sound button: a click anywhere on it flips the root's sound flag; the mute icon shows
// while sound is off.
#pragma once

#include "engine/Shapes.h"

namespace sowar {

class SoundButton : public eng::Node {
 public:
  SoundButton();
  void init() override;
  eng::Node* button = nullptr;
  eng::Node* muteIcon = nullptr;
  void toggleSound(eng::Event&);
};

}  // namespace sowar
