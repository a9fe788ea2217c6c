// Drop shadows and small boxes drawn from textures made once: they show what their shapes drawn
// one over another show, to within a step of the soft edge; their textures stay within a bound;
// a card as large as a phone draws it at its density makes none.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "engine/Shapes.h"

namespace {

using eng::Color;

// Shadows and boxes drawn as shapes, one over another.
class LayeredCanvas : public eng::SdlCanvas {
 public:
  using SdlCanvas::SdlCanvas;
  void fillShadow(const eng::Rect& r, float radius, float offset, Color shadow, float alpha) override {
    Canvas::fillShadow(r, radius, offset, shadow, alpha);
  }
  void fillBox(const eng::Rect& r, float radius, Color top, Color bottom, float borderWidth, Color border, float alpha) override {
    Canvas::fillBox(r, radius, top, bottom, borderWidth, border, alpha);
  }
};

struct Frame {
  eng::Surface surface;
  SDL_Renderer* renderer = nullptr;
  Frame() : surface(SDL_CreateRGBSurfaceWithFormat(0, 450, 750, 32, SDL_PIXELFORMAT_ARGB8888)) {
    renderer = SDL_CreateSoftwareRenderer(surface.get());
  }
  ~Frame() { SDL_DestroyRenderer(renderer); }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
};

void paint(eng::SdlCanvas& canvas, const eng::Node& node) {
  canvas.fit(480, 800);
  canvas.begin(Color::rgb(0), Color::rgb(0xd8e4f0));
  node.draw(canvas, eng::lookXform(node, eng::Xform{}));
  canvas.end();
}

struct Case {
  float x, y, w, h, radius, offset;
  std::uint32_t shadow;
  std::uint8_t alpha;
  float fade;
  float border;
};

class Shadow : public ::testing::TestWithParam<Case> {};

TEST_P(Shadow, LooksLikeItsLayersDrawnOneOverAnother) {
  const Case& c = GetParam();
  auto b = eng::make<eng::Box>("b", c.w, c.h, Color::rgb(0xfff1c9), c.radius);
  b->x = c.x;
  b->y = c.y;
  b->alpha = c.fade;
  b->shadow = Color::rgb(c.shadow, c.alpha);
  b->shadowOffset = c.offset;
  b->bottom = Color::rgb(0xf7b955);
  b->border = Color::rgb(0xffffff, 200);
  b->borderWidth = c.border;
  Frame textured, layered;
  ASSERT_TRUE(textured.renderer && layered.renderer);
  eng::SdlCanvas a(textured.renderer);
  LayeredCanvas l(layered.renderer);
  paint(a, *b);
  paint(l, *b);
  EXPECT_EQ(a.shadowCount(), 1u);
  EXPECT_EQ(a.boxCount(), c.radius > 0 && c.w * 450 / 480 <= eng::SdlCanvas::kBoxPixels ? 1u : 0u);  // square ones are shapes
  // Only pixels along the edges differ much (a soft edge moved by under half a pixel), and the
  // rest by a rounding step or two.
  int edge = 0;
  long long total = 0;
  auto* pa = static_cast<Uint8*>(textured.surface->pixels);
  auto* pl = static_cast<Uint8*>(layered.surface->pixels);
  for (int y = 0; y < 750; ++y)
    for (int x = 0; x < 450; ++x) {
      int worst = 0;
      for (int ch = 0; ch < 4; ++ch) {
        int d = std::abs(int(pa[y * textured.surface->pitch + 4 * x + ch]) - int(pl[y * layered.surface->pitch + 4 * x + ch]));
        worst = std::max(worst, d);
        total += d;
      }
      edge += worst > 6;
    }
  const float k = 450.f / 480;
  float perimeter = 2 * (c.w + c.h + 4 * c.offset) * k;
  EXPECT_LE(edge, 4 * perimeter);  // the face's edge, the border's inner edge, the shadow's
  EXPECT_LT(static_cast<double>(total) / (450.0 * 750 * 4), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Shadow,
                         ::testing::Values(Case{40, 60, 102, 96, 22, 5, 0x08142a, 120, 1, 2},       // a stage button
                                           Case{200.3f, 300.6f, 64, 64, 32, 4, 0x000000, 90, 1, 2},  // a round button
                                           Case{120.7f, 500.2f, 40, 40, 6, 2, 0x0b2239, 70, 0.5f, 1.2f},  // a faded grid cell
                                           Case{30, 400, 420, 260, 18, 8, 0x000000, 110, 0.6f, 3},  // a large panel
                                           Case{10, 10, 50, 30, 0, 3, 0x335577, 255, 1, 0}));

TEST(ShadowTextures, StayWithinTheirBoundAndEqualShapesShareOne) {
  Frame f;
  ASSERT_TRUE(f.renderer);
  eng::SdlCanvas canvas(f.renderer);
  canvas.fit(480, 800);
  canvas.begin(Color::rgb(0), Color::rgb(0xffffff));
  for (int i = 0; i < 12; ++i)  // a shelf of equal buttons, at fractional positions too
    canvas.fillShadow({10.f + static_cast<float>(i) * 37.3f, 100, 100, 100}, 20, 5, Color::rgb(0, 120), 1);
  EXPECT_EQ(canvas.shadowCount(), 1u);
  for (int i = 0; i < 3 * static_cast<int>(eng::SdlCanvas::kShadowLimit); ++i)
    canvas.fillShadow({10, 10, 20.f + static_cast<float>(i), 40}, 6, 4, Color::rgb(0, 120), 1);
  canvas.end();
  EXPECT_EQ(canvas.shadowCount(), eng::SdlCanvas::kShadowLimit);
}

// A card popping in on a phone's screen (1170 x 1950 pixels for the stage): larger and more
// opaque at each frame. Making its shadow's texels each frame cost a whole frame's time; drawn as
// its layers it needs no texture, and still looks like one.
TEST(ShadowTextures, ACardAsLargeAsAPhoneDrawsItMakesNone) {
  eng::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 1170, 1950, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  ASSERT_TRUE(renderer);
  {
    eng::SdlCanvas canvas(renderer);
    canvas.fit(480, 800);
    auto card = eng::make<eng::Box>("card", 420, 300, Color::rgb(0xffffff), 18);
    card->shadow = Color::rgb(0, 110);
    card->shadowOffset = 8;
    for (int frame = 1; frame <= 8; ++frame) {
      float t = static_cast<float>(frame) / 8;
      card->scaleX = card->scaleY = 0.82f + 0.18f * t;
      card->alpha = std::min(1.f, t * 3);
      canvas.begin(Color::rgb(0), Color::rgb(0xd8e4f0));
      card->draw(canvas, eng::lookXform(*card, eng::Xform{}));
      canvas.end();
    }
    EXPECT_EQ(canvas.shadowCount(), 0u);
    // A stage button's shadow at that density still comes from its texture.
    canvas.begin(Color::rgb(0), Color::rgb(0xd8e4f0));
    canvas.fillShadow({40, 60, 96, 96}, 22, 5, Color::rgb(0x08142a, 120), 1);
    canvas.end();
    EXPECT_EQ(canvas.shadowCount(), 1u);
  }
  SDL_DestroyRenderer(renderer);
}

}  // namespace
