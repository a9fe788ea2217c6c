// The window's loop and the automation mode's command loop.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/Render.h"
#include "engine/Window.h"
#include "puzzle/Page.h"
#include "shell/Game.h"

namespace sowar {

namespace {

// Typed text on the desktop: Arabic letters press tiles, Backspace gives one back.
void keyboardPlay(GameRoot& root, int code) {
  if (!root.page) return;
  if (code == eng::KeyBackspace) {
    root.page->backspace();
    return;
  }
  if (code < 0x0621 || code > 0x064A) return;
  char buf[3] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F)), 0};
  root.page->typeLetter(buf);
}

}  // namespace

int runAutomation(std::istream& in, std::ostream& out, const plat::Options& options, Levels levels, bool window) {
  std::unique_ptr<eng::Window> win;
  if (window) win = std::make_unique<eng::Window>();
  Automation game(options, std::move(levels));
  if (win) win->present(game.runtime().stage());
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json answer;
    try {
      answer = game.handle(nlohmann::json::parse(line));
    } catch (const nlohmann::json::parse_error&) {
      answer = {{"ok", false}, {"error", "not a JSON object"}};
    }
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    if (win) {
      while (win->poll(0)) {
      }
      win->present(game.runtime().stage());
    }
    if (game.exited()) return *game.exited();
  }
  return 0;
}

int runWindow(const plat::Options& options, const std::function<std::optional<Levels>()>& levels, int frames) {
  eng::Runtime runtime(kFps);
  eng::Window win;
  auto overlay = eng::make<eng::Node>("ads");
  plat::DesktopPlatform platform(options, *overlay);
  platform.queue.wake = [] { eng::Window::wake(); };
  std::optional<Levels> stages = levels();
  if (!stages) return 1;
  auto root = eng::make<GameRoot>(platform.services(), std::move(*stages));
  runtime.stage().addChild(root);
  runtime.stage().addChild(overlay);
  runtime.flushInit();
  {
    // The window opens in front: the application's first activation, as a phone reports it.
    eng::Event activate;
    activate.type = eng::Notice::Activate;
    platform.lifecycle.events.dispatch(activate);
    runtime.flushInit();
  }

  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::microseconds(1000000 / kFps);
  auto next = Clock::now();
  int presented = 0;
  bool running = true;
  while (running) {
    // Idle: sleep in the event wait. Animating: wake for the next display frame. Counting
    // frames for a benchmark: present back to back, as fast as the display takes them.
    bool busy = runtime.animating() || platform.queue.pending();
    int timeout = -1;
    if (frames > 0)
      timeout = 0;
    else if (busy)
      timeout = static_cast<int>(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count()));
    if (auto ev = win.poll(timeout)) {
      std::visit(
          [&](auto&& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, eng::Tap>) {
              runtime.tap({e.x, e.y});
            } else if constexpr (std::is_same_v<T, eng::KeyPress>) {
              bool cancelled = runtime.key(e.code);
              if (e.code == eng::KeyBack && !cancelled) platform.lifecycle.exit(0);
              keyboardPlay(*root, e.code);
              runtime.flushInit();
            } else if constexpr (std::is_same_v<T, eng::Activate> || std::is_same_v<T, eng::Deactivate>) {
              eng::Event n;
              n.type = std::is_same_v<T, eng::Activate> ? eng::Notice::Activate : eng::Notice::Deactivate;
              platform.lifecycle.events.dispatch(n);
              runtime.flushInit();
              runtime.markDirty();
            } else if constexpr (std::is_same_v<T, eng::Quit>) {
              // Closing the window leaves the foreground first, as a phone does before it ends
              // an application, so the backup rule applies.
              if (win.active()) {
                eng::Event n;
                n.type = eng::Notice::Deactivate;
                platform.lifecycle.events.dispatch(n);
              }
              running = false;
            } else {
              runtime.markDirty();
            }
          },
          *ev);
    }
    if (platform.queue.drain()) runtime.flushInit();
    if (frames > 0 || Clock::now() >= next) {
      if (runtime.animating() || frames > 0) runtime.tick();
      next = Clock::now() + frameTime;
    }
    if (platform.lifecycle.exitCode()) break;
    if (runtime.dirty() || frames > 0) {
      win.present(runtime.stage());
      runtime.clearDirty();
      if (frames > 0 && ++presented >= frames) break;
    }
  }
  runtime.stage().removeChild(root.get());
  return platform.lifecycle.exitCode().value_or(0);
}

}  // namespace sowar
