// What the puzzle screen receives from the game that opens it: the shared context (progress, its
// store, the platform's services, sounds, the helps count, the video cache, the log) and the callbacks through which the screen's moves
// reach the rest of the game (the stage selector, the overlays, the rating prompt, the adverts). The screen never reaches for the game root.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Shapes.h"
#include "ui/GameContext.h"

namespace sowar {

class PuzzleScreen;

class PuzzleHost {
 public:
  virtual ~PuzzleHost() = default;
  virtual GameContext& game() = 0;

  // ---- the stages ----
  // A letter help needs more helps than this.
  virtual std::int64_t helpFloor() const = 0;
  virtual int stageCount() const = 0;
  // The stars, the highest stage and the helps into the main store, flushed.
  virtual void saveProgress() = 0;
  // A stage's stars (kept at 0..3) saved, and the button that opened the screen shows them.
  virtual void keepStars(std::int64_t stage, std::int64_t stars) = 0;
  // The button that opened the screen shows the stars saved for its stage.
  virtual void refreshOpenedStars() = 0;
  // The button after the opened one loses its lock and opens its stage.
  virtual void unlockNextButton() = 0;


  // ---- overlays and the rating prompt ----
  virtual void showStarBanner() = 0;
  virtual void showFinalVictory() = 0;
  virtual void showZoom(const std::shared_ptr<eng::Bitmap>& picture) = 0;
  // Where the go-rate offer waits while the screen shows (none: the screen has gone).
  virtual void placeRatingOffer(std::optional<eng::Rect> spot) = 0;
  // A win, with the highest stage before its unlock: the rating prompt may ask.
  virtual void considerRating(std::int64_t highest) = 0;

  // ---- adverts ----
  // The screen's video button, which the adverts show when a video is ready.
  virtual void adoptVideoButton(const std::shared_ptr<eng::Node>& button) = 0;
  virtual void offerVideo() = 0;
  virtual void showVideo() = 0;
  virtual void requestInterstitial() = 0;
  // The player is at a break: an interstitial that has arrived may show.
  virtual void showInterstitialAtBreak() = 0;

  // ---- closing ----
  // The screen has left the display (its stars are saved): the game takes it away over the
  // selector and returns there; unlockedNext: the screen raised the highest stage.
  virtual void screenClosed(PuzzleScreen& screen, bool unlockedNext) = 0;
};

}  // namespace sowar
