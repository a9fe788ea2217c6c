/*
 * Builds one fixed scene under the node it is given, working from the background forward, since
 * later siblings are drawn over earlier ones. Nothing is random or kept between calls, so equal
 * cell counts give equal trees and timings can be compared. Each node is tallied by kind as it is
 * added, and the tally is returned for the callers to report. Callers need a live runtime first,
 * and they run its flushInit before drawing.
 */
#include "SampleTree.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Shapes.h"

namespace sample {
namespace {

using eng::Color;

// Sixteen letters: the % 16 in the cell and tile loops relies on that length.
const char* const kLetters[] = {"ب", "ي", "ت", "ش", "م", "س", "ق", "ر", "ك", "ن", "ج", "ة", "أ", "ل", "ح", "ء"};
const char* const kIcons[] = {"ui/star", "ui/lock", "ui/zoom", "ui/sound-on", "ui/help", "ui/video", "ui/home", "ui/trophy"};

}  // namespace

// Adds to whatever parent already holds and leaves parent itself out of the tally. The fixed parts
// make 55 nodes and each cell 4, so 120 cells give 535; a count of 0 leaves the grid node empty.
Counts build(eng::Node& parent, int cellCount) {
  Counts n;
  auto bg = eng::make<eng::Box>("bg", 480, 800, Color::rgb(0xfff4d6));
  bg->bottom = Color::rgb(0xf6c77a);
  parent.addChild(bg);
  ++n.boxes;

  // Header: stage and helps texts.
  auto header = eng::make<eng::Box>("header", 460, 64, Color::rgb(0x3b6fb6), 18);
  header->bottom = Color::rgb(0x274d85);
  header->x = 10;
  header->y = 10;
  header->shadow = Color::rgb(0x000000, 90);
  parent.addChild(header);
  ++n.boxes;
  auto stage = eng::make<eng::TextField>("stage_txt", 200, 64, eng::TextStyle{eng::Font::Kufi, 28, Color::rgb(0xffffff), eng::Align::Right});
  stage->text = "المرحلة 12";
  stage->x = 250;
  header->addChild(stage);
  auto helps = eng::make<eng::TextField>("helps_txt", 80, 64, eng::TextStyle{eng::Font::Sans, 30, Color::rgb(0xffe38a), eng::Align::Left});
  helps->text = "37";
  helps->x = 70;
  header->addChild(helps);
  auto bulb = eng::make<eng::Bitmap>("ui/help", "bulb");
  bulb->setWidth(44);
  bulb->setHeight(44);
  bulb->x = 16;
  // Centred in the header's height: (64 - 44) / 2 = 10.
  bulb->y = 10;
  header->addChild(bulb);
  n.texts += 2;
  ++n.images;

  // The picture, framed (a placeholder box when there is no picture asset).
  auto frame = eng::make<eng::Box>("frame", 300, 200, Color::rgb(0xffffff), 14);
  // Centres the frame on the stage: (480 - 300) / 2 = 90. The picture inside is placed relative to
  // the frame, with 10 units left on each side.
  frame->x = 90;
  frame->y = 88;
  frame->border = Color::rgb(0x8a5a2b);
  frame->borderWidth = 5;
  frame->shadow = Color::rgb(0x000000, 70);
  parent.addChild(frame);
  ++n.boxes;
  auto pic = eng::make<eng::Bitmap>("img1", "picture");
  pic->setWidth(280);
  pic->setHeight(180);
  pic->x = 10;
  pic->y = 10;
  frame->addChild(pic);
  ++n.images;

  // The grid.
  auto grid = eng::make<eng::Node>("cross");
  grid->y = 300;
  parent.addChild(grid);
  ++n.other;
  // Twelve columns 38 apart end at 16 + 11 * 38 + 36 = 470, inside the 480 stage. Eleven rows, 132
  // cells, still end above the tiles at y 600; a twelfth would run into them.
  const int cols = 12;
  for (int i = 0; i < cellCount; ++i) {
    auto cell = eng::make<eng::Node>("sqA" + std::to_string(i + 1));
    cell->x = 16 + static_cast<float>(i % cols) * 38;
    cell->y = static_cast<float>(i / cols) * 26;
    // Squeezes the whole cell, letter included: 36 * 0.66 is about 24 units, which fits the row
    // step of 26.
    cell->scaleY = 0.66f;
    grid->addChild(cell);
    auto back = eng::make<eng::Box>("back", 36, 36, Color::rgb(i % 7 == 0 ? 0xbfe3b4 : 0xffffff), 6);
    back->border = Color::rgb(0x6b4b2a);
    back->borderWidth = 1.5f;
    cell->addChild(back);
    auto txt = eng::make<eng::TextField>("txt", 36, 36, eng::TextStyle{eng::Font::NaskhBold, 24, Color::rgb(0x222222), eng::Align::Center});
    txt->text = kLetters[i % 16];
    txt->visible = i % 3 != 0;  // hidden text keeps its letter
    cell->addChild(txt);
    auto cover = eng::make<eng::Box>("cov_mc", 36, 36, Color::rgb(0x2a6ebb, 60), 6);
    // Hidden letters and covers are in the tally too, so the total is higher than the number of
    // nodes drawn. Of 120 cells, 40 hide their letter and 24 show their cover.
    cover->visible = i % 5 == 0;
    cell->addChild(cover);
    n.other += 1;
    n.boxes += 2;
    n.texts += 1;
  }

  // Twelve tiles.
  auto tiles = eng::make<eng::Node>("tiles");
  tiles->y = 600;
  parent.addChild(tiles);
  ++n.other;
  for (int i = 0; i < 12; ++i) {
    auto tile = eng::make<eng::Button>("let" + std::to_string(i + 1));
    tile->x = 18 + static_cast<float>(i % 6) * 76;
    // Two rows of six: the second starts at 670 and its faces end at 730, above the icons at 744.
    tile->y = static_cast<float>(i / 6) * 70;
    tiles->addChild(tile);
    auto face = eng::make<eng::Box>("face", 66, 60, Color::rgb(0xffd36b), 12);
    face->bottom = Color::rgb(0xf29d38);
    face->shadow = Color::rgb(0x7a3d00, 110);
    tile->addChild(face);
    auto txt = eng::make<eng::TextField>("txt", 66, 60, eng::TextStyle{eng::Font::NaskhBold, 34, Color::rgb(0x4a2300), eng::Align::Center});
    // Stepping by 5 through 16 letters repeats none within twelve tiles: 0, 5, 10, 15, 4 and so
    // on.
    txt->text = kLetters[(i * 5) % 16];
    tile->addChild(txt);
    // Only the last tile is faded, set on the button rather than on its face or letter.
    tile->alpha = i == 11 ? 0.4f : 1.f;
    n.other += 1;
    n.boxes += 1;
    n.texts += 1;
  }

  // Icons along the bottom, with a star polygon and a dot.
  for (int i = 0; i < 8; ++i) {
    auto icon = eng::make<eng::Bitmap>(kIcons[i], "icon" + std::to_string(i));
    icon->setWidth(44);
    icon->setHeight(44);
    icon->x = 20 + static_cast<float>(i) * 56;
    icon->y = 744;
    parent.addChild(icon);
    ++n.images;
  }
  std::vector<eng::Point> star;
  // Ten points 0.6283 radians (36 degrees) apart, at radius 18 and 8 in turn, make five tips. The
  // first angle points straight up because y grows downward: it lands at (440, 102).
  for (int k = 0; k < 10; ++k) {
    float a = -1.5708f + static_cast<float>(k) * 0.6283f;
    float r = k % 2 == 0 ? 18.f : 8.f;
    star.push_back({440 + r * std::cos(a), 120 + r * std::sin(a)});
  }
  parent.addChild(eng::make<eng::Polygon>("star", star, Color::rgb(0xf5b301)));
  auto dot = eng::make<eng::Ellipse>("dot", 24, 24, Color::rgb(0xe0433a));
  // Puts the dot's centre at (40, 120), level with the star's and as far from the left edge as the
  // star is from the right.
  dot->x = 28;
  dot->y = 108;
  dot->border = Color::rgb(0xffffff);
  dot->borderWidth = 3;
  parent.addChild(dot);
  n.other += 2;
  return n;
}

}  // namespace sample
