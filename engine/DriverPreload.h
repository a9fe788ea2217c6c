// The system's GL driver loaded on a thread of its own while the main thread starts the video
// subsystem and opens the window.
#pragma once

#include <memory>
#include <thread>

namespace eng {

// Where the driver is Mesa's software rasteriser (llvmpipe), it is given a few drawing threads
// rather than one a core: it wakes every one of them for each scene it draws, and the game's
// frames redraw little, so the wake-ups cost more CPU than the threads save (measured with
// bench/frames.py: 7-15 % of a window frame's CPU). A count set by the user is kept.
// Other drivers do not read it.
inline constexpr const char* kSoftwareRasteriserThreads = "2";

// Sets that count where a window will draw through GL and no count is set. Called before the
// driver loads (Mesa reads it as it makes a display's screen) and before the game's other threads
// start: by the preload, and by a window opened without one.
void limitSoftwareRasteriserThreads();

// Opening the window's renderer spends most of its time loading the GL driver's libraries (a
// software rasteriser's compiler among them) and relocating them; nothing of the window needs
// them before the renderer. An off-screen EGL display (no window, no connection to the display
// server) makes the system load the same driver, so the renderer finds it loaded.
// Started only where a real window is to be opened (a display is named, the renderer is not
// asked to be SDL's software one); it does nothing where EGL or its surfaceless platform is
// missing. The EGL display is let go when this is destroyed, after the window's renderer exists:
// the driver stays loaded for the window.
class DriverPreload {
 public:
  DriverPreload();
  ~DriverPreload();
  DriverPreload(const DriverPreload&) = delete;
  DriverPreload& operator=(const DriverPreload&) = delete;

  bool started() const { return started_; }
  // Waits for the loading to end; whether the driver was loaded.
  bool loaded();

 private:
  struct Egl;
  static std::unique_ptr<Egl> load();
  std::unique_ptr<Egl> egl_;  // written by the loading thread only, read after it has been joined
  std::thread loader_;
  bool started_ = false;
};

}  // namespace eng
