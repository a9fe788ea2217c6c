// The helps counter: every change of the count of helps goes through it. The count changes from
// the stored one and is stored at once; a gain shown on screen also flies, as a "+N", from where
// it was earned to the screen's count, which then counts up.
#pragma once

#include "ui/GameContext.h"

namespace sowar {

class HelpsCounter {
 public:
  explicit HelpsCounter(GameContext& game) : game_(game) {}
  // A gain earned behind a full-screen advert (afterCard) flies once the advert's card has
  // closed: until then the count shows what it showed before.
  void change(const HelpsChange& change);

 private:
  GameContext& game_;
};

}  // namespace sowar
