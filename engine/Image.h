// Picture files: JPEG decoded by libjpeg-turbo, PNG read and written by libpng. Decoded pictures
// come as ARGB8888 (JPEGs opaque), the layout SDL's renderers take without conversion; one
// layout for every texture also means one shader variant for a software GL.
#pragma once

#include <SDL.h>

#include <string>

namespace eng::image {

// The picture in a file (JPEG or PNG, told by its first bytes), or null with SDL_GetError()
// saying why. The caller frees it.
SDL_Surface* load(const std::string& path);
// Decodes a picture held in memory.
SDL_Surface* decode(const unsigned char* data, std::size_t size);
// The same at about the size it is drawn: a JPEG is decoded at the smallest of its 1/8 steps
// (1/8, 2/8 .. 8/8) that is at least minW x minH (the whole picture when that is larger); a PNG
// always whole. `eighths` (when given) receives the step used, 8 for a whole picture.
SDL_Surface* load(const std::string& path, int minW, int minH, int* eighths = nullptr);
// The natural size of the picture in a file, read from its header alone; false when unreadable.
bool size(const std::string& path, int& w, int& h);
// Writes the surface as a PNG file with alpha; false with SDL_GetError() saying why.
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace eng::image
