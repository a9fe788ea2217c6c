// Opening a stage on the puzzle screen: the saved stars, the level, the screen's initialisation
// and the restore of finished words and reveal flags, ending with the first-run check.
#include <charconv>

#include "engine/Runtime.h"
#include "puzzle/Page.h"
#include "puzzle/Square.h"
#include "selector/Selector.h"

namespace sowar {

// The whole text has to be a number: "12" gives 12, while "12a" parses but stops before the end
// and gives 0, as does an empty text.
std::int64_t Page1::stageNum() const {
  std::int64_t n = 0;
  const std::string& t = stage_txt->text;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  return ec == std::errc() && end == t.data() + t.size() ? n : 0;
}

// The empty table is tested first so that it gives 0 and not -1.
int Page1::wordCount() const { return pageAllCrossContent.empty() ? 0 : static_cast<int>(pageAllCrossContent.size()) - 1; }

Square* Page1::cellAt(int w, int i) const {
  if (w < 1 || w > wordCount() || i < 0) return nullptr;
  const auto& entry = pageAllCrossContent[static_cast<std::size_t>(w)];
  // An entry or its cell list may be null here. The cast of i cannot wrap, because negative values
  // have already returned.
  if (!entry || !entry->cells || static_cast<std::size_t>(i) >= entry->cells->size()) return nullptr;
  return (*entry->cells)[static_cast<std::size_t>(i)];
}

std::vector<Square*> Page1::cells() const {
  std::vector<Square*> out;
  if (!cross) return out;
  for (const auto& child : cross->children())
    if (auto* sq = dynamic_cast<Square*>(child.get())) out.push_back(sq);
  return out;
}

// A star that has left frame 1 is not started again, so the first-run check can follow staring()
// without a second pop.
void Page1::earnStar(StarMC* star) {
  if (star->currentFrame() == 1) star->gotoAndPlay(2);
}

void Page1::staring(std::optional<std::int64_t> val) {
  // Stars fill from star3 to star1, the same order the first-run check uses: a stored 2 shows
  // star3 and star2. No value shows none.
  StarMC* order[] = {star3, star2, star1};
  // A stored entry is at most 3; a larger one shows the three stars and no more.
  for (std::int64_t i = 0; val && i < *val && i < 3; ++i) {
    order[i]->gotoAndPlay(2);
    ++numStarsHere;
  }
}

void Page1::starting(const LevelFactory& crs) {
  cross = crs();
  // Index 2 keeps the first two children beneath the level and everything added after them above
  // it.
  addChildAt(cross, 2);
  cross->y = -50;
  root().playS("begin");
}

void Page1::init() {
  GameRoot& r = root();
  Sld& sld = *r.sld_mc;
  // 1.-2. Sound is off until the restore has marked the solved cells.
  startHelp = 0;
  numberOfWords = 5;
  TotalPagesNumber = sld.fullStagesNum;
  // setValues() puts this value back, so strt() has to follow init(); until then the root's sound
  // stays off.
  sndBolHolder = r.sndBol;
  r.sndBol = false;
  // 3.-4.
  r.video_btn = showVideo1_btn->shared_from_this();
  showVideo1_btn->events.subscribe(eng::Notice::Click, {this, "vidShowing"}, [this](eng::Event& e) { vidShowing(e); });
  r.cacheVideo();
  // 5.-8.
  lastArr.clear();
  numStarsHere = 0;
  pageAllCrossContent.clear();
  curFinalRandLetters.clear();
  answerArr = lets;
  curFinishedWordsArr = plat::newList();
  sld.helping(this, startHelp);
  curFinalRandLettersFull.clear();
  // 9.-13.
  next_mc->events.subscribe(eng::Notice::Click, {this, "nexting"}, [this](eng::Event& e) { nexting(e); });
  help_btn->events.subscribe(eng::Notice::Click, {this, "helping"}, [this](eng::Event& e) { helping(e); });
  back_btn->events.subscribe(eng::Notice::Click, {this, "closing"}, [this](eng::Event& e) { closing(e); });
  // Tied to the removal itself, so backing() does not depend on the back button being what took
  // the screen away.
  events.subscribe(eng::Notice::Removed, {this, "backing"}, [this](eng::Event& e) { backing(e); });
  zoom_btn->events.subscribe(eng::Notice::Click, {this, "zooming"}, [this](eng::Event& e) { zooming(e); });
  // 14.-15. The video button waits hidden until the root has a video ready.
  showVideo1_btn->visible = false;
  showVideo1_btn->events.subscribe(eng::Notice::Click, {this, "showVideo"}, [this](eng::Event& e) { showVideo(e); });
  r.cacheVideo();
}

void Page1::vidShowing(eng::Event&) {
  showVideo1_btn->visible = false;
  root().showVideo();
}

void Page1::showVideo(eng::Event&) { root().showVideo(); }

void Page1::strt(const WordTable& arr, const std::string& imgg) {
  numberOfWords = static_cast<int>(arr.size()) - 1;
  img = imgg;
  curImaging(img);
  // The table must be in place before setValues(), which reads it through wordCount().
  pageAllCrossContent = arr;
  setValues();
}

bool Page1::checkSavedWords(const plat::ListPtr& list, int number) {
  if (!list) return false;
  for (const plat::Value& v : *list)
    if (v.isInt() && v.asInt() == number) return true;
  return false;
}

void Page1::setValues() {
  GameRoot& r = root();
  // 1. The stored finished words become the root's table itself; this stage's entry is ours.
  if (auto stored = r.shr->get("finisheArr"); stored && stored->isList()) {
    r.totalFinishedPagesArr = stored->asList();
    const plat::List& all = *r.totalFinishedPagesArr;
    auto stage = static_cast<std::size_t>(stageNum());
    // A table too short for this stage, or a null entry, gives a fresh list. That list is not put
    // into the root's table here.
    plat::ListPtr entry = stage < all.size() ? all[stage].asList() : nullptr;
    curFinishedWordsArr = entry ? entry : plat::newList();
  }
  // 2. Saved words and flagged cells are confirmed silently; every other cell takes clicks.
  for (int k = 1; k <= wordCount(); ++k) {
    // Words 1 to wordCount() must each have an entry with cells and letters, since they are used
    // here without a null test; position 0 is skipped.
    const WordEntry& word = *pageAllCrossContent[static_cast<std::size_t>(k)];
    bool saved = checkSavedWords(curFinishedWordsArr, k);
    if (saved) --numberOfWords;
    for (std::size_t i = 0; i < word.cells->size(); ++i) {
      Square* cell = (*word.cells)[i];
      if (!cell) continue;
      const std::string letter = i < word.letters->size() ? (*word.letters)[i] : std::string();
      // Flags are optional and may be shorter than the word; a missing flag counts as not
      // revealed.
      bool flagged = word.flags && i < word.flags->size() && (*word.flags)[i] == 1;
      if (saved || flagged) {
        cell->txt->text = letter;
        cell->str = letter;
        cell->lok = true;
        cell->val = true;
        cell->cov_mc->visible = false;
        cell->cor_mc->gotoAndPlay(2);
      } else {
        // This branch leaves lok and val alone. If words 1 and 3 share a cell and only word 1 is
        // saved, the cell stays confirmed after word 3's pass and also gets the click handler.
        cell->str = letter;
        cell->events.subscribe(eng::Notice::Click, {this, "cl"}, [this](eng::Event& e) { cl(e); });
      }
    }
  }
  // 3.-4.
  r.sndBol = sndBolHolder;
  // Has to come after the loop, because complete() counts the val and mark frames set there.
  checkAllCompletionEveryTimeFirstRun();
}

namespace {
// Complete: every cell holds a letter or has its correct mark started.
bool complete(const WordEntry& word, int* filledOut = nullptr) {
  int filled = 0;
  for (Square* cell : *word.cells)
    if (cell && (cell->val || cell->cor_mc->currentFrame() > 1)) ++filled;
  if (filledOut) *filledOut = filled;
  // A null cell counts towards the size but never as filled, so a word with one stays unfinished.
  // A word without cells is complete.
  return filled >= static_cast<int>(word.cells->size());
}
}  // namespace

void Page1::checkAllCompletionEveryTimeFirstRun() {
  GameRoot& r = root();
  numberOfWords = 0;
  // Counted from the cells, not from the saved list, so a word whose letters were all revealed by
  // flags counts as finished. The table must hold words by now: with none, this stays 0 and the
  // three-star case runs.
  int unfinished = 0;
  for (int k = 1; k <= wordCount(); ++k) {
    int filled = 0;
    const WordEntry& word = *pageAllCrossContent[static_cast<std::size_t>(k)];
    if (!complete(word, &filled)) ++unfinished;
    r.log("stage " + stage_txt->text + " word " + std::to_string(k) + ": " + std::to_string(filled) + " of " +
          std::to_string(word.cells->size()) + " filled");
  }
  switch (unfinished) {
    case 0:
      // Assigned rather than added, so stars already counted by staring() are not counted twice.
      numStarsHere = 3;
      earnStar(star1);
      earnStar(star2);
      earnStar(star3);
      r.reStaringCurBtn();
      nextStageUnlucking();
      break;
    case 1:
      earnStar(star2);
      earnStar(star3);
      nextStageUnlucking();
      numStarsHere = 2;
      r.reStaringCurBtn();
      break;
    case 2:
      // Two unfinished words are the most that still unlock the next stage: with five words, three
      // finished give one star, and two finished fall to the default.
      nextStageUnlucking();
      numStarsHere = 1;
      earnStar(star3);
      r.reStaringCurBtn();
      break;
    default:
      break;
  }
}

void Page1::nextStageUnlucking() {
  GameRoot& r = root();
  Sld& sld = *r.sld_mc;
  // Makes repeated calls harmless to progress: with stage 7 open and curStageNum 7, the first call
  // raises it to 8, and later calls for stage 7 only log.
  if (sld.curStageNum == stageNum()) {
    ++sld.curStageNum;
    sld.savingStage();
    r.getNextShelf();
  } else {
    r.log("stage " + stage_txt->text + " is not the highest unlocked (" + std::to_string(sld.curStageNum) + "): nothing to unlock");
  }
}

}  // namespace sowar
