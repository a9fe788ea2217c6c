// What floats (Node::floats) is drawn over the kept frame, never into it: its moving redraws
// nothing beneath it, it leaves no trail when it stops or goes, what changes under it is drawn
// again right, and it keeps its place in the drawing where something drawn after it overlaps it.
// Every frame is compared, pixel for pixel, with the tree drawn whole in its own order.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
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

std::shared_ptr<Box> box(const std::string& name, float x, float y, float w, float h, std::uint32_t rgb, float radius = 0) {
  auto b = eng::make<Box>(name, w, h, Color::rgb(rgb), radius);
  b->x = x;
  b->y = y;
  return b;
}

// A veil over the whole stage, as a celebration dims the screen.
class Veil : public eng::Node {
 public:
  Veil() : eng::Node("veil") { floats = true; }
  std::uint8_t alpha8 = 0;
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    if (alpha8 > 0) c.fillRect(xf.apply(Rect{0, 0, 480, 800}), Color::rgb(0x06121f, alpha8));
  }
};

class Floats : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    eng::setAssetRoot(SOWAR_ASSETS);
    eng::setBackdrop({Color::rgb(0x000000), Color::rgb(0xffffff)});
  }
  eng::Runtime rt;
};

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
  auto veil = eng::make<Veil>();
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
    eng::Surface kept(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(kept.get());
    {
      eng::SdlCanvas canvas(r);
      canvas.keepFrames(true);
      canvas.outputKeepsFrame(straight);
      auto draw = [&] {
        rt.flushInit();
        canvas.fit(480, 800);
        canvas.begin(Color::rgb(0), Color::rgb(0xffffff));
        eng::renderTree(rt.stage(), canvas);
        canvas.end();
        SDL_RenderPresent(r);
      };
      draw();
      ASSERT_TRUE(canvas.redrawn().whole);
      EXPECT_GT(canvas.redrawn().floating, 0u) << "the flyer floats from the first frame";
      for (const Step& step : steps) {
        step.change();
        draw();
        std::string at = std::string(step.what) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
        eng::Surface whole = eng::renderOffscreen(rt.stage(), size.x, size.y);
        ASSERT_TRUE(whole);
        int differing = 0;
        for (int y = 0; y < size.y; ++y)
          differing += std::memcmp(static_cast<const Uint8*>(kept->pixels) + y * kept->pitch,
                                   static_cast<const Uint8*>(whole->pixels) + y * whole->pitch, 4 * static_cast<std::size_t>(size.x)) != 0;
        EXPECT_EQ(differing, 0) << "rows differing after " << at;
        EXPECT_FALSE(canvas.redrawn().whole) << at;
        EXPECT_EQ(!canvas.redrawn().areas.empty(), step.keptRedrawn) << at;
        EXPECT_EQ(canvas.outputDrawn(), step.shown) << at;
      }
    }
    SDL_DestroyRenderer(r);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, Floats, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "OutputKeepsItsPixels" : "CopiedWhole"; });

}  // namespace
