#include "puzzle/GridLayout.h"

#include <algorithm>

namespace sowar {

namespace {

// The margins, from the screen's top down to the banner: the least each can be, and what it
// is once there is room.
struct Margins {
  float top, frame, belowPicture, belowHints, aboveTray, trayPad, tileRowGap;
  float sum(bool hints) const { return top + 2 * frame + belowPicture + (hints ? belowHints : 0) + aboveTray + 2 * trayPad + tileRowGap; }
};
constexpr Margins kTight{2, 3, 3, 2, 3, 4, 4};
constexpr Margins kComfortable{6, 6, 10, 8, 8, 6, 6};

Margins between(const Margins& a, const Margins& b, float k) {
  auto mix = [k](float x, float y) { return x + (y - x) * k; };
  return {mix(a.top, b.top),
          mix(a.frame, b.frame),
          mix(a.belowPicture, b.belowPicture),
          mix(a.belowHints, b.belowHints),
          mix(a.aboveTray, b.aboveTray),
          mix(a.trayPad, b.trayPad),
          mix(a.tileRowGap, b.tileRowGap)};
}

}  // namespace

eng::Rect GridLayout::tile(int i) const {
  int row = i / 6, col = i % 6;
  float left = (480 - (6 * kTileW + 5 * kTileGap)) / 2;
  return {left + static_cast<float>(5 - col) * (kTileW + kTileGap), tileTop + static_cast<float>(row) * (tileH + tileRowGap), kTileW, tileH};
}

GridLayout layOutGrid(int cols, int rows, int hints) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  const float c = static_cast<float>(cols), r = static_cast<float>(rows);
  const bool hinted = hints > 0;
  const float hintRow = hinted ? GridLayout::kHintButton : 0;
  const float widest = 480 - 2 * GridLayout::kSide;
  const float byWidth = std::min(GridLayout::kMaxPitch, widest / c);

  // Everything at its least; then the room left over, step by step.
  Margins m = kTight;
  float picture = GridLayout::kMinPicture;
  float tileH = GridLayout::kMinTileH;
  float pitch = std::min(GridLayout::kMinPitch, byWidth);
  auto used = [&] { return m.sum(hinted) + picture / GridLayout::kPictureAspect + hintRow + r * pitch + 2 * tileH; };
  float room = GridLayout::kBottom - used();
  if (room < 0) {
    // A grid taller than any stage has: its cells give way, the rest keeps its least.
    pitch = std::max(1.f, pitch + room / r);
    room = 0;
  }
  // Comfortable margins.
  float wantMargins = kComfortable.sum(hinted) - kTight.sum(hinted);
  float k = std::min(1.f, room / wantMargins);
  m = between(kTight, kComfortable, k);
  room -= wantMargins * k;
  // The picture, up to its largest.
  float grow = std::min(room * GridLayout::kPictureAspect, GridLayout::kMaxPicture - picture);
  picture += grow;
  room -= grow / GridLayout::kPictureAspect;
  // The tiles.
  grow = std::min(room / 2, GridLayout::kMaxTileH - tileH);
  tileH += grow;
  room -= 2 * grow;
  // The cells, as far as the width allows.
  grow = std::min(room / r, std::max(0.f, byWidth - pitch));
  pitch += grow;
  room -= r * grow;

  GridLayout g;
  g.pitch = pitch;
  g.tileH = tileH;
  g.tileRowGap = m.tileRowGap;
  float pictureH = picture / GridLayout::kPictureAspect;
  g.frame = {240 - picture / 2 - m.frame, m.top, picture + 2 * m.frame, pictureH + 2 * m.frame};
  g.picture = {240 - picture / 2, m.top + m.frame, picture, pictureH};
  float below = g.frame.y + g.frame.h + m.belowPicture;
  if (hinted) {
    g.hintTop = below;
    below += hintRow + m.belowHints;
  }
  float trayH = 2 * m.trayPad + m.tileRowGap + 2 * tileH;
  g.tray = {3, GridLayout::kBottom - trayH, 474, trayH};
  g.tileTop = g.tray.y + m.trayPad;
  // The grid's area holds what is left, the grid at its foot: near the tiles and the thumb, the
  // room over it left for the first stage's teaching line.
  g.area = {GridLayout::kSide, below, widest, g.tray.y - m.aboveTray - below};
  g.origin = {240 - pitch * c / 2, g.area.y + g.area.h - pitch * r};
  return g;
}

}  // namespace sowar
