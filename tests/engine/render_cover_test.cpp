// Opaque covers: what they hide is left out of drawing, and the frame stays the same pixel for
// pixel, at any output size, for covers that move, fade, stand at the stage's edges or only
// partly hide what lies below. The kept frame: only what changed drawn again, and what floats
// (Node::floats) drawn over it, the same pixels as the tree drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/SdlCanvas.h"
#include "engine/Shapes.h"

namespace {

using eng::Box;
using eng::Color;
using eng::Rect;

// Any node drawing of its own that does not say where it draws: a veil over the whole stage.
class Veil : public eng::Node {
 public:
  Veil() : eng::Node("veil") {}
  // The blue has alpha 60, so what lies below shows through it, and a node wrongly left out
  // underneath changes the pixels. Unlike Backdrop further down, this class does not override
  // drawnBounds.
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    c.fillRect(xf.apply(Rect{0, 0, 480, 800}), Color::rgb(0x2040ff, 60).faded(xf.alpha));
  }
};

// The position is set after construction because Box takes only its size, colour and radius. The
// default radius of 0 gives square corners, which a cover as large as the box needs: rounded ones
// would leave gaps.
std::shared_ptr<Box> box(const std::string& name, float x, float y, float w, float h, std::uint32_t rgb, float radius = 0) {
  auto b = eng::make<Box>(name, w, h, Color::rgb(rgb), radius);
  b->x = x;
  b->y = y;
  return b;
}

// A window's canvas keeping its frames, over SDL's software renderer drawing into a surface.
struct KeptSurface {
  KeptSurface(SDL_Point size, bool straight = false)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())),
        canvas(std::make_unique<eng::SdlCanvas>(renderer)) {
    canvas->keepFrames(true);
    canvas->outputKeepsFrame(straight);
  }
  ~KeptSurface() {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
  }
  void draw(const eng::Node& stage) {
    canvas->fit(480, 800);
    canvas->begin(Color::rgb(0), Color::rgb(0xffffff));
    eng::renderTree(stage, *canvas);
    canvas->end();
    SDL_RenderPresent(renderer);
  }
  // Rows that differ from the tree drawn whole by a new canvas.
  int rowsDifferingFromWhole(const eng::Node& stage) const {
    eng::Surface whole = eng::renderOffscreen(stage, surface->w, surface->h);
    if (!whole) return -1;
    int differing = 0;
    for (int y = 0; y < surface->h; ++y)
      differing += std::memcmp(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                               static_cast<const Uint8*>(whole->pixels) + y * whole->pitch, 4 * static_cast<std::size_t>(surface->w)) != 0;
    return differing;
  }
  eng::Surface surface;
  SDL_Renderer* renderer;
  std::unique_ptr<eng::SdlCanvas> canvas;
};

// A screen as the game builds them: a background with an opaque cover, and things on it.
std::shared_ptr<eng::Node> screen(const std::string& name, std::uint32_t top, std::uint32_t bottom) {
  auto s = eng::make<eng::Node>(name);
  auto bg = box("bg", 0, 0, 480, 800, top);
  bg->bottom = Color::rgb(bottom);
  // The cover is in the node's own coordinates and promises that all of it is painted solid. This
  // box keeps the promise with square corners and two solid colours; a rounded or translucent
  // background could not claim the full rectangle.
  bg->opaqueCover = {0, 0, 480, 800};
  s->addChild(bg);
  // The fractional position puts the edges between pixels, and the shadow, 8 lower, draws outside
  // the box's own rectangle, so neither whole pixels nor the plain size are enough to tell what is
  // touched.
  auto card = box("card", 40.3f, 90.7f, 300, 180, 0xffffff, 18);
  card->shadow = Color::rgb(0, 120);
  card->shadowOffset = 8;
  card->border = Color::rgb(0x335577);
  card->borderWidth = 3;
  s->addChild(card);
  auto dot = eng::make<eng::Ellipse>("dot", 60, 40, Color::rgb(0xff8800));
  dot->x = 400;
  dot->y = 20;
  dot->border = Color::rgb(0x111111);
  dot->borderWidth = 2;
  s->addChild(dot);
  auto tri = eng::make<eng::Polygon>("tri", std::vector<eng::Point>{{0, 0}, {90, 10}, {30, 70}}, Color::rgb(0x22aa44));
  tri->x = 5;
  tri->y = 700;
  s->addChild(tri);
  auto text = eng::make<eng::TextField>("label", 120, 20, eng::TextStyle{eng::Font::NaskhBold, 34, Color::rgb(0x101010), eng::Align::Center});
  text->text = "كلمات متقاطعة طويلة جدا";  // wider and taller than its box
  text->x = 180;
  text->y = 400;
  s->addChild(text);
  auto picture = eng::make<eng::Bitmap>("ui/star", "star");
  picture->x = 200;
  picture->y = 600;
  s->addChild(picture);
  s->addChild(eng::make<Veil>());
  return s;
}

class Covers : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::setAssetRoot(SOWAR_ASSETS);
    eng::setBackdrop({Color::rgb(0x000000), Color::rgb(0xffffff)});
  }
  // The switch outlives a canvas and a test, and a test may end with it off, as the filled-pixel
  // test does, so it is put back on here for whatever runs next.
  void TearDown() override { eng::setCoverSkipping(true); }

  eng::Surface frame(int w, int h, bool skip) {
    eng::setCoverSkipping(skip);
    rt.flushInit();
    return eng::renderOffscreen(rt.stage(), w, h);
  }

  // Renders with and without leaving out what covers hide; the frames must be equal.
  // Returns how many nodes were left out.
  std::size_t expectSameFrames(int w, int h, const std::string& what) {
    // Each render replaces the counts of the one before, so the count is checked after the plain
    // frame and read again straight after the skipped one. Skipping is left on at the end.
    eng::Surface plain = frame(w, h, false);
    EXPECT_EQ(eng::lastRenderCount().hidden, 0u);
    eng::Surface skipped = frame(w, h, true);
    std::size_t hidden = eng::lastRenderCount().hidden;
    EXPECT_TRUE(plain && skipped);
    // The expectation above does not stop the test, and the loop below would read through a null
    // surface.
    if (!plain || !skipped) return hidden;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch, in bytes, because a row may be padded beyond its 4 * w bytes of
      // pixels. The two surfaces keep their own pitch.
      const auto* a = static_cast<const Uint8*>(plain->pixels) + y * plain->pitch;
      const auto* b = static_cast<const Uint8*>(skipped->pixels) + y * skipped->pitch;
      for (int x = 0; x < w; ++x)
        if (std::memcmp(a + 4 * x, b + 4 * x, 4) != 0) {
          // Only the first differing pixel, in reading order, is remembered for the message; both
          // values stay -1 when the frames are equal.
          if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(differing, 0) << what << " at " << w << "x" << h << ", first at " << firstX << "," << firstY;
    return hidden;
  }

  // GoogleTest builds a new fixture for each test, so each starts with its own runtime and nothing
  // left on the stage by another.
  eng::Runtime rt;
};

// The stage is 480 x 800, a shape of 3:5. 450 x 750 and 333 x 555 keep it at scales 0.9375 and
// 0.69375, which put stage units between pixels. 600 x 700 and 700 x 600 are too wide for it, and
// 451 x 749 misses it by a pixel each way.
const SDL_Point kSizes[] = {{450, 750}, {480, 800}, {333, 555}, {600, 700}, {700, 600}, {451, 749}};

TEST_F(Covers, AScreenOnTopHidesTheScreensBelowWithTheSameFrame) {
  rt.stage().addChild(screen("title", 0x553311, 0x221100));
  rt.stage().addChild(screen("selector", 0x115533, 0x002211));
  auto top = screen("page", 0x123a5c, 0x1f6f78);
  rt.stage().addChild(top);
  for (SDL_Point s : kSizes) {
    std::size_t hidden = expectSameFrames(s.x, s.y, "three screens");
    // A screen has 7 children and its own node, so the two lower screens make 2 * (7 + 1) = 16
    // nodes. The stage's own node may be counted too, hence at least.
    EXPECT_GE(hidden, 2 * (top->children().size() + 1)) << "both lower screens left out at " << s.x << "x" << s.y;
  }
}

TEST_F(Covers, MovingFadingAndScaledCoversGiveTheSameFrame) {
  rt.stage().addChild(screen("below", 0x553311, 0x221100));
  auto moving = screen("moving", 0x123a5c, 0x1f6f78);
  rt.stage().addChild(moving);
  struct Case {
    float x, y, scale, alpha;
  };
  // A shift of 0.3 is about 0.28 of a pixel at 450 wide, so the left column is only partly covered
  // and must still show the screen below. Scale 1.001 makes the cover slightly larger than the
  // stage, alpha 0.999 makes it barely translucent, and x = 480 moves it wholly off the stage.
  const Case cases[] = {{0, 0, 1, 1},       {0.3f, 0, 1, 1},     {-0.5f, 0.25f, 1, 1}, {120.4f, 0, 1, 1},
                        {-200.7f, 33.3f, 1, 1}, {0, 400.5f, 1, 1},  {40, 60, 0.8f, 1},     {0, 0, 1.001f, 1},
                        {0, 0, 1, 0.999f},  {12.25f, -7.5f, 0.5f, 1}, {480, 0, 1, 1}};
  for (const Case& c : cases) {
    // All the fields a case uses are set each time, so no case inherits a shift, scale or fade
    // from the one before.
    moving->x = c.x;
    moving->y = c.y;
    moving->scaleX = moving->scaleY = c.scale;
    moving->alpha = c.alpha;
    for (SDL_Point s : {SDL_Point{450, 750}, SDL_Point{333, 555}}) {
      std::size_t hidden = expectSameFrames(s.x, s.y, "cover at " + std::to_string(c.x) + "," + std::to_string(c.y) + " scale " +
                                                          std::to_string(c.scale) + " alpha " + std::to_string(c.alpha));
      if (c.alpha < 1) {
        // Nothing of what draws: only the stage and the lower screen's own node, both empty, lie
        // below that screen's background.
        EXPECT_EQ(hidden, 2u) << "a fading cover hides nothing";
      }
      // Only the unmoved cases at scale 1 and 1.001 must hide something. The other opaque cases
      // are held to equal frames alone, since what they hide depends on where the cover lands.
      if (c.x == 0 && c.y == 0 && c.scale >= 1 && c.alpha == 1) {
        EXPECT_GT(hidden, 0u);
      }
    }
  }
}

TEST_F(Covers, APartialCoverHidesOnlyWhatLiesWhollyInside) {
  auto under = eng::make<eng::Node>("under");
  auto inside = box("inside", 110, 110, 60, 60, 0xff0000);
  auto across = box("across", 180, 150, 80, 30, 0x00ff00);  // reaches past the cover's edge
  auto shadowed = box("shadowed", 120, 200, 60, 40, 0x0000ff, 8);
  shadowed->shadow = Color::rgb(0, 200);
  shadowed->shadowOffset = 30;  // its shadow reaches below the cover
  under->addChild(inside);
  under->addChild(across);
  under->addChild(shadowed);
  rt.stage().addChild(under);
  // The card spans 100.4 to 250.4 across and 100.6 to 250.6 down. The first box, 110 to 170 both
  // ways, lies inside. The second ends at x = 260, and the third's shadow ends at y = 240 + 30 =
  // 270, so both must be drawn.
  auto card = box("card", 100.4f, 100.6f, 150, 150, 0xeeeeaa);
  card->opaqueCover = {0, 0, 150, 150};
  rt.stage().addChild(card);
  for (SDL_Point s : kSizes) {
    expectSameFrames(s.x, s.y, "partial cover");
    // The last render was the one with skipping on, so the count is its own. Exactly 1 also means
    // that neither the stage nor the group node counts as hidden by a cover smaller than the
    // stage.
    EXPECT_EQ(eng::lastRenderCount().hidden, 1u) << "only the box wholly inside, at " << s.x << "x" << s.y;
  }
}

TEST_F(Covers, TreeVisibilityAndHitTestingStayAsTheyAre) {
  auto lower = screen("lower", 0x553311, 0x221100);
  auto button = box("button", 200, 300, 80, 40, 0xff0000);
  lower->addChild(button);
  rt.stage().addChild(lower);
  auto top = screen("top", 0x123a5c, 0x1f6f78);
  // Without this the top screen's own children, above all its full-size background, would take the
  // tap before the button.
  for (const auto& c : top->children()) c->mouseEnabled = false;
  rt.stage().addChild(top);
  // Drawing comes first, so that the checks below would notice if leaving nodes out had altered
  // the tree.
  expectSameFrames(450, 750, "covered button");
  EXPECT_TRUE(button->shownOnDisplay());
  EXPECT_EQ(rt.stage().hitTest({240, 320}), button.get()) << "taps still reach what the cover hides from drawing";
}

TEST_F(Covers, TheFilledPixelsAreCountedAndACoveredStageIsNotClearedFirst) {
  auto bg = box("bg", 0, 0, 480, 800, 0x123a5c);
  bg->opaqueCover = {0, 0, 480, 800};
  rt.stage().addChild(bg);
  rt.stage().addChild(box("card", 100, 100, 100, 50, 0xffffff));
  rt.flushInit();
  // Returns the pixels filled in one frame as a multiple of the stage's area, so 1 means the stage
  // painted once over. At 480 x 800 one stage unit is one pixel.
  auto filled = [&](bool skip) {
    eng::setCoverSkipping(skip);
    eng::Surface s(SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
    double n = 0;
    {
      eng::SdlCanvas canvas(r);
      // Counting is turned on before begin so that the clear of the stage is included; the second
      // expectation relies on it.
      canvas.countFills(true);
      canvas.fit(480, 800);
      canvas.begin(Color::rgb(0), Color::rgb(0xffffff));
      eng::renderTree(rt.stage(), canvas);
      canvas.end();
      n = canvas.pixelsFilled();
    }
    SDL_DestroyRenderer(r);
    return n / (480.0 * 800.0);
  };
  // 5000 / 384000 is about 0.013, so about 1.013 and 2.013 are expected. The tolerance of 0.002 is
  // 768 pixels, more than the card's perimeter of 300.
  double card = 100.0 * 50 / (480 * 800);
  // The card's faded edge adds about its perimeter in pixels.
  EXPECT_NEAR(filled(true), 1 + card, 0.002) << "the background alone, then the card";
  EXPECT_NEAR(filled(false), 2 + card, 0.002) << "the clear, the background, the card";
}

// A screen's backdrop: opaque gradient, translucent rings, a faint box; kept as a texture while it
// stands still.
class Backdrop : public eng::Node {
 public:
  Backdrop() : eng::Node("backdrop") {
    opaqueCover = {0, 0, 480, 800};
    // This holds because draw uses nothing but constants and the transform it is given.
    unchanging = true;
  }
  Rect drawnBounds() const override { return {0, 0, 480, 800}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    c.fillRoundRect(xf.apply(Rect{0, 0, 480, 800}), 0, Color::rgb(0x0f2a4a), Color::rgb(0x2a9d8f));
    for (int i = 0; i < 4; ++i) {
      // The radii are 120, 175, 230 and 285, with alphas 30, 25, 20 and 15.
      float r = 120 + static_cast<float>(i) * 55;
      c.fillEllipse(xf.apply(Rect{240 - r, 160 - r, 2 * r, 2 * r}), Color::rgb(0xffffff, static_cast<std::uint8_t>(30 - i * 5)));
    }
    // apply has already scaled the rectangle, but the corner radius is a bare number and must be
    // scaled by hand.
    c.fillRoundRect(xf.apply(Rect{30.5f, 600.25f, 100, 80}), 12 * xf.sx, Color::rgb(0xffffff, 60), Color::rgb(0xffffff, 20));
  }
};

// A node whose drawing follows something outside the tree, as a sound button follows the sound
// setting: nothing in the node changes, only what it draws.
bool lampLit = false;
class Lamp : public eng::Node {
 public:
  Lamp() : eng::Node("lamp") {}
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    // The colour comes from a global, so a kept frame can learn of the change only from what is
    // drawn, not from the node's fields.
    c.fillEllipse(xf.apply(Rect{0, 0, 40, 40}), lampLit ? Color::rgb(0xffee00) : Color::rgb(0x333333));
  }
};

TEST_F(Covers, AKeptFrameDrawsOnlyWhatChangedAndTheSamePixelsAsAWholeFrame) {
  auto below = screen("below", 0x553311, 0x221100);
  rt.stage().addChild(below);
  auto top = eng::make<eng::Node>("top");
  top->addChild(eng::make<Backdrop>());
  auto card = box("card", 50.5f, 80.25f, 200, 100, 0xffffff, 16);
  card->shadow = Color::rgb(0, 90);
  card->unchanging = true;  // kept with the backdrop while it stands still
  top->addChild(card);
  auto badge = box("badge", 300, 80, 60, 60, 0xff8800, 30);
  top->addChild(badge);
  auto label = eng::make<eng::TextField>("label", 200, 40, eng::TextStyle{eng::Font::NaskhBold, 26, Color::rgb(0x101010), eng::Align::Center});
  label->text = "صور";
  label->x = 140;
  label->y = 400;
  top->addChild(label);
  auto lamp = eng::make<Lamp>();
  lamp->x = 400;
  lamp->y = 700;
  top->addChild(lamp);
  rt.stage().addChild(top);
  rt.flushInit();
  // Each step changes something (or nothing) and says how much of the stage may be drawn again.
  struct Step {
    const char* what;
    std::function<void()> change;
    double most;  // share of the stage's pixels redrawn, at most
  };
  const Step steps[] = {
      {"nothing", [] {}, 0},
      {"the card moved a fraction of a pixel", [&] { card->x += 0.3f; }, 0.12},
      {"the card moved far", [&] { card->x = 220; card->y = 500; }, 0.25},
      {"the badge faded", [&] { badge->alpha = 0.5f; }, 0.03},
      {"the badge's colour", [&] { badge->top = Color::rgb(0x00aa00); }, 0.03},
      {"the text", [&] { label->text = "كلمات"; }, 0.06},
      {"the lamp lit, outside the tree", [] { lampLit = true; }, 0.01},
      {"the badge put below the card", [&] { top->addChildAt(badge, 1); badge->x = 230; badge->y = 520; }, 0.25},
      {"the badge on top again", [&] { top->addChild(badge); }, 0.03},
      {"the card hidden", [&] { card->visible = false; }, 0.12},
      {"the card shown, pressed", [&] { card->visible = true; card->press = 1; }, 0.12},
      {"a new box", [&] { top->addChild(box("new", 10, 10, 30, 30, 0x0000ff, 4)); }, 0.01},
      {"the whole screen moved", [&] { top->x = 0.4f; }, 1},
      {"the screen faded, showing the one below", [&] { top->alpha = 0.6f; }, 1},
      {"the screen back", [&] { top->alpha = 1; top->x = 0; }, 1},
      {"nothing again", [] {}, 0},
  };
  for (SDL_Point size : {SDL_Point{450, 750}, SDL_Point{600, 700}}) {
    {
      KeptSurface kept(size);
      eng::SdlCanvas& canvas = *kept.canvas;
      kept.draw(rt.stage());
      EXPECT_TRUE(canvas.redrawn().whole) << "the first frame is drawn whole";
      double stagePixels = static_cast<double>(canvas.stagePixels().w) * canvas.stagePixels().h;
      bool backdropCopied = false;
      for (const Step& step : steps) {
        step.change();
        rt.flushInit();
        kept.draw(rt.stage());
        EXPECT_EQ(kept.rowsDifferingFromWhole(rt.stage()), 0) << "rows differing after " << step.what << " at " << size.x << "x" << size.y;
        double redrawn = 0;
        for (const SDL_Rect& a : canvas.redrawn().areas) redrawn += static_cast<double>(a.w) * a.h;
        EXPECT_FALSE(canvas.redrawn().whole) << step.what;
        EXPECT_LE(redrawn / stagePixels, step.most) << step.what;
        if (step.most == 0) {
          EXPECT_EQ(canvas.redrawn().ops, 0u) << step.what;
        }
        backdropCopied |= canvas.redrawn().backdrop;
      }
      EXPECT_TRUE(backdropCopied) << "the backdrop was never copied from its texture";
    }
    lampLit = false;
    card->x = 50.5f;
    card->y = 80.25f;
    card->press = 0;
    label->text = "صور";
  }
}

// What floats (Node::floats) is drawn over the kept frame, never into it: its moving redraws
// nothing beneath it, it leaves no trail when it stops or goes, what changes under it is drawn
// again right, and it keeps its place in the drawing where something drawn after it overlaps it.
// A veil over the whole stage, as a celebration dims the screen.
class FadingVeil : public eng::Node {
 public:
  FadingVeil() : eng::Node("veil") { floats = true; }
  std::uint8_t alpha8 = 0;
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    if (alpha8 > 0) c.fillRect(xf.apply(Rect{0, 0, 480, 800}), Color::rgb(0x06121f, alpha8));
  }
};

class Floats : public Covers, public ::testing::WithParamInterface<bool> {};

TEST_P(Floats, WhatFloatsMovesOverTheKeptFrameWithoutRedrawingItAndLeavesNoTrail) {
  bool straight = GetParam();  // the output keeps its pixels: only what changed is copied to it
  auto screen = eng::make<eng::Node>("screen");
  auto bg = box("bg", 0, 0, 480, 800, 0x0f2a4a);
  bg->bottom = Color::rgb(0x2a9d8f);
  bg->opaqueCover = {0, 0, 480, 800};
  screen->addChild(bg);
  auto card = box("card", 60.5f, 300.25f, 260, 140, 0xffffff, 18);
  card->shadow = Color::rgb(0, 100);
  card->shadowOffset = 6;
  screen->addChild(card);
  auto label = eng::make<eng::TextField>("label", 200, 40, eng::TextStyle{eng::Font::NaskhBold, 28, Color::rgb(0x101010), eng::Align::Center});
  label->text = "صور";
  label->x = 90;
  label->y = 350;
  screen->addChild(label);
  // A card in flight, large enough to float wherever it is drawn (over a fifth of the stage); a
  // piece of confetti inside it, which floats with it.
  auto flyer = box("flyer", 20, 40, 220, 380, 0xffcc33, 8);
  flyer->shadow = Color::rgb(0, 80);
  flyer->floats = true;
  auto piece = eng::make<eng::Ellipse>("piece", 10, 14, Color::rgb(0xe63946));
  piece->x = 30;
  piece->y = 50;
  flyer->addChild(piece);
  screen->addChild(flyer);
  // Kept and drawn after the flyer: where they overlap, the flyer stays beneath it.
  auto cap = box("cap", 380, 600, 70, 70, 0x335577, 12);
  screen->addChild(cap);
  auto veil = eng::make<FadingVeil>();
  screen->addChild(veil);
  rt.stage().addChild(screen);
  rt.flushInit();

  struct Step {
    const char* what;
    std::function<void()> change;
    bool keptRedrawn;  // whether the kept frame draws anything again
    bool shown;        // whether the output is drawn at all
  };
  const Step steps[] = {
      {"the flyer moves", [&] { flyer->x = 100.3f; flyer->y = 200.6f; }, false, true},
      {"the flyer moves onto the card", [&] { flyer->x = 100; flyer->y = 330; }, false, true},
      {"the card changes under the flyer", [&] { card->top = card->bottom = Color::rgb(0xdff5e1); }, true, true},
      {"the text changes under the flyer", [&] { label->text = "كلمات"; flyer->x = 105; }, true, true},
      {"the flyer stops", [] {}, false, false},
      {"the flyer turns and fades", [&] { flyer->look.scale = 1.15f; flyer->alpha = 0.6f; }, false, true},
      {"the veil fades in over it all", [&] { veil->alpha8 = 70; }, false, true},
      {"the veil deepens, the flyer moves", [&] { veil->alpha8 = 140; flyer->y = 300; }, false, true},
      {"the veil goes", [&] { veil->alpha8 = 0; }, false, true},
      {"the flyer slides under the cap", [&] { flyer->x = 400; flyer->y = 610; }, true, true},
      {"the flyer leaves the cap", [&] { flyer->x = 250; flyer->y = 120; }, true, true},
      {"the flyer lands and is taken away", [&] { flyer->removeFromParent(); }, false, true},
      {"nothing moves", [] {}, false, false},
      {"the card moves", [&] { card->x = 80; }, true, true},
  };
  for (SDL_Point size : {SDL_Point{450, 750}, SDL_Point{397, 701}}) {
    if (!flyer->parent()) screen->addChildAbove(flyer, label.get());
    flyer->x = 20, flyer->y = 40, flyer->alpha = 1, flyer->look.scale = 1;
    card->x = 60.5f;
    card->top = card->bottom = Color::rgb(0xffffff);
    label->text = "صور";
    KeptSurface kept(size, straight);
    const eng::SdlCanvas& canvas = *kept.canvas;
    rt.flushInit();
    kept.draw(rt.stage());
    ASSERT_TRUE(canvas.redrawn().whole);
    EXPECT_GT(canvas.redrawn().floating, 0u) << "the flyer floats from the first frame";
    for (const Step& step : steps) {
      step.change();
      rt.flushInit();
      kept.draw(rt.stage());
      std::string at = std::string(step.what) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
      EXPECT_EQ(kept.rowsDifferingFromWhole(rt.stage()), 0) << "rows differing after " << at;
      EXPECT_FALSE(canvas.redrawn().whole) << at;
      EXPECT_EQ(!canvas.redrawn().areas.empty(), step.keptRedrawn) << at;
      EXPECT_EQ(canvas.outputDrawn(), step.shown) << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, Floats, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "OutputKeepsItsPixels" : "CopiedWhole"; });

}  // namespace
