// The rating prompt host and its dialog.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "model/Progress.h"
#include "platform/Platform.h"
#include "ui/GameContext.h"

namespace sowar {

class RatingPrompt;

// The dialog ("rateBox"): rate now (opens the store page), later (closes it) or no.
class RatingDialog : public eng::Node {
 public:
  explicit RatingDialog(RatingPrompt& host);
  void init() override;
  eng::Node* rate_btn = nullptr;
  eng::Node* later_btn = nullptr;
  eng::Node* no_btn = nullptr;
  std::string appId;
  void rate(eng::Event&);
  void later(eng::Event&);
  void noRate(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;  // the veil beneath it

 private:
  RatingPrompt& host_;
};

// The rating prompt ("rate_mc"): 1 idle (open the store, firstRatingStage 35, stop); 2-9 the
// offer button comes in; 10 stop, attach openDialog; 16 stop, show the dialog.
class RatingPrompt : public eng::Clip {
 public:
  static constexpr int kIdle = 1, kOffering = 10, kAsking = 16;
  explicit RatingPrompt(GameContext& game);
  GameContext& game;
  plat::Store* store = nullptr;  // the rating gate's store
  int firstRatingStage = 35;
  eng::Node* offerButton = nullptr;  // "goRate_btn"
  std::shared_ptr<RatingDialog> dialog;
  // After a win at highest stage n: the first time only records "notRated"; later, the offer
  // comes while n is from 35 to 44 and the player has not rated.
  void considerRating(std::int64_t n);
  void saveRating(RatingGate gate);
  void openDialog(eng::Event&);
  bool dialogShown() const;
  void closeDialog();  // takes the dialog off at once; its drawing fades
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;
  // Where the offer waits: the screen in view may give it a place of its own (a puzzle screen
  // does); none, its place in the title's and the selector's top bar.
  void placeOffer(std::optional<eng::Rect> spot);

 protected:
  void frameChanged() override;

 private:
  std::optional<eng::Rect> spot_;
};

}  // namespace sowar
