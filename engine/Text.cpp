// Fonts, the direction runs of a line and line rendering. GNU FriBidi resolves the direction of
// every character of a line (the Unicode bidirectional algorithm); the line is cut into runs of
// one level, and HarfBuzz (inside SDL_ttf) then shapes each run in its own direction.
#include "engine/Text.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <optional>

#include "engine/Assets.h"
#include "engine/Loaded.h"
#include "engine/TextLayout.h"

namespace eng::text {
namespace {

// The libraries, where a font or code points are already in hand (so they are loaded).
const loaded::Ttf& ttf() { return *loaded::ttf(); }
const loaded::Bidi& bidi() { return *loaded::bidi(); }

// ---- Fonts ----------------------------------------------------------------------------------

struct OpenFont {
  Font face;
  int px;
  TTF_Font* font;
};

// Each face is opened at most kPerFace times and set to the size asked for: a font opened once
// per size holds a copy of the face's shaping tables and its own glyph cache (about 130 KiB
// each), and a session asks for some twenty sizes. Two per face, so that measuring (at four times
// the size) and drawing do not take turns resizing one.
class Fonts {
 public:
  ~Fonts() { close(); }
  TTF_Font* get(Font face, int px) {
    auto oldest = open_.end();
    std::size_t ofFace = 0;
    for (auto it = open_.begin(); it != open_.end(); ++it) {
      if (it->face != face) continue;
      if (it->px == px) {
        open_.splice(open_.begin(), open_, it);  // most recently used first
        return it->font;
      }
      ++ofFace;
      oldest = it;
    }
    if (ofFace >= kPerFace && ttf().SetFontSize(oldest->font, px) == 0) {
      oldest->px = px;
      open_.splice(open_.begin(), open_, oldest);
      return oldest->font;
    }
    if (!loaded::ttf()) return nullptr;
    if (!ttf().WasInit() && ttf().Init() != 0) {
      SDL_Log("fonts unavailable: %s", TTF_GetError());
      return nullptr;
    }
    std::string path = fontPath(face);
#ifdef __EMSCRIPTEN__
    // In the browser every read of a file is a call out into the page's file system, and
    // FreeType reads each glyph's outline in many small reads: the face is read into memory
    // once and opened from there.
    auto& bytes = bytes_[path];
    if (!bytes.data) bytes.data = static_cast<char*>(SDL_LoadFile(path.c_str(), &bytes.size));
    TTF_Font* f = bytes.data ? ttf().OpenFontRW(SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size)), 1, px) : nullptr;
#else
    TTF_Font* f = ttf().OpenFont(path.c_str(), px);
#endif
    if (!f) {
      if (failed_.emplace(path, true).second) SDL_Log("font %s cannot be opened: %s", path.c_str(), TTF_GetError());
      return nullptr;
    }
    ttf().SetFontScriptName(f, "Arab");
    ttf().SetFontDirection(f, TTF_DIRECTION_RTL);
    ttf().SetFontHinting(f, TTF_HINTING_LIGHT);
    open_.push_front({face, px, f});
    return f;
  }
  std::size_t count() const { return open_.size(); }
  void close() {
    for (auto& o : open_) ttf().CloseFont(o.font);
    open_.clear();
    failed_.clear();
  }

 private:
  static constexpr std::size_t kPerFace = 2;
  std::list<OpenFont> open_;
  std::map<std::string, bool> failed_;
#ifdef __EMSCRIPTEN__
  struct Bytes {
    char* data = nullptr;  // SDL_LoadFile's
    std::size_t size = 0;
    Bytes() = default;
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;
    ~Bytes() { SDL_free(data); }
  };
  std::map<std::string, Bytes> bytes_;  // each face's file, kept while fonts of it may be open
#endif
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

// ---- Characters ------------------------------------------------------------------------------

// The code points of a line. FriBidi's UTF-8 reader may look up to three bytes past a sequence
// cut short at the end, so it reads from a copy padded with zeros.
std::vector<FriBidiChar> codePoints(std::string_view utf8) {
  if (!loaded::bidi()) return {};
  std::string padded(utf8);
  padded.append(3, '\0');
  std::vector<FriBidiChar> out(utf8.size());
  FriBidiStrIndex n = bidi().charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, padded.data(),
                                                 static_cast<FriBidiStrIndex>(utf8.size()), out.data());
  out.resize(static_cast<std::size_t>(std::max<FriBidiStrIndex>(n, 0)));
  return out;
}

std::string toUtf8(const FriBidiChar* chars, std::size_t n) {
  std::string out(4 * n + 1, '\0');  // room for the terminator FriBidi writes
  FriBidiStrIndex len =
      bidi().unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, chars, static_cast<FriBidiStrIndex>(n), out.data());
  out.resize(static_cast<std::size_t>(std::max<FriBidiStrIndex>(len, 0)));
  return out;
}

bool presentationForm(FriBidiChar c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

// Characters that draw nothing, which a font need not have: spaces, controls, zero-width marks
// and the direction controls.
bool invisible(FriBidiChar c) {
  if (c < 0x21 || c == 0x00A0 || c == 0x200E || c == 0x200F) return true;
  FriBidiCharType t = bidi().get_bidi_type(c);
  return t == FRIBIDI_TYPE_WS || FRIBIDI_IS_EXPLICIT_OR_BN(t) || FRIBIDI_IS_ISOLATE(t);
}

// ---- Pixel work ------------------------------------------------------------------------------

// Whether the font has a glyph for every visible character of the text.
bool covers(TTF_Font* f, std::string_view utf8) {
  for (FriBidiChar c : codePoints(utf8)) {
    if (invisible(c)) continue;
    if (!ttf().GlyphIsProvided32(f, c)) return false;
  }
  return true;
}

TTF_Font* fontFor(Font face, int px, const Run& run) {
  TTF_Font* primary = font(face, px);
  if (primary && covers(primary, run.utf8)) return primary;
  for (Font other : {face == Font::Naskh ? Font::Naskh : Font::NaskhBold, Font::Sans}) {
    if (other == face) continue;
    TTF_Font* f = font(other, px);
    if (f && covers(f, run.utf8)) return f;
  }
  return primary;
}

}  // namespace

std::string fontPath(Font f) {
  const char* file = "NotoNaskhArabic-Bold.ttf";
  switch (f) {
    case Font::Naskh: file = "NotoNaskhArabic-Regular.ttf"; break;
    case Font::NaskhBold: file = "NotoNaskhArabic-Bold.ttf"; break;
    case Font::Kufi: file = "NotoKufiArabic-Bold.ttf"; break;
    case Font::Sans: file = "NotoSans-Bold.ttf"; break;
  }
  return assetRoot() + "/fonts/" + file;
}

TTF_Font* font(Font f, int pixelSize) { return fonts().get(f, std::clamp(pixelSize, 1, 1024)); }

std::size_t openFonts() { return fonts().count(); }

int snapPixelSize(float exact) {
  if (!(exact > 0)) return 1;
  if (exact <= 48) return std::max(1, static_cast<int>(std::lround(exact)));
  // Above 48 px, steps of about 3 %: the stretch to the exact size is invisible.
  double step = std::log(1.03);
  double snapped = std::exp(std::round(std::log(static_cast<double>(exact)) / step) * step);
  return std::min(1024, static_cast<int>(std::lround(snapped)));
}

std::vector<Run> visualRuns(std::string_view utf8) {
  std::vector<FriBidiChar> chars = codePoints(utf8);
  if (chars.empty()) return {};
  if (std::any_of(chars.begin(), chars.end(), presentationForm)) return {Run{std::string(utf8), false}};

  // Levels by FriBidi: the line's direction is that of its first strong character (left to
  // right when it has none). Reordering the line (without a visual copy) is what FriBidi
  // documents as putting the trailing spaces back at the line's level.
  auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> level(chars.size());
  bidi().get_bidi_types(chars.data(), n, types.data());
  bidi().get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType dir = FRIBIDI_PAR_ON;
  if (bidi().get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, level.data()) == 0 ||
      bidi().reorder_line(0, types.data(), n, 0, dir, level.data(), nullptr, nullptr) == 0)
    return {Run{std::string(utf8), dir == FRIBIDI_PAR_RTL}};

  // Logical runs of one level.
  struct Span {
    std::size_t begin, end;  // in chars
    FriBidiLevel level;
  };
  std::vector<Span> spans;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (!spans.empty() && spans.back().level == level[i]) spans.back().end = i + 1;
    else spans.push_back({i, i + 1, level[i]});
  }
  // Screen order: from the highest level down to the lowest odd one, reverse every sequence of
  // runs at that level or above.
  FriBidiLevel highest = 0, lowestOdd = std::numeric_limits<FriBidiLevel>::max();
  for (const Span& s : spans) {
    highest = std::max(highest, s.level);
    if (FRIBIDI_LEVEL_IS_RTL(s.level)) lowestOdd = std::min(lowestOdd, s.level);
  }
  for (int lv = highest; lv >= lowestOdd; --lv) {
    for (std::size_t i = 0; i < spans.size();) {
      if (spans[i].level < lv) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < spans.size() && spans[j].level >= lv) ++j;
      std::reverse(spans.begin() + static_cast<std::ptrdiff_t>(i), spans.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  std::vector<Run> runs;
  runs.reserve(spans.size());
  for (const Span& s : spans)
    runs.push_back({toUtf8(chars.data() + s.begin, s.end - s.begin), FRIBIDI_LEVEL_IS_RTL(s.level) != 0});
  return runs;
}

SurfacePtr renderLine(Font face, int px, Color c, std::string_view utf8) {
  std::vector<Run> runs = visualRuns(utf8);
  if (runs.empty()) return nullptr;
  SDL_Color fg{c.r, c.g, c.b, 255};

  struct Piece {
    SurfacePtr surface;
    int ascent;
  };
  std::vector<Piece> pieces;
  int width = 0, ascent = 0, descent = 0;
  for (const Run& run : runs) {
    TTF_Font* f = fontFor(face, px, run);
    if (!f) return nullptr;
    ttf().SetFontDirection(f, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    SDL_Surface* s = ttf().RenderUTF8_Blended(f, run.utf8.c_str(), fg);
    ttf().SetFontDirection(f, TTF_DIRECTION_RTL);
    if (!s) continue;  // nothing visible in this run
    int a = ttf().FontAscent(f);
    width += s->w;
    ascent = std::max(ascent, a);
    descent = std::max(descent, s->h - a);
    pieces.push_back({SurfacePtr(s), a});
  }
  if (pieces.empty()) return nullptr;
  if (pieces.size() == 1 && pieces[0].surface->format->format == SDL_PIXELFORMAT_ARGB8888)
    return std::move(pieces[0].surface);

  // Several runs: put them side by side on their common baseline. Every pixel of a blended
  // rendering has the text colour, so overlapping edges merge by keeping the larger coverage.
  SurfacePtr line(SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!line) return nullptr;
  SDL_FillRect(line.get(), nullptr, SDL_MapRGBA(line->format, c.r, c.g, c.b, 0));
  int x = 0;
  for (Piece& p : pieces) {
    SurfacePtr src(SDL_ConvertSurfaceFormat(p.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!src) continue;
    int dy = ascent - p.ascent;
    for (int y = 0; y < src->h && y + dy < line->h; ++y) {
      if (y + dy < 0) continue;
      auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
      auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(line->pixels) + (y + dy) * line->pitch) + x;
      for (int i = 0; i < src->w && x + i < line->w; ++i) {
        Uint32 a = std::max(from[i] >> 24, to[i] >> 24);
        to[i] = (a << 24) | (to[i] & 0x00FFFFFF);
      }
    }
    x += src->w;
  }
  return line;
}

namespace {

// Lines are measured at four times the size in pixels, so hinting barely moves the result from
// what any drawing scale gives.
constexpr float kMeasureScale = 4;

// Pixel width of a line at px, as renderLine gives it: the sum of its runs.
std::optional<float> measuredWidth(Font face, int px, std::string_view utf8) {
  float w = 0;
  for (const Run& run : visualRuns(utf8)) {
    TTF_Font* f = fontFor(face, px, run);
    if (!f) return std::nullopt;
    int rw = 0, rh = 0;
    ttf().SetFontDirection(f, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    int failed = ttf().SizeUTF8(f, run.utf8.c_str(), &rw, &rh);
    ttf().SetFontDirection(f, TTF_DIRECTION_RTL);
    if (failed == 0) w += static_cast<float>(rw);
  }
  return w;
}

// The byte offsets at which the UTF-8 text's characters begin, and its size at the end.
std::vector<std::size_t> charStarts(std::string_view s) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) at.push_back(i);
  at.push_back(s.size());
  return at;
}

}  // namespace

}  // namespace eng::text

namespace eng {

float textWidth(const TextStyle& style, std::string_view utf8) {
  if (utf8.empty() || !(style.size > 0)) return 0;
  int px = std::clamp(static_cast<int>(std::lround(style.size * text::kMeasureScale)), 1, 1024);
  if (loaded::ttf() && loaded::bidi()) {
    if (auto w = text::measuredWidth(style.font, px, utf8)) return *w * style.size / static_cast<float>(px);
  }
  return 0.5f * style.size * static_cast<float>(text::charStarts(utf8).size() - 1);
}

std::vector<std::string> wrapText(const TextStyle& style, std::string_view utf8, float maxWidth) {
  std::vector<std::string> lines;
  auto fits = [&](std::string_view s) { return textWidth(style, s) <= maxWidth; };
  // A word too wide on its own: as many letters per line as fit, at least one.
  auto cut = [&](std::string_view word, std::string& line) {
    std::vector<std::size_t> at = text::charStarts(word);
    std::size_t from = 0;
    while (from + 1 < at.size()) {
      std::size_t to = from + 1;
      while (to + 1 < at.size() && fits(word.substr(at[from], at[to + 1] - at[from]))) ++to;
      std::string_view piece = word.substr(at[from], at[to] - at[from]);
      if (to + 1 < at.size()) lines.emplace_back(piece);
      else line = std::string(piece);  // the last piece starts the next line
      from = to;
    }
  };
  std::size_t p = 0;
  while (p <= utf8.size()) {
    std::size_t nl = utf8.find('\n', p);
    std::string_view para = utf8.substr(p, nl == std::string_view::npos ? std::string_view::npos : nl - p);
    std::string line;
    std::size_t q = 0;
    while (q <= para.size()) {
      std::size_t sp = para.find(' ', q);
      std::string_view word = para.substr(q, sp == std::string_view::npos ? std::string_view::npos : sp - q);
      if (!word.empty()) {
        std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(joined)) line = std::move(joined);
        else {
          if (!line.empty()) lines.push_back(std::move(line));
          line.clear();
          if (fits(word)) line = std::string(word);
          else cut(word, line);
        }
      }
      if (sp == std::string_view::npos) break;
      q = sp + 1;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    if (nl == std::string_view::npos) break;
    p = nl + 1;
  }
  return lines;
}

}  // namespace eng
