/*
 * Decides where the store files lie and whether this run may use the data folder, and converts UTC
 * timestamps between text and milliseconds. A failed lock leaves as DataFolderError, so a caller
 * that gets a lock back may go on to write. The text conversions work through dayNumber and a
 * clock's utc(), and parseUtc refuses a malformed text as a whole. No state is kept between calls.
 */
#include "platform/Services.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "BuildSettings.h"

namespace plat {

std::string storesFolder(const Files& files) {
  return Files::join(Files::join(files.appStorage(), "stores"), settings::mainFile);
}

io::FolderLock lockDataFolder(const std::string& appStorage, Log& log) {
  io::FolderLock::Outcome outcome;
  std::string why;
  io::FolderLock lock = io::FolderLock::take(appStorage, outcome, why);
  switch (outcome) {
    // A lock that was taken can still come with a remark in why, which is only logged.
    case io::FolderLock::Outcome::taken:
      if (!why.empty()) log.line("data folder: " + why);
      return lock;
    case io::FolderLock::Outcome::heldElsewhere:
      throw DataFolderError(why, true);
    case io::FolderLock::Outcome::unusable:
      break;
  }
  throw DataFolderError("the game's data cannot be kept in " + appStorage + ": " + why, false);
}

namespace {

bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> parseUtc(std::string_view s) {
  int y, mo, d, h, mi, se;
  // The length test comes before the first direct index, so s[4] to s[16] exist.
  if (!digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
      !digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != 't' && s[10] != ' ') || !digits(s, 11, 2, h) ||
      s[13] != ':' || !digits(s, 14, 2, mi) || s[16] != ':' || !digits(s, 17, 2, se))
    return std::nullopt;
  static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The table allows 29 February and the leap test takes it back in common years. Second 60 is
  // accepted and counts as the first second of the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 || mi > 59 ||
      se > 60)
    return std::nullopt;
  std::size_t at = 19;
  int ms = 0;
  if (at < s.size() && s[at] == '.') {
    std::size_t start = ++at;
    int scale = 100;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
      // Digits after the third add nothing, as scale has reached 0: ".5" gives 500, ".1239" gives
      // 123.
      ms += (s[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    if (at == start) return std::nullopt;
  }
  std::int64_t offsetMin = 0;
  if (at < s.size() && (s[at] == 'Z' || s[at] == 'z')) {
    ++at;
  } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    int oh, om;
    if (!digits(s, at + 1, 2, oh) || at + 3 >= s.size() || s[at + 3] != ':' || !digits(s, at + 4, 2, om) || oh > 23 ||
        om > 59)
      return std::nullopt;
    // The offset is subtracted below: 10:00+02:00 gives 120 minutes and so 08:00 UTC.
    offsetMin = (s[at] == '+' ? 1 : -1) * (oh * 60 + om);
    at += 6;
  } else {
    return std::nullopt;
  }
  if (at != s.size()) return std::nullopt;
  std::int64_t secs = dayNumber(y, mo - 1, d) * 86400 + h * 3600 +
                      mi * 60 + se - offsetMin * 60;
  return secs * 1000 + ms;
}

std::string formatUtc(std::int64_t ms) {
  HeadlessClock clock;
  DateParts p = clock.utc(ms);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", p.year, p.month + 1, p.day, p.hour, p.minute,
                p.second, p.millisecond);
  return buf;
}

bool knownTimeZone(const std::string& zone) {
  if (zone.empty() || zone.find("..") != std::string::npos || zone[0] == '/') return false;
  const char* dir = std::getenv("TZDIR");
  std::string path = Files::join(dir && *dir ? dir : "/usr/share/zoneinfo", zone);
  struct stat st {};
  // A folder of zones, such as "Europe", is no zone itself, hence the regular-file test.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace plat
