// Textures drawn into (layers, backdrops, the kept frame) are given back when destroyed. SDL's GL
// renderers keep a framebuffer for each target size, with the last texture drawn into still
// attached, which keeps a destroyed texture's memory alive for the rest of the session.
// On a GL renderer in a hidden window of the offscreen video driver (Mesa's software GL).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/SdlCanvas.h"

namespace {

constexpr unsigned kFramebuffer = 0x8D40, kFramebufferBinding = 0x8CA6, kColour0 = 0x8CE0;
constexpr unsigned kAttachedType = 0x8CD0, kAttachedName = 0x8CD1;

class RenderTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver";
    video_ = true;
    SDL_GL_LoadLibrary(nullptr);  // loaded to the end of the process (see tests/lsan.supp)
    window_ = SDL_CreateWindow("targets", 0, 0, 120, 90, SDL_WINDOW_HIDDEN);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
      GTEST_SKIP() << "no GL renderer on the offscreen video driver";
    bindFramebuffer_ = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    getInteger_ = reinterpret_cast<GetInteger>(SDL_GL_GetProcAddress("glGetIntegerv"));
    attachment_ = reinterpret_cast<Attachment>(SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"));
    ASSERT_TRUE(bindFramebuffer_ && getInteger_ && attachment_);
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A target texture drawn into; the framebuffer it was drawn through.
  SDL_Texture* drawnInto(int w, int h, int& framebuffer) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    EXPECT_NE(t, nullptr);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 200, 40, 40, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
    getInteger_(kFramebufferBinding, &framebuffer);
    EXPECT_NE(attached(framebuffer), 0) << "drawn into through its framebuffer";
    SDL_SetRenderTarget(renderer_, before);
    return t;
  }
  // The name of the texture attached to a framebuffer's colour, 0 for none. Looked at behind
  // SDL's back, and the binding SDL expects put back.
  int attached(int framebuffer) {
    int was = 0, type = 0, name = 0;
    getInteger_(kFramebufferBinding, &was);
    bindFramebuffer_(kFramebuffer, static_cast<unsigned>(framebuffer));
    attachment_(kFramebuffer, kColour0, kAttachedType, &type);
    if (type != 0) attachment_(kFramebuffer, kColour0, kAttachedName, &name);
    bindFramebuffer_(kFramebuffer, static_cast<unsigned>(was));
    return name;
  }
  Uint32 pixel(int x, int y) {
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return p;
  }

  using BindFramebuffer = void(SDLCALL*)(unsigned, unsigned);
  using GetInteger = void(SDLCALL*)(unsigned, int*);
  using Attachment = void(SDLCALL*)(unsigned, unsigned, unsigned, int*);
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  BindFramebuffer bindFramebuffer_ = nullptr;
  GetInteger getInteger_ = nullptr;
  Attachment attachment_ = nullptr;
};

TEST_F(RenderTargets, ADestroyedTargetIsLetGoOfByItsFramebuffer) {
  // Drawing to the window when it goes, and drawing into another target (whose cut is reset).
  for (bool intoAnother : {false, true}) {
    SCOPED_TRACE(intoAnother ? "while drawing into another target" : "while drawing to the window");
    int framebuffer = 0, otherFramebuffer = 0;
    SDL_Texture* other = intoAnother ? drawnInto(30, 20, otherFramebuffer) : nullptr;
    SDL_SetRenderTarget(renderer_, other);
    SDL_Texture* t = drawnInto(64, 48, framebuffer);
    eng::destroyTarget(renderer_, t);
    EXPECT_EQ(attached(framebuffer), 0);
    // Still drawing where it was.
    EXPECT_EQ(SDL_GetRenderTarget(renderer_), other);
    SDL_SetRenderDrawColor(renderer_, 10, 200, 30, 255);
    SDL_RenderClear(renderer_);
    EXPECT_EQ(pixel(5, 5), 0xFF0AC81Eu);
    if (other) {
      SDL_SetRenderTarget(renderer_, nullptr);
      eng::destroyTarget(renderer_, other);
      EXPECT_EQ(attached(otherFramebuffer), 0);
    }
  }
}

TEST_F(RenderTargets, TheTargetBeingDrawnIntoCanGoToo) {
  int framebuffer = 0;
  SDL_Texture* t = drawnInto(64, 48, framebuffer);
  SDL_SetRenderTarget(renderer_, t);
  eng::destroyTarget(renderer_, t);
  EXPECT_EQ(attached(framebuffer), 0);
  EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr);
  // A new texture of that size is drawn into through the same framebuffer, and shows what was drawn.
  int again = 0;
  SDL_Texture* u = drawnInto(64, 48, again);
  EXPECT_EQ(again, framebuffer);
  SDL_RenderCopy(renderer_, u, nullptr, nullptr);
  EXPECT_EQ(pixel(60, 45), 0xFFC82828u);
  eng::destroyTarget(renderer_, u);
}

TEST(RenderTargetsInSoftware, AreSimplyDestroyed) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 16, 16);
  SDL_SetRenderTarget(renderer, t);
  eng::destroyTarget(renderer, t);
  EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
