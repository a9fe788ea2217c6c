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
// Writes the surface as a PNG file with alpha; false with SDL_GetError() saying why.
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace eng::image
