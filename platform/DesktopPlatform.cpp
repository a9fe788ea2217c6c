#include <SDL.h>

#include "platform/DesktopAds.h"
#include "platform/Services.h"

namespace plat {

namespace {
Log& quietened(Log& log, bool quiet) {
  log.quiet = quiet;
  return log;
}
}  // namespace

std::uint32_t DesktopPlatform::wakeEventType() {
  static const std::uint32_t type = SDL_RegisterEvents(1);
  return type;
}

DesktopPlatform::DesktopPlatform(const Options& o, eng::Node& adsOverlay)
    : files(o.dataDir, quietened(log, o.quiet), queue.poster()),
      stores(storesFolder(files), log),
      sound(o.soundFolder, log),
      clock(o.timeZone),
      random(o.seed),
      network(log, queue.poster()),
      ads(std::make_unique<DesktopAds>(adsOverlay, log, queue.poster())) {
  std::uint32_t type = wakeEventType();
  queue.wake = [type] {
    if (type == static_cast<std::uint32_t>(-1) || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  };
  ads->setSupported(o.adsSupported);
  if (!o.timeZone.empty() && !knownTimeZone(o.timeZone)) log.line("clock: unknown time zone " + o.timeZone);
}

DesktopPlatform::~DesktopPlatform() = default;

Services DesktopPlatform::services() {
  return Services{&log, &stores, &files, &sound, &clock, &random, &network, &lifecycle, ads.get(), queue.poster()};
}

}  // namespace plat
