// The libraries the browser build links statically, as the tables eng::Library looks names up
// in: each under the names the engine and the platform open it by.
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <png.h>
#include <turbojpeg.h>

#include <cstring>
#include <iterator>

#include "engine/Library.h"

namespace eng {
namespace {

// The name and the address come from one token, so an entry cannot pair a name with another
// function. The leading :: picks the library's global function from inside this namespace. The
// cast only gives all entries one type: a caller must cast back to the function's real type before
// calling it.
#define SOWAR_SYMBOL(f) StaticLibrary::Symbol{#f, reinterpret_cast<StaticLibrary::Function>(&::f)}

// Looking a function up by name gives the linker no reference to it; taking its address here does.
// A function newly looked up by name therefore needs an entry in its library's table.
const StaticLibrary::Symbol ttf[] = {
    SOWAR_SYMBOL(TTF_Init),          SOWAR_SYMBOL(TTF_WasInit),           SOWAR_SYMBOL(TTF_OpenFont),     SOWAR_SYMBOL(TTF_OpenFontRW),
    SOWAR_SYMBOL(TTF_CloseFont),     SOWAR_SYMBOL(TTF_SetFontScriptName), SOWAR_SYMBOL(TTF_SetFontDirection),
    SOWAR_SYMBOL(TTF_SetFontHinting), SOWAR_SYMBOL(TTF_GlyphIsProvided32), SOWAR_SYMBOL(TTF_RenderUTF8_Blended),
    SOWAR_SYMBOL(TTF_FontAscent),    SOWAR_SYMBOL(TTF_SizeUTF8),          SOWAR_SYMBOL(TTF_SetFontSize),
};

const StaticLibrary::Symbol fribidi[] = {
    SOWAR_SYMBOL(fribidi_charset_to_unicode),   SOWAR_SYMBOL(fribidi_unicode_to_charset),
    SOWAR_SYMBOL(fribidi_get_bidi_type),        SOWAR_SYMBOL(fribidi_get_bidi_types),
    SOWAR_SYMBOL(fribidi_get_bracket_types),    SOWAR_SYMBOL(fribidi_get_par_embedding_levels_ex),
    SOWAR_SYMBOL(fribidi_reorder_line),
};

const StaticLibrary::Symbol turbojpeg[] = {
    SOWAR_SYMBOL(tjInitDecompress), SOWAR_SYMBOL(tjDecompressHeader3), SOWAR_SYMBOL(tjDecompress2),
    SOWAR_SYMBOL(tjGetErrorStr2),   SOWAR_SYMBOL(tjGetErrorCode),      SOWAR_SYMBOL(tjDestroy),
};

const StaticLibrary::Symbol png[] = {
    SOWAR_SYMBOL(png_image_begin_read_from_memory),
    SOWAR_SYMBOL(png_image_finish_read),
    SOWAR_SYMBOL(png_image_free),
    SOWAR_SYMBOL(png_image_write_to_file),
};

const StaticLibrary::Symbol mixer[] = {
    SOWAR_SYMBOL(Mix_Init),          SOWAR_SYMBOL(Mix_Quit),           SOWAR_SYMBOL(Mix_OpenAudio),
    SOWAR_SYMBOL(Mix_CloseAudio),    SOWAR_SYMBOL(Mix_AllocateChannels), SOWAR_SYMBOL(Mix_HaltChannel),
    SOWAR_SYMBOL(Mix_LoadWAV_RW),    SOWAR_SYMBOL(Mix_FreeChunk),      SOWAR_SYMBOL(Mix_Playing),
    SOWAR_SYMBOL(Mix_Volume),        SOWAR_SYMBOL(Mix_PlayChannelTimed), SOWAR_SYMBOL(Mix_QuerySpec),
};

#undef SOWAR_SYMBOL

// N is deduced from the array, so the count follows the table when an entry is added or removed:
// png's four entries give 4.
template <std::size_t N> constexpr StaticLibrary library(const char* name, const StaticLibrary::Symbol (&symbols)[N]) {
  return {name, symbols, N};
}

// These names are lookup keys here, not files to load, and must match what callers pass character
// for character, version suffix included.
const StaticLibrary libraries[] = {
    library("libSDL2_ttf-2.0.so.0", ttf),    library("libfribidi.so.0", fribidi),
    library("libturbojpeg.so.0", turbojpeg), library("libpng16.so.16", png),
    library("libSDL2_mixer-2.0.so.0", mixer),
};

}  // namespace

// The name must not be null, since strcmp reads it. An unknown name gives null; otherwise the
// result points into the constant table, so it stays valid while the program runs and is not the
// caller's to free.
const StaticLibrary* findStaticLibrary(const char* name) {
  for (const StaticLibrary& lib : libraries)
    if (std::strcmp(lib.name, name) == 0) return &lib;
  return nullptr;
}

}  // namespace eng
