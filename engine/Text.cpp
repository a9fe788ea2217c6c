// Fonts, the direction runs of a line and line rendering. The run split follows the Unicode
// bidirectional algorithm for a single line without explicit embeddings (rules W1-W7, N1-N2,
// I1-I2, L1-L2 restricted to the classes game text contains); HarfBuzz (inside SDL_ttf) then
// shapes each run in its own direction.
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>

#include "engine/Assets.h"

namespace eng::text {
namespace {

// ---- Fonts ----------------------------------------------------------------------------------

struct OpenFont {
  Font face;
  int px;
  TTF_Font* font;
};

class Fonts {
 public:
  ~Fonts() { close(); }
  TTF_Font* get(Font face, int px) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
      if (it->face == face && it->px == px) {
        open_.splice(open_.begin(), open_, it);  // most recently used first
        return it->font;
      }
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
      SDL_Log("fonts unavailable: %s", TTF_GetError());
      return nullptr;
    }
    std::string path = fontPath(face);
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
      if (failed_.emplace(path, true).second) SDL_Log("font %s cannot be opened: %s", path.c_str(), TTF_GetError());
      return nullptr;
    }
    TTF_SetFontScriptName(f, "Arab");
    TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_.push_front({face, px, f});
    while (open_.size() > kKept) {
      TTF_CloseFont(open_.back().font);
      open_.pop_back();
    }
    return f;
  }
  void close() {
    for (auto& o : open_) TTF_CloseFont(o.font);
    open_.clear();
    failed_.clear();
  }

 private:
  static constexpr std::size_t kKept = 32;
  std::list<OpenFont> open_;
  std::map<std::string, bool> failed_;
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

// ---- Characters ------------------------------------------------------------------------------

struct Char {
  char32_t cp;
  std::size_t begin, end;  // byte range in the line
};

std::vector<Char> decode(std::string_view s) {
  std::vector<Char> out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = 0xFFFD;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      len = 1;
    } else {
      cp = len == 1 ? b : static_cast<char32_t>(b & (0x7F >> len));
      for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
          cp = 0xFFFD;
          len = k;
          break;
        }
        cp = (cp << 6) | (c & 0x3F);
      }
    }
    out.push_back({cp, i, i + static_cast<std::size_t>(len)});
    i += static_cast<std::size_t>(len);
  }
  return out;
}

bool presentationForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

// Bidirectional classes, as far as game text needs them.
enum class Cls { L, R, EN, ES, ET, CS, WS, ON };

Cls classify(char32_t c) {
  if (c >= '0' && c <= '9') return Cls::EN;
  if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Cls::EN;
  if (c == ' ' || c == '\t' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000) return Cls::WS;
  if (c == '+' || c == '-' || c == 0x2212) return Cls::ES;
  if (c == '#' || c == '$' || c == '%' || c == 0x066A || c == 0x00B0 || c == 0x00B1 || (c >= 0x00A2 && c <= 0x00A5) ||
      (c >= 0x20A0 && c <= 0x20CF))
    return Cls::ET;
  if (c == ',' || c == '.' || c == ':' || c == '/' || c == 0x060C || c == 0x066B || c == 0x066C) return Cls::CS;
  if (c == 0x200F) return Cls::R;
  if (c == 0x200E) return Cls::L;
  if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE) ||
      (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
    return Cls::R;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Cls::L;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Cls::ON;
  if ((c >= 0x2010 && c <= 0x2BFF) || (c >= 0x2E00 && c <= 0x2E7F) || (c >= 0x3001 && c <= 0x303F) ||
      (c >= 0xFE00 && c <= 0xFE6F) || (c >= 0xFF01 && c <= 0xFF20) || (c >= 0x1F000 && c <= 0x1FAFF) || c >= 0xFFF0)
    return Cls::ON;
  return Cls::L;
}

// ---- Pixel work ------------------------------------------------------------------------------

// Whether the font has a glyph for every visible character of the text.
bool covers(TTF_Font* f, std::string_view utf8) {
  for (const Char& c : decode(utf8)) {
    if (c.cp < 0x21 || classify(c.cp) == Cls::WS || (c.cp >= 0x200B && c.cp <= 0x200F)) continue;
    if (!TTF_GlyphIsProvided32(f, c.cp)) return false;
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

void closeFonts() { fonts().close(); }

int snapPixelSize(float exact) {
  if (!(exact > 0)) return 1;
  if (exact <= 48) return std::max(1, static_cast<int>(std::lround(exact)));
  // Above 48 px, steps of about 3 %: the stretch to the exact size is invisible.
  double step = std::log(1.03);
  double snapped = std::exp(std::round(std::log(static_cast<double>(exact)) / step) * step);
  return std::min(1024, static_cast<int>(std::lround(snapped)));
}

std::vector<Run> visualRuns(std::string_view utf8) {
  std::vector<Char> chars = decode(utf8);
  if (chars.empty()) return {};
  if (std::any_of(chars.begin(), chars.end(), [](const Char& c) { return presentationForm(c.cp); }))
    return {Run{std::string(utf8), false}};

  std::size_t n = chars.size();
  std::vector<Cls> cls(n);
  for (std::size_t i = 0; i < n; ++i) cls[i] = classify(chars[i].cp);

  // P2-P3: the line's direction is that of its first strong character.
  bool rtlLine = false;
  for (Cls c : cls) {
    if (c == Cls::L || c == Cls::R) {
      rtlLine = c == Cls::R;
      break;
    }
  }
  Cls sos = rtlLine ? Cls::R : Cls::L;

  // W4: a single separator between two numbers joins them (1,000  12:30  3-4).
  for (std::size_t i = 1; i + 1 < n; ++i)
    if ((cls[i] == Cls::ES || cls[i] == Cls::CS) && cls[i - 1] == Cls::EN && cls[i + 1] == Cls::EN) cls[i] = Cls::EN;
  // W5: terminators next to a number belong to it (50%, $3).
  for (std::size_t i = 0; i < n; ++i) {
    if (cls[i] != Cls::ET) continue;
    std::size_t j = i;
    while (j < n && cls[j] == Cls::ET) ++j;
    bool touches = (i > 0 && cls[i - 1] == Cls::EN) || (j < n && cls[j] == Cls::EN);
    for (std::size_t k = i; k < j; ++k) cls[k] = touches ? Cls::EN : Cls::ON;
    i = j - 1;
  }
  // W6: the remaining separators and terminators are neutral.
  for (Cls& c : cls)
    if (c == Cls::ES || c == Cls::CS || c == Cls::ET) c = Cls::ON;
  // W7: a number after Latin (or at the start of a left-to-right line) is Latin.
  Cls lastStrong = sos;
  for (Cls& c : cls) {
    if (c == Cls::L || c == Cls::R) lastStrong = c;
    else if (c == Cls::EN && lastStrong == Cls::L) c = Cls::L;
  }
  // N1-N2: neutrals between two of the same direction take it (numbers count as right to left),
  // others take the line's direction.
  auto strongOf = [](Cls c) { return c == Cls::L ? Cls::L : Cls::R; };
  for (std::size_t i = 0; i < n; ++i) {
    if (cls[i] != Cls::WS && cls[i] != Cls::ON) continue;
    std::size_t j = i;
    while (j < n && (cls[j] == Cls::WS || cls[j] == Cls::ON)) ++j;
    Cls before = i > 0 ? strongOf(cls[i - 1]) : sos;
    Cls after = j < n ? strongOf(cls[j]) : sos;
    Cls take = before == after ? before : sos;
    for (std::size_t k = i; k < j; ++k) cls[k] = take;
    i = j - 1;
  }
  // I1-I2 and L1: levels; trailing spaces take the line's level.
  int base = rtlLine ? 1 : 0;
  std::vector<int> level(n);
  for (std::size_t i = 0; i < n; ++i) {
    switch (cls[i]) {
      case Cls::L: level[i] = base == 0 ? 0 : 2; break;
      case Cls::R: level[i] = 1; break;
      case Cls::EN: level[i] = 2; break;
      default: level[i] = base; break;
    }
  }
  for (std::size_t i = n; i > 0 && classify(chars[i - 1].cp) == Cls::WS; --i) level[i - 1] = base;

  // Logical runs of one level.
  struct Span {
    std::size_t begin, end;
    int level;
  };
  std::vector<Span> spans;
  for (std::size_t i = 0; i < n; ++i) {
    if (!spans.empty() && spans.back().level == level[i]) spans.back().end = chars[i].end;
    else spans.push_back({chars[i].begin, chars[i].end, level[i]});
  }
  // L2: from the highest level down to the lowest odd one, reverse every sequence at or above it.
  int highest = 0, lowestOdd = 3;
  for (const Span& s : spans) {
    highest = std::max(highest, s.level);
    if (s.level % 2 == 1) lowestOdd = std::min(lowestOdd, s.level);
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
  for (const Span& s : spans) runs.push_back({std::string(utf8.substr(s.begin, s.end - s.begin)), s.level % 2 == 1});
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
    TTF_SetFontDirection(f, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), fg);
    TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
    if (!s) continue;  // nothing visible in this run
    int a = TTF_FontAscent(f);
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

}  // namespace eng::text
