// The sound button: a click anywhere on it flips the game's one sound setting. The title, the
// selector and the puzzle screen each have one; each shows whether sound is on when drawn (a
// bright disc with the sounding speaker, or a dark one with the struck-through speaker). The
// title's keeps the mute icon part, shown while sound is off, for every button: the context's
// soundSwitched tells it.
#pragma once

#include <string>

#include "engine/Shapes.h"
#include "ui/GameContext.h"

namespace sowar {

// "soundToggleBtnMC" in the root's layout; "sound_btn" on the selector and the puzzle screen.
class SoundButton : public eng::Node {
 public:
  explicit SoundButton(GameContext& game, std::string name = "soundToggleBtnMC", float size = 54);
  void init() override;
  eng::Node* button = nullptr;    // "btn"
  eng::Node* muteIcon = nullptr;  // "muteIcon_mc"
  void toggleSound(eng::Event&);

 private:
  GameContext& game_;
};

}  // namespace sowar
