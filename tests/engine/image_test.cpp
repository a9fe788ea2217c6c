// Picture files: what the decoder makes of good, cut and foreign bytes, and a PNG written and
// read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Render.h"

namespace {

// A file that cannot be opened yields an empty vector, which the size checks in the test then
// catch.
std::vector<unsigned char> bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Image, DecodesPicturesAndRefusesWhatIsNotOne) {
  std::vector<unsigned char> jpeg = bytes(SOWAR_ASSETS "/pictures/img1.jpg");
  std::vector<unsigned char> png = bytes(SOWAR_ASSETS "/ui/star.png");
  // These must come before the table, whose cut JPEG takes the first 200 bytes by iterator and
  // needs them to exist.
  ASSERT_GT(jpeg.size(), 1000u);
  ASSERT_GT(png.size(), 100u);
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
    bool decodes;
  } cases[] = {
      {"a JPEG", jpeg, true},
      {"a PNG", png, true},
      {"a JPEG cut to its header", {jpeg.begin(), jpeg.begin() + 200}, false},
      {"a PNG cut in half", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}, false},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, false},
      {"nothing", {}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Surface s(eng::image::decode(c.data.data(), c.data.size()));
    EXPECT_EQ(s != nullptr, c.decodes) << SDL_GetError();
    if (s) {
      EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
      EXPECT_GT(s->w, 0);
      EXPECT_GT(s->h, 0);
    }
  }
  eng::Surface opaque(eng::image::decode(jpeg.data(), jpeg.size()));
  ASSERT_NE(opaque, nullptr);
  // In ARGB8888 the alpha is the top byte of the 32-bit value, hence the shift by 24. Only the top
  // left pixel is sampled.
  Uint32 first = *static_cast<Uint32*>(opaque->pixels);
  EXPECT_EQ(first >> 24, 0xFFu) << "JPEG pixels are opaque";
}

TEST(Image, APngWrittenIsReadBackPixelForPixel) {
  eng::Surface s(SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(s, nullptr);
  // Every pixel gets its own value, and each channel stays within a byte: alpha reaches 160 and
  // red 180. Pixel (2, 1) is 0x283C4003. Row 0 has alpha 0.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          (static_cast<Uint32>(40 * y) << 24) | (static_cast<Uint32>(30 * x) << 16) | (0x40u << 8) | static_cast<Uint32>(x + y);
  std::string path = ::testing::TempDir() + "sowar-image-test.png";
  ASSERT_TRUE(eng::image::savePng(s.get(), path)) << SDL_GetError();
  eng::Surface back(eng::image::load(path));
  // Removed before the checks, so a failing one leaves no file behind, and the last load finds
  // nothing to open.
  std::remove(path.c_str());
  ASSERT_NE(back, nullptr) << SDL_GetError();
  ASSERT_EQ(back->w, 7);
  ASSERT_EQ(back->h, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      // Pitch counts bytes, so the row offset is added before the cast to pixels; each surface
      // uses its own pitch.
      Uint32 a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
      Uint32 b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(back->pixels) + y * back->pitch)[x];
      // This skips row 0, leaving 28 of the 35 pixels to compare.
      if (a >> 24 == 0) continue;  // colour under full transparency is not kept
      EXPECT_EQ(a, b) << x << "," << y;
    }
  EXPECT_EQ(eng::image::load(path), nullptr);  // gone: an error, not a crash
}

}  // namespace
