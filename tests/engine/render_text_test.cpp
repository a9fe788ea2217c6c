// Text: Arabic is joined and runs right to left, digits and Latin inside it stay left to right,
// pre-shaped lines are drawn as stored, a face without a glyph falls back to one that has it, and
// a face resized between sizes draws each as it did.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Text.h"

namespace {

using eng::Font;
using TextRun = eng::text::Run;

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::setAssetRoot(SOWAR_ASSETS);
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
  }
  // A font opened the plain way, without the script and direction calls (same hinting as the
  // game's, so that equal glyphs give equal pixels).
  static TTF_Font* plain(Font f, int px, TTF_Direction dir = TTF_DIRECTION_LTR) {
    TTF_Font* font = TTF_OpenFont(eng::text::fontPath(f).c_str(), px);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (dir != TTF_DIRECTION_LTR) TTF_SetFontDirection(font, dir);
    return font;
  }
  static eng::text::SurfacePtr render(TTF_Font* f, const char* s) {
    return eng::text::SurfacePtr(TTF_RenderUTF8_Blended(f, s, {0, 0, 0, 255}));
  }
};

// Coverage (alpha) of every pixel, so renderings can be compared whatever their formats.
std::vector<Uint8> coverage(SDL_Surface* s) {
  eng::text::SurfacePtr c(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  std::vector<Uint8> out;
  for (int y = 0; y < c->h; ++y)
    for (int x = 0; x < c->w; ++x)
      out.push_back(static_cast<Uint8>(reinterpret_cast<Uint32*>(static_cast<Uint8*>(c->pixels) + y * c->pitch)[x] >> 24));
  return out;
}

TEST_F(Text, ArabicWordIsJoinedAndReadsRightToLeft) {
  TTF_Font* shaped = eng::text::font(Font::NaskhBold, 48);
  TTF_Font* unshaped = plain(Font::NaskhBold, 48);
  ASSERT_NE(shaped, nullptr);
  ASSERT_NE(unshaped, nullptr);

  // Joined, the word is narrower than its letters standing alone.
  int word = 0, h = 0, sum = 0;
  ASSERT_EQ(TTF_SizeUTF8(shaped, "بيت", &word, &h), 0);
  for (const char* letter : {"ب", "ي", "ت"}) {
    int w = 0;
    TTF_SizeUTF8(shaped, letter, &w, &h);
    sum += w;
  }
  EXPECT_LT(word, sum - 10);

  // The shaped word is exactly the visual form: beh initial, yeh medial, teh final, with teh on
  // the left. Stored that way (presentation forms, visual order) and drawn left to right by a
  // plain font, it must give the same pixels; the plain font on the logical text must not.
  auto good = eng::text::renderLine(Font::NaskhBold, 48, eng::Color::rgb(0), "بيت");
  auto visual = render(unshaped, "\uFE96\uFEF4\uFE91");
  auto naive = render(unshaped, "بيت");
  ASSERT_TRUE(good && visual && naive);
  EXPECT_EQ(good->w, visual->w);
  EXPECT_EQ(coverage(good.get()), coverage(visual.get()));
  EXPECT_NE(coverage(good.get()), coverage(naive.get()));
  TTF_CloseFont(unshaped);
}

TEST_F(Text, DigitsKeepTheirOrderInsideArabic) {
  // Right to left as a whole, "12" would come out as "21".
  TTF_Font* ltr = plain(Font::NaskhBold, 40);
  TTF_Font* rtl = plain(Font::NaskhBold, 40, TTF_DIRECTION_RTL);
  auto line = eng::text::renderLine(Font::NaskhBold, 40, eng::Color::rgb(0), "12");
  auto forward = render(ltr, "12");
  auto backward = render(rtl, "12");
  ASSERT_TRUE(line && forward && backward);
  EXPECT_EQ(coverage(line.get()), coverage(forward.get()));
  EXPECT_NE(coverage(line.get()), coverage(backward.get()));
  TTF_CloseFont(ltr);
  TTF_CloseFont(rtl);

  // In a line, the Arabic run is on the right and the number on the left, reading left to right.
  auto mixed = eng::text::renderLine(Font::NaskhBold, 40, eng::Color::rgb(0), "بيت 12");
  auto word = eng::text::renderLine(Font::NaskhBold, 40, eng::Color::rgb(0), "بيت");
  ASSERT_TRUE(mixed && word);
  EXPECT_GT(mixed->w, word->w + forward->w);
}

struct RunsCase {
  const char* text;
  std::vector<TextRun> runs;  // visual order, left to right
};

class VisualRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(VisualRuns, SplitsALineIntoDirectionRunsInScreenOrder) {
  std::vector<TextRun> got = eng::text::visualRuns(GetParam().text);
  ASSERT_EQ(got.size(), GetParam().runs.size()) << GetParam().text;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].utf8, GetParam().runs[i].utf8) << GetParam().text << " run " << i;
    EXPECT_EQ(got[i].rtl, GetParam().runs[i].rtl) << GetParam().text << " run " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, VisualRuns,
    ::testing::Values(RunsCase{"", {}}, RunsCase{"بيت", {{"بيت", true}}}, RunsCase{"72", {{"72", false}}},
                      RunsCase{"1   %", {{"1   %", false}}},
                      RunsCase{"بيت 12", {{"12", false}, {"بيت ", true}}},
                      RunsCase{"المرحلة 12 من 72", {{"72", false}, {" من ", true}, {"12", false}, {"المرحلة ", true}}},
                      RunsCase{"Sowar بيت", {{"Sowar ", false}, {"بيت", true}}},
                      RunsCase{"بيت Sowar 2", {{"Sowar 2", false}, {"بيت ", true}}},
                      RunsCase{"الوقت 3:45", {{"3:45", false}, {"الوقت ", true}}},
                      RunsCase{"50% بيت", {{" بيت", true}, {"50%", false}}},
                      RunsCase{"(3) نجوم", {{") نجوم", true}, {"3", false}, {"(", true}}},
                      RunsCase{"بيت  ", {{"بيت  ", true}}},
                      // Arabic-Indic digits keep their order too.
                      RunsCase{"المرحلة ١٢ من ٧٢", {{"٧٢", false}, {" من ", true}, {"١٢", false}, {"المرحلة ", true}}},
                      // A bracket pair takes the direction of the Latin around and inside it.
                      RunsCase{"بيت Sowar (Android)", {{"Sowar (Android)", false}, {"بيت ", true}}},
                      // Arabic inside Latin inside Arabic: three levels, each reversed in turn.
                      RunsCase{"بيت \u2066Sowar بيت\u2069",
                               {{"\u2069", true}, {"Sowar ", false}, {"بيت", true}, {"بيت \u2066", true}}},
                      // Trailing spaces go back to the line's level, even after an open isolate.
                      RunsCase{"بيت \u2066Sowar  ", {{"  ", true}, {"Sowar", false}, {"بيت \u2066", true}}},
                      // Pre-shaped (presentation forms, visual order): kept whole, left to right.
                      RunsCase{"\u061F\uFE96\uFEF4\uFE92\uFEDF\uFE8D \uFEEE\uFEEB \uFE8E\uFEE3",
                               {{"\u061F\uFE96\uFEF4\uFE92\uFEDF\uFE8D \uFEEE\uFEEB \uFE8E\uFEE3", false}}}));

TEST_F(Text, AFaceLackingGlyphsFallsBackToOneThatHasThem) {
  // Kufi has no presentation forms; Naskh draws the pre-shaped hint instead of empty boxes.
  const char* hint = "\u061F\uFE96\uFEF4\uFE92\uFEDF\uFE8D";
  ASSERT_FALSE(TTF_GlyphIsProvided32(eng::text::font(Font::Kufi, 30), 0xFE96));
  auto kufi = eng::text::renderLine(Font::Kufi, 30, eng::Color::rgb(0), hint);
  auto naskh = eng::text::renderLine(Font::NaskhBold, 30, eng::Color::rgb(0), hint);
  ASSERT_TRUE(kufi && naskh);
  EXPECT_EQ(coverage(kufi.get()), coverage(naskh.get()));
}

TEST_F(Text, ALineDrawnAfterItsFaceServedOtherSizesIsTheSameAsWhenFirstDrawn) {
  // A face is open twice at most and resized for a third size: what it draws at each size is
  // what it drew there before, and what a font opened at that size draws; its glyphs and
  // measures are never those of the size it had.
  const char* line = "كلمات متقاطعة 12";
  struct Size {
    int px;
    std::vector<Uint8> first;
    int w = 0, h = 0;
  };
  std::vector<Size> sizes{{19, {}}, {28, {}}, {41, {}}, {19, {}}};
  for (Size& s : sizes) {
    auto drawn = eng::text::renderLine(Font::NaskhBold, s.px, eng::Color::rgb(0), line);
    ASSERT_TRUE(drawn);
    s.first = coverage(drawn.get());
    s.w = drawn->w, s.h = drawn->h;
  }
  EXPECT_EQ(sizes[0].first, sizes[3].first) << "19 px after 28 and 41";
  for (int round = 0; round < 2; ++round)
    for (Size& s : sizes) {
      SCOPED_TRACE(s.px);
      auto again = eng::text::renderLine(Font::NaskhBold, s.px, eng::Color::rgb(0), line);
      ASSERT_TRUE(again);
      EXPECT_EQ(again->w, s.w);
      EXPECT_EQ(again->h, s.h);
      EXPECT_EQ(coverage(again.get()), s.first);
      int w = 0, h = 0;
      ASSERT_EQ(TTF_SizeUTF8(eng::text::font(Font::Kufi, s.px), "صور", &w, &h), 0);
      TTF_Font* fresh = plain(Font::Kufi, s.px, TTF_DIRECTION_RTL);
      ASSERT_NE(fresh, nullptr);
      TTF_SetFontScriptName(fresh, "Arab");
      int fw = 0, fh = 0;
      TTF_SizeUTF8(fresh, "صور", &fw, &fh);
      TTF_CloseFont(fresh);
      EXPECT_EQ(w, fw);
      EXPECT_EQ(h, fh);
    }
  EXPECT_LE(eng::text::openFonts(), 8u) << "two per face";
}

TEST(TextSizes, SnappedSizesStayWithinAFewPercent) {
  for (float exact = 1; exact < 400; exact += 0.37f) {
    int snapped = eng::text::snapPixelSize(exact);
    EXPECT_NEAR(static_cast<float>(snapped), exact, std::max(0.5f, exact * 0.03f)) << exact;
  }
}

}  // namespace
