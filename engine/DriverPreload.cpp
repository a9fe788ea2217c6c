#include "engine/DriverPreload.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <SDL_egl.h>
#define SOWAR_DRIVER_PRELOAD 1
#endif

namespace eng {

#ifdef SOWAR_DRIVER_PRELOAD

struct DriverPreload::Egl {
  EGLDisplay display;
  EGLBoolean(EGLAPIENTRY* terminate)(EGLDisplay);
};

namespace {

// Whether the window about to open will draw through a GL driver: a display is named, and
// neither a video driver without one nor SDL's software renderer is asked for.
bool windowWillUseGl() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland)) return false;
  if (const char* video = SDL_GetHint(SDL_HINT_VIDEODRIVER))
    if (std::strstr(video, "dummy") || std::strstr(video, "offscreen")) return false;
  if (const char* render = SDL_GetHint(SDL_HINT_RENDER_DRIVER))
    if (std::strcmp(render, "software") == 0) return false;
  return true;
}

template <class F> F function(void* library, const char* name) {
  return reinterpret_cast<F>(SDL_LoadFunction(library, name));
}

}  // namespace

void limitSoftwareRasteriserThreads() {
  // Only set where it is not: setenv beside another thread's getenv is a race, and a window opened
  // after the preload, whose loading thread may be reading the environment, finds it set.
  if (windowWillUseGl() && !std::getenv("LP_NUM_THREADS")) ::setenv("LP_NUM_THREADS", kSoftwareRasteriserThreads, 0);
}

// An initialised surfaceless EGL display, or none (the library, the platform or the driver is
// missing). Initialising it is what loads the driver.
std::unique_ptr<DriverPreload::Egl> DriverPreload::load() {
  void* library = SDL_LoadObject("libEGL.so.1");
  if (!library) return nullptr;
  using QueryString = const char*(EGLAPIENTRY*)(EGLDisplay, EGLint);
  using GetProcAddress = void*(EGLAPIENTRY*)(const char*);
  using Initialize = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLint*, EGLint*);
  auto queryString = function<QueryString>(library, "eglQueryString");
  auto getProcAddress = function<GetProcAddress>(library, "eglGetProcAddress");
  auto initialize = function<Initialize>(library, "eglInitialize");
  auto terminate = function<decltype(Egl::terminate)>(library, "eglTerminate");
  const char* clientExtensions = queryString ? queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS) : nullptr;
  if (!getProcAddress || !initialize || !terminate || !clientExtensions ||
      !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless"))
    return nullptr;
  auto platformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(getProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display = platformDisplay ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !initialize(display, &major, &minor)) return nullptr;
  return std::make_unique<Egl>(Egl{display, terminate});
}

DriverPreload::DriverPreload() {
  if (!windowWillUseGl()) return;
  limitSoftwareRasteriserThreads();
  loader_ = std::thread([this] { egl_ = load(); });
  started_ = true;
}

bool DriverPreload::loaded() {
  if (loader_.joinable()) loader_.join();
  return egl_ != nullptr;
}

DriverPreload::~DriverPreload() {
  // The window's renderer holds the driver by now, so it stays loaded; libEGL stays too (a
  // library closed while others it loaded may still be in use is not worth the few pages).
  if (loaded()) egl_->terminate(egl_->display);
}

#else

struct DriverPreload::Egl {};
void limitSoftwareRasteriserThreads() {}
DriverPreload::DriverPreload() = default;
DriverPreload::~DriverPreload() = default;
bool DriverPreload::loaded() { return false; }

#endif

}  // namespace eng
