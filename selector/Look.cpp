/*
 * Builds the selector's artwork in code: icons, round buttons, the progress bar and the
 * background. The free functions assemble nodes in coordinates local to the part and hand them
 * back for the caller to place, while ProgressBar and Backdrop paint straight onto the canvas,
 * putting each shape through xf and fading it by xf.alpha. Both routes take their star outlines
 * from starPoints. icon prefers a picture and falls back to drawn shapes, so roundIconButton needs
 * no case of its own for a missing picture.
 */
#include "selector/Look.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Assets.h"

namespace sowar::look {

using eng::Color;
using eng::Point;

namespace {

constexpr float kPi = 3.14159265f;

std::vector<Point> starPoints(float cx, float cy, float outer, float inner) {
  // The centre first, so that the fan of triangles the canvas draws covers the whole star.
  std::vector<Point> pts{{cx, cy}};
  // Ten corners but eleven steps: i = 10 wraps to the angle and radius of i = 0, so the outline
  // ends where it began and the fan has no missing wedge.
  for (int i = 0; i <= 10; ++i) {
    float a = -kPi / 2 + static_cast<float>(i % 10) * kPi / 5;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// A thick segment from a to b as a quadrilateral.
std::vector<Point> bar(Point a, Point b, float thick) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len = std::sqrt(dx * dx + dy * dy);
  // The normal of the segment, scaled to half the thickness. From (0,0) to (10,0) with thick 4 it
  // is (0,2), giving corners at y = 2 and y = -2. The ends must differ, since len is a divisor.
  float nx = -dy / len * thick / 2, ny = dx / len * thick / 2;
  return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

std::shared_ptr<eng::Node> drawnLock(float size, const std::string& name) {
  auto n = eng::make<eng::Node>(name);
  // Positions below are on a 100-unit grid, so s is 0.5 for a lock of size 50.
  float s = size / 100;
  // The fill has zero alpha, so only the border shows, as a ring. It reaches down to y = 66 while
  // the body starts at 40: adding the body afterwards hides the ring's lower part.
  auto shackle = eng::make<eng::Box>("shackle", 52 * s, 60 * s, Color::rgb(0, 0), 26 * s);
  shackle->x = 24 * s;
  shackle->y = 6 * s;
  shackle->border = Color::rgb(0xc9ced6);
  shackle->borderWidth = 11 * s;
  auto body = eng::make<eng::Box>("body", 76 * s, 56 * s, Color::rgb(0xffd45c), 12 * s);
  body->bottom = Color::rgb(0xf2a93b);
  body->x = 12 * s;
  body->y = 40 * s;
  auto hole = eng::make<eng::Box>("keyhole", 12 * s, 24 * s, Color::rgb(0x4b3a7a), 6 * s);
  hole->x = 44 * s;
  hole->y = 56 * s;
  n->addChild(shackle);
  n->addChild(body);
  n->addChild(hole);
  return n;
}

std::shared_ptr<eng::Node> drawnHome(float size, const std::string& name) {
  auto n = eng::make<eng::Node>(name);
  float s = size / 100;
  n->addChild(eng::make<eng::Polygon>("roof", std::vector<Point>{{50 * s, 8 * s}, {94 * s, 50 * s}, {6 * s, 50 * s}},
                                      Color::rgb(0xef5b5b)));
  auto body = eng::make<eng::Box>("body", 64 * s, 44 * s, Color::rgb(0xf7c873), 4 * s);
  body->x = 18 * s;
  // Two units above the roof's base at 50, so that no gap opens between them; the door's foot at
  // 64 + 28 meets the body's at 48 + 44.
  body->y = 48 * s;
  n->addChild(body);
  auto door = eng::make<eng::Box>("door", 18 * s, 28 * s, Color::rgb(0x7a4a32), 3 * s);
  door->x = 41 * s;
  door->y = 64 * s;
  n->addChild(door);
  return n;
}

}  // namespace

std::shared_ptr<eng::Polygon> starShape(const std::string& name, float size, Color fill) {
  // The lower tips of a star reach only about 0.81 of the radius below its centre, so the centre
  // is moved down to even out the margins. At size 100 the top tip is at y = 4 and the lower tips
  // near 94.5.
  return eng::make<eng::Polygon>(name, starPoints(size / 2, size / 2 + size * 0.04f, size / 2, size * 0.21f), fill);
}

std::shared_ptr<eng::Node> icon(const std::string& asset, float size, const std::string& name) {
  if (!eng::picturePath(asset).empty()) {
    auto bmp = eng::make<eng::Bitmap>(asset, name);
    bmp->setWidth(size);
    bmp->setHeight(size);
    return bmp;
  }
  if (asset == "ui/lock") return drawnLock(size, name);
  if (asset == "ui/home") return drawnHome(size, name);
  if (asset == "ui/star") return starShape(name, size, Color::rgb(0xffc83d));
  return eng::make<eng::Node>(name);
}

std::shared_ptr<eng::Button> arrowButton(const std::string& name, bool right, bool working) {
  constexpr float d = 64;
  auto btn = eng::make<eng::Button>(name);
  btn->pressable = working;  // an inert arrow at the end of the strip does not give way
  auto face = eng::make<eng::Box>("face", d, d, Color::rgb(0xffffff), d / 2);
  face->bottom = Color::rgb(0xdff3f1);
  face->shadow = Color::rgb(0x000000, 90);
  face->shadowOffset = 4;
  face->border = Color::rgb(0xffffff);
  face->borderWidth = 2;
  btn->addChild(face);
  float dir = right ? 1.f : -1.f;
  // dir mirrors the chevron about the middle of the face: pointing right the tip is at x = 42 and
  // the tails at 25, pointing left they are at 22 and 39.
  Point tip{d / 2 + dir * 10, d / 2}, top{d / 2 - dir * 7, d / 2 - 15}, bottom{d / 2 - dir * 7, d / 2 + 15};
  Color ink = Color::rgb(0x1d6f78);
  btn->addChild(eng::make<eng::Polygon>("chevron_a", bar(top, tip, 9), ink));
  btn->addChild(eng::make<eng::Polygon>("chevron_b", bar(tip, bottom, 9), ink));
  // A round cap where the two strokes meet.
  auto cap = eng::make<eng::Ellipse>("cap", 9, 9, ink);
  cap->x = tip.x - 4.5f;
  cap->y = tip.y - 4.5f;
  btn->addChild(cap);
  if (!working) btn->alpha = 0.32f;
  return btn;
}

std::shared_ptr<eng::Button> roundIconButton(const std::string& name, const std::string& asset, float size) {
  auto btn = eng::make<eng::Button>(name);
  auto face = eng::make<eng::Box>("face", size, size, Color::rgb(0xffffff, 235), size / 2);
  face->bottom = Color::rgb(0xe3ecff, 235);
  face->shadow = Color::rgb(0x000000, 90);
  face->shadowOffset = 4;
  btn->addChild(face);
  // A square of 0.62 of the diameter stays within the round face, whose inscribed square is about
  // 0.71 of it.
  float inner = size * 0.62f;
  auto pic = icon(asset, inner, "icon");
  pic->x = (size - inner) / 2;
  pic->y = (size - inner) / 2 - 1;
  btn->addChild(pic);
  return btn;
}

// The selector goes to frame highestStage / 2, so the 36 frames span its 72 stages.
ProgressBar::ProgressBar(std::string n, float w_, float h_) : eng::Clip(std::move(n), 36), w(w_), h(h_) {
  mouseEnabled = false;
}

void ProgressBar::draw(eng::Canvas& c, const eng::Xform& xf) const {
  float a = xf.alpha;
  c.fillRoundRect(xf.apply(eng::Rect{0, 0, w, h}), h / 2 * xf.sy, Color::rgb(0x0b2235, 150).faded(a),
                  Color::rgb(0x0b2235, 110).faded(a));
  // At a width of 236, frame 18 of 36 fills 118.
  float fw = w * static_cast<float>(currentFrame()) / static_cast<float>(totalFrames());
  fw = std::max(fw, h);  // the first frame shows a round start of the fill
  // The right edge stays at w and the left one moves as the fill grows.
  eng::Rect fill{w - fw, 0, fw, h};
  c.fillRoundRect(xf.apply(fill), h / 2 * xf.sy, Color::rgb(0xffe08a).faded(a), Color::rgb(0xf4a340).faded(a));
  // A gloss line along the top of the fill.
  eng::Rect gloss{w - fw + h / 3, h * 0.18f, std::max(0.f, fw - h * 2 / 3), h * 0.22f};
  if (gloss.w > 0) c.fillRoundRect(xf.apply(gloss), gloss.h / 2 * xf.sy, Color::rgb(0xffffff, 110).faded(a), Color::rgb(0xffffff, 60).faded(a));
}

Backdrop::Backdrop() : eng::Node("bg") {
  opaqueCover = {0, 0, 480, 800};  // its gradient is opaque
  unchanging = true;
  // draw reads its gradient from ground, so it must stay set.
  ground = Ground{Color::rgb(0x0c5160), Color::rgb(0x2a2770)};
}

void Backdrop::draw(eng::Canvas& c, const eng::Xform& xf) const {
  float a = xf.alpha;
  c.fillRoundRect(xf.apply(eng::Rect{0, 0, 480, 800}), 0, ground->top.faded(a), ground->bottom.faded(a));
  // Soft light behind the title and the shelf, inside the stage's edges (the letterbox continues
  // the gradient, not what is drawn on it).
  const std::array<std::array<float, 4>, 5> glows{{{150, 150, 140, 16}, {350, 250, 120, 12}, {240, 420, 230, 10},
                                                    {140, 650, 130, 12}, {350, 680, 110, 14}}};
  for (const auto& g : glows) {
    // Each entry is centre x, centre y, radius and alpha.
    float r = g[2];
    c.fillEllipse(xf.apply(eng::Rect{g[0] - r, g[1] - r, 2 * r, 2 * r}),
                  Color::rgb(0xffffff, static_cast<std::uint8_t>(g[3])).faded(a));
  }
  // Tilted letter tiles and small stars, faint, along the edges.
  const std::array<std::array<float, 4>, 7> tiles{{{30, 176, 34, 0.3f}, {440, 160, 28, -0.4f}, {26, 560, 30, 0.5f},
                                                    {452, 590, 36, 0.2f}, {90, 690, 26, -0.3f}, {380, 668, 24, 0.6f},
                                                    {236, 724, 30, -0.1f}}};
  for (const auto& t : tiles) {
    float cx = t[0], cy = t[1], s = t[2] / 2, ang = t[3];
    std::vector<Point> pts;
    for (int i = 0; i < 4; ++i) {
      // Corners lie 45 degrees off the tile's axes, and 1.41, about the square root of 2, turns
      // half a side into half a diagonal. The canvas gets finished points, so each corner goes
      // through xf first.
      float q = ang + kPi / 4 + static_cast<float>(i) * kPi / 2;
      pts.push_back(xf.apply(Point{cx + s * 1.41f * std::cos(q), cy + s * 1.41f * std::sin(q)}));
    }
    c.fillPolygon(pts, Color::rgb(0xffffff, 22).faded(a));
  }
  const std::array<std::array<float, 3>, 8> stars{{{60, 118, 10}, {418, 96, 13}, {452, 210, 8}, {30, 620, 9},
                                                    {110, 760, 11}, {300, 770, 8}, {460, 470, 9}, {14, 420, 8}}};
  for (const auto& s : stars) {
    auto pts = starPoints(s[0], s[1], s[2], s[2] * 0.42f);
    for (auto& p : pts) p = xf.apply(p);
    c.fillPolygon(pts, Color::rgb(0xffe7a0, 70).faded(a));
  }
}

std::string groupName(int group) {
  static const char* const names[] = {"الأولى", "الثانية", "الثالثة", "الرابعة", "الخامسة", "السادسة"};
  // names counts from 0 and groups from 1. Other numbers are written in digits, which also keeps
  // the index inside the table.
  if (group >= 1 && group <= 6) return std::string("المجموعة ") + names[group - 1];
  return "المجموعة " + std::to_string(group);
}

}  // namespace sowar::look
