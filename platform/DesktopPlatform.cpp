/*
 * Builds the desktop services around one log and one queue, then lends them out as a set of
 * pointers.
 */
#include <SDL.h>

#include "platform/DesktopAds.h"
#include "platform/Services.h"

namespace plat {

namespace {
// Hands the log back so that verbose can be set inside the initialiser list, before files is
// constructed with it.
Log& verbosity(Log& log, const Options& o) {
  log.verbose = o.verbose;
  return log;
}
}  // namespace

DesktopPlatform::DesktopPlatform(const Options& o, eng::Node& adsOverlay)
    : files(o.dataDir, verbosity(log, o), queue.poster()),
      folderLock(lockDataFolder(files.appStorage(), log)),
      stores(storesFolder(files), log),
      sound(o.soundFolder, log, queue.poster()),
      clock(o.timeZone),
      random(o.seed),
      network(log, queue.poster()),
      ads(std::make_unique<DesktopAds>(adsOverlay, log, queue.poster())) {
  // The log's path comes from files, so lines reach the file only from here on.
  log.toFile(Files::join(files.appStorage(), kLogFileName));
  ads->setSupported(o.adsSupported);
  if (!o.timeZone.empty() && !knownTimeZone(o.timeZone)) log.line("clock: unknown time zone " + o.timeZone);
}

DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::attachDisplay(std::function<void()> wake) {
  queue.wake = std::move(wake);
  lifecycle.attachDisplay();
}

// The pointers are borrowed from this object and must not be used after it is gone.
Services DesktopPlatform::services() {
  return Services{&log, &stores, &files, &sound, &clock, &random, &network, &lifecycle, ads.get(), queue.poster()};
}

}  // namespace plat
