// The grid's states stay apart for a player who does not see colour as most do, and every letter
// and hint stays readable. The puzzle screen is drawn in each state by the software renderer; one
// cell is cut out of each drawing and seen through simulations of deuteranopia, protanopia and
// tritanopia (Machado, Oliveira and Fernandes 2009, full severity); each pair of states must
// differ by a visible amount there as well as in full colour. Letters and hints are held to a
// contrast of 4.5:1 against what is drawn behind them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>

#include "engine/Assets.h"
#include "engine/Render.h"
#include "engine/Shapes.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

struct Rgb {
  double r, g, b;  // sRGB, 0..1
};
using Crop = std::vector<std::vector<Rgb>>;  // rows of pixels

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double encoded(double l) {
  l = std::clamp(l, 0.0, 1.0);
  return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}
double luminance(const Rgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
double contrast(const Rgb& a, const Rgb& b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Matrix = std::array<std::array<double, 3>, 3>;
// Machado et al. 2009, severity 1.0, applied to linear RGB.
const std::map<std::string, Matrix> kVision = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Rgb seenWith(const Matrix& m, const Rgb& c) {
  double l[3] = {linear(c.r), linear(c.g), linear(c.b)};
  double o[3];
  for (int i = 0; i < 3; ++i) o[i] = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
  return {encoded(o[0]), encoded(o[1]), encoded(o[2])};
}

struct Lab {
  double L, a, b;
};
Lab lab(const Rgb& c) {
  double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, Y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
         Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

// CIEDE2000 colour difference.
double deltaE2000(const Lab& p, const Lab& q) {
  constexpr double pi = 3.14159265358979323846;
  auto deg = [&](double r) { return r * 180 / pi; };
  auto rad = [&](double d) { return d * pi / 180; };
  double C1 = std::hypot(p.a, p.b), C2 = std::hypot(q.a, q.b), Cm = (C1 + C2) / 2;
  double G = 0.5 * (1 - std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7))));
  double a1 = (1 + G) * p.a, a2 = (1 + G) * q.a;
  double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  double dL = q.L - p.L, dC = c2 - c1, dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
  double Lm = (p.L + q.L) / 2, cm = (c1 + c2) / 2, hm = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::abs(h1 - h2) <= 180) {
      hm = (h1 + h2) / 2;
    } else {
      hm = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
  }
  double T = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6)) -
             0.20 * std::cos(rad(4 * hm - 63));
  double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  double Rc = 2 * std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7)));
  double Sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
  double Sc = 1 + 0.045 * cm, Sh = 1 + 0.015 * cm * T;
  double Rt = -std::sin(rad(2 * dTheta)) * Rc;
  return std::sqrt(std::pow(dL / Sl, 2) + std::pow(dC / Sc, 2) + std::pow(dH / Sh, 2) + Rt * (dC / Sc) * (dH / Sh));
}

// How far apart two drawings of one cell look: the mean CIEDE2000 difference of their pixels, and
// the share of pixels that differ plainly (by more than 15).
struct Apart {
  double mean = 0, plain = 0;
};
Apart apart(const Crop& x, const Crop& y, const Matrix& m) {
  Apart out;
  std::size_t n = 0, plain = 0;
  for (std::size_t r = 0; r < std::min(x.size(), y.size()); ++r)
    for (std::size_t c = 0; c < std::min(x[r].size(), y[r].size()); ++c) {
      double d = deltaE2000(lab(seenWith(m, x[r][c])), lab(seenWith(m, y[r][c])));
      out.mean += d;
      plain += d > 15;
      ++n;
    }
  if (n) {
    out.mean /= static_cast<double>(n);
    out.plain = static_cast<double>(plain) / static_cast<double>(n);
  }
  return out;
}

// The contrast of the text drawn in a crop (cut inside the face, clear of its border and corners)
// against the face behind it. The face is most of the crop: its middle colour by luminance is a
// face colour; the text is every pixel 1.5:1 or more from it, its colour the farthest of them; the
// face is what lies more than two pixels from any of the text (clear of its smoothed edges). The
// result is the text's contrast against the face's worst colour.
double textContrast(const Crop& crop) {
  std::vector<Rgb> all;
  for (const auto& row : crop) all.insert(all.end(), row.begin(), row.end());
  if (all.empty()) return 0;
  std::sort(all.begin(), all.end(), [](const Rgb& a, const Rgb& b) { return luminance(a) < luminance(b); });
  Rgb middle = all[all.size() / 2];
  Rgb ink = middle;
  for (const Rgb& p : all)
    if (contrast(p, middle) > contrast(ink, middle)) ink = p;
  auto text = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < static_cast<int>(crop.size()) && c < static_cast<int>(crop[r].size()) &&
           contrast(crop[r][c], middle) >= 1.5;
  };
  double worst = contrast(ink, middle);
  for (int r = 0; r < static_cast<int>(crop.size()); ++r)
    for (int c = 0; c < static_cast<int>(crop[r].size()); ++c) {
      bool nearText = false;
      for (int dr = -2; dr <= 2 && !nearText; ++dr)
        for (int dc = -2; dc <= 2 && !nearText; ++dc) nearText = text(r + dr, c + dc);
      if (!nearText) worst = std::min(worst, contrast(ink, crop[r][c]));
    }
  return worst;
}

class CellStates : public PuzzleTest {
 protected:
  void SetUp() override {
    eng::setAssetRoot(SOWAR_ASSETS);  // the game's fonts, so that letters are drawn
    PuzzleTest::SetUp();
  }
  // The stage drawn at its own size (one window pixel a stage unit), cut to r.
  Crop drawn(eng::Rect r) {
    eng::Surface s = eng::renderOffscreen(game().runtime().stage(), 480, 800);
    Crop out;
    if (!s) {
      ADD_FAILURE() << "no software surface";
      return out;
    }
    for (int y = static_cast<int>(std::ceil(r.y)); y < static_cast<int>(r.y + r.h) && y < s->h; ++y) {
      std::vector<Rgb> row;
      for (int x = static_cast<int>(std::ceil(r.x)); x < static_cast<int>(r.x + r.w) && x < s->w; ++x) {
        const auto* line = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        SDL_Color c;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(line + 4 * x), s->format, &c.r, &c.g, &c.b, &c.a);
        row.push_back({c.r / 255.0, c.g / 255.0, c.b / 255.0});
      }
      out.push_back(row);
    }
    return out;
  }
  // The face of a cell: its bounds less the thin margin outside the face.
  eng::Rect cellFace(const std::string& target) {
    eng::Node* n = game().resolve(target);
    EXPECT_NE(n, nullptr) << target;
    if (!n) return {};
    eng::Rect b = n->globalBounds();
    return {b.x + 1, b.y + 1, b.w - 2, b.h - 2};
  }
  static eng::Rect inner(eng::Rect r, float k) { return {r.x + r.w * k, r.y + r.h * k, r.w * (1 - 2 * k), r.h * (1 - 2 * k)}; }
  // Stage 4 (no first-stage guide over the cells), with helps to spend.
  void fresh() {
    open(Progress{}.highest(5).helpsHeld(3), 4);
    settle();
  }
};

TEST_F(CellStates, ConfirmedWrongSelectedAndRevealedStayApartUnderEveryColourVision) {
  // One cell, sqA1 (word 1's first), in each state.
  std::map<std::string, Crop> state;
  std::map<std::string, double> letters;
  fresh();
  eng::Rect face = cellFace("cell:1:0");
  state["normal"] = drawn(face);

  select(1);
  settle();
  state["selected"] = drawn(face);
  press(letterOf(1, 0));
  settle();
  letters["placed, in the selected word"] = textContrast(drawn(inner(face, 0.2f)));

  fresh();
  select(1);
  press(wrongLetter({letterOf(1, 0)}));
  press(letterOf(1, 2));
  // The blink's second flash, once the last letter has landed.
  for (int n = 0; n < 60 && cell("sqA1")["incor"].get<int>() != 7; ++n) frames(1);
  ASSERT_EQ(cell("sqA1")["incor"].get<int>(), 7) << "the word blinks";
  state["wrong"] = drawn(face);
  letters["wrong"] = textContrast(drawn(inner(face, 0.2f)));


  fresh();
  select(1);
  click("page/help_btn");
  settle();
  ASSERT_EQ(cell("sqA1")["lok"], true) << "the lamp revealed it";
  state["revealed"] = drawn(face);
  // The revealed letter's contrast, below its gold corner.
  eng::Rect lower{face.x + face.w * 0.2f, face.y + face.h * 0.4f, face.w * 0.6f, face.h * 0.4f};
  letters["revealed"] = textContrast(drawn(lower));

  // Last: a word found right is stored, and would come back confirmed at the next opening.
  fresh();
  solve(1);
  settle();
  state["confirmed"] = drawn(face);
  letters["confirmed"] = textContrast(drawn(inner(face, 0.2f)));

  // Every two states differ plainly over a visible part of the cell (a face, a border, a corner
  // at least a twentieth of it) with every vision, and a colour-blind player keeps at least 60%
  // of the difference that full colour vision sees: states told apart by hue alone lose most of it.
  // A word's verdict (found, or given, against wrong) is what must be told at a glance: it keeps
  // 70%, red against green being what these visions confuse most.
  std::cout << std::fixed << std::setprecision(1) << "states                 vision        mean dE00  of normal  plainly apart\n";
  for (auto a = state.begin(); a != state.end(); ++a)
    for (auto b = std::next(a); b != state.end(); ++b) {
      double normal = apart(a->second, b->second, kVision.at("normal")).mean;
      for (const auto& [vision, m] : kVision) {
        Apart d = apart(a->second, b->second, m);
        std::cout << std::left << std::setw(23) << (a->first + "/" + b->first) << std::setw(14) << vision << std::right << std::setw(9)
                  << d.mean << std::setw(10) << (normal > 0 ? d.mean / normal * 100 : 0) << " %" << std::setw(12) << d.plain * 100 << " %\n";
        EXPECT_GE(d.plain, 0.05) << a->first << " and " << b->first << " look alike with " << vision;
        bool verdict = b->first == "wrong" && (a->first == "confirmed" || a->first == "revealed");
        EXPECT_GE(d.mean, (verdict ? 0.7 : 0.6) * normal) << a->first << " and " << b->first << " are told apart by hue alone (" << vision << ")";
      }
    }
  for (const auto& [what, k] : letters) {
    std::cout << "letter " << what << ": " << std::setprecision(2) << k << ":1\n";
    EXPECT_GE(k, 4.5) << "the letter of a " << what << " cell";
  }
}

// The small hints that say how to close a card, against the card behind them.
TEST_F(CellStates, TapToCloseHintsAreReadable) {
  auto hintContrast = [&](const std::string& owner, const std::string& text) {
    eng::Node* top = game().resolve(owner);
    EXPECT_NE(top, nullptr) << owner;
    if (!top) return 0.0;
    const eng::TextField* hint = nullptr;
    std::function<void(const eng::Node&)> find = [&](const eng::Node& n) {
      if (auto* t = dynamic_cast<const eng::TextField*>(&n); t && t->text == text) hint = t;
      for (const auto& c : n.children()) find(*c);
    };
    find(*top);
    EXPECT_NE(hint, nullptr) << text;
    if (!hint) return 0.0;
    return textContrast(drawn(hint->globalBounds()));
  };
  click("btns_mc/help_btn");  // how to play
  frames(20);
  double howTo = hintContrast("first_msg", "المس الرسالة لإغلاقها");
  std::cout << "how-to-play hint " << howTo << ":1\n";
  EXPECT_GE(howTo, 4.5);

  lastPlayedOn(2026, 11, 23);  // yesterday (months from 0): the daily bonus opens with Play
  prepare(Progress{}.highest(3));  // not a first run
  click("btns_mc/play_btn");
  frames(30);
  ASSERT_NE(state()["shuHelp_mc"], 1) << "the daily bonus is open";
  double bonus = hintContrast("shuHelp_mc", "المس للمتابعة");
  std::cout << "daily bonus hint " << bonus << ":1\n";
  EXPECT_GE(bonus, 4.5);
}

}  // namespace
}  // namespace sowar::testing
