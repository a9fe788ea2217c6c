// The helps counter: every change of the count of helps goes through it. The count changes from
// the stored one and is stored at once; a gain shown on screen also flies, as a "+N", from where
// it was earned to the screen's count, which then counts up.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Runtime.h"
#include "ui/GameContext.h"

namespace eng {
class TextField;
}

namespace sowar {

class HelpsCounter {
 public:
  explicit HelpsCounter(GameContext& game) : game_(game) {}
  // A gain earned behind a full-screen advert (afterCard) flies once the advert's card has
  // closed: until then the count shows what it showed before.
  void change(const HelpsChange& change);

  // A count counting up to a gain, the number it shows meanwhile, and its counting.
  struct Counting {
    std::weak_ptr<const eng::TextField> count;
    std::int64_t shown = 0;
    eng::Runtime::TweenId countUp = 0;
  };
  struct CardWait;

 private:
  void showGainAfterCard(eng::Node& screen, eng::TextField& count, std::int64_t from, bool soundHeld);

  GameContext& game_;
  std::shared_ptr<Counting> counting_ = std::make_shared<Counting>();
  // The gain waiting for an advert's card to close, kept by the waiting step alone.
  std::weak_ptr<CardWait> cardWait_;
};

}  // namespace sowar
