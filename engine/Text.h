// One line of text as pixels: the bundled fonts (opened for Arabic, right to left), the split of
// a line into runs of one direction (Arabic right to left, digits and Latin left to right), and
// the rendering of a line into a surface. Shared by every canvas; one thread at a time uses it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Canvas.h"

namespace eng::text {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The file of a font under the asset folder ("fonts/NotoNaskhArabic-Bold.ttf").
std::string fontPath(Font f);

// An open font at a pixel size (the em size in pixels), with the Arabic script and the right to
// left direction set; null when the file is missing or broken. Each face is open at most twice,
// set to the size asked for: the font is at that size until the face is next asked for at two
// other sizes.
TTF_Font* font(Font f, int pixelSize);
// How many fonts are open.
std::size_t openFonts();

// A stretch of a line in one direction; its text is in logical (reading) order.
struct Run {
  std::string utf8;
  bool rtl = false;
};

// The runs of one line in visual order, left to right on screen. The line's direction is that of
// its first letter (right to left for Arabic); digits and Latin inside Arabic stay left to right
// ("بيت 12" shows 12 on the left). A line already in Arabic presentation forms is taken as
// stored in visual order (pre-shaped) and stays a single left-to-right run.
std::vector<Run> visualRuns(std::string_view utf8);

// The line rendered in colour c (its alpha ignored): an ARGB8888 surface as high as the font's
// line, or null when there is nothing to draw. Runs whose characters the font lacks fall back to
// Naskh (Arabic) or Sans (Latin).
SurfacePtr renderLine(Font f, int pixelSize, Color c, std::string_view utf8);

// The pixel size to render at for an exact size: sizes are snapped to a few steps so that a line
// being scaled by an animation reuses its renderings; the caller stretches by exact / snapped.
int snapPixelSize(float exactPixels);

}  // namespace eng::text
