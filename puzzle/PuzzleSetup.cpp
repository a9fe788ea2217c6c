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

int PuzzleScreen::wordCount() const { return wordTable.empty() ? 0 : static_cast<int>(wordTable.size()) - 1; }

GridCell* PuzzleScreen::cellAt(int w, int i) const {
  if (w < 1 || w > wordCount() || i < 0) return nullptr;
  const auto& entry = wordTable[static_cast<std::size_t>(w)];
  if (!entry || !entry->cells || static_cast<std::size_t>(i) >= entry->cells->size()) return nullptr;
  return (*entry->cells)[static_cast<std::size_t>(i)];
}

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

void PuzzleScreen::placeLevel(const LevelFactory& makeLevel) {
  level = makeLevel();
  addChildAt(level, 2);
  level->y = -50;
  fitToGrid(level->layout());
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
  selectedCells.clear();
  starsEarned = 0;
  wordTable.clear();
  tileLetters.clear();
  tileOrder = letterTiles;
  game().changeHelps({.screen = this, .amount = openingHelps});
  wordTiles.clear();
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

void PuzzleScreen::build(const WordTable& table, const std::string& picture) {
  wordsLeft = static_cast<int>(table.size()) - 1;
  pictureName = picture;
  showPicture(pictureName);
  wordTable = table;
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
  gridCells_ = cells();
  std::vector<PuzzleWord> words;
  for (int k = 1; k <= wordCount(); ++k) {
    const WordEntry& entry = *wordTable[static_cast<std::size_t>(k)];
    PuzzleWord word{{}, *entry.letters, *entry.tiles, entry.flags ? *entry.flags : std::vector<int>{}};
    for (GridCell* cell : *entry.cells) word.cells.push_back(indexOf(cell));
    words.push_back(std::move(word));
  }
  words_ = PuzzleWords(std::move(words));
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
  for (int k = 1; k <= wordCount(); ++k) {
    const WordEntry& word = *wordTable[static_cast<std::size_t>(k)];
    bool saved = g.progress.isWordFinished(stage, k);
    if (saved) --wordsLeft;
    for (std::size_t i = 0; i < word.cells->size(); ++i) {
      GridCell* cell = (*word.cells)[i];
      if (!cell) continue;
      const std::string letter = i < word.letters->size() ? (*word.letters)[i] : std::string();
      bool flagged = word.flags && i < word.flags->size() && (*word.flags)[i] == 1;
      if (saved || flagged) {
        cell->txt->text = letter;
        cell->expectedLetter = letter;
        cell->locked = true;
        cell->hasLetter = true;
        cell->revealed = cell->revealed || flagged;
        cell->selectionCover->visible = false;
        cell->correctMark->gotoAndPlay(CorrectMark::kStart);
      } else {
        cell->expectedLetter = letter;
        cell->events.subscribe(eng::Notice::Click, {this, "selectWord"}, [this](eng::Event& e) { selectWord(e); });
      }
    }
  }
  // Sound comes back, then the stars the restored words already earn.
  g.progress.soundOn = soundWasOn;
  awardOpeningStars();
}

void PuzzleScreen::awardOpeningStars() {
  wordsLeft = 0;
  int unfinished = 0;
  for (int k = 1; k <= wordCount(); ++k) {
    const WordEntry& word = *wordTable[static_cast<std::size_t>(k)];
    // A cell the level does not place counts as not filled.
    std::vector<GridCell*> placed;
    for (GridCell* cell : *word.cells)
      if (cell) placed.push_back(cell);
    bool done = placed.size() == word.cells->size() && rules::isComplete(factsOf(placed));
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
