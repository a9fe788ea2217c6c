#include "puzzle/FirstStageGuide.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/TextLayout.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {
const eng::TextStyle kSay{eng::Font::NaskhBold, 18, Color::rgb(0xffffff), eng::Align::Center};
}

bool FirstStageGuide::wanted(const PuzzleScreen& screen) {
  if (screen.stageNum() != 1) return false;
  const Progress& progress = screen.host().game().progress;
  return progress.wordsFinished(1).empty() && progress.highestStage <= 1;
}

FirstStageGuide::FirstStageGuide(PuzzleScreen& screen) : eng::Clip("guide_mc", kFrames), screen_(screen) {
  mouseEnabled = false;
  mouseChildren = false;
  setFrameAction(kFrames, [this] {
    if (++pulses_ >= kPulses) gotoAndStop(1);
  });
}

void FirstStageGuide::init() {
  eng::Clip::init();
  // Clicks reach the screen after the cell or tile has handled them.
  screen_.events.subscribe(eng::Notice::Click, {this, "guide"}, [this](eng::Event&) { refresh(); });
  refresh();
}

void FirstStageGuide::refresh() {
  if (done_) return;
  if (!wanted(screen_)) {
    done_ = true;
    visible = false;
    target_ = nullptr;
    stop();
    screen_.events.unsubscribe(eng::Notice::Click, {this, "guide"});
    return;
  }
  eng::Node* next = nullptr;
  Step step = Step::Cell;
  const PuzzleState& state = screen_.state();
  if (state.selectedCells().empty()) {
    // A cell that selects a word when tapped.
    for (int k = 1; k <= state.words().count() && !next; ++k)
      for (int i : state.words().word(k).cells)
        if (i >= 0 && !state.cell(i).hasLetter && !state.cell(i).locked) {
          next = screen_.gridCell(i);
          break;
        }
  } else {
    // The tile of the letter the word's first blank cell needs; else a wrong letter to take back.
    const CellState* blank = nullptr;
    for (int i : state.selectedCells())
      if (!state.cell(i).hasLetter) {
        blank = &state.cell(i);
        break;
      }
    for (int t = 0; blank && state.tilesActive() && t < state.tileCount(); ++t)
      if (state.tile(t).available() && state.tile(t).letter == blank->expected) {
        next = screen_.letterTiles[static_cast<std::size_t>(t)];
        step = Step::Tile;
        break;
      }
    if (!next) {
      for (int i : state.selectedCells()) {
        const CellState& c = state.cell(i);
        if (c.hasLetter && !c.locked && c.shown && c.letter != c.expected) {
          next = screen_.gridCell(i);
          step = Step::TakeBack;
          break;
        }
      }
    }
  }
  visible = next != nullptr;
  if (next != target_ || step != step_) {
    target_ = next;
    step_ = step;
    pulses_ = 0;
    if (next) gotoAndPlay(1);
  }
}

Rect FirstStageGuide::targetBox() const { return boxOf(target_); }

Rect FirstStageGuide::boxOf(const eng::Node* node) const {
  if (!node) return {};
  // The node's own box, carried up to the screen.
  Rect r = node->contentBounds();
  for (const eng::Node* n = node; n && n != &screen_; n = n->parent()) {
    r = {n->x + r.x * n->scaleX, n->y + r.y * n->scaleY, r.w * n->scaleX, r.h * n->scaleY};
    if (n->parent() == nullptr) return {};
  }
  return r;
}

void FirstStageGuide::draw(eng::Canvas& c, const eng::Xform& xf) const {
  Rect box = targetBox();
  if (box.empty()) return;
  float t = static_cast<float>(currentFrame() - 1) / static_cast<float>(kFrames - 1);
  bool resting = !isPlaying();
  // A steady amber ring round the target, and a wider one spreading out and fading.
  float pad = std::max(box.w, box.h) * 0.14f;
  Rect ring{box.x - pad, box.y - pad, box.w + 2 * pad, box.h + 2 * pad};
  float r = std::min(ring.w, ring.h) * 0.3f;
  c.strokeRoundRect(xf.apply(ring), r * xf.sx, 4 * xf.sx, Color::rgb(0xffb703).faded(xf.alpha));
  if (!resting) {
    float grow = 1 + 0.45f * eng::ease(eng::Ease::QuadOut, t);
    Rect wave{ring.x - ring.w * (grow - 1) / 2, ring.y - ring.h * (grow - 1) / 2, ring.w * grow, ring.h * grow};
    c.strokeRoundRect(xf.apply(wave), r * grow * xf.sx, 3 * xf.sx, Color::rgb(0xffd166).faded(xf.alpha * (1 - t)));
  }
  // What to do, in a dark pill; not while a clue is open there, the clue being what the player
  // reads then.
  if (screen_.level && screen_.level->hintBox && screen_.level->hintBox->visible) return;
  const char* say = saying();
  Rect pill = sayingBox();
  c.fillRoundRect(xf.apply(pill), 18 * xf.sx, Color::rgb(0x0b2239, 225).faded(xf.alpha), Color::rgb(0x123a5c, 225).faded(xf.alpha));
  c.strokeRoundRect(xf.apply(pill), 18 * xf.sx, 2 * xf.sx, Color::rgb(0xffb703).faded(xf.alpha));
  c.drawText(kSay, say, xf.apply(pill), xf.sy, xf.alpha);
}

const char* FirstStageGuide::saying() const { return step_ == Step::Cell ? kSayCell : step_ == Step::Tile ? kSayTile : kSayTakeBack; }

Rect FirstStageGuide::sayingBox() const {
  const char* say = saying();
  std::vector<GridCell*> all = screen_.cells();
  if (say == measured_ && all.size() == placedFor_) return sayBox_;
  // Found once for each step's line, not in every frame the ring pulses.
  measured_ = say;
  placedFor_ = all.size();
  sayWidth_ = eng::textWidth(kSay, say);
  sayBox_ = placeSaying(all);
  return sayBox_;
}

Rect FirstStageGuide::placeSaying(const std::vector<GridCell*>& all) const {
  const GridLayout& layout = screen_.layout;
  const Rect& pic = layout.frame;
  float w = std::min(440.f, sayWidth_ + 36);
  constexpr float kHeight = 36, kClear = 4, kStep = 4;
  // Under the picture and its clue buttons, over the grid; where there is no room, in the grid's
  // area where no cell lies (the highest such place, the nearest the middle); only where there is
  // none, over the picture's foot.
  float below = layout.hintTop > 0 ? layout.hintTop + GridLayout::kHintButton : pic.y + pic.h, gridTop = below + 1000;
  std::vector<Rect> cells;
  for (const GridCell* cell : all) {
    Rect b = boxOf(cell);
    if (b.empty()) continue;
    gridTop = std::min(gridTop, b.y);
    cells.push_back({b.x - kClear, b.y - kClear, b.w + 2 * kClear, b.h + 2 * kClear});
  }
  if (gridTop - below >= kHeight + 2 * kClear) return {240 - w / 2, below + (gridTop - below - kHeight) / 2, w, kHeight};
  auto clear = [&cells](const Rect& r) {
    return std::none_of(cells.begin(), cells.end(), [&r](const Rect& c) { return r.x < c.x + c.w && c.x < r.x + r.w && r.y < c.y + c.h && c.y < r.y + r.h; });
  };
  const Rect& area = layout.area;
  for (float y = std::max(area.y, below + kClear); y + kHeight <= area.y + area.h; y += kStep) {
    // From the middle outwards, either way.
    for (float dx = 0; dx <= (area.w - w) / 2; dx += kStep)
      for (float x : {240 - w / 2 - dx, 240 - w / 2 + dx})
        if (Rect r{x, y, w, kHeight}; clear(r)) return r;
  }
  return {240 - w / 2, pic.y + pic.h - kHeight - 10, w, kHeight};
}

}  // namespace sowar
