// Opening a stage on the puzzle screen: the saved stars, the level, the screen's initialisation
// and the restore of finished words and reveal flags, ending with the first-run check.
#include <algorithm>
#include <charconv>

#include "engine/Runtime.h"
#include "puzzle/FirstStageGuide.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

void PuzzleScreen::setStage(const std::string& text) {
  stage_txt->text = text;
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  stage_ = ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

GridCell* PuzzleScreen::cellAt(int w, int i) const {
  if (w < 1 || w > wordCount() || i < 0) return nullptr;
  const std::vector<int>& cells = words().word(w).cells;
  return static_cast<std::size_t>(i) < cells.size() ? gridCell(cells[static_cast<std::size_t>(i)]) : nullptr;
}

GridCell* PuzzleScreen::gridCell(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < gridCells_.size() ? gridCells_[static_cast<std::size_t>(index)] : nullptr;
}

std::vector<GridCell*> PuzzleScreen::cellsAt(const std::vector<int>& cells) const {
  std::vector<GridCell*> out;
  out.reserve(cells.size());
  for (int i : cells) out.push_back(gridCell(i));
  return out;
}

std::vector<GridCell*> PuzzleScreen::selectedCells() const { return cellsAt(state_.selectedCells()); }

std::vector<GridCell*> PuzzleScreen::cells() const {
  std::vector<GridCell*> out;
  if (!level) return out;
  for (const auto& child : level->children())
    if (auto* sq = dynamic_cast<GridCell*>(child.get())) out.push_back(sq);
  return out;
}

void PuzzleScreen::showSavedStars(std::optional<std::int64_t> saved) {
  StageStar* order[] = {star3, star2, star1};
  // A stored entry is at most 3; a larger one shows the three stars and no more.
  for (std::int64_t i = 0; saved && i < *saved && i < 3; ++i) {
    order[i]->earn();
    ++starsEarned;
  }
}

void PuzzleScreen::seatLevel(const LevelFactory& makeLevel) {
  level = makeLevel();
  addChildAt(level, 2);
  level->y = -50;
  fitToGrid(level->layout());
}

void PuzzleScreen::placeLevel(const LevelFactory& makeLevel) {
  seatLevel(makeLevel);
  host_.placeRatingOffer(ratingSpot);
  game().playSound("begin");
}

void PuzzleScreen::init() {
  Progress& progress = game().progress;
  // Sound is off until the restore has marked the solved cells.
  openingHelps = 0;
  wordsLeft = 5;
  stageCount = host_.stageCount();
  soundWasOn = progress.soundOn;
  progress.soundOn = false;
  // The video button is the adverts' to show; a video is asked for at once.
  host_.adoptVideoButton(videoButton->shared_from_this());
  videoButton->events.subscribe(eng::Notice::Click, {this, "videoPressed"}, [this](eng::Event& e) { videoPressed(e); });
  game().cacheVideo();
  // Nothing selected, no stars, an empty table; the helps count is shown.
  state_ = PuzzleState({}, 0, static_cast<int>(letterTiles.size()));
  for (std::size_t t = 0; t < letterTiles.size(); ++t) letterTiles[t]->attach(state_, static_cast<int>(t));
  starsEarned = 0;
  game().changeHelps({.screen = this, .amount = openingHelps});
  // The buttons, and the removal that saves the stars.
  nextButton->events.subscribe(eng::Notice::Click, {this, "nextPressed"}, [this](eng::Event& e) { nextPressed(e); });
  help_btn->events.subscribe(eng::Notice::Click, {this, "useHelp"}, [this](eng::Event& e) { useHelp(e); });
  back_btn->events.subscribe(eng::Notice::Click, {this, "backPressed"}, [this](eng::Event& e) { backPressed(e); });
  events.subscribe(eng::Notice::Removed, {this, "screenRemoved"}, [this](eng::Event& e) { screenRemoved(e); });
  zoom_btn->events.subscribe(eng::Notice::Click, {this, "zoomPressed"}, [this](eng::Event& e) { zoomPressed(e); });
  // The video button waits hidden until the adverts have a video ready.
  videoButton->visible = false;
  videoButton->events.subscribe(eng::Notice::Click, {this, "askForVideo"}, [this](eng::Event& e) { askForVideo(e); });
  game().cacheVideo();
  // A video loaded before the screen opened (on the selector, say) is offered at once.
  host_.offerVideo();
}

void PuzzleScreen::videoPressed(eng::Event&) {
  videoButton->visible = false;
  host_.showVideo();
}

void PuzzleScreen::askForVideo(eng::Event&) { host_.showVideo(); }

void PuzzleScreen::build(PuzzleWords words, const std::string& picture) {
  wordsLeft = words.count();
  pictureName = picture;
  showPicture(pictureName);
  gridCells_ = level ? level->cellsInOrder() : std::vector<GridCell*>{};
  state_ = PuzzleState(std::move(words), static_cast<int>(gridCells_.size()), static_cast<int>(letterTiles.size()));
  numberCells();
  restoreWords();
  // The first stage, never played to a word yet: it teaches by doing.
  if (FirstStageGuide::wanted(*this)) {
    auto g = eng::make<FirstStageGuide>(*this);
    guide = g.get();
    addChild(g);
  }
}

void PuzzleScreen::numberCells() {
  for (std::size_t i = 0; i < gridCells_.size(); ++i) gridCells_[i]->attach(state_, static_cast<int>(i));
}

int PuzzleScreen::indexOf(const GridCell* cell) const {
  auto it = std::find(gridCells_.begin(), gridCells_.end(), cell);
  return it == gridCells_.end() ? PuzzleWord::kNoCell : static_cast<int>(it - gridCells_.begin());
}

void PuzzleScreen::restoreWords() {
  GameContext& g = game();
  // The stored finished words, when there are any, are the progress's.
  g.saved.loadFinishedWords(g.progress);
  const std::int64_t stage = stageNum();
  // Saved words and flagged cells are confirmed silently; every other cell takes clicks.
  const Restored restored = state_.restore([&g, stage](int k) { return g.progress.isWordFinished(stage, k); });
  wordsLeft -= restored.finishedWords;
  showAllCells();
  for (const Restored::Step& step : restored.steps) {
    GridCell* cell = gridCell(step.cell);
    if (step.confirmed)
      cell->correctMark->gotoAndPlay(CorrectMark::kStart);
    else
      cell->events.subscribe(eng::Notice::Click, {this, "selectWord"}, [this](eng::Event& e) { selectWord(e); });
  }
  // Sound comes back, then the stars the restored words already earn.
  g.progress.soundOn = soundWasOn;
  awardOpeningStars();
}

void PuzzleScreen::awardOpeningStars() {
  wordsLeft = 0;
  int unfinished = 0;
  for (int k = 1; k <= wordCount(); ++k) {
    bool done = state_.wordComplete(k);
    if (!done) ++unfinished;
    game().log("stage " + stage_txt->text + " word " + std::to_string(k) + (done ? ": complete" : ": unfinished"));
  }
  // The stars the restored words earn already, and the unlock that comes with them; nothing is
  // announced or rewarded.
  const rules::Standing standing = rules::standingOf(unfinished);
  if (!rules::unlocksNext(standing)) return;
  starsEarned = rules::starsOf(standing);
  StageStar* order[] = {star1, star2, star3};  // one star is star3, two star3 and star2
  for (int i = 3 - starsEarned; i < 3; ++i) earnStar(order[i]);
  host_.refreshOpenedStars();
  unlockNextStage();
}

void PuzzleScreen::unlockNextStage() {
  if (!unlockIfHighest()) {
    const GameContext& g = game();
    g.log("stage " + stage_txt->text + " is not the highest unlocked (" + std::to_string(g.progress.highestStage) + "): nothing to unlock");
  }
}

bool PuzzleScreen::unlockIfHighest() {
  if (!game().progress.unlockAfter(stageNum())) return false;
  unlockedHere_ = true;
  host_.saveProgress();
  host_.unlockNextButton();
  return true;
}

}  // namespace sowar
