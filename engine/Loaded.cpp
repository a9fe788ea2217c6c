/*
 * Hands out tables of function pointers into shared libraries that are opened on first use, so
 * that callers reach SDL_ttf, FriBidi, libturbojpeg and libpng through a table instead of linked
 * symbols. Each public function passes its candidate file names and a lambda that fills its table
 * to one shared template, which does the opening, the logging and the caching. Callers must test
 * the returned pointer before using it.
 */
#include "engine/Loaded.h"

#include <mutex>

#include "engine/Library.h"

namespace eng::loaded {
namespace {

// The table of one library (one per table type): the first name that loads, opened once, its
// functions found by fill; null, said once, when it cannot be had.
template <class Table, class Fill>
const Table* open(std::initializer_list<const char*> names, const char* what, Fill fill) {
  // A separate set of these statics exists for each Table and Fill pair, so one library failing
  // leaves the others' state alone.
  static std::once_flag once;
  static Table table;
  static bool ok = false;
  // Threads that arrive during the first call wait here until the table is filled. A failure
  // counts as the one run too, so it is not tried again.
  std::call_once(once, [&] {
    Library lib;
    if (lib.open(names)) fill(lib, table);
    ok = lib.complete();
    if (!ok) SDL_Log("%s cannot be loaded: %s", what, lib.why().c_str());
  });
  return ok ? &table : nullptr;
}

}  // namespace

const Ttf* ttf() {
  return open<Ttf>({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "SDL_ttf", [](Library& l, Ttf& t) {
    // A member added to a table needs its own line here: the table is static, so a pointer nobody
    // looks up stays null.
    l.find(t.Init, "TTF_Init");
    l.find(t.WasInit, "TTF_WasInit");
    l.find(t.OpenFont, "TTF_OpenFont");
    l.find(t.OpenFontRW, "TTF_OpenFontRW");
    l.find(t.CloseFont, "TTF_CloseFont");
    l.find(t.SetFontSize, "TTF_SetFontSize");
    l.find(t.SetFontScriptName, "TTF_SetFontScriptName");
    l.find(t.SetFontDirection, "TTF_SetFontDirection");
    l.find(t.SetFontHinting, "TTF_SetFontHinting");
    l.find(t.GlyphIsProvided32, "TTF_GlyphIsProvided32");
    l.find(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    l.find(t.FontAscent, "TTF_FontAscent");
    l.find(t.SizeUTF8, "TTF_SizeUTF8");
  });
}

const Bidi* bidi() {
  return open<Bidi>({"libfribidi.so.0", "libfribidi.so"}, "FriBidi", [](Library& l, Bidi& t) {
    l.find(t.charset_to_unicode, "fribidi_charset_to_unicode");
    l.find(t.unicode_to_charset, "fribidi_unicode_to_charset");
    l.find(t.get_bidi_type, "fribidi_get_bidi_type");
    l.find(t.get_bidi_types, "fribidi_get_bidi_types");
    l.find(t.get_bracket_types, "fribidi_get_bracket_types");
    l.find(t.get_par_embedding_levels_ex, "fribidi_get_par_embedding_levels_ex");
    l.find(t.reorder_line, "fribidi_reorder_line");
  });
}

const Jpeg* jpeg() {
  return open<Jpeg>({"libturbojpeg.so.0", "libturbojpeg.so"}, "libturbojpeg", [](Library& l, Jpeg& t) {
    l.find(t.InitDecompress, "tjInitDecompress");
    l.find(t.DecompressHeader3, "tjDecompressHeader3");
    l.find(t.Decompress2, "tjDecompress2");
    l.find(t.GetErrorStr2, "tjGetErrorStr2");
    l.find(t.GetErrorCode, "tjGetErrorCode");
    l.find(t.Destroy, "tjDestroy");
  });
}

const Png* png() {
  return open<Png>({"libpng16.so.16", "libpng16.so"}, "libpng", [](Library& l, Png& t) {
    l.find(t.image_begin_read_from_memory, "png_image_begin_read_from_memory");
    l.find(t.image_finish_read, "png_image_finish_read");
    l.find(t.image_free, "png_image_free");
    l.find(t.image_write_to_file, "png_image_write_to_file");
  });
}

}  // namespace eng::loaded
