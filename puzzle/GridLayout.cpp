#include "puzzle/GridLayout.h"

#include <algorithm>

namespace sowar {

namespace {
constexpr eng::Rect kPicture = GridLayout::kPicture;
constexpr float kGridLeft = GridLayout::kArea.x, kGridRight = kGridLeft + GridLayout::kArea.w;
constexpr float kGridTop = GridLayout::kArea.y, kGridBottom = kGridTop + GridLayout::kArea.h;
constexpr float kWideLeft = 4, kWideRight = 476;  // a grid too wide may use the margins
constexpr float kPictureGap = 16;                  // from the picture's opening to the grid area
constexpr float kMinPictureH = 110;                // the least the picture keeps
}  // namespace

GridLayout layOutGrid(int cols, int rows) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  const float c = static_cast<float>(cols), r = static_cast<float>(rows);
  GridLayout g;
  g.picture = kPicture;
  float left = kGridLeft, right = kGridRight, top = kGridTop;
  // Too wide: the side margins first.
  if ((right - left) / c < GridLayout::kMinPitch) {
    float w = std::min(kWideRight - kWideLeft, c * GridLayout::kMinPitch);
    left = 240 - w / 2;
    right = 240 + w / 2;
  }
  float byWidth = (right - left) / c;
  // Too tall: the grid area grows upwards, as far as it needs to (and the picture allows).
  float want = std::min({GridLayout::kMaxPitch, byWidth, GridLayout::kMinPitch});
  if ((kGridBottom - top) / r < want) {
    float highest = kPicture.y + kMinPictureH + kPictureGap;
    top = std::max(highest, kGridBottom - r * want);
    // The picture keeps its proportions in what is left above the grid, centred.
    float h = std::min(kPicture.h, top - kPictureGap - kPicture.y);
    float w = h * kPicture.w / kPicture.h;
    g.picture = {240 - w / 2, kPicture.y, w, h};
  }
  g.area = {left, top, right - left, kGridBottom - top};
  g.pitch = std::min({GridLayout::kMaxPitch, byWidth, g.area.h / r});
  g.origin = {g.area.x + (g.area.w - g.pitch * c) / 2, g.area.y + (g.area.h - g.pitch * r) / 2};
  return g;
}

}  // namespace sowar
