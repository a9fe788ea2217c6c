// Pictures are decoded at about the size they are drawn, a larger drawing gets its own copy, and
// the textures kept stay within their budget however many stages' pictures have been shown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/SdlCanvas.h"

namespace {

struct Offscreen {
  Offscreen(int w, int h) : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    renderer = SDL_CreateSoftwareRenderer(surface.get());
  }
  // The body of the destructor runs before the members are destroyed, so the renderer goes before
  // the surface it draws into.
  ~Offscreen() { SDL_DestroyRenderer(renderer); }
  eng::Surface surface;
  SDL_Renderer* renderer = nullptr;
};

TEST(Pictures, AJpegIsDecodedAtTheSmallestEighthThatCoversTheDrawnSize) {
  std::string path = std::string(SOWAR_ASSETS) + "/pictures/img1.jpg";
  int w = 0, h = 0;
  ASSERT_TRUE(eng::image::size(path, w, h)) << SDL_GetError();
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  struct Case {
    int minW, minH, eighths, w, h;
  };
  // The wider need of the two sides decides. 262 of 800 is 2.62 eighths and 197 of 600 is 2.63, so
  // 3 eighths are taken: 300 x 225. For 101 x 10 the width needs just over 1 eighth, so 2; for 10
  // x 226 the height needs just over 3, so 4. Beyond the full size the answer stays at 8.
  const Case cases[] = {{262, 197, 3, 300, 225}, {1, 1, 1, 100, 75},   {100, 75, 1, 100, 75},   {101, 10, 2, 200, 150},
                        {10, 226, 4, 400, 300},  {800, 600, 8, 800, 600}, {2000, 1500, 8, 800, 600}};
  for (const Case& c : cases) {
    int eighths = 0;
    eng::Surface s(eng::image::load(path, c.minW, c.minH, &eighths));
    ASSERT_TRUE(s) << SDL_GetError();
    EXPECT_EQ(eighths, c.eighths) << c.minW << "x" << c.minH;
    EXPECT_EQ(s->w, c.w) << c.minW << "x" << c.minH;
    EXPECT_EQ(s->h, c.h) << c.minW << "x" << c.minH;
  }
}

TEST(Pictures, TheKeptTexturesStayWithinTheirBudgetAfterEveryStagesPicture) {
  eng::setAssetRoot(SOWAR_ASSETS);
  Offscreen out(450, 750);
  ASSERT_TRUE(out.renderer);
  eng::SdlCanvas canvas(out.renderer);
  canvas.fit(480, 800);
  long long most = 0;
  std::size_t mostCount = 0;
  for (int stage = 1; stage <= 72; ++stage) {
    std::string asset = "img" + std::to_string(stage);
    if (eng::picturePath(asset).empty()) GTEST_SKIP() << "no " << asset;
    // The puzzle screen's picture, then the zoom view's larger one, then the screen again.
    for (float width : {280.f, 480.f, 280.f}) {
      canvas.begin(eng::Color::rgb(0), eng::Color::rgb(0xffffff));
      canvas.drawImage("ui/star", {10, 10, 40, 40}, 1);
      canvas.drawImage(asset, {0, 60, width, width * 0.75f}, 1);
      canvas.end();
      // The peaks are taken after each frame ends, so a rise above the budget at any of those
      // moments is caught, not just at the last.
      most = std::max(most, canvas.picturePixels());
      mostCount = std::max(mostCount, canvas.pictureCount());
    }
  }
  EXPECT_LE(most, eng::SdlCanvas::kPicturePixels);
  // With nothing let go there would be two copies of each of the 72 pictures and the star, 145 in
  // all.
  EXPECT_LT(mostCount, 72u);
  EXPECT_GE(canvas.pictureCount(), 3u) << "the last stage's two copies and the artwork are kept";
}

TEST(Pictures, APictureDrawnAtASmallerSizeLooksLikeTheWholePictureScaledDown) {
  // The 300 x 225 decode drawn at 262 x 197 against the whole picture drawn there.
  eng::setAssetRoot(SOWAR_ASSETS);
  if (eng::picturePath("img5").empty()) GTEST_SKIP();
  eng::Surface whole(eng::image::load(eng::picturePath("img5")));
  ASSERT_TRUE(whole);
  Offscreen a(262, 197), b(262, 197);
  {
    eng::SdlCanvas canvas(a.renderer);
    // This mapping makes the drawn rectangle fill the surface one unit to a pixel, matching the
    // blit below.
    canvas.setMapping(1, 0, 0, 262, 197);
    canvas.begin(eng::Color::rgb(0), eng::Color::rgb(0));
    canvas.drawImage("img5", {0, 0, 262, 197}, 1);
    canvas.end();
    EXPECT_EQ(canvas.pictureCount(), 1u);
  }
  SDL_Rect all{0, 0, 262, 197};
  // This blit takes the nearest pixels of the full-size picture, so the two results cannot be
  // equal byte for byte and only their mean difference is bounded.
  SDL_BlitScaled(whole.get(), nullptr, b.surface.get(), &all);
  double sum = 0;
  for (int y = 0; y < 197; ++y)
    for (int x = 0; x < 262; ++x)
      for (int k = 0; k < 3; ++k) {
        // With ARGB8888 on a little-endian machine bytes 0 to 2 are blue, green and red; alpha,
        // byte 3, is left out.
        auto at = [&](SDL_Surface* s) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + 4 * x + k]; };
        sum += std::abs(at(a.surface.get()) - at(b.surface.get()));
      }
  EXPECT_LT(sum / (262.0 * 197 * 3), 12.0) << "mean difference per channel";
}

}  // namespace
