// The common parts of the platform services: the log, stored values, paths and copies, dates,
// the random source and the lifecycle state.
#include "platform/Platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <mutex>
#include <random>

#include "platform/FileIo.h"

namespace plat {

// ---- Log -------------------------------------------------------------------------------------
namespace {

// The logs alive, latest last: SDL's messages go to the latest.
std::mutex liveMutex;
// Built on first use. The constructor, the destructor and fromSdl() each hold liveMutex while they
// touch the list.
std::vector<Log*>& live() {
  static std::vector<Log*> logs;
  return logs;
}

void fromSdl(void*, int, SDL_LogPriority, const char* message) {
  // Held through line(), so the chosen log cannot be destroyed meanwhile: ~Log() needs the same
  // mutex to unregister. The lock order is liveMutex first, then the log's mutex_.
  std::lock_guard lock(liveMutex);
  if (live().empty()) std::fprintf(stderr, "sowar: %s\n", message);
  else live().back()->line(std::string("sdl: ") + message);
}

}  // namespace

Log::Log() {
  std::lock_guard lock(liveMutex);
  live().push_back(this);
  SDL_LogSetOutputFunction(fromSdl, nullptr);
}

Log::~Log() {
  {
    std::lock_guard lock(liveMutex);
    std::erase(live(), this);
  }
  if (out_) std::fclose(out_);
}

void Log::line(std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(text);
  if (out_) {
    // The precision bounds the read, since a string_view need not end in a NUL. Flushing each line
    // lets it survive a crash of the process.
    std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(out_);
  }
  if (verbose) std::fprintf(stderr, "sowar: %.*s\n", static_cast<int>(text.size()), text.data());
}

// Lines collected so far are written to the new file first, so a file opened late still has them.
// On failure out_ stays null and line() goes on collecting in memory.
bool Log::toFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (out_) std::fclose(out_);
  out_ = nullptr;
  path_ = path;
  std::error_code ec;
  std::filesystem::path file(path);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The previous run's log is kept as <path>.old. Whatever lies under the name is moved, never
  // followed (a link planted there moves as a link), and the new file is created anew: the log
  // never writes through a link, wherever it points.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) std::filesystem::rename(file, path + ".old", ec);
  // A failed rename above is not checked separately: O_EXCL then makes this open fail, because the
  // name is still taken.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    out_ = ::fdopen(fd, "w");
    // fdopen takes over the descriptor only on success; otherwise it would leak.
    if (!out_) ::close(fd);
  }
  if (!out_) {
    std::string why = std::string("log: cannot write ") + path + ": " + std::strerror(errno);
    // Appended directly because mutex_ is already held here and line() would lock it again.
    lines_.push_back(why);
    if (verbose) std::fprintf(stderr, "sowar: %s\n", why.c_str());
    return false;
  }
  for (const std::string& l : lines_) std::fprintf(out_, "%s\n", l.c_str());
  std::fflush(out_);
  return true;
}

// ---- Values ----------------------------------------------------------------------------------
const std::string& Value::asText() const {
  // The result is a reference, so the fallback must outlive the call.
  static const std::string empty;
  return isText() ? std::get<2>(v) : empty;
}

bool Value::truthy() const {
  switch (v.index()) {
    case 1:
      return std::get<1>(v) != 0;
    case 2:
      return !std::get<2>(v).empty();
    // Only the pointer is tested: a list that exists but is empty counts as true.
    case 3:
      return std::get<3>(v) != nullptr;
    default:
      return false;
  }
}

ListPtr newList() { return std::make_shared<List>(); }

std::int64_t entryInt(const List& list, std::size_t i) { return i < list.size() ? list[i].asInt() : 0; }

void setEntry(List& list, std::size_t i, Value value) {
  // Writing past the end fills the gap with default Values: setting index 4 in a list of 2 leaves
  // such holes at 2 and 3.
  if (i >= list.size()) list.resize(i + 1);
  list[i] = std::move(value);
}

// ---- Files -----------------------------------------------------------------------------------
std::string Files::join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  // A lone "/" survives the trimming and needs no second slash: "/" and "app" give "/app", while
  // "data//" and "/app" give "data/app".
  if (out != "/") out += '/';
  out += b;
  return out;
}

bool Files::exists(const std::string& path) const {
  struct stat st {};
  // stat follows links, so a link with a missing target counts as absent, while a folder counts as
  // existing.
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool Files::copyReplace(const std::string& from, const std::string& to) {
  std::string error;
  // What is copied is a store's file or its backup, read as a store is.
  auto data = io::readAll(from, &error, io::kStoreReading);
  bool ok = data && io::writeAtomic(to, *data, &error);
  // A successful write can still leave a warning, so the text in error, not ok, decides whether a
  // line is logged.
  if (log && !error.empty()) log->line("copy " + from + " -> " + to + (ok ? ": " : " failed: ") + error);
  return ok;
}

// ---- Dates -----------------------------------------------------------------------------------
namespace {

std::mutex& zoneMutex() {
  static std::mutex m;
  return m;
}

// Rounds towards minus infinity where / truncates towards zero: -1 over 1000 gives -1, not 0.
// Times before 1970 depend on this.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Runs fn with the process's local time zone set to zone (IANA name; empty: unchanged).
template <class F> auto inZone(const std::string& zone, F fn) {
  // TZ belongs to the whole process, so the lock spans the change, the call and the restoration.
  // fn must not call inZone() itself, as the mutex is not recursive.
  std::lock_guard lock(zoneMutex());
  if (zone.empty()) {
    ::tzset();
    return fn();
  }
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
  auto result = fn();
  if (saved)
    ::setenv("TZ", saved->c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
  return result;
}

}  // namespace

// Counts days from 1 January 1970 as day 0, with months from 0 and days from 1. Values out of
// range carry over: month 12 of 2023 is January 2024, and day 0 is the last day of the month
// before.
std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  static constexpr std::int64_t kBound = 1'000'000'000'000;
  // Clamping keeps the signed arithmetic below from overflowing on huge input.
  auto held = [](std::int64_t v) { return std::clamp(v, -kBound, kBound); };
  month = held(month);
  std::int64_t y = held(year) + floorDiv(month, 12);
  auto m = static_cast<unsigned>(month - floorDiv(month, 12) * 12) + 1;  // 1..12
  // Days from civil (H. Hinnant's algorithm), with March as the first month of the year.
  y -= m <= 2;
  const std::int64_t era = floorDiv(y, 400);
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1 January 1970, era is 4 and doe 135080, so 584388 + 135080 - 719468 + 1 - 1 = 0. The day
  // is added last, so it may lie far outside its month.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + held(day) - 1;
}

DateParts Clock::utc(std::int64_t ms) const {
  // Flooring keeps the millisecond in 0..999: -1 ms becomes second -1 and millisecond 999, the
  // last moment of 1969.
  std::int64_t secs = floorDiv(ms, 1000);
  auto t = static_cast<std::time_t>(secs);
  std::tm tm{};
  ::gmtime_r(&t, &tm);
  DateParts p;
  p.year = tm.tm_year + 1900;
  p.month = tm.tm_mon;
  p.day = tm.tm_mday;
  p.hour = tm.tm_hour;
  p.minute = tm.tm_min;
  p.second = tm.tm_sec;
  p.millisecond = static_cast<int>(ms - secs * 1000);
  return p;
}

std::int64_t Clock::localMs(const DateParts& local) const {
  // Milliseconds are carried outside mktime so that values out of 0..999 work too.
  std::int64_t extraSecs = floorDiv(local.millisecond, 1000);
  std::int64_t ms = local.millisecond - extraSecs * 1000;
  std::time_t t = inZone(timeZone, [&] {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative value lets mktime work out whether daylight saving applies. mktime also
    // normalises fields out of range, such as 32 January to 1 February.
    tm.tm_isdst = -1;
    return ::mktime(&tm);
  });
  return (static_cast<std::int64_t>(t) + extraSecs) * 1000 + ms;
}

// ---- Random ----------------------------------------------------------------------------------
namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// k must stay within 1..63, since a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random(std::optional<std::uint64_t> seed) {
  std::uint64_t s;
  if (seed) {
    s = *seed;
  } else {
    std::random_device device;
    s = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  // Each call advances s, so the words differ from one another and cannot all be zero, a state the
  // generator would never leave.
  for (auto& word : state_) word = splitmix64(s);
}

// One step of xoshiro256**. The result and t are taken before state_[1] changes, and later xors
// use words already updated, so reordering them would change the sequence of every seed.
std::uint64_t Random::next() {
  std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

// Keeps the top 53 bits, as many as a double holds exactly, so results run from 0 to 1 - 2^-53 and
// never reach 1.
double Random::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

// ---- Lifecycle -------------------------------------------------------------------------------
void Lifecycle::setKeepAwake(bool on) {
  keepAwake_ = on;
  applyKeepAwake(on);
}

void Lifecycle::exit(int code) {
  // Only records the code and returns, so the caller keeps running; once exit_ is set, later codes
  // are ignored.
  if (!exit_) exit_ = code;
}

void Lifecycle::notify(eng::Notice notice) {
  eng::Event event;
  event.type = notice;
  events.dispatch(event);
}

}  // namespace plat
