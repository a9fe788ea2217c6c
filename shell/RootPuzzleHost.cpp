// The puzzle screen's callbacks, done by the root and its components.
#include "shell/RootPuzzleHost.h"

#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "overlays/Overlays.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/ZoomView.h"
#include "rating/RatingPrompt.h"
#include "selector/StageSelector.h"
#include "shell/GameRoot.h"

namespace sowar {

GameContext& RootPuzzleHost::game() { return *root_.context; }

int RootPuzzleHost::stageCount() const { return root_.selector->stageCount; }

void RootPuzzleHost::saveProgress() { root_.selector->saveProgress(); }

void RootPuzzleHost::keepStars(std::int64_t stage, std::int64_t stars) {
  root_.selector->saveStars(stage, stars);
  root_.refreshOpenedStars();
}

void RootPuzzleHost::refreshOpenedStars() { root_.refreshOpenedStars(); }

void RootPuzzleHost::unlockNextButton() { root_.unlockNextButton(); }

std::int64_t RootPuzzleHost::helpFloor() const { return root_.selector->helpFloor; }

void RootPuzzleHost::showStarBanner() { root_.starBanner->play(); }

void RootPuzzleHost::showFinalVictory() { root_.finalVictory->play(); }

void RootPuzzleHost::showZoom(const std::shared_ptr<eng::Bitmap>& picture) { root_.zoomView->pictureHolder->showPicture(picture); }

void RootPuzzleHost::placeRatingOffer(std::optional<eng::Rect> spot) { root_.ratingPrompt->placeOffer(spot); }

void RootPuzzleHost::considerRating(std::int64_t highest) { root_.ratingPrompt->considerRating(highest); }

void RootPuzzleHost::adoptVideoButton(const std::shared_ptr<eng::Node>& button) { root_.videoButton = button; }

void RootPuzzleHost::offerVideo() { root_.offerVideo(); }

void RootPuzzleHost::showVideo() { root_.showVideo(); }

void RootPuzzleHost::requestInterstitial() { root_.requestInterstitial(); }

void RootPuzzleHost::showInterstitialAtBreak() { root_.showInterstitialAtBreak(); }

void RootPuzzleHost::screenClosed(PuzzleScreen& screen, bool unlockedNext) {
  GameRoot& r = root_;
  StageSelector& selector = *r.selector;
  // Gone from the display at once; a ghost of it drops away over the selector.
  if (r.onDisplay())
    eng::leave(r, r.childIndex(r.selector) + 1, screen.shared_from_this(), 0, kScreenRise, eng::Runtime::current().framesFor(kScreenTransition), false);
  r.ratingPrompt->placeOffer(std::nullopt);
  if (r.puzzle.get() == &screen) r.puzzle.reset();
  r.showInterstitialAtBreak();  // back on the selector: a break
  // The stage the screen unlocked lies on the next shelf: the selector slides there.
  if (unlockedNext && StageSelector::groupOf(r.progress.highestStage) == selector.groupInView + 1) {
    eng::Event slide;
    selector.slideNext(slide);
  }
}

}  // namespace sowar
