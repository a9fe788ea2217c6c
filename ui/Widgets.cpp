/*
 * Builds the engine nodes that screens are made of and hands each back as a shared pointer, not
 * yet attached, for the caller to place and add. Both button makers add a common face first and
 * then the caption or picture on top. Placing a card keeps no state between calls: everything
 * follows from the t passed in, so the caller advances t.
 */
#include "ui/Widgets.h"

#include <algorithm>
#include <deque>

#include "engine/Runtime.h"

namespace sowar {

using eng::Color;

std::shared_ptr<eng::Box> panel(const std::string& name, float w, float h, Color top, Color bottom, float radius) {
  auto box = eng::make<eng::Box>(name, w, h, top, radius);
  box->bottom = bottom;
  box->shadow = Color::rgb(0x000000, 110);
  box->shadowOffset = 8;
  return box;
}

void placeCard(eng::Node& card, float w, float h, eng::Point centre, float t, bool coming) {
  t = std::clamp(t, 0.f, 1.f);
  // Coming in, the scale starts at 0.82 and settles at 1. Going, it is linear: t = 0.5 gives 0.95,
  // and the card vanishes at 0.9 by its opacity, not its size.
  float s = coming ? 0.82f + 0.18f * eng::ease(eng::Ease::BackOut, t) : 0.9f + 0.1f * t;
  card.scaleX = card.scaleY = s;
  // Position is the card's top left corner, so it has to move as the scale changes to keep the
  // centre still: 400 wide at scale 0.9, it starts 180 left of the centre.
  card.x = centre.x - w * s / 2;
  card.y = centre.y - h * s / 2;
  card.alpha = std::min(1.f, t * 3);
}

std::shared_ptr<eng::TextField> textLine(const std::string& name, const std::string& text, float w, float size, Color color,
                                         eng::Font font, eng::Align align) {
  auto t = eng::make<eng::TextField>(name, w, size * 1.6f, eng::TextStyle{font, size, color, align});
  t->text = text;
  return t;
}

namespace {
// The face of a button: a rounded gradient with a light rim and a soft shadow.
std::shared_ptr<eng::Box> buttonFace(float w, float h, Color top, Color bottom, Color rim, float rimWidth, Color shadow,
                                     float shadowOffset) {
  // A radius of half the height rounds the ends fully; with equal sides, as iconButton passes, the
  // face is a circle.
  auto face = eng::make<eng::Box>("face", w, h, top, h / 2);
  face->bottom = bottom;
  face->border = rim;
  face->borderWidth = rimWidth;
  face->shadow = shadow;
  face->shadowOffset = shadowOffset;
  return face;
}
}  // namespace

std::shared_ptr<eng::Button> pillButton(const std::string& name, const std::string& label, float w, float h, Color top,
                                        Color bottom, Color text, float textSize) {
  auto btn = eng::make<eng::Button>(name);
  btn->addChild(buttonFace(w, h, top, bottom, Color::rgb(0xffffff, 150), 2, Color::rgb(0x000000, 80), 4));
  auto caption = eng::make<eng::TextField>("label", w, h, eng::TextStyle{eng::Font::Kufi, textSize, text, eng::Align::Center});
  caption->text = label;
  btn->addChild(caption);
  return btn;
}

std::shared_ptr<eng::Bitmap> iconPicture(const std::string& asset, float size, const std::string& name) {
  auto pic = eng::make<eng::Bitmap>(asset, name);
  pic->setWidth(size);
  pic->setHeight(size);
  return pic;
}

std::shared_ptr<eng::Button> iconButton(const std::string& name, const std::string& icon, float size, Color top, Color bottom) {
  auto btn = eng::make<eng::Button>(name);
  btn->addChild(buttonFace(size, size, top, bottom, Color::rgb(0xffffff, 220), 2.5f, Color::rgb(0x000000, 90), 3));
  // The picture takes 0.66 of the button, with equal margins: size 100 gives a picture of 66 set
  // in by 17.
  float inner = size * 0.66f;
  auto pic = iconPicture(icon, inner);
  pic->x = (size - inner) / 2;
  pic->y = (size - inner) / 2;
  btn->addChild(pic);
  return btn;
}

eng::TextField* textFieldOf(eng::Node* screen, std::string_view name) {
  if (!screen) return nullptr;
  std::deque<eng::Node*> open{screen};
  while (!open.empty()) {
    eng::Node* n = open.front();
    open.pop_front();
    // The screen itself never matches, and a node of the right name that is not a text field does
    // not end the search: its children are still queued.
    if (n != screen && n->name == name)
      if (auto* field = dynamic_cast<eng::TextField*>(n)) return field;
    for (const auto& c : n->children()) open.push_back(c.get());
  }
  return nullptr;
}

}  // namespace sowar
