// Measuring text and breaking it into lines, in logical units at a style's size, the way the
// canvas draws it (shaped, Arabic right to left). For laying out before anything is drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Canvas.h"

namespace eng {

// The width of one line drawn in the style. Without fonts, an estimate of half the size per
// character.
float textWidth(const TextStyle& style, std::string_view utf8);

// The text in lines no wider than maxWidth, in reading order. Lines break between words (at
// spaces, which the break takes) and at line feeds; a word wider than maxWidth on its own is cut
// between letters. Empty text gives no lines.
std::vector<std::string> wrapText(const TextStyle& style, std::string_view utf8, float maxWidth);

}  // namespace eng
