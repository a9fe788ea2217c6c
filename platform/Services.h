// Building a whole plat::Services: the headless platform (tests and the automation mode) and
// the desktop platform (the window). Each owns all of its service objects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Desktop.h"
#include "platform/DesktopNetwork.h"
#include "platform/DesktopSound.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/PostQueue.h"

namespace eng {
class Node;
}

namespace plat {

class DesktopAds;

struct Options {
  std::string dataDir;                 // --data DIR: DIR/app and DIR/documents; "" : the defaults
  std::optional<std::uint64_t> seed;   // --seed N; nothing: unseeded
  std::optional<std::int64_t> utcMs;   // --utc (headless clock at launch); nothing: the system's now
  std::string timeZone;                // --tz (IANA name); "" : the system's
  bool adsSupported = true;            // --ads unsupported clears it
  bool verbose = false;                // --verbose: log lines on standard error as well
  std::string soundFolder;             // desktop: where the sound files are (<asset root>/sounds)
};

// The folder of the store files below the application's storage: stores/<main file name>.
std::string storesFolder(const Files& files);

// "2026-12-24T08:00:00Z" (fractions of a second and +HH:MM offsets allowed) to milliseconds
// since the epoch; nothing when the text is no such date.
std::optional<std::int64_t> parseUtc(std::string_view iso);
std::string formatUtc(std::int64_t ms);  // "2026-12-24T08:00:00.000Z"
// Whether an IANA zone name is known to the system's time-zone database.
bool knownTimeZone(const std::string& zone);

// The lock of the application's storage folder for this session (io::FolderLock). Throws
// DataFolderError when another copy of the game holds it (busy) or the folder cannot be made
// or written.
io::FolderLock lockDataFolder(const std::string& appStorage, Log& log);

// Both platforms write their log to kLogFileName in the application's storage folder. Each
// takes the lock of that folder before it writes anything, and throws DataFolderError when it
// cannot.
class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(const Options& options);
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
  Services services();
  // One display frame: the clock advances by 1/fps s.
  void frame(int fps) { clock.advanceFrame(fps); }

  Log log;
  PostQueue queue;
  HeadlessFiles files;
  io::FolderLock folderLock;
  StoreFacility stores;
  HeadlessSound sound;
  HeadlessClock clock;
  Random random;
  HeadlessNetwork network;
  HeadlessLifecycle lifecycle;
  HeadlessAds ads;
};

// The window's platform. Needs the display runtime to exist: the simulated adverts are shown
// in adsOverlay, a node above the game. It touches no part of SDL's display or events until
// attachDisplay(), so it can be made on another thread while the window opens; until then posted
// functions only wait in the queue for the window's loop.
class DesktopPlatform {
 public:
  DesktopPlatform(const Options& options, eng::Node& adsOverlay);
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;
  Services services();
  // The display is open (call on the thread that opened it, before any other thread posts):
  // posted functions wake the window's event wait through wake, and keep-awake takes effect.
  void attachDisplay(std::function<void()> wake);

  Log log;
  PostQueue queue;
  DesktopFiles files;
  io::FolderLock folderLock;
  StoreFacility stores;
  DesktopSound sound;
  DesktopClock clock;
  Random random;
  DesktopNetwork network;
  DesktopLifecycle lifecycle;
  std::unique_ptr<DesktopAds> ads;
};

}  // namespace plat
