// The notice that progress cannot be saved: a small strip near the top of the stage, shown for
// a few seconds the first time in a session that a store could not be written (a full disk, a
// folder that cannot be written, a store left unread at start). It takes no taps; play goes on,
// and the game saves everything again at its next save that works.
#pragma once

#include "engine/Clip.h"

namespace sowar {

class SaveNotice : public eng::Clip {
 public:
  SaveNotice();  // "saveNotice": frame 1 hidden; 2.. in, held, out; then back at 1
  // Shows the notice, once per session; later calls do nothing.
  void tell();
  bool told() const { return told_; }

 protected:
  void frameChanged() override;

 private:
  bool told_ = false;
};

}  // namespace sowar
