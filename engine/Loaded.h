// The libraries the engine opens when it first needs them, rather than at start-up: SDL_ttf
// (with HarfBuzz and FreeType), FriBidi, libturbojpeg and libpng. They are opened with their
// symbols kept local, so the process's global symbol scope stays as small as the window's own
// libraries need: every library loaded after them (the GL driver above all) is relocated
// faster, and they themselves can be loaded on a thread that prepares the first frame while
// the window opens. Each table is null when its library cannot be opened (said once in the log).
#pragma once

#include <SDL_ttf.h>
#include <fribidi.h>
#include <png.h>
#include <turbojpeg.h>

namespace eng::loaded {

struct Ttf {
  decltype(&::TTF_Init) Init;
  decltype(&::TTF_WasInit) WasInit;
  decltype(&::TTF_OpenFont) OpenFont;
  decltype(&::TTF_OpenFontRW) OpenFontRW;
  decltype(&::TTF_CloseFont) CloseFont;
  decltype(&::TTF_SetFontSize) SetFontSize;
  decltype(&::TTF_SetFontScriptName) SetFontScriptName;
  decltype(&::TTF_SetFontDirection) SetFontDirection;
  decltype(&::TTF_SetFontHinting) SetFontHinting;
  decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;
  decltype(&::TTF_FontAscent) FontAscent;
  decltype(&::TTF_SizeUTF8) SizeUTF8;
};

struct Bidi {
  decltype(&::fribidi_charset_to_unicode) charset_to_unicode;
  decltype(&::fribidi_unicode_to_charset) unicode_to_charset;
  decltype(&::fribidi_get_bidi_type) get_bidi_type;
  decltype(&::fribidi_get_bidi_types) get_bidi_types;
  decltype(&::fribidi_get_bracket_types) get_bracket_types;
  decltype(&::fribidi_get_par_embedding_levels_ex) get_par_embedding_levels_ex;
  decltype(&::fribidi_reorder_line) reorder_line;
};

struct Jpeg {
  decltype(&::tjInitDecompress) InitDecompress;
  decltype(&::tjDecompressHeader3) DecompressHeader3;
  decltype(&::tjDecompress2) Decompress2;
  decltype(&::tjGetErrorStr2) GetErrorStr2;
  decltype(&::tjGetErrorCode) GetErrorCode;
  decltype(&::tjDestroy) Destroy;
};

struct Png {
  decltype(&::png_image_begin_read_from_memory) image_begin_read_from_memory;
  decltype(&::png_image_finish_read) image_finish_read;
  decltype(&::png_image_free) image_free;
  decltype(&::png_image_write_to_file) image_write_to_file;
};

// Safe to call from any thread; the first call opens the library.
const Ttf* ttf();
const Bidi* bidi();
const Jpeg* jpeg();
const Png* png();

}  // namespace eng::loaded
