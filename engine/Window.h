// The game's window: a resizable portrait window with an accelerated, vsynced renderer (software
// when that fails), the stage letterboxed in it, and the window's input turned into the game's
// own events: taps in stage units, keys, going to the background and back, quitting, waking.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {

class SdlCanvas;

// How the window is opened; shared with the empty reference program in bench/ so that both open
// exactly the same window.
namespace window {

inline constexpr const char* kTitle = "\u0635\u0648\u0631";  // صور
inline constexpr int kWidth = 450, kHeight = 750;           // a portrait phone (3:5)
inline constexpr Uint32 kFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// The window's first size: kWidth x kHeight, made smaller (same proportions) when the display's
// usable area is lower than that. Needs the video subsystem.
inline SDL_Point initialSize() {
  SDL_Rect usable;
  int w = kWidth, h = kHeight;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    int room = usable.h - 64;  // leave room for the title bar and panels
    if (h > room && room > 100) {
      w = w * room / h;
      h = room;
    }
    w = std::min(w, usable.w);
  }
  return {w, h};
}

inline SDL_Window* open(bool hidden = false) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Point size = initialSize();
  return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                          kFlags | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
}

inline SDL_Renderer* renderer(SDL_Window* w) {
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  return r;
}

}  // namespace window

// The window's input in the game's terms.
struct Press {  // a finger put down or the left mouse button pressed, in stage units
  float x = 0, y = 0;
};
struct Drag {  // the finger (or the held mouse) moved, in stage units
  float x = 0, y = 0;
};
struct Tap {  // a finger lifted or the left mouse button released, in stage units
  float x = 0, y = 0;
};
struct KeyPress {  // eng::KeyBack, eng::KeyBackspace, eng::KeyOther or a typed character's code point
  int code = KeyOther;
};
struct Activate {};    // back in the foreground (focus regained, restored)
struct Deactivate {};  // left the foreground (focus lost, minimised)
struct Quit {};        // the window was closed
struct Wake {};        // Window::wake() was called
struct Redraw {};      // the window's size or contents were disturbed: present again
using InputEvent = std::variant<Tap, KeyPress, Activate, Deactivate, Quit, Wake, Redraw, Press, Drag>;

class Window {
 public:
  struct Options {
    float stageWidth = 480, stageHeight = 800;
    bool hidden = false;
  };
  // Opens the window; throws std::runtime_error when no window can be made.
  Window();
  explicit Window(Options options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Draws the tree letterboxed in the window (backdrop from engine/Render.h) and shows it; only
  // what changed since the last frame is drawn again, and a frame in which nothing changed is not
  // presented (the window shows it already).
  void present(const Node& stage);

  // The next input event: waits up to timeoutMs (forever when negative, not at all when 0) and
  // returns nothing when the time ran out. Waiting sleeps in the system's event wait.
  std::optional<InputEvent> poll(int timeoutMs);

  // Interrupts a waiting poll() with a Wake event; safe from any thread. Wakes that come while
  // one is still pending are merged.
  static void wake();

  // A point in window coordinates (as SDL mouse events give them) in stage units.
  Point toStage(float windowX, float windowY) const;
  // The window's size in pixels of its renderer output, and in window coordinates.
  SDL_Point outputSize() const;
  SDL_Point size() const;
  bool active() const { return active_; }
  // The display's refresh rate (frames a second) where the window stands; 60 when the display
  // does not say.
  int refreshRate() const;
  // Frames presented so far (a frame in which nothing changed is not presented).
  std::uint64_t presented() const { return presented_; }

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SdlCanvas& canvas() { return *canvas_; }

 private:
  void translate(const SDL_Event& e);
  void setActive(bool on);

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  std::deque<InputEvent> pending_;
  bool active_ = true;
  bool down_ = false;  // a Press was sent and its Tap not yet
  // Frames are drawn straight into the window (SdlCanvas::outputKeepsFrame); the first present
  // checks that the frame is still there after it.
  bool checkKept_ = false;
  std::uint64_t presented_ = 0;
};

}  // namespace eng
