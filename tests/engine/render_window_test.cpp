// The window's input in the game's terms: taps in stage units (letterbox and touch-made mouse
// events dropped), keys, foreground changes merged, waking a waiting poll from another thread.
// Runs on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/Window.h"

namespace {

using eng::InputEvent;
using eng::KeyPress;
using eng::Tap;

// Pushes hand-made SDL events into the queue of an open window and checks the InputEvents that
// poll() turns them into. SetUp opens the window and empties the queue; a test then pushes events
// and collects the results with events(), which polls without waiting until nothing comes back.
// The expected positions depend on the window's size, so tests about taps and drags set it and
// drain again first. The last test uses no fixture: it opens windows itself under a changed
// environment.
class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // unless the caller chose a driver
    // The driver variable has to be set before this, because SDL reads it when its video part
    // starts.
    window = std::make_unique<eng::Window>(eng::Window::Options{480, 800, true});
    drain();
  }
  void TearDown() override { window.reset(); }
  // Opening or resizing a window queues events of its own, which would otherwise be mixed with
  // those a test pushes.
  void drain() {
    while (window->poll(0)) {
    }
  }
  std::vector<InputEvent> events() {
    std::vector<InputEvent> out;
    while (auto e = window->poll(0)) out.push_back(*e);
    return out;
  }
  // SDL copies the event into its queue, so passing a local is fine. A result of 1 means queued; 0
  // would mean an event filter dropped it.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static SDL_Event mouseUp(int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  std::unique_ptr<eng::Window> window;
};

TEST_F(WindowInput, ReleasesBecomeTapsInStageUnitsOutsideTheLetterbox) {
  SDL_SetWindowSize(window->sdlWindow(), 960, 800);  // stage 480 x 800 at scale 1, 240 px bars
  drain();
  ASSERT_EQ(window->size().x, 960);
  // Window x 340 less the 240 px bar is stage x 100; at scale 1, y stays 300.
  push(mouseUp(240 + 100, 300));               // a tap
  push(mouseUp(100, 300));                     // in the left bar: not on the stage
  push(mouseUp(240 + 50, 50, SDL_TOUCH_MOUSEID));  // made from a touch: the finger event counts
  push(mouseUp(240 + 50, 50, 0, SDL_BUTTON_RIGHT));
  SDL_Event finger{};
  finger.type = SDL_FINGERUP;
  finger.tfinger.touchId = 1;
  // SDL gives finger positions as fractions of the window: 0.5 * 960 - 240 = 240 and 0.25 * 800 =
  // 200 in stage units.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  push(finger);

  std::vector<InputEvent> got = events();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<Tap>(got[0]));
  EXPECT_FLOAT_EQ(std::get<Tap>(got[0]).x, 100);
  EXPECT_FLOAT_EQ(std::get<Tap>(got[0]).y, 300);
  ASSERT_TRUE(std::holds_alternative<Tap>(got[1]));
  EXPECT_FLOAT_EQ(std::get<Tap>(got[1]).x, 240);
  EXPECT_FLOAT_EQ(std::get<Tap>(got[1]).y, 200);
}

TEST_F(WindowInput, AHeldButtonIsAPressDragsAndATapOnRelease) {
  // At the stage's own size there are no bars and the scale is 1, so the positions below are stage
  // units too.
  SDL_SetWindowSize(window->sdlWindow(), 480, 800);
  drain();
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 300;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.state = SDL_BUTTON_LMASK;
  move.motion.x = 120;
  move.motion.y = 310;
  SDL_Event move2 = move;
  move2.motion.x = 500;  // off the stage, still held
  SDL_Event hover = move;
  hover.motion.state = 0;
  push(hover);  // no button held: nothing
  push(down);
  push(move);
  push(move2);
  push(mouseUp(500, 310));
  std::vector<InputEvent> got = events();
  ASSERT_GE(got.size(), 3u);
  ASSERT_TRUE(std::holds_alternative<eng::Press>(got.front()));
  EXPECT_FLOAT_EQ(std::get<eng::Press>(got.front()).x, 100);
  // Moves may arrive merged, so the number of drags is left open. All events between the press and
  // the tap must be drags, and the last one must carry the final position, x 500, even though the
  // stage ends at 480.
  for (std::size_t i = 1; i + 1 < got.size(); ++i) EXPECT_TRUE(std::holds_alternative<eng::Drag>(got[i]));
  ASSERT_TRUE(std::holds_alternative<eng::Drag>(got[got.size() - 2]));
  EXPECT_FLOAT_EQ(std::get<eng::Drag>(got[got.size() - 2]).x, 500) << "the latest position";
  ASSERT_TRUE(std::holds_alternative<Tap>(got.back())) << "a release off the stage ends the press it began";
}

TEST_F(WindowInput, KeysAndTypedCharactersBecomeKeyCodes) {
  auto key = [](SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  };
  push(key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
  push(key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
  push(key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
  push(key(SDL_SCANCODE_F1, SDLK_F1));
  push(key(SDL_SCANCODE_A, SDLK_a));  // its character arrives as text input
  push(key(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "بيa", sizeof text.text.text);
  push(text);

  std::vector<int> codes;
  for (const InputEvent& e : events())
    if (auto* k = std::get_if<KeyPress>(&e)) codes.push_back(k->code);
  // Six key events and one text event give eight codes. Escape and the back key both become
  // KeyBack, F1 and Ctrl+A become KeyOther, and plain A gives nothing by itself. The text is split
  // by character, not by byte: two Arabic letters, then 'a'.
  EXPECT_EQ(codes, (std::vector<int>{eng::KeyBack, eng::KeyBack, eng::KeyBackspace, eng::KeyOther, eng::KeyOther, 0x628,
                                     0x64A, 'a'}));
}

TEST_F(WindowInput, ForegroundChangesAreReportedOncePerChange) {
  auto windowEvent = [](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
  };
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  std::vector<InputEvent> got = events();
  // Five window events make three changes: minimizing after the focus is lost adds nothing, and
  // restoring and gaining focus together count as one activation.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<eng::Deactivate>(got[0]));
  EXPECT_TRUE(std::holds_alternative<eng::Activate>(got[1]));
  EXPECT_TRUE(std::holds_alternative<eng::Deactivate>(got[2]));
  EXPECT_FALSE(window->active());
}

TEST_F(WindowInput, WakeFromAnotherThreadEndsAWaitAndIdlePollsTimeOut) {
  EXPECT_FALSE(window->poll(20).has_value());
  std::thread other([] {
    // The delay gives the main thread time to be blocked in poll(-1) when the wake comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    eng::Window::wake();
    eng::Window::wake();  // merged with the first while it is pending
  });
  auto e = window->poll(-1);
  // Joined before the assertions: a failed ASSERT returns from the test, and destroying a thread
  // that is still joinable ends the program.
  other.join();
  ASSERT_TRUE(e.has_value());
  EXPECT_TRUE(std::holds_alternative<eng::Wake>(*e));
  EXPECT_FALSE(window->poll(0).has_value());
}

TEST_F(WindowInput, PresentDrawsIntoTheWindow) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before present() and expected after it, so drawing a frame must not swallow pending
  // input.
  push(quit);
  eng::Node stage("stage");
  window->present(stage);  // an empty stage: only the backdrop
  std::vector<InputEvent> got = events();
  ASSERT_FALSE(got.empty());
  EXPECT_TRUE(std::holds_alternative<eng::Quit>(got.back()));
}

}  // namespace

namespace {

// Without a display SDL would open an offscreen window that nobody sees; the window refuses.
TEST(WindowOpen, NoDisplayIsAnErrorThatSaysSo) {
  struct Saved {
    std::string name;
    // Keeps a variable that was not set apart from one set to an empty string, so only those that
    // existed are put back.
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    // The value is copied into a string before unsetenv, which may invalidate the pointer getenv
    // returned.
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    unsetenv(name);
  }
  try {
    eng::Window w(eng::Window::Options{480, 800, true});
    ADD_FAILURE() << "a window opened on " << SDL_GetCurrentVideoDriver();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no display"), std::string::npos) << e.what();
  }
  for (const Saved& s : saved)
    if (s.value) setenv(s.name.c_str(), s.value->c_str(), 1);
  // Asked for by name, the same driver is fine.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  EXPECT_NO_THROW(eng::Window(eng::Window::Options{480, 800, true}));
}

}  // namespace
