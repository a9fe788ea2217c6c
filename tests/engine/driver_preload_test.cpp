// The GL driver loaded beside the window's opening: only where a window will draw through GL, and
// where it is, started and let go without touching the display (off-screen EGL).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/DriverPreload.h"

namespace {

// Sets environment variables for a test's length, then puts back what was there.
class Environment {
 public:
  void set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* was = std::getenv(name);
      saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~Environment() {
    for (auto& [name, was] : saved_) {
      if (was) setenv(name.c_str(), was->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Whether this system's EGL offers displays without a window system (Mesa's surfaceless one).
bool offScreenEgl() {
  void* egl = SDL_LoadObject("libEGL.so.1");
  if (!egl) return false;
  using QueryString = const char* (*)(void*, int);
  auto query = reinterpret_cast<QueryString>(SDL_LoadFunction(egl, "eglQueryString"));
  constexpr int kExtensions = 0x3055;  // EGL_EXTENSIONS
  const char* client = query ? query(nullptr, kExtensions) : nullptr;
  return client && std::strstr(client, "EGL_MESA_platform_surfaceless");
}

struct Case {
  const char* what;
  const char* display;
  const char* wayland;
  const char* videoDriver;
  const char* renderDriver;
  bool started;
};

TEST(DriverPreload, StartsOnlyWhereTheWindowWillDrawThroughGl) {
  const std::vector<Case> cases = {
      {"no display named", nullptr, nullptr, nullptr, nullptr, false},
      {"an empty display name", "", "", nullptr, nullptr, false},
      {"SDL's dummy video driver", ":99", nullptr, "dummy", nullptr, false},
      {"SDL's off-screen video driver", ":99", nullptr, "offscreen", nullptr, false},
      {"SDL's software renderer", ":99", nullptr, nullptr, "software", false},
      {"an X display", ":99", nullptr, nullptr, nullptr, true},
      {"a Wayland display", nullptr, "wayland-9", nullptr, nullptr, true},
      {"X asked for by name", ":99", nullptr, "x11", "opengl", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Environment env;
    env.set("DISPLAY", c.display);
    env.set("WAYLAND_DISPLAY", c.wayland);
    env.set("SDL_VIDEODRIVER", c.videoDriver);
    env.set("SDL_RENDER_DRIVER", c.renderDriver);
    if (!c.started) {
      eng::DriverPreload preload;
      EXPECT_FALSE(preload.started());
      continue;
    }
    // Off-screen EGL connects to no display server, so a display that does not exist is fine:
    // the driver is loaded (or, without EGL here, nothing is) and let go again. In a process of
    // its own, which ends without the leak check: with no window holding the driver, letting go
    // of the display unloads it, and the driver keeps a few bytes past its own unloading.
    // Where the system has EGL with Mesa's off-screen platform (as Debian's GL stack does), the
    // driver is in fact loaded.
    EXPECT_EXIT(
        {
          int code = 1;
          {
            eng::DriverPreload preload;
            if (preload.started()) code = preload.loaded() || !offScreenEgl() ? 0 : 2;
          }
          std::_Exit(code);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The software rasteriser's thread count is set where a window will draw through GL, and only
// there: a count the user chose, and a session without a GL window, are left alone.
TEST(DriverPreload, GivesTheSoftwareRasteriserFewThreadsUnlessTheUserChoseACount) {
  struct ThreadsCase {
    const char* what;
    const char* display;
    const char* renderDriver;
    const char* userCount;
    const char* expected;  // LP_NUM_THREADS afterwards
  };
  const std::vector<ThreadsCase> cases = {
      {"a GL window, no count chosen", ":99", nullptr, nullptr, eng::kSoftwareRasteriserThreads},
      {"a GL window, the user's count", ":99", nullptr, "7", "7"},
      {"the user asked for none", ":99", nullptr, "0", "0"},
      {"no window to draw through GL", nullptr, nullptr, nullptr, nullptr},
      {"SDL's software renderer", ":99", "software", nullptr, nullptr},
  };
  for (const ThreadsCase& c : cases) {
    SCOPED_TRACE(c.what);
    Environment env;
    env.set("DISPLAY", c.display);
    env.set("WAYLAND_DISPLAY", nullptr);
    env.set("SDL_VIDEODRIVER", nullptr);
    env.set("SDL_RENDER_DRIVER", c.renderDriver);
    env.set("LP_NUM_THREADS", c.userCount);
    eng::limitSoftwareRasteriserThreads();
    const char* now = std::getenv("LP_NUM_THREADS");
    EXPECT_STREQ(now, c.expected);  // both null, or the same text
  }
}

}  // namespace
