/*
 * Assembles the headless services from the options and hands them out as one Services bundle. It
 * points into this object, which must outlive its users.
 */
#include <cstdlib>
#include <string>

#include "platform/Services.h"

namespace plat {

namespace {
std::string dataFolder(const std::string& given) {
  if (!given.empty()) return given;
  // mkdtemp rewrites the X's in place, so the pattern has to be a writable array.
  char pattern[] = "/tmp/sowar-headless-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  return made ? made : "/tmp/sowar-headless";
}
Log& verbosity(Log& log, const Options& o) {
  log.verbose = o.verbose;
  return log;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(const Options& o)
    : files(dataFolder(o.dataDir)),
      folderLock(lockDataFolder(files.appStorage(), log)),
      stores(storesFolder(files), verbosity(log, o)),
      clock(o.utcMs ? *o.utcMs : DesktopClock().nowMs(), o.timeZone),
      random(o.seed) {
  files.log = &log;
  // Lines logged earlier, such as while the members were being built, wait in memory and reach the
  // file here.
  log.toFile(Files::join(files.appStorage(), kLogFileName));
  ads.setSupported(o.adsSupported);
  if (o.dataDir.empty()) log.line("headless: no data folder given; using " + files.appStorage());
  if (!o.timeZone.empty() && !knownTimeZone(o.timeZone)) log.line("clock: unknown time zone " + o.timeZone);
}

Services HeadlessPlatform::services() {
  return Services{&log, &stores, &files, &sound, &clock, &random, &network, &lifecycle, &ads, queue.poster()};
}

}  // namespace plat
