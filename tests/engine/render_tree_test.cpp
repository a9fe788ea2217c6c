// Drawing the tree: what is hidden is not drawn, stacking order decides overlaps, opacity and
// transforms compose down the tree, gradients run top to bottom, and screenshots are letterboxed
// PNGs of the requested size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <initializer_list>
#include <filesystem>
#include <string>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/SdlCanvas.h"
#include "engine/Shapes.h"

namespace {

using eng::Box;
using eng::Color;

// Builds small node trees on a Runtime's stage, renders them into SDL surfaces in memory and
// checks single pixels, scanned ink or whole images. Most tests attach nodes, call the fixture's
// draw(), which renders at one pixel per stage unit, and read the result through pixel() and
// expectColour(). The others choose their own output size, go through a PNG file, or drive a
// canvas by hand to compare two frames. The backdrop is global state: some tests turn it black, so
// SetUp sets it again before each test.
struct Rgb {
  int r, g, b;
};

// The pitch is in bytes, so the row is found before the cast to 32-bit pixels. This works only for
// surfaces with four bytes per pixel, and x and y are not checked. The surface's own format
// decodes the value, so channel order does not matter to callers; alpha is dropped.
Rgb pixel(SDL_Surface* s, int x, int y) {
  Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

// Each channel is compared on its own. The small default tolerance leaves room for rounding in
// blending and conversion.
void expectColour(Rgb got, Rgb want, int tolerance = 2) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

std::shared_ptr<Box> box(float x, float y, float w, float h, std::uint32_t rgb) {
  auto b = eng::make<Box>("b", w, h, Color::rgb(rgb));
  b->x = x;
  b->y = y;
  return b;
}

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::setAssetRoot(SOWAR_ASSETS);
    // The first colour fills the letterbox bars and the second the stage, so a stage pixel that
    // nothing covers reads 255 and a bar reads 0.
    eng::setBackdrop({Color::rgb(0x000000), Color::rgb(0xffffff)});
  }
  // The stage at one pixel per unit.
  eng::Surface draw() {
    rt.flushInit();
    // The output has the stage's own size, so there are no bars and node coordinates serve
    // directly as pixel indices.
    return eng::renderOffscreen(rt.stage(), 480, 800);
  }
  // GoogleTest makes a new fixture object for each test, so nodes added to this stage do not reach
  // the next test.
  eng::Runtime rt;
};

TEST_F(Render, HiddenNodesAndTheirChildrenAreNotDrawn) {
  auto shown = box(10, 10, 50, 50, 0xff0000);
  auto hidden = box(100, 10, 50, 50, 0x00ff00);
  hidden->visible = false;
  auto parent = eng::make<eng::Node>("p");
  parent->visible = false;
  // The child keeps its own visible flag; only the parent is hidden. White at (225, 35) therefore
  // shows that hiding a node hides what is under it.
  parent->addChild(box(200, 10, 50, 50, 0x0000ff));
  auto text = eng::make<eng::TextField>("t", 100, 50, eng::TextStyle{eng::Font::NaskhBold, 40, Color::rgb(0), eng::Align::Center});
  text->text = "بيت";
  text->x = 300;
  text->y = 10;
  text->visible = false;
  for (auto n : {eng::NodePtr(shown), eng::NodePtr(hidden), eng::NodePtr(parent), eng::NodePtr(text)}) rt.stage().addChild(n);

  auto s = draw();
  ASSERT_TRUE(s);
  expectColour(pixel(s.get(), 35, 35), {255, 0, 0});
  expectColour(pixel(s.get(), 125, 35), {255, 255, 255});
  expectColour(pixel(s.get(), 225, 35), {255, 255, 255});
  // Where the glyphs would put ink is not known, so the field's area is scanned down to y 59
  // instead of probing one point. Black ink would lower the red channel below 255.
  for (int y = 10; y < 60; ++y)
    for (int x = 300; x < 400; ++x) ASSERT_EQ(pixel(s.get(), x, y).r, 255) << x << "," << y;
  EXPECT_EQ(text->text, "بيت");  // hiding keeps the text
}

// The boxes overlap in 50..100 on both axes, so (75, 75) shows which is on top, while (25, 25)
// lies in red alone and (125, 125) in blue alone.
TEST_F(Render, TheTopmostChildWinsWhereChildrenOverlap) {
  auto red = box(0, 0, 100, 100, 0xff0000);
  auto blue = box(50, 50, 100, 100, 0x0000ff);
  rt.stage().addChild(red);
  rt.stage().addChild(blue);
  auto s = draw();
  expectColour(pixel(s.get(), 75, 75), {0, 0, 255});
  expectColour(pixel(s.get(), 25, 25), {255, 0, 0});

  // Adding a node that is already a child moves it to the end of the drawing order. Blue must
  // still show outside the overlap, so it has not been displaced.
  rt.stage().addChild(red);  // to the top
  s = draw();
  expectColour(pixel(s.get(), 75, 75), {255, 0, 0});
  expectColour(pixel(s.get(), 125, 125), {0, 0, 255});
}

struct AlphaCase {
  float parent, child;
  std::uint8_t fill;  // colour alpha of the box
};

// Render is already a Test, so only the parameter interface is mixed in; TestWithParam would bring
// in a second Test base.
class RenderAlpha : public Render, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(RenderAlpha, OpacityMultipliesDownTheTree) {
  auto p = eng::make<eng::Node>("p");
  p->alpha = GetParam().parent;
  auto b = eng::make<Box>("b", 100, 100, Color::rgb(0x000000, GetParam().fill));
  b->alpha = GetParam().child;
  p->addChild(b);
  rt.stage().addChild(p);
  auto s = draw();
  float a = GetParam().parent * GetParam().child * static_cast<float>(GetParam().fill) / 255.f;
  // Black over white leaves 255 * (1 - a). For {1, 0.25, 128}, a is 0.25 * 128 / 255 = 0.1255,
  // which gives 223; for {0.5, 0.5, 255}, a is 0.25, which gives 191.
  int want = static_cast<int>(255.f * (1 - a) + 0.5f);
  expectColour(pixel(s.get(), 50, 50), {want, want, want}, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderAlpha,
                         ::testing::Values(AlphaCase{1, 1, 255}, AlphaCase{0.5f, 1, 255}, AlphaCase{0.5f, 0.5f, 255},
                                           AlphaCase{1, 0.25f, 128}, AlphaCase{0, 1, 255}, AlphaCase{1, 1, 0}));

TEST_F(Render, PositionAndScaleComposeDownTheTree) {
  auto p = eng::make<eng::Node>("p");
  p->x = 100;
  p->y = 200;
  p->scaleX = 2;
  p->scaleY = 3;
  // The parent's scale applies to the child's offset as well as its size: x starts at 100 + 10 * 2
  // = 120 and y at 200 + 10 * 3 = 230. With the offset left unscaled the box would start at (110,
  // 210), and the probes at x 116 and y 226 would find it filled.
  p->addChild(box(10, 10, 10, 10, 0x00aa00));  // covers x 120..140, y 230..260
  rt.stage().addChild(p);
  auto s = draw();
  expectColour(pixel(s.get(), 130, 245), {0, 170, 0});
  expectColour(pixel(s.get(), 116, 245), {255, 255, 255});
  expectColour(pixel(s.get(), 144, 245), {255, 255, 255});
  expectColour(pixel(s.get(), 130, 226), {255, 255, 255});
  expectColour(pixel(s.get(), 130, 264), {255, 255, 255});
}

TEST_F(Render, GradientsRunFromTopToBottomAndBordersLieInside) {
  auto b = box(100, 100, 200, 200, 0xff0000);
  b->bottom = Color::rgb(0x0000ff);
  // The corner's arc is centred at (120, 120). The pixel (102, 102) is about 25 px from there,
  // beyond the radius of 20, so the backdrop must show.
  b->radius = 20;
  b->border = Color::rgb(0x00ff00);
  b->borderWidth = 4;
  rt.stage().addChild(b);
  auto s = draw();
  // The box covers y 100..300. Row 110 is about 5% of the way down, so red is near 242 and blue
  // near 13; row 290 mirrors that and row 200 is an even mix. These rows lie clear of the 4 px
  // border, which row 101 hits and row 98, outside the box, must not.
  Rgb top = pixel(s.get(), 200, 110), bottom = pixel(s.get(), 200, 290), mid = pixel(s.get(), 200, 200);
  EXPECT_GT(top.r, 220);
  EXPECT_LT(top.b, 35);
  EXPECT_GT(bottom.b, 220);
  EXPECT_LT(bottom.r, 35);
  EXPECT_NEAR(mid.r, 128, 8);
  EXPECT_NEAR(mid.b, 128, 8);
  expectColour(pixel(s.get(), 200, 101), {0, 255, 0});
  expectColour(pixel(s.get(), 200, 98), {255, 255, 255});
  // The rounded corner leaves the rectangle's corner empty.
  expectColour(pixel(s.get(), 102, 102), {255, 255, 255});
}

TEST_F(Render, PicturesAreDrawnAndMissingOnesAreSkipped) {
  auto star = eng::make<eng::Bitmap>("ui/star");
  // A picture that failed to load would make the colour probes meaningless, so the test stops
  // here. The width of 128 also puts the centre at x 64.
  ASSERT_EQ(star->naturalW, 128);
  star->x = 0;
  star->y = 0;
  auto missing = eng::make<eng::Bitmap>("ui/no-such-icon");
  missing->x = 200;
  rt.stage().addChild(star);
  rt.stage().addChild(missing);
  auto s = draw();
  Rgb centre = pixel(s.get(), 64, 64);  // the star's yellow
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 150);
  EXPECT_LT(centre.b, 120);
  expectColour(pixel(s.get(), 201, 0), {255, 255, 255});
}

TEST_F(Render, AFadedPictureAndFadedTextBlendWithWhatLiesBelow) {
  // Pictures and text are drawn with their node's alpha; on a black stage, half alpha is half
  // as bright as full.
  eng::setBackdrop({Color::rgb(0x000000), Color::rgb(0x000000)});
  auto full = eng::make<eng::Bitmap>("ui/star");
  auto half = eng::make<eng::Bitmap>("ui/star");
  // The same picture shifted by 200, so (264, 64) is the same point of the star as (64, 64) in the
  // full one.
  half->x = 200;
  half->alpha = 0.5f;
  auto word = eng::make<eng::TextField>("t", 200, 100, eng::TextStyle{eng::Font::Kufi, 90, Color::rgb(0xffffff), eng::Align::Center});
  word->text = "ـــ";  // a bar of tatweel: solid ink in the middle
  word->y = 300;
  auto halfWord = eng::make<eng::TextField>("h", 200, 100, eng::TextStyle{eng::Font::Kufi, 90, Color::rgb(0xffffff), eng::Align::Center});
  halfWord->text = "ـــ";
  halfWord->x = 240;
  halfWord->y = 300;
  halfWord->alpha = 0.5f;
  for (auto n : std::initializer_list<eng::NodePtr>{full, half, word, halfWord}) rt.stage().addChild(n);
  auto s = draw();
  Rgb a = pixel(s.get(), 64, 64), b = pixel(s.get(), 264, 64);
  EXPECT_NEAR(b.r, a.r / 2, 8);
  EXPECT_NEAR(b.g, a.g / 2, 8);
  int brightest = 0, brightestHalf = 0;
  // The bar's height within the line depends on the font, so one column through the middle of each
  // field is scanned for its brightest pixel: x 100 for the field at 0..200, x 340 for the one at
  // 240..440.
  for (int y = 300; y < 400; ++y) {
    brightest = std::max(brightest, pixel(s.get(), 100, y).r);
    brightestHalf = std::max(brightestHalf, pixel(s.get(), 340, y).r);
  }
  EXPECT_GT(brightest, 240);
  EXPECT_NEAR(brightestHalf, 128, 10);
}

class RenderAlign : public Render, public ::testing::WithParamInterface<eng::Align> {};

TEST_P(RenderAlign, TextSitsWhereItsAlignmentSays) {
  auto t = eng::make<eng::TextField>("t", 400, 60, eng::TextStyle{eng::Font::NaskhBold, 30, Color::rgb(0), GetParam()});
  t->text = "صور";
  t->x = 40;
  t->y = 100;
  rt.stage().addChild(t);
  auto s = draw();
  // The limits start inside out, so the first ink pixel replaces all four, and right stays -1 when
  // nothing was drawn. The scan reaches beyond the field's y 100..160, so ink spilling out of it
  // is noticed.
  int left = 480, right = -1, topInk = 800, bottomInk = -1;
  for (int y = 60; y < 200; ++y)
    for (int x = 0; x < 480; ++x)
      if (pixel(s.get(), x, y).r < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        topInk = std::min(topInk, y);
        bottomInk = std::max(bottomInk, y);
      }
  ASSERT_GE(right, 0) << "no text drawn";
  EXPECT_GE(topInk, 100);
  EXPECT_LT(bottomInk, 160);
  switch (GetParam()) {
    case eng::Align::Left: EXPECT_LT(left, 50); break;
    case eng::Align::Right: EXPECT_GT(right, 430); break;
    // The field spans x 40..440, so its middle is 40 + 400 / 2 = 240. The other two cases accept
    // ink that begins or ends within 10 px of their edge.
    case eng::Align::Center: EXPECT_NEAR((left + right) / 2, 240, 4); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Aligns, RenderAlign, ::testing::Values(eng::Align::Left, eng::Align::Center, eng::Align::Right));

TEST_F(Render, ScreenshotIsAPngOfTheRequestedSizeWithTheStageLetterboxed) {
  rt.stage().addChild(box(0, 0, 480, 800, 0x336699));
  // The tick count makes it unlikely that two runs share a file name. The file is deleted as soon
  // as it is loaded, before any assertion can leave the test.
  std::string path = (std::filesystem::temp_directory_path() / ("sowar-shot-" + std::to_string(SDL_GetTicks64()) + ".png")).string();
  ASSERT_TRUE(eng::saveScreenshot(rt.stage(), 600, 800, path));
  eng::Surface s(eng::image::load(path));
  std::remove(path.c_str());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 600);
  EXPECT_EQ(s->h, 800);
  // The 480 x 800 stage fills the height and sits centred: bars 60 px wide on each side.
  expectColour(pixel(s.get(), 30, 400), {0, 0, 0});
  expectColour(pixel(s.get(), 570, 400), {0, 0, 0});
  // The scale is the smaller of 600 / 480 and 800 / 800, which is 1, so the stage takes columns
  // 60..539. Columns 61 and 538 sit one pixel inside its edges.
  expectColour(pixel(s.get(), 61, 400), {0x33, 0x66, 0x99});
  expectColour(pixel(s.get(), 538, 400), {0x33, 0x66, 0x99});

  // A larger, wider output: the stage scaled to 960 x 1600 and centred, 520 px bars each side.
  eng::Surface wide = eng::renderOffscreen(rt.stage(), 2000, 1600);
  ASSERT_TRUE(wide);
  expectColour(pixel(wide.get(), 500, 800), {0, 0, 0});
  expectColour(pixel(wide.get(), 1000, 800), {0x33, 0x66, 0x99});
}

// A window of another shape than the stage: its bars continue the backdrop of the screen shown,
// the topmost one at full opacity, so that the screen seems to reach the window's edges.
TEST_F(Render, LetterboxBarsContinueTheTopmostScreenBackdropShown) {
  auto screen = [&](std::uint32_t top, std::uint32_t bottom) {
    auto b = eng::make<Box>("backdrop", 480, 800, Color::rgb(top));
    b->bottom = Color::rgb(bottom);
    b->ground = eng::Node::Ground{Color::rgb(top), Color::rgb(bottom)};
    return b;
  };
  auto title = screen(0x0f2a4a, 0x2a9d8f);
  rt.stage().addChild(title);
  rt.flushInit();
  // Landscape: the bars beside the stage run from the top colour to the bottom one, as it does.
  eng::Surface wide = eng::renderOffscreen(rt.stage(), 1280, 720);
  ASSERT_TRUE(wide);
  for (int x : {5, 1275}) {
    expectColour(pixel(wide.get(), x, 0), {0x0f, 0x2a, 0x4a}, 3);
    expectColour(pixel(wide.get(), x, 719), {0x2a, 0x9d, 0x8f}, 3);
    expectColour(pixel(wide.get(), x, 360), pixel(wide.get(), 640, 360), 3);
  }
  // A tall window: the top colour above the stage, the bottom one below it.
  eng::Surface tall = eng::renderOffscreen(rt.stage(), 720, 1560);
  expectColour(pixel(tall.get(), 360, 10), {0x0f, 0x2a, 0x4a}, 2);
  expectColour(pixel(tall.get(), 360, 1550), {0x2a, 0x9d, 0x8f}, 2);
  // A screen over it takes the bars; one still fading in does not yet; none at all: black.
  auto puzzle = screen(0x123a5c, 0x1f6f78);
  rt.stage().addChild(puzzle);
  rt.flushInit();
  expectColour(pixel(eng::renderOffscreen(rt.stage(), 1280, 720).get(), 5, 0), {0x12, 0x3a, 0x5c}, 3);
  puzzle->alpha = 0.5f;
  expectColour(pixel(eng::renderOffscreen(rt.stage(), 1280, 720).get(), 5, 0), {0x0f, 0x2a, 0x4a}, 3);
  title->ground.reset();
  puzzle->ground.reset();
  expectColour(pixel(eng::renderOffscreen(rt.stage(), 1280, 720).get(), 5, 0), {0, 0, 0});
}

TEST_F(Render, WhatAFrameNeedsMadeAwayFromTheRendererIsWhatTheFrameDraws) {
  // Made ahead (as while the window opens) for an output of 360 x 600, scale 0.75: a line of
  // text, a picture, a box with its shadow; nothing for what the frame does not show.
  eng::setAssetRoot(SOWAR_ASSETS);
  auto shown = eng::make<eng::TextField>("shown", 300, 60, eng::TextStyle{eng::Font::NaskhBold, 40, Color::rgb(0x203040), eng::Align::Center});
  shown->text = "كلمات متقاطعة";
  shown->x = 90;
  shown->y = 100;
  auto hidden = eng::make<eng::TextField>("hidden", 300, 60, eng::TextStyle{eng::Font::Kufi, 40, Color::rgb(0), eng::Align::Center});
  hidden->text = "صور";
  hidden->visible = false;
  auto clear = eng::make<eng::TextField>("clear", 300, 60, eng::TextStyle{eng::Font::Kufi, 40, Color::rgb(0), eng::Align::Center});
  clear->text = "بيت";
  clear->alpha = 0;
  auto card = eng::make<Box>("card", 120, 80, Color::rgb(0xf0c040), 14);
  card->bottom = Color::rgb(0xd09020);
  card->border = Color::rgb(0x805010);
  card->borderWidth = 3;
  card->shadow = Color{0, 0, 0, 120};
  card->x = 40;
  card->y = 200;
  auto picture = eng::make<eng::Bitmap>("img5", "picture");
  picture->x = 60;
  picture->y = 380;
  picture->scaleX = picture->scaleY = 240 / picture->naturalW;  // decoded at a fraction of its size
  for (const auto& n : {eng::NodePtr(shown), eng::NodePtr(hidden), eng::NodePtr(clear), eng::NodePtr(card), eng::NodePtr(picture)})
    rt.stage().addChild(n);
  rt.flushInit();
  // The output and stage sizes must be those of the canvas in frame() below, because what is made
  // ahead is tied to the scale. The same renderTree walk feeds both, and take() hands over the
  // result.
  eng::FramePrerender ahead(360, 600, 480, 800);
  eng::renderTree(rt.stage(), ahead);
  eng::PreparedFrame made = ahead.take();
  // Three text fields are on the stage but only one gives a line: the hidden one and the one with
  // alpha 0 are left out. The card accounts for both the shadow and the box.
  EXPECT_EQ(made.lines.size(), 1u);
  EXPECT_EQ(made.shadows.size(), 1u);
  EXPECT_EQ(made.boxes.size(), 1u);
  ASSERT_EQ(made.pictures.size(), 1u);
  EXPECT_LT(made.pictures[0].eighths, 8);

  struct Used {
    std::uint64_t lines = 0, others = 0;
  };
  // Draws the stage once into a new surface, starting from whatever was made ahead, and reports
  // how many of those items the canvas used. An empty PreparedFrame makes the canvas produce
  // everything itself.
  auto frame = [&](eng::PreparedFrame adopted, Used* used) {
    eng::Surface s(SDL_CreateRGBSurfaceWithFormat(0, 360, 600, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
    {
      // The canvas lives in its own block so that it is destroyed before the renderer it draws
      // with.
      eng::SdlCanvas canvas(r);
      canvas.fit(480, 800);
      canvas.adopt(std::move(adopted));
      canvas.begin(Color::rgb(0), Color::rgb(0xffffff));
      eng::renderTree(rt.stage(), canvas);
      canvas.end();
      *used = {canvas.textPrepared(), canvas.othersPrepared()};
    }
    // SDL may batch drawing commands; presenting flushes them into the surface before its pixels
    // are read. Destroying the software renderer leaves the surface alive, since the caller
    // supplied it.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return s;
  };
  Used used, none;
  eng::Surface withMade = frame(std::move(made), &used);
  eng::Surface without = frame({}, &none);
  EXPECT_EQ(used.lines, 1u);
  EXPECT_EQ(used.others, 3u) << "the shadow, the box and the picture";
  EXPECT_EQ(none.lines + none.others, 0u);
  int differing = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 360; ++x) {
      Rgb a = pixel(withMade.get(), x, y), b = pixel(without.get(), x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(differing, 0);
  int ink = 0;  // in the field's box: 67..292 x 75..120 pixels
  for (int y = 75; y < 120; ++y)
    for (int x = 67; x < 292; ++x) ink += pixel(withMade.get(), x, y).r < 128;
  EXPECT_GT(ink, 200) << "the line is drawn";
  // At scale 0.75 the card covers x 30..120 and y 150..210, so this is its centre. Halfway down
  // the gradient the colour is about 0xe0a830, within the wide tolerance.
  expectColour(pixel(withMade.get(), 75, 180), {0xe8, 0xb8, 0x38}, 24);  // inside the card
}

TEST_F(Render, ShapesAtFractionalPositionsHaveNoSeamsInTheSoftwareRenderer) {
  // A rounded box and a plain one at fractional positions and sizes, drawn at the window's
  // 0.9375 scale: every pixel well inside them is filled (the software rasteriser once dropped
  // the last row of each fractional quad, a seam where the body met the bottom corners).
  eng::setBackdrop({Color::rgb(0x000000), Color::rgb(0x000000)});
  struct Case {
    float x, y, w, h, radius;
  } cases[] = {{34, 330, 162, 124.5f, 10}, {296.3f, 318.6f, 150.2f, 99.7f, 12}, {10.5f, 40.25f, 80.5f, 33.3f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    auto b = eng::make<Box>("b", c.w, c.h, Color::rgb(0xffffff), c.radius);
    b->x = c.x;
    b->y = c.y;
    rt.stage().addChild(b);
    rt.flushInit();
    eng::Surface s = eng::renderOffscreen(rt.stage(), 450, 750);
    const float k = 450.f / 480.f;
    int holes = 0;
    // Leaves out 2 px at each edge, and the corner radius at the left and right, so softened edges
    // are not counted as holes. In the first case y runs from 309 + 2 = 311 to 423 and x from 41 +
    // 2 = 43 to 171.
    for (int y = static_cast<int>(c.y * k) + 2; y < static_cast<int>((c.y + c.h) * k) - 2; ++y)
      for (int x = static_cast<int>((c.x + c.radius) * k) + 2; x < static_cast<int>((c.x + c.w - c.radius) * k) - 2; ++x)
        holes += pixel(s.get(), x, y).r < 250;
    EXPECT_EQ(holes, 0);
    // The stage is shared by all cases; a box left on it would be drawn in the next renders and
    // could cover their holes.
    rt.stage().removeChild(b.get());
  }
}

}  // namespace
