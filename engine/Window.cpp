#include "engine/Window.h"

#include <atomic>
#include <cstring>
#include <string>
#include <stdexcept>

#include "engine/DriverPreload.h"
#include "engine/Render.h"
#include "engine/SdlCanvas.h"

namespace eng {
namespace {

std::atomic<Uint32> wakeType{0};
std::atomic<bool> wakePending{false};

// The code points of a UTF-8 text (as SDL_TEXTINPUT carries it); malformed bytes are skipped.
template <class F> void eachCodePoint(const char* s, F&& f) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    int len = *p < 0x80 ? 1 : (*p >> 5) == 0x6 ? 2 : (*p >> 4) == 0xE ? 3 : (*p >> 3) == 0x1E ? 4 : 0;
    if (len == 0) {
      ++p;
      continue;
    }
    char32_t cp = len == 1 ? *p : static_cast<char32_t>(*p & (0x7F >> len));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      if ((p[k] & 0xC0) != 0x80) {
        ok = false;
        len = k;
        break;
      }
      cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (ok) f(cp);
    p += len;
  }
}

// With no display SDL falls back to a driver whose windows nobody sees. That is no display,
// unless that driver was asked for by name (SDL_VIDEODRIVER, as the tests do).
std::string displayMissing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return {};
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && std::strstr(asked, driver)) return {};
  return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

// Whether a presented frame stays in the window's back buffer, to be drawn on in part: so with
// Mesa's software rasterisers on X, whose swap copies the back buffer out to the window and
// leaves it as it was. Elsewhere (a GPU's buffers taking turns) its pixels are undefined.
bool presentLeavesFrame(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kRendererName = 0x1F01;  // GL_RENDERER
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(kRendererName)) : nullptr;
  return name && (std::strncmp(name, "llvmpipe", 8) == 0 || std::strncmp(name, "softpipe", 8) == 0);
}

// One pixel of the output, as it is now.
Uint32 pixelAt(SDL_Renderer* renderer, int x, int y) {
  Uint32 p = 0;
  SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return 0;
  return p;
}

}  // namespace

Window::Window() : Window(Options{}) {}

Window::Window(Options options) : options_(options) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  limitSoftwareRasteriserThreads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("no video: ") + SDL_GetError());
  if (std::string why = displayMissing(); !why.empty()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(why);
  }
  window_ = window::open(options_.hidden);
  if (window_) renderer_ = window::renderer(window_);
  if (!renderer_) {
    std::string why = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no window: " + why);
  }
  canvas_ = std::make_unique<SdlCanvas>(renderer_);
  // The last frame is kept, and only what changed drawn again: in the window itself where it
  // keeps its pixels from frame to frame.
  canvas_->keepFrames(true);
  checkKept_ = presentLeavesFrame(renderer_);
  canvas_->outputKeepsFrame(checkKept_);
  if (wakeType.load() == 0) {
    Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) wakeType = type;
  }
  SDL_StartTextInput();
}

Window::~Window() {
  SDL_StopTextInput();
  canvas_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::present(const Node& stage) {
  canvas_->fit(options_.stageWidth, options_.stageHeight);
  Backdrop b = backdrop();
  canvas_->begin(b.bars, b.stage);
  renderTree(stage, *canvas_);
  canvas_->end();
  // Nothing changed: the window still shows this frame.
  if (!canvas_->outputDrawn()) return;
  ++presented_;
  if (!checkKept_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // The first frame drawn straight into the window: still there once presented, or the frames
  // are kept in a texture from now on (and the next drawn whole).
  checkKept_ = false;
  SDL_Point out = outputSize();
  Uint32 drawn = pixelAt(renderer_, out.x / 2, out.y / 2);
  SDL_RenderPresent(renderer_);
  if (pixelAt(renderer_, out.x / 2, out.y / 2) != drawn) canvas_->outputKeepsFrame(false);
}

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void Window::wake() {
  Uint32 type = wakeType.load();
  if (type == 0 || wakePending.exchange(true)) return;
  SDL_Event e{};
  e.type = type;
  if (SDL_PushEvent(&e) != 1) wakePending = false;
}

SDL_Point Window::outputSize() const {
  SDL_Point p{0, 0};
  SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
  return p;
}

SDL_Point Window::size() const {
  SDL_Point p{0, 0};
  SDL_GetWindowSize(window_, &p.x, &p.y);
  return p;
}

Point Window::toStage(float windowX, float windowY) const {
  SDL_Point win = size(), out = outputSize();
  float px = win.x > 0 ? windowX * static_cast<float>(out.x) / static_cast<float>(win.x) : windowX;
  float py = win.y > 0 ? windowY * static_cast<float>(out.y) / static_cast<float>(win.y) : windowY;
  canvas_->fit(options_.stageWidth, options_.stageHeight);
  return canvas_->toLogical({px, py});
}

void Window::setActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (on) pending_.emplace_back(Activate{});
  else pending_.emplace_back(Deactivate{});
}

void Window::translate(const SDL_Event& e) {
  auto onStage = [this](Point p) { return p.x >= 0 && p.y >= 0 && p.x < options_.stageWidth && p.y < options_.stageHeight; };
  // A tap outside the stage counts only when its press was on the stage (it then clicks nothing).
  auto tapAt = [this, onStage](float wx, float wy) {
    Point p = toStage(wx, wy);
    if (onStage(p) || down_) pending_.emplace_back(Tap{p.x, p.y});
    down_ = false;
  };
  auto pressAt = [this, onStage](float wx, float wy) {
    Point p = toStage(wx, wy);
    if (!onStage(p)) return;
    down_ = true;
    pending_.emplace_back(Press{p.x, p.y});
  };
  auto dragAt = [this](float wx, float wy) {
    if (!down_) return;
    Point p = toStage(wx, wy);
    if (!pending_.empty() && std::holds_alternative<Drag>(pending_.back())) pending_.back() = Drag{p.x, p.y};
    else pending_.emplace_back(Drag{p.x, p.y});
  };
  if (e.type == wakeType.load() && e.type != 0) {
    wakePending = false;
    pending_.emplace_back(Wake{});
    return;
  }
  switch (e.type) {
    case SDL_QUIT: pending_.emplace_back(Quit{}); break;
    case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
    case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The kept frame's texture lost its pixels: the next frame is drawn whole.
      canvas_->forgetFrame();
      canvas_->showAgain();
      if (pending_.empty() || !std::holds_alternative<Redraw>(pending_.back())) pending_.emplace_back(Redraw{});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          canvas_->showAgain();
          if (pending_.empty() || !std::holds_alternative<Redraw>(pending_.back())) pending_.emplace_back(Redraw{});
          break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        pressAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
        dragAt(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        SDL_Point win = size();
        float wx = e.tfinger.x * static_cast<float>(win.x), wy = e.tfinger.y * static_cast<float>(win.y);
        if (e.type == SDL_FINGERDOWN) pressAt(wx, wy);
        else dragAt(wx, wy);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; the mouse events SDL makes from them are not taps again.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        tapAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_FINGERUP:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        SDL_Point win = size();
        tapAt(e.tfinger.x * static_cast<float>(win.x), e.tfinger.y * static_cast<float>(win.y));
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      if (k.scancode == SDL_SCANCODE_ESCAPE || k.scancode == SDL_SCANCODE_AC_BACK || k.sym == SDLK_AC_BACK) {
        if (!e.key.repeat) pending_.emplace_back(KeyPress{KeyBack});
      } else if (k.scancode == SDL_SCANCODE_BACKSPACE) {
        pending_.emplace_back(KeyPress{KeyBackspace});
      } else if (e.key.repeat) {
      } else if ((k.sym & SDLK_SCANCODE_MASK) == 0 && k.sym >= 0x20 && k.sym != SDLK_DELETE &&
                 (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
        // A character key: its character comes as text input next (in the keyboard's layout).
      } else {
        pending_.emplace_back(KeyPress{KeyOther});
      }
      break;
    }
    case SDL_TEXTINPUT:
      eachCodePoint(e.text.text, [this](char32_t cp) { pending_.emplace_back(KeyPress{static_cast<int>(cp)}); });
      break;
    default: break;
  }
}

std::optional<InputEvent> Window::poll(int timeoutMs) {
  Uint64 deadline = timeoutMs > 0 ? SDL_GetTicks64() + static_cast<Uint64>(timeoutMs) : 0;
  while (pending_.empty()) {
    SDL_Event e;
    int got = 0;
    if (timeoutMs < 0) {
      got = SDL_WaitEvent(&e);
    } else if (timeoutMs == 0) {
      got = SDL_PollEvent(&e);
    } else {
      Uint64 now = SDL_GetTicks64();
      got = now >= deadline ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now));
    }
    if (!got) {
      if (timeoutMs > 0 && SDL_GetTicks64() < deadline) continue;  // woken early by nothing of ours
      return std::nullopt;
    }
    translate(e);
  }
  InputEvent next = pending_.front();
  pending_.pop_front();
  return next;
}

}  // namespace eng
