// Grid cells and letter tiles: their records, frame actions and artwork.
#include "puzzle/GridCell.h"

#include <algorithm>
#include <cmath>

#include "shell/GameRoot.h"

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {

Rect scaledAbout(const Rect& r, float k) {
  float w = r.w * k, h = r.h * k;
  return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// A sound request from a frame action: only while the component is attached to the running game.
void requestSound(const eng::Node& from, const char* name) {
  if (from.onDisplay() && rootOrNull()) root().playSound(name);
}

// Palette of the grid.
constexpr Color kInk = Color::rgb(0x1d3557);        // a placed letter
constexpr Color kConfirmedInk = Color::rgb(0xffffff);
constexpr Color kCellTop = Color::rgb(0xffffff), kCellBottom = Color::rgb(0xe9eef3);
constexpr Color kCellBorder = Color::rgb(0x9fb3c8);
constexpr Color kGreenTop = Color::rgb(0x57cc99), kGreenBottom = Color::rgb(0x2d8a5f);
constexpr Color kAmberTop = Color::rgb(0xffe59a), kAmberBottom = Color::rgb(0xffc94d);
constexpr Color kAmberBorder = Color::rgb(0xf08c00);
constexpr Color kRed = Color::rgb(0xe63946);

// The letter of a cell: ink on a placed letter, white on a confirmed one; it pops with the mark.
class CellText : public eng::TextField {
 public:
  CellText(GridCell& cell, float size)
      : eng::TextField("txt", size, size, eng::TextStyle{eng::Font::NaskhBold, size * 0.6f, kInk, eng::Align::Center}), cell_(cell) {}
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    if (text.empty()) return;
    eng::TextStyle s = style;
    s.color = cell_.confirmed() ? kConfirmedInk : kInk;
    float k = 1;
    if (cell_.correctMark) {
      int f = cell_.correctMark->currentFrame();
      if (f == 2) k = 0.7f;
      if (f == 3) k = 1.25f;
      if (f == 4) k = 1.08f;
    }
    Rect box = scaledAbout(xf.apply(Rect{0, -w * 0.04f, w, h}), k);
    c.drawText(s, text, box, xf.sy * k, xf.alpha);
  }

 private:
  GridCell& cell_;
};

// The letter of a tile, pressed in with the tile.
class TileText : public eng::TextField {
 public:
  TileText(LetterTile& tile, float w, float h)
      : eng::TextField("txt", w, h, eng::TextStyle{eng::Font::NaskhBold, h * 0.56f, Color::rgb(0x4a2c0f), eng::Align::Center}),
        tile_(tile) {}
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    if (text.empty()) return;
    float k = tile_.pressScale();
    eng::TextStyle s = style;
    if (!tile_.active()) s.color = Color::rgb(0x7a6a58);
    Rect box = scaledAbout(xf.apply(Rect{0, -h * 0.05f + (1 - k) * h * 0.5f, w, h}), k);
    c.drawText(s, text, box, xf.sy * k, xf.alpha);
  }

 private:
  LetterTile& tile_;
};

}  // namespace

// ---- correct mark ----

CorrectMark::CorrectMark(GridCell& cell) : eng::Clip("cor_mc", kFrames), cell_(cell) {
  mouseEnabled = false;
  setFrameAction(1, [this] { stop(); });
  setFrameAction(2, [this] { requestSound(*this, "cor"); });
  setFrameAction(5, [this] {
    stop();
    cell_.hasLetter = true;
    cell_.txt->text = cell_.expectedLetter;
    cell_.txt->visible = true;
  });
}

Rect CorrectMark::contentBounds() const { return currentFrame() > 1 ? Rect{0, 0, cell_.size, cell_.size} : Rect{}; }

void CorrectMark::draw(eng::Canvas& c, const eng::Xform& xf) const {
  int f = currentFrame();
  if (f == 1) return;
  float s = cell_.size;
  // Frames 2 to 4: the green face pops in, a ring of light spreads; from 5 it rests.
  static constexpr float pop[] = {1, 1, 0.72f, 1.14f, 0.97f, 1};
  float k = pop[std::min(f, kFrames)];
  Rect face = scaledAbout(xf.apply(Rect{1, 1, s - 2, s - 2}), k);
  c.fillRoundRect(face, s * 0.16f * xf.sx * k, kGreenTop.faded(xf.alpha), kGreenBottom.faded(xf.alpha));
  c.strokeRoundRect(face, s * 0.16f * xf.sx * k, std::max(1.f, s * 0.04f) * xf.sx, Color::rgb(0x1b5e40).faded(xf.alpha));
  if (f >= 2 && f <= 4) {
    float grow = 1.f + 0.22f * static_cast<float>(f - 1);
    Rect ring = scaledAbout(xf.apply(Rect{0, 0, s, s}), grow);
    c.strokeRoundRect(ring, s * 0.2f * xf.sx * grow, 2.5f * xf.sx, Color::rgb(0xb7f5d0).faded(xf.alpha * (1.1f - 0.3f * static_cast<float>(f - 1))));
  }
}

// ---- wrong mark ----

WrongMark::WrongMark(GridCell& cell) : eng::Clip("incor_mc", kFrames), cell_(cell) {
  mouseEnabled = false;
  setFrameAction(1, [this] { stop(); });
  setFrameAction(2, [this] { requestSound(*this, "ron"); });
}

Rect WrongMark::contentBounds() const { return currentFrame() > 1 ? Rect{0, 0, cell_.size, cell_.size} : Rect{}; }

void WrongMark::frameChanged() {
  // The letter shakes from side to side while the mark blinks.
  static constexpr float shake[] = {0, 0, 0, 3, -3, 2.5f, -2.5f, 2, -2, 1, -1, 0.5f, 0};
  if (cell_.txt) cell_.txt->x = shake[std::clamp(currentFrame(), 0, kFrames)] * cell_.size / 40.f;
}

void WrongMark::draw(eng::Canvas& c, const eng::Xform& xf) const {
  int f = currentFrame();
  if (f == 1) return;
  // Two red flashes: strong on frames 2 to 5, again on 7 to 9, fading out by frame 12.
  static constexpr float strength[] = {0, 0, 0.95f, 0.85f, 0.75f, 0.55f, 0.2f, 0.8f, 0.7f, 0.5f, 0.3f, 0.15f, 0.05f};
  float a = strength[std::clamp(f, 0, kFrames)];
  float s = cell_.size;
  Rect face = xf.apply(Rect{1, 1, s - 2, s - 2});
  c.fillRoundRect(face, s * 0.16f * xf.sx, kRed.faded(xf.alpha * a * 0.85f), Color::rgb(0xb5172b).faded(xf.alpha * a * 0.85f));
  c.strokeRoundRect(face, s * 0.16f * xf.sx, std::max(1.5f, s * 0.06f) * xf.sx, Color::rgb(0x9d0208).faded(xf.alpha * a));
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
  if (!cell_.confirmed()) c.fillRoundRect(face, r, kAmberTop.faded(xf.alpha), kAmberBottom.faded(xf.alpha));
  c.strokeRoundRect(face, r, std::max(2.f, s * 0.08f) * xf.sx, kAmberBorder.faded(xf.alpha));
}

// ---- cell ----

GridCell::GridCell(std::string n, float side) : eng::Node(std::move(n)), size(side) {
  mouseChildren = false;  // a tap anywhere on the cell is the cell's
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
}

bool GridCell::confirmed() const { return correctMark && correctMark->currentFrame() > 1; }

void GridCell::draw(eng::Canvas& c, const eng::Xform& xf) const {
  Rect face = xf.apply(Rect{1, 1, size - 2, size - 2});
  float r = size * 0.16f * xf.sx;
  // A soft shadow below, then the white face with a thin blue-grey border.
  c.fillRoundRect({face.x, face.y + 2 * xf.sy, face.w, face.h}, r, Color::rgb(0x0b2239, 70).faded(xf.alpha), Color::rgb(0x0b2239, 70).faded(xf.alpha));
  c.fillRoundRect(face, r, kCellTop.faded(xf.alpha), kCellBottom.faded(xf.alpha));
  c.strokeRoundRect(face, r, std::max(1.f, size * 0.03f) * xf.sx, kCellBorder.faded(xf.alpha));
}

// ---- letter tile ----

LetterTile::LetterTile(std::string n, float w_, float h_) : eng::Clip(std::move(n), kFrames), w(w_), h(h_) {
  mouseChildren = false;
  setFrameAction(1, [this] { stop(); });
  setFrameAction(2, [this] { requestSound(*this, "sett"); });
  auto text = eng::make<TileText>(*this, w, h);
  txt = text.get();
  addChild(text);
}

bool LetterTile::available() const { return txt->visible && !txt->text.empty(); }

bool LetterTile::active() const { return events.count(eng::Notice::Click) > 0; }

float LetterTile::pressScale() const {
  static constexpr float press[] = {1, 1, 0.86f, 0.8f, 0.9f, 1.06f, 1.02f};
  return press[std::clamp(currentFrame(), 0, kFrames)];
}

void LetterTile::draw(eng::Canvas& c, const eng::Xform& xf) const {
  Rect full = xf.apply(Rect{0, 0, w, h});
  float r = 12 * xf.sx;
  if (!txt->visible) {
    // Used: an empty sunken slot where the tile was.
    c.fillRoundRect(full, r, Color::rgb(0x06141f, 90).faded(xf.alpha), Color::rgb(0x06141f, 60).faded(xf.alpha));
    c.strokeRoundRect(full, r, 2 * xf.sx, Color::rgb(0xffffff, 45).faded(xf.alpha));
    return;
  }
  if (txt->text.empty()) {
    // Blank: a flat, faded tile with nothing on it.
    c.fillRoundRect(full, r, Color::rgb(0xd7dde3, 70).faded(xf.alpha), Color::rgb(0xb9c2cb, 60).faded(xf.alpha));
    float d = std::min(full.w, full.h) * 0.12f;
    c.fillEllipse({full.x + full.w / 2 - d / 2, full.y + full.h / 2 - d / 2, d, d}, Color::rgb(0xffffff, 70).faded(xf.alpha));
    return;
  }
  float k = pressScale();
  float a = active() ? xf.alpha : xf.alpha * 0.75f;
  // Pressed in: the face sinks towards its base, which shows less below it.
  float depth = 5 * xf.sy;
  Rect face = scaledAbout(full, k);
  face.y += (1 - k) * full.h * 0.5f;
  c.fillRoundRect({face.x, face.y + depth * k, face.w, face.h - depth * 0.5f}, r * k, Color::rgb(0xb07a35).faded(a), Color::rgb(0x8a5a22).faded(a));
  Rect top{face.x, face.y, face.w, face.h - depth};
  bool pressed = currentFrame() > 1;
  Color t = pressed ? Color::rgb(0xfff1c9) : Color::rgb(0xfffbf0);
  Color b = pressed ? Color::rgb(0xf1cf84) : Color::rgb(0xf4dca8);
  c.fillRoundRect(top, r * k, t.faded(a), b.faded(a));
  c.strokeRoundRect(top, r * k, 1.5f * xf.sx, Color::rgb(0xc8974d).faded(a));
}

}  // namespace sowar
