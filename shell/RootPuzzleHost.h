// The puzzle screen's host in the running game: each of the screen's callbacks done by the root
// and the components it owns (the selector, the overlays, the rating prompt, the adverts).
#pragma once

#include "puzzle/PuzzleHost.h"

namespace sowar {

class GameRoot;

class RootPuzzleHost final : public PuzzleHost {
 public:
  explicit RootPuzzleHost(GameRoot& root) : root_(root) {}
  GameContext& game() override;
  int stageCount() const override;
  void saveProgress() override;
  void keepStars(std::int64_t stage, std::int64_t stars) override;
  void refreshOpenedStars() override;
  void unlockNextButton() override;
  std::int64_t helpFloor() const override;
  void showStarBanner() override;
  void showFinalVictory() override;
  void showZoom(const std::shared_ptr<eng::Bitmap>& picture) override;
  void placeRatingOffer(std::optional<eng::Rect> spot) override;
  void considerRating(std::int64_t highest) override;
  void adoptVideoButton(const std::shared_ptr<eng::Node>& button) override;
  void offerVideo() override;
  void showVideo() override;
  void requestInterstitial() override;
  void showInterstitialAtBreak() override;
  void screenClosed(PuzzleScreen& screen, bool unlockedNext) override;

 private:
  GameRoot& root_;
};

}  // namespace sowar
