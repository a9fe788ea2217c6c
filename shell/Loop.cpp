// The window's loop and the automation mode's command loop.
#include <SDL.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <optional>
#include <thread>

#include "engine/BetweenFrames.h"
#include "engine/DriverPreload.h"
#include "engine/Memory.h"
#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "engine/Window.h"
#include "platform/Json.h"
#include "shell/Game.h"

namespace sowar {
namespace {

// Once a screen has closed (hundreds of nodes gone with it) and the stage has come to rest, what
// it left in the canvas's caches and the heap goes back to the system: opening a stage then costs
// the same memory whether it is the first or the seventy-second.
class ScreenRelease {
 public:
  void afterFrame(eng::Runtime& runtime, eng::Window* win) {
    if (runtime.nodesGone() - seen_ < kNodes || runtime.animating()) return;
    seen_ = runtime.nodesGone();
    if (win) win->canvas().shrinkCaches();
    eng::memory::release();
  }

 private:
  static constexpr std::uint64_t kNodes = 100;
  std::uint64_t seen_ = 0;
};

}  // namespace

int runAutomation(std::istream& in, std::ostream& out, Automation& game, eng::Window* win, int between) {
  // A command is a flat object; a line nested deeper is no command.
  constexpr int kMaxLineDepth = 16;
  if (win) win->present(game.runtime().stage());
  ScreenRelease release;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json answer;
    std::string why;
    if (auto command = plat::parseJson(line, kMaxLineDepth, &why)) {
      try {
        answer = game.handle(*command);
      } catch (const std::exception& e) {
        // A fault of the game ends the session as it ends the window: with code 1 and the
        // fault, and no further game code.
        out.flush();
        std::cerr << "sowar: " << e.what() << std::endl;
        std::_Exit(1);
      }
    } else {
      answer = {{"ok", false}, {"error", "not a JSON object: " + why}};
    }
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    if (win) {
      while (win->poll(0)) {
      }
      eng::Runtime& runtime = game.runtime();
      win->present(runtime.stage());
      for (int k = 1; k < between; ++k) {
        eng::BetweenFrames posed(runtime, static_cast<float>(k) / static_cast<float>(between));
        if (!posed.posed()) break;
        win->present(runtime.stage());
      }
    }
    release.afterFrame(game.runtime(), win);
    if (game.exited()) return *game.exited();
  }
  // End of input is the application killed: the process ends at once, and nothing of the game
  // runs any more (no screen closes, no store is flushed). The window's count is the loop's own.
  if (win) game.platform().log.line("window: " + std::to_string(win->presented()) + " frames presented");
  out.flush();
  std::_Exit(0);
}

int runWindow(const plat::Options& options, const std::function<std::optional<Levels>()>& levels, int frames) {
  const auto started = std::chrono::steady_clock::now();
  // The game is set up, and what its first frame needs made (its text, pictures, shadows and
  // boxes) is made, on a second thread while this one opens the window: opening a window and its
  // renderer takes far longer than either.
  // The set-up touches neither the window nor SDL's display and events (the platform waits for
  // attachDisplay: keep-awake, and waking the event wait when something is posted).
  std::unique_ptr<eng::Runtime> built;
  std::optional<eng::Window> win;
  eng::NodePtr overlay;
  std::unique_ptr<plat::DesktopPlatform> platformPtr;
  std::unique_ptr<GameSession> session;
  eng::PreparedFrame firstFrame;
  // The GL driver is loaded on a thread of its own from the start: the renderer needs it only
  // after the video subsystem is up and the window open, and loading it is most of the
  // renderer's time. Let go once the first frame is out.
  std::optional<eng::DriverPreload> driver(std::in_place);
  // The video subsystem next, before the set-up starts: X11's set-up was measurably slower with
  // the set-up running beside it. The window takes its own reference below.
  struct Video {
    bool up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~Video() {
      if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
  } video;
  // SDL turns SIGTERM and SIGINT into a quit event, and the loop ends through the game's own
  // exit path (the backup, the open stage's stars). A hang-up (the terminal closed, the session
  // ending) ends the game the same way; a hang-up ignored by whoever started the game stays so.
  {
    struct sigaction was {};
    if (::sigaction(SIGHUP, nullptr, &was) == 0 && was.sa_handler == SIG_DFL && !(was.sa_flags & SA_SIGINFO))
      std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
  }
  auto setUp = std::async(std::launch::async, [&]() -> bool {
    built = std::make_unique<eng::Runtime>(kFps);
    overlay = eng::make<eng::Node>("ads");
    platformPtr = std::make_unique<plat::DesktopPlatform>(options, *overlay);
    // The writes of one event (a click, a key, a frame) reach the disk together, once it has run.
    platformPtr->stores.deferFlushes(true);
    std::optional<Levels> stages = levels();
    if (!stages) return false;
    session = std::make_unique<GameSession>(*built, platformPtr->services(), std::move(*stages), overlay);
    // What the first frame needs made (its text, pictures, shadows and boxes), at the window's
    // first size when the display has room for it; at any other size it is only made again when
    // first drawn.
    eng::FramePrerender ahead(eng::window::kWidth, eng::window::kHeight, built->stageWidth(), built->stageHeight());
    eng::renderTree(built->stage(), ahead);
    firstFrame = ahead.take();
    return true;
  });
  win.emplace();
  try {
    if (!setUp.get()) return 1;
  } catch (const plat::DataFolderError& e) {
    // Said in the window's own place before it goes (the terminal hears it too).
    const std::string text = e.busy() ? "Sowar is already open: another copy of the game is using this player's progress.\n\n"
                                        "Close it, then start Sowar again.\n\n(" + std::string(e.what()) + ")"
                                      : "Sowar cannot keep the player's progress.\n\n" + std::string(e.what());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sowar", text.c_str(), win->sdlWindow());
    throw;
  }
  eng::Runtime& runtime = *built;
  runtime.adopt();
  plat::DesktopPlatform& platform = *platformPtr;
  platform.attachDisplay([] { eng::Window::wake(); });
  win->canvas().adopt(std::move(firstFrame));
  // The window opens in front: the application's first activation, as a phone reports it.
  session->notify(eng::Notice::Activate);
  platform.stores.flushPending();
  // The first frame as soon as the window is up; what the set-up posted (the storage
  // permission's answer, advert events) is handled by the loop right after it, as those answers
  // would arrive on a phone.
  win->present(runtime.stage());
  {
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char said[80];
    std::snprintf(said, sizeof said, "window: first frame presented %.1f ms after start-up began", ms);
    platform.services().log->line(said);
  }
  driver.reset();
  runtime.clearDirty();
  int presented = 1;
  bool running = frames <= 0 || presented < frames;
  ScreenRelease release;

  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::microseconds(1000000 / kFps);
  // While something glides, the window draws at the display's rate between the game's frames
  // (which stay at kFps): each drawing poses the motion where it stands by then.
  const auto drawTime = std::chrono::microseconds(1000000 / std::max(kFps, win->refreshRate()));
  auto next = Clock::now(), ticked = Clock::now(), nextDraw = Clock::now();
  while (running) {
    // Idle: sleep in the event wait. Animating: wake for the next display frame, or sooner for
    // the next drawing in between. Counting frames for a benchmark: present back to back, as
    // fast as the display takes them.
    bool busy = runtime.animating() || platform.queue.pending();
    int timeout = -1;
    auto wakeAt = runtime.gliding() ? std::min(next, nextDraw) : next;
    if (frames > 0)
      timeout = 0;
    else if (busy)
      timeout = static_cast<int>(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - Clock::now()).count()));
    if (auto ev = win->poll(timeout)) {
      runtime.newMoment();
      if (std::holds_alternative<eng::Quit>(*ev)) {
        session->closing(win->active());
        running = false;
      } else {
        session->handle(*ev);
      }
    }
    runtime.newMoment();
    if (platform.queue.drain()) runtime.flushInit();
    auto now = Clock::now();
    if (frames > 0 || now >= next) {
      if (runtime.animating() || frames > 0) runtime.tick();
      ticked = now;
      next = now + frameTime;
    }
    // What this event and frame wrote reaches the disk together, before the frame is shown.
    platform.stores.flushPending();
    if (platform.lifecycle.exitCode()) break;
    // A drawing between two of the game's frames, once the display is ready for the next one.
    std::optional<eng::BetweenFrames> between;
    if (frames <= 0 && now >= nextDraw && now > ticked)
      between.emplace(runtime, std::chrono::duration<float>(now - ticked) / std::chrono::duration<float>(frameTime));
    if (runtime.dirty() || frames > 0) {
      win->present(runtime.stage());
      runtime.clearDirty();
      // The next drawing a little before the display's next refresh: a vsynced present waits
      // for it, an unsynced one keeps close to the display's rate.
      nextDraw = Clock::now() + drawTime - std::min(drawTime / 8, std::chrono::microseconds(2000));
      release.afterFrame(runtime, &*win);
      if (frames > 0 && ++presented >= frames) break;
    }
  }
  session->end();
  platform.stores.flushPending();
  return platform.lifecycle.exitCode().value_or(0);
}

}  // namespace sowar
