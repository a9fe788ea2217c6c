// The game's small building blocks: panels, lines of text and buttons, shared by every screen so
// that they look alike.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Shapes.h"

namespace sowar {

// A rounded panel with a vertical gradient and a soft drop shadow.
std::shared_ptr<eng::Box> panel(const std::string& name, float w, float h, eng::Color top, eng::Color bottom, float radius);

// One line of text, centred in a box w wide and tall enough for its size.
std::shared_ptr<eng::TextField> textLine(const std::string& name, const std::string& text, float w, float size, eng::Color color,
                                         eng::Font font = eng::Font::NaskhBold, eng::Align align = eng::Align::Center);

// A pill-shaped button with a label.
std::shared_ptr<eng::Button> pillButton(const std::string& name, const std::string& label, float w, float h, eng::Color top,
                                        eng::Color bottom, eng::Color text, float textSize);

// A round button showing an icon asset ("ui/zoom").
std::shared_ptr<eng::Button> iconButton(const std::string& name, const std::string& icon, float size, eng::Color top,
                                        eng::Color bottom);

// A card overlay (how to play, the daily bonus, the final victory) as it stands at t, from 0 (gone)
// to 1 (at rest), centred on centre: coming in it grows to its size with a slight overshoot,
// going it shrinks a little; it is opaque from a third of the way, so that its parts do not
// show through one another for long. Sets the card's place, scale and opacity.
void placeCard(eng::Node& card, float w, float h, eng::Point centre, float t, bool coming);

// An icon asset scaled to a square of the given size.
std::shared_ptr<eng::Bitmap> iconPicture(const std::string& asset, float size, const std::string& name = "icon");

// The text field of that name inside a screen (searched below it, nearest first), or none.
eng::TextField* textFieldOf(eng::Node* screen, std::string_view name);

}  // namespace sowar
