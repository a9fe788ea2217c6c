// Grid cells and letter tiles: their records, frame actions and artwork.
#include "puzzle/GridCell.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {

Rect scaledAbout(const Rect& r, float k) {
  float w = r.w * k, h = r.h * k;
  return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// The puzzle screen a cell or a tile is part of, if any.
PuzzleScreen* screenOf(const eng::Node& part) {
  for (eng::Node* n = part.parent(); n; n = n->parent())
    if (auto* screen = dynamic_cast<PuzzleScreen*>(n)) return screen;
  return nullptr;
}

// A sound request from a frame action: only while the component is on display in a puzzle
// screen. A cell's mark is heard with its verdict as drawn.
void requestSound(const eng::Node& from, const char* name, const GridCell* cell = nullptr) {
  if (!from.onDisplay()) return;
  PuzzleScreen* screen = screenOf(from);
  if (!screen) return;
  int later = 0;
  if (cell && from.runtime() && cell->verdictAt > from.runtime()->frames())
    later = static_cast<int>(cell->verdictAt - from.runtime()->frames());
  screen->host().game().playSound(name, later);
}

// Palette of the grid.
constexpr Color kInk = Color::rgb(0x1d3557);        // a placed letter
constexpr Color kConfirmedInk = Color::rgb(0xffffff);
constexpr Color kCellTop = Color::rgb(0xffffff), kCellBottom = Color::rgb(0xe9eef3);
constexpr Color kCellBorder = Color::rgb(0x9fb3c8);
// A confirmed cell is a deep blue-green, dark enough for its white letter (8:1) and far darker
// than every other state, so that it stands apart without its hue (its blue keeps it from the
// wrong word's red for eyes that confuse red and green, and the wrong face is nearly white); a letter the player was given
// (by the level or the lamp) carries a gold corner besides. The selected word glows amber in a
// thick solid ring; a wrong word flashes pale red in a broken, dashed ring and shakes.
constexpr Color kGreenTop = Color::rgb(0x0b5c4c), kGreenBottom = Color::rgb(0x074438);
constexpr Color kGreenBorder = Color::rgb(0x042a22);
constexpr Color kGold = Color::rgb(0xffd166), kGoldEdge = Color::rgb(0x8a5a00);
constexpr Color kAmberTop = Color::rgb(0xffe59a), kAmberBottom = Color::rgb(0xffc94d);
constexpr Color kAmberBorder = Color::rgb(0xe67700);
constexpr Color kWrongTop = Color::rgb(0xfff0f1), kWrongBottom = Color::rgb(0xffe0e3);
constexpr Color kWrongBorder = Color::rgb(0x9d0208);

// How big a cell's green face (mark) or its letter (text) is drawn while it pops: by the pop of
// a right word when one runs (popT), else by the correct mark's frames 2 to 4.
float popScale(const GridCell& cell, bool text) {
  if (cell.popWaiting) return 1;
  if (cell.popT >= 0) {
    float t = cell.popT;
    if (t < 0.3f) return 0.7f + 0.5f * (t / 0.3f);
    return 1.2f - 0.2f * eng::ease(eng::Ease::QuadOut, (t - 0.3f) / 0.7f);
  }
  if (!cell.correctMark) return 1;
  static constexpr float mark[] = {1, 1, 0.72f, 1.14f, 0.97f, 1}, letter[] = {1, 1, 0.7f, 1.25f, 1.08f, 1};
  int f = std::clamp(cell.correctMark->currentFrame(), 0, CorrectMark::kFrames);
  return text ? letter[f] : mark[f];
}

// How strong the ring of light spreading from a popping cell is (0: none), and how far it grew.
std::pair<float, float> popRing(const GridCell& cell) {
  if (cell.popWaiting) return {0, 1};
  if (cell.popT >= 0) return {cell.popT < 0.75f ? 1.1f - cell.popT * 1.3f : 0, 1.f + 0.6f * cell.popT};
  int f = cell.correctMark ? cell.correctMark->currentFrame() : 1;
  if (f < 2 || f > 4) return {0, 1};
  return {1.1f - 0.3f * static_cast<float>(f - 1), 1.f + 0.22f * static_cast<float>(f - 1)};
}

// The letter of a cell: ink on a placed letter, white on a confirmed one; it pops with the mark.
class CellText : public eng::TextField {
 public:
  CellText(GridCell& cell, float size)
      : eng::TextField("txt", size, size, eng::TextStyle{eng::Font::NaskhBold, size * 0.8f, kInk, eng::Align::Center}), cell_(cell) {}
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    if (text.empty()) return;
    eng::TextStyle s = style;
    s.color = cell_.lookConfirmed() ? kConfirmedInk : kInk;
    float k = popScale(cell_, true);
    Rect box = scaledAbout(xf.apply(Rect{0, -w * 0.04f, w, h}), k);
    c.drawText(s, text, box, xf.sy * k, xf.alpha);
  }

 private:
  GridCell& cell_;
};

// The letter of a tile, greyed while the tiles do not answer.
class TileText : public eng::TextField {
 public:
  TileText(LetterTile& tile, float w, float h)
      : eng::TextField("txt", w, h, eng::TextStyle{eng::Font::NaskhBold, h * 0.56f, Color::rgb(0x4a2c0f), eng::Align::Center}),
        tile_(tile) {}
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    if (text.empty()) return;
    eng::TextStyle s = style;
    if (!tile_.active()) s.color = Color::rgb(0x7a6a58);
    s.color = s.color.shaded(xf.shade);
    c.drawText(s, text, xf.apply(Rect{0, -h * 0.05f, w, h}), xf.sy, xf.alpha);
  }

 private:
  LetterTile& tile_;
};

}  // namespace

// ---- correct mark ----

CorrectMark::CorrectMark(GridCell& cell) : eng::Clip("cor_mc", kFrames), cell_(cell) {
  mouseEnabled = false;
  setFrameAction(kIdle, [this] { stop(); });
  setFrameAction(kStart, [this] {
    requestSound(*this, "cor", &cell_);
    if (PuzzleScreen* screen = screenOf(cell_)) screen->markReached(cell_, Mark::Confirming);
  });
  setFrameAction(kComplete, [this] {
    stop();
    if (PuzzleScreen* screen = screenOf(cell_)) screen->markReached(cell_, Mark::Complete);
  });
}

Rect CorrectMark::contentBounds() const { return currentFrame() > kIdle ? Rect{0, 0, cell_.size, cell_.size} : Rect{}; }

void CorrectMark::draw(eng::Canvas& c, const eng::Xform& xf) const {
  if (!cell_.lookConfirmed()) return;
  float s = cell_.size;
  // The green face pops in and a ring of light spreads (frames 2 to 4, or a right word's pop
  // in its turn); then it rests.
  float k = popScale(cell_, false);
  Rect face = scaledAbout(xf.apply(Rect{1, 1, s - 2, s - 2}), k);
  c.fillRoundRect(face, s * 0.16f * xf.sx * k, kGreenTop.drawn(xf.alpha, xf.shade), kGreenBottom.drawn(xf.alpha, xf.shade));
  c.strokeRoundRect(face, s * 0.16f * xf.sx * k, std::max(1.f, s * 0.05f) * xf.sx, kGreenBorder.faded(xf.alpha));
  if (cell_.state().revealed) {
    // A given letter: a gold corner folded over the face's top right, clear of the letter.
    float in = face.w * 0.06f, t = face.w * 0.38f;
    float right = face.x + face.w - in, top = face.y + in;
    c.fillPolygon({{right - t, top}, {right, top}, {right, top + t}}, kGold.faded(xf.alpha));
    c.fillPolygon({{right - t, top}, {right - t + t * 0.14f, top}, {right, top + t - t * 0.14f}, {right, top + t}}, kGoldEdge.faded(xf.alpha));
  }
  auto [strength, grow] = popRing(cell_);
  if (strength > 0) {
    Rect ring = scaledAbout(xf.apply(Rect{0, 0, s, s}), grow);
    c.strokeRoundRect(ring, s * 0.2f * xf.sx * grow, 2.5f * xf.sx, Color::rgb(0xb7f5d0).faded(xf.alpha * strength));
  }
}

// ---- wrong mark ----

WrongMark::WrongMark(GridCell& cell) : eng::Clip("incor_mc", kFrames), cell_(cell) {
  mouseEnabled = false;
  setFrameAction(kIdle, [this] { stop(); });
  setFrameAction(kStart, [this] { requestSound(*this, "ron", &cell_); });
}

Rect WrongMark::contentBounds() const { return blinking() ? Rect{0, 0, cell_.size, cell_.size} : Rect{}; }

namespace {
// The blink by its frame (2 to 12), which may lie between two frames when drawn as the word's
// verdict: the shake sideways over the first 0.3 s, and two red flashes, strong on frames 2 to 5,
// again on 7 to 9, fading out by frame 12.
float tableAt(const float* table, float frame) {
  float f = std::clamp(frame, 0.f, static_cast<float>(WrongMark::kFrames));
  int i = static_cast<int>(f);
  float k = f - static_cast<float>(i);
  return i >= WrongMark::kFrames ? table[WrongMark::kFrames] : table[i] + (table[i + 1] - table[i]) * k;
}
constexpr float kShake[] = {0, 0, 5, -5, 4.5f, -4, 3.5f, -3, 2, -1, 0.5f, 0, 0};
constexpr float kFlash[] = {0, 0, 0.95f, 0.85f, 0.75f, 0.55f, 0.2f, 0.8f, 0.7f, 0.5f, 0.3f, 0.15f, 0.05f};
// Where the blink stands: by the verdict's own time once the last letter has landed, else by the
// mark's frames. 0: none shows.
float blinkFrame(const GridCell& cell, int frame) {
  if (cell.blinkT >= 0) return cell.blinkT > 0 ? 1 + cell.blinkT * static_cast<float>(WrongMark::kFrames - 1) : 0;
  return frame == 1 ? 0 : static_cast<float>(frame);
}
}  // namespace

void WrongMark::frameChanged() {
  // The whole cell shakes sideways, in its drawing only: taps still find it where it stands.
  // While the verdict waits for the last letter, its own time shakes it.
  if (cell_.blinkT >= 0) return;
  cell_.look.dx = kShake[std::clamp(currentFrame(), 0, kFrames)] * cell_.size / 40.f;
}

void GridCell::poseBlink(float t) {
  blinkT = t;
  look.dx = t > 0 ? tableAt(kShake, blinkFrame(*this, 1)) * size / 40.f : 0;
}

void WrongMark::draw(eng::Canvas& c, const eng::Xform& xf) const {
  float f = blinkFrame(cell_, currentFrame());
  if (f < 2) return;
  float a = tableAt(kFlash, f);
  float s = cell_.size;
  Rect face = xf.apply(Rect{1, 1, s - 2, s - 2});
  // A pale red face (the placed letters stay dark on it) in a broken ring: three thick dashes on
  // each side over a thin line, where a confirmed or selected cell has a whole one.
  // A confirmed cell of the word keeps its green face, its white letter readable, and gets the
  // broken ring only.
  if (!cell_.lookConfirmed()) c.fillRoundRect(face, s * 0.16f * xf.sx, kWrongTop.faded(xf.alpha * a), kWrongBottom.faded(xf.alpha * a));
  Color edge = kWrongBorder.faded(xf.alpha * a);
  c.strokeRoundRect(face, s * 0.16f * xf.sx, std::max(1.f, s * 0.03f) * xf.sx, edge);
  float t = std::max(2.f, s * 0.1f) * xf.sx;
  for (float from : {0.16f, 0.42f, 0.68f}) {
    float x = face.x + face.w * from, y = face.y + face.h * from, w = face.w * 0.16f, h = face.h * 0.16f;
    c.fillRect({x, face.y, w, t}, edge);
    c.fillRect({x, face.y + face.h - t, w, t}, edge);
    c.fillRect({face.x, y, t, h}, edge);
    c.fillRect({face.x + face.w - t, y, t, h}, edge);
  }
}

// ---- cover ----

SelectionCover::SelectionCover(GridCell& cell) : eng::Clip("cov_mc", 1), cell_(cell) {
  mouseEnabled = false;
  setFrameAction(1, [this] { visible = false; });
}

Rect SelectionCover::contentBounds() const { return {0, 0, cell_.size, cell_.size}; }

void SelectionCover::draw(eng::Canvas& c, const eng::Xform& xf) const {
  float s = cell_.size;
  Rect face = xf.apply(Rect{1, 1, s - 2, s - 2});
  float r = s * 0.16f * xf.sx;
  // A highlighted cell glows amber; a confirmed one of the selected word keeps its green face
  // and gets the amber ring only.
  if (!cell_.lookConfirmed()) c.fillRoundRect(face, r, kAmberTop.drawn(xf.alpha, xf.shade), kAmberBottom.drawn(xf.alpha, xf.shade));
  c.strokeRoundRect(face, r, std::max(2.f, s * 0.09f) * xf.sx, kAmberBorder.faded(xf.alpha));
}

// ---- cell ----

namespace {
// The glow of a cell whose word's clue is open, over its face, marks and letter.
class CellGlow : public eng::Node {
 public:
  explicit CellGlow(GridCell& cell) : eng::Node("glow"), cell_(cell) { mouseEnabled = false; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    if (!cell_.glowing) return;
    float s = cell_.size;
    Rect face = xf.apply(Rect{1, 1, s - 2, s - 2});
    float r = s * 0.16f * xf.sx;
    c.strokeRoundRect(scaledAbout(face, 1.12f), r * 1.2f, std::max(2.f, s * 0.07f) * xf.sx, Color::rgb(0xffd166, 150).faded(xf.alpha));
    c.strokeRoundRect(face, r, std::max(2.f, s * 0.08f) * xf.sx, Color::rgb(0xffb703).faded(xf.alpha));
  }

 private:
  GridCell& cell_;
};
}  // namespace

GridCell::GridCell(std::string n, float side) : eng::Node(std::move(n)), size(side) {
  mouseChildren = false;  // a tap anywhere on the cell is the cell's
  pressable = true;
  pressSounds = false;  // a cell's taps are heard through what they do
  // Stacking: the green face, the amber highlight over it, the red blink, then the letter.
  auto cor = eng::make<CorrectMark>(*this);
  correctMark = cor.get();
  addChild(cor);
  auto cov = eng::make<SelectionCover>(*this);
  selectionCover = cov.get();
  addChild(cov);
  auto incor = eng::make<WrongMark>(*this);
  wrongMark = incor.get();
  addChild(incor);
  auto text = eng::make<CellText>(*this, side);
  txt = text.get();
  addChild(text);
  addChild(eng::make<CellGlow>(*this));
}

namespace {
const CellState kBlankCell;
const TileState kNoLetter;
}  // namespace

const CellState& GridCell::state() const {
  return puzzle_ && index_ >= 0 && index_ < puzzle_->cellCount() ? puzzle_->cell(index_) : kBlankCell;
}

const TileState& LetterTile::state() const {
  return puzzle_ && index_ >= 0 && index_ < puzzle_->tileCount() ? puzzle_->tile(index_) : kNoLetter;
}

void GridCell::draw(eng::Canvas& c, const eng::Xform& xf) const {
  Rect face = xf.apply(Rect{1, 1, size - 2, size - 2});
  float r = size * 0.16f * xf.sx;
  // A soft shadow below, then the white face with a thin blue-grey border.
  c.fillRoundRect({face.x, face.y + 2 * xf.sy, face.w, face.h}, r, Color::rgb(0x0b2239, 70).faded(xf.alpha), Color::rgb(0x0b2239, 70).faded(xf.alpha));
  c.fillBox(face, r, kCellTop.drawn(1, xf.shade), kCellBottom.drawn(1, xf.shade), std::max(1.f, size * 0.03f) * xf.sx, kCellBorder, xf.alpha);
}

// ---- letter tile ----

LetterTile::LetterTile(std::string n, float w_, float h_) : eng::Clip(std::move(n), kFrames), w(w_), h(h_) {
  mouseChildren = false;
  pressable = true;
  pressSounds = false;  // its own "sett" at frame 2
  setFrameAction(kIdle, [this] { stop(); });
  setFrameAction(kPressed, [this] { requestSound(*this, "sett"); });
  auto text = eng::make<TileText>(*this, w, h);
  txt = text.get();
  addChild(text);
}

void LetterTile::resize(float width, float height) {
  w = width;
  h = height;
  txt->w = width;
  txt->h = height;
  txt->style.size = std::min(height, 60.f) * 0.6f;
}

void LetterTile::draw(eng::Canvas& c, const eng::Xform& xf) const {
  Rect full = xf.apply(Rect{0, 0, w, h});
  float r = 12 * xf.sx;
  if (!available()) {
    // Used, or withheld for a letter already confirmed: one kind of empty, sunken slot.
    c.fillRoundRect(full, r, Color::rgb(0x06141f, 90).faded(xf.alpha), Color::rgb(0x06141f, 60).faded(xf.alpha));
    c.strokeRoundRect(full, r, 2 * xf.sx, Color::rgb(0xffffff, 45).faded(xf.alpha));
    return;
  }
  float a = active() ? xf.alpha : xf.alpha * 0.75f;
  // A raised cream face on a darker base; a press scales and shades it (xf).
  float depth = 5 * xf.sy;
  c.fillRoundRect({full.x, full.y + depth, full.w, full.h - depth * 0.5f}, r, Color::rgb(0xb07a35).drawn(a, xf.shade),
                  Color::rgb(0x8a5a22).drawn(a, xf.shade));
  Rect top{full.x, full.y, full.w, full.h - depth};
  c.fillRoundRect(top, r, Color::rgb(0xfffbf0).drawn(a, xf.shade), Color::rgb(0xf4dca8).drawn(a, xf.shade));
  c.strokeRoundRect(top, r, 1.5f * xf.sx, Color::rgb(0xc8974d).faded(a));
}

}  // namespace sowar
