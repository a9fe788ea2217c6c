// Text broken into lines: no line wider than its box, no word lost, words kept whole where they
// fit; and a wrapping text field draws inside its box at any drawing scale.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"
#include "engine/TextLayout.h"

namespace {

using eng::Color;
using eng::TextStyle;

// Red is 0x20, or 32, well under the 200 that the pixel scan below takes as the limit for ink; a
// pale colour would leave that scan with nothing to find.
const TextStyle kClue{eng::Font::NaskhBold, 20, Color::rgb(0x203040), eng::Align::Center};
const std::string kLong = "حيوان ضخم أسود له قرنان ويحب الطين والماء، ما هو؟";

// Undoes a wrap by putting one space back at each break: {"a", "b"} gives "a b". A word cut in two
// would come out with a space inside it, so comparing the result with the source text also shows
// that words stayed whole.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
  return out;
}

class Wrap : public ::testing::Test {
 protected:
  void SetUp() override { eng::setAssetRoot(SOWAR_ASSETS); }
};

TEST_F(Wrap, WiderTextIsMeasuredWider) {
  EXPECT_EQ(eng::textWidth(kClue, ""), 0);
  float one = eng::textWidth(kClue, "بيت");
  EXPECT_GT(one, 10);
  EXPECT_GT(eng::textWidth(kClue, "بيت بيت"), 2 * one);
  TextStyle twice = kClue;
  twice.size = 40;
  EXPECT_NEAR(eng::textWidth(twice, "بيت"), 2 * one, 0.1 * one);
  EXPECT_GT(eng::textWidth(kClue, "12345"), eng::textWidth(kClue, "12"));
}

struct WrapCase {
  const char* what;
  std::string text;
  float width;
  std::size_t lines;  // 0: more than one, any number
};

class WrapCases : public Wrap, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapCases, LinesFitAndKeepEveryWord) {
  const WrapCase& c = GetParam();
  std::vector<std::string> lines = eng::wrapText(kClue, c.text, c.width);
  if (c.lines) EXPECT_EQ(lines.size(), c.lines);
  else EXPECT_GT(lines.size(), 1u);
  for (const auto& l : lines) {
    EXPECT_LE(eng::textWidth(kClue, l), c.width) << l;
    EXPECT_FALSE(l.empty());
    EXPECT_NE(l.front(), ' ');
    EXPECT_NE(l.back(), ' ');
  }
  // A line feed breaks a line as a space can, and joined() puts a space at either. At width 2000
  // the line feed alone makes the two lines.
  std::string flat = c.text;
  for (char& ch : flat)
    if (ch == '\n') ch = ' ';
  EXPECT_EQ(joined(lines), flat);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapCases,
    ::testing::Values(WrapCase{"short", "ما هو؟", 300, 1}, WrapCase{"clue in a narrow box", kLong, 200, 0},
                      WrapCase{"clue in a wide box", kLong, 2000, 1}, WrapCase{"line feed", "سطر أول\nسطر ثان", 2000, 2},
                      WrapCase{"digits", "اختر 12 حرفا من 24 حرفا", 90, 0}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "line feed"
      // becomes "line_feed".
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(Wrap, EmptyTextHasNoLines) { EXPECT_TRUE(eng::wrapText(kClue, "", 100).empty()); }

TEST_F(Wrap, AWordWiderThanTheBoxIsCutBetweenLetters) {
  std::string word = "طويييييييييييييييييييييييل";
  std::vector<std::string> lines = eng::wrapText(kClue, "كلمة " + word, 60);
  ASSERT_GT(lines.size(), 2u);
  std::string back;
  // Pieces of a cut word are glued without a space; lines[0] is left out since the short word must
  // stand there whole.
  for (std::size_t i = 1; i < lines.size(); ++i) back += lines[i];
  EXPECT_EQ(lines[0], "كلمة");
  EXPECT_EQ(back, word);
  for (const auto& l : lines) EXPECT_LE(eng::textWidth(kClue, l), 60) << l;
}

TEST_F(Wrap, AFieldDrawsItsLinesInsideItsBoxAtEveryScale) {
  for (int outW : {480, 450, 360, 720}) {
    eng::Runtime rt;
    eng::setBackdrop({Color::rgb(0xffffff), Color::rgb(0xffffff)});
    auto t = eng::make<eng::TextField>("clue", 220, 200, kClue);
    t->wrap = true;
    t->text = kLong;
    t->x = 130;
    t->y = 100;
    rt.stage().addChild(t);
    rt.flushInit();
    ASSERT_GT(t->lines().size(), 1u);
    EXPECT_LE(t->textHeight(), 200);
    int outH = outW * 800 / 480;
    eng::Surface s = eng::renderOffscreen(rt.stage(), outW, outH);
    ASSERT_TRUE(s);
    float k = static_cast<float>(outW) / 480;
    // The starting values are inverted so that the first ink pixel replaces all four. With no ink,
    // inkRight stays -1 and the ASSERT stops the test before bounds that an empty picture would
    // pass.
    int inkLeft = outW, inkRight = -1, inkTop = outH, inkBottom = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
        Uint8 r, g, b;
        SDL_GetRGB(v, s->format, &r, &g, &b);
        if (r > 200) continue;  // background, or faint edges
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
    ASSERT_GE(inkRight, 0) << "nothing drawn at " << outW;
    // The box spans 130 to 350 across and 100 to 300 down, in units of a 480-wide picture. At 360
    // wide k is 0.75, so the left limit 97.5 is cut to 97 and the right limit 262.5 becomes 263: a
    // partly covered edge pixel still counts as inside.
    EXPECT_GE(inkLeft, static_cast<int>(130 * k)) << outW;
    EXPECT_LE(inkRight, static_cast<int>(350 * k) + 1) << outW;
    EXPECT_GE(inkTop, static_cast<int>(100 * k)) << outW;
    EXPECT_LE(inkBottom, static_cast<int>(300 * k) + 1) << outW;
  }
}

}  // namespace

namespace {

TEST(WrapField, LinesOfAWrappingFieldAreOfEvenLength) {
  eng::setAssetRoot(SOWAR_ASSETS);
  eng::Runtime rt;
  eng::TextField f("t", 380, 80, kClue);
  f.wrap = true;
  f.text = kLong;
  ASSERT_EQ(f.lines().size(), 2u);
  float a = eng::textWidth(kClue, f.lines()[0]), b = eng::textWidth(kClue, f.lines()[1]);
  // The gap must stay under 35 percent of the longer line: widths 300 and 200 pass (100 < 105),
  // 300 and 190 fail (110).
  EXPECT_LT(std::abs(a - b), 0.35f * std::max(a, b)) << f.lines()[0] << " | " << f.lines()[1];
  EXPECT_EQ(joined(f.lines()), kLong);
}

}  // namespace
