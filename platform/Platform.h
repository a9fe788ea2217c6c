// Platform services the game uses, each with a desktop form (real window, disk, SDL_mixer,
// libcurl, xdg-open, a simulated advertising client) and a headless form that records every call
// for tests and the automation mode. Game code sees only these interfaces.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Events.h"
#include "platform/FileIo.h"

namespace plat {

// ---- Diagnostics ---------------------------------------------------------------------------
// The debug log: one line per call, kept for tests, appended to the log file once one is set,
// and on standard error only when verbose. No behaviour depends on it. Lines may come from any
// thread. While a log exists, SDL's own messages are lines of the latest one made.
class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void line(std::string_view text);
  const std::vector<std::string>& lines() const { return lines_; }
  // From now on lines go to this file too, beginning with those logged so far. The file of the
  // previous run is kept beside it as <path>.old; missing folders are made. Returns whether the
  // file could be opened.
  bool toFile(const std::string& path);
  const std::string& file() const { return path_; }
  bool verbose = false;  // also print lines on standard error

 private:
  std::vector<std::string> lines_;
  std::string path_;
  std::FILE* out_ = nullptr;
  std::mutex mutex_;
};

// The log file's name in the application's storage folder.
inline constexpr const char* kLogFileName = "sowar.log";

// ---- Persistent key-value stores -----------------------------------------------------------
struct Value;
using List = std::vector<Value>;
using ListPtr = std::shared_ptr<List>;

// A stored value: nothing (a hole in a list), an integer, a text, or a list held by reference.
struct Value {
  std::variant<std::monostate, std::int64_t, std::string, ListPtr> v;
  Value() = default;
  Value(std::int64_t i) : v(i) {}  // NOLINT(google-explicit-constructor)
  Value(int i) : v(static_cast<std::int64_t>(i)) {}  // NOLINT
  Value(std::string s) : v(std::move(s)) {}  // NOLINT
  Value(const char* s) : v(std::string(s)) {}  // NOLINT
  Value(ListPtr l) : v(std::move(l)) {}  // NOLINT
  bool isNone() const { return v.index() == 0; }
  bool isInt() const { return v.index() == 1; }
  bool isText() const { return v.index() == 2; }
  bool isList() const { return v.index() == 3; }
  std::int64_t asInt() const { return isInt() ? std::get<1>(v) : 0; }  // 0 for anything else
  const std::string& asText() const;                                  // "" for anything else
  ListPtr asList() const { return isList() ? std::get<3>(v) : nullptr; }
  // The game's truth test: no value, 0 and the empty text are false.
  bool truthy() const;
};

ListPtr newList();
// Entry i of a list as an integer; an entry that was never set, or past the end, reads 0.
std::int64_t entryInt(const List& list, std::size_t i);
// Set entry i, extending the list with holes when i lies past its end.
void setEntry(List& list, std::size_t i, Value value);
// a + b held within lo..hi (lo <= hi), without overflow for any a and b.
std::int64_t addWithin(std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi);

class StoreFacility;

class Store {
 public:
  Store(std::string name, std::string file, Log& log);
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  // The value of a key, or nothing when the key was never written. A list comes back as the
  // store's own object: changes through it are part of the store.
  std::optional<Value> get(std::string_view key) const;
  bool has(std::string_view key) const { return get(key).has_value(); }
  // The integer stored under key when it lies within lo..hi; nothing when the key is absent or
  // holds anything else. Counts and dates read this way, so that a value no play can produce
  // (a damaged or edited file) reads as absent instead of overflowing what is done with it.
  std::optional<std::int64_t> intWithin(std::string_view key, std::int64_t lo, std::int64_t hi) const;
  void set(const std::string& key, Value value);
  // Writes the whole store to its file: a temporary file, fsync, rename over the old file,
  // fsync of the folder. Returns whether it worked; a failure is logged. While the facility
  // defers flushes, it only asks for the write, which flushPending() then makes (true).
  bool flush();
  // Its file was there but could not be read (an I/O error, not damaged content): the store
  // opened empty, the file is left as it was, and no flush writes over it. Why, or "".
  const std::string& held() const { return held_; }
  bool pending() const { return pending_; }
  const std::map<std::string, Value, std::less<>>& entries() const { return values_; }

 private:
  friend class StoreFacility;
  bool write();
  std::string name_, file_;
  Log& log_;
  StoreFacility* facility_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::string held_;
  bool heldTold_ = false;
  bool pending_ = false;
};

class StoreFacility {
 public:
  // folder: where the store files live (created on the first flush).
  StoreFacility(std::string folder, Log& log);
  StoreFacility(const StoreFacility&) = delete;  // its stores point at its flushed hook
  StoreFacility& operator=(const StoreFacility&) = delete;
  // The same name gives the same open store. A file whose content is no store (or that is no
  // regular file, a link, or larger than io::kMaxStoreBytes) is moved aside (kept), the store
  // opens empty and a diagnostic line says so. A file that could not be read for another reason
  // (EACCES, EIO, EMFILE, ...) stays where it is; the store opens empty and held (Store::held).
  // Temporaries left by a killed writer are removed first.
  Store& open(std::string_view name);
  std::string fileOf(std::string_view name) const;
  const std::string& folder() const { return folder_; }
  // Reads a store file as it is on disk now, without opening it; nothing when absent/unreadable.
  static std::optional<std::map<std::string, Value, std::less<>>> readFile(const std::string& path);
  // The entries of a store file's text; nothing (and why, when asked) when it is not one: not
  // JSON, not an object, nested too deep, or holding a value of a kind stores never write.
  static std::optional<std::map<std::string, Value, std::less<>>> parse(std::string_view text,
                                                                        std::string* why = nullptr);
  // Runs after every flush that wrote its file, of any store of the facility (the browser
  // persists its file system then).
  std::function<void()> flushed;
  // Runs after every write that failed (or was not made, for a held store), with why.
  std::function<void(const Store&, const std::string& why)> saveFailed;
  // While on, Store::flush() only asks for a write, and flushPending() writes each store asked
  // for once: the writes of one event reach the disk together, at its end. Turning it off
  // writes what is pending.
  void deferFlushes(bool on);
  bool deferring() const { return deferring_; }
  // Writes every store a flush was asked for since the last time; whether all of them worked.
  bool flushPending();
  bool anyHeld() const;

 private:
  friend class Store;
  bool deferring_ = false;
  std::string folder_;
  Log& log_;
  std::map<std::string, std::unique_ptr<Store>, std::less<>> open_;
};

// Text form of values, used by the store files, the automation snapshot and tests.
std::string toJson(const Value& value);

// ---- Files ---------------------------------------------------------------------------------
// A file reference on which permission answers are delivered (Notice::Permission).
struct FileRef {
  explicit FileRef(std::string p) : path(std::move(p)) {}
  std::string path;
  eng::Dispatcher events;
};

// The data folder cannot be used: another running copy of the game holds it (busy), or it
// cannot be made or written (a file in its place, a read-only folder, no home folder at all).
// Thrown by the platforms' construction, before anything is written.
class DataFolderError : public std::runtime_error {
 public:
  DataFolderError(const std::string& what, bool busy) : std::runtime_error(what), busy_(busy) {}
  bool busy() const { return busy_; }

 private:
  bool busy_;
};

class Files {
 public:
  virtual ~Files() = default;
  virtual std::string appStorage() const = 0;  // the application's storage folder
  virtual std::string documents() const = 0;   // the public documents folder
  static std::string join(std::string_view a, std::string_view b);
  bool exists(const std::string& path) const;
  // Copies a file over another, atomically (temporary, fsync, rename); creates folders. What is
  // copied is a store's file or its backup: a regular file, not a link, of at most
  // io::kMaxStoreBytes; anything else is not copied.
  virtual bool copyReplace(const std::string& from, const std::string& to);
  // Asks for the storage permission; the answer arrives later on ref's events.
  virtual void requestPermission(std::shared_ptr<FileRef> ref) = 0;
  int permissionRequests() const { return requests_; }
  // Where copyReplace reports its failures (none: not reported).
  Log* log = nullptr;

 protected:
  int requests_ = 0;
};

// ---- Sound ---------------------------------------------------------------------------------
class Sound {
 public:
  virtual ~Sound() = default;
  // Starts the asset once from its beginning at volume (1 = recorded level); playbacks overlap.
  virtual void play(std::string_view asset, float volume) = 0;
  // The same, heard delayMs later (to sound with what the screen shows then); it counts as
  // played now. Where sound has no clock of its own, at once.
  virtual void playAfter(std::string_view asset, float volume, int delayMs) {
    (void)delayMs;
    play(asset, volume);
  }
  // Counts the asset as played now and starts nothing yet: it is heard when hear() is called for
  // it, once what it belongs to shows (a gain made behind an advert's card, heard after the card).
  virtual void hold(std::string_view asset, float volume) {
    (void)volume;
    played_.emplace_back(asset);
  }
  // Starts an asset counted by hold(), delayMs from now, without counting it again.
  virtual void hear(std::string_view asset, float volume, int delayMs) = 0;
  const std::vector<std::string>& played() const { return played_; }

 protected:
  std::vector<std::string> played_;
};

// ---- Clock and randomness ------------------------------------------------------------------
struct DateParts {
  int year = 1970, month = 0, day = 1;  // month 0..11
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The day number of a calendar date: whole days from 1970-01-01 (proleptic Gregorian), with
// month 0..11. A month or day outside its range counts on into the following months or back into
// the earlier ones (month 12 is January of the next year, day 0 the last day of the month
// before), as a date built from parts does. Parts beyond any calendar (more than 10^12) are held
// at that bound, so no value overflows.
std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;  // milliseconds since 1970-01-01T00:00:00Z
  DateParts utc(std::int64_t ms) const;
  // The instant of a local date and time in the clock's time zone.
  std::int64_t localMs(const DateParts& local) const;
  std::string timeZone;  // IANA name; empty: the system's
};

class Random {
 public:
  explicit Random(std::optional<std::uint64_t> seed = std::nullopt);
  double uniform();      // [0, 1)
  std::uint64_t next();  // the next 64 raw bits (xoshiro256**)

 private:
  std::uint64_t state_[4];
};

// ---- Network and system --------------------------------------------------------------------
class Network {
 public:
  virtual ~Network() = default;
  // An HTTP GET whose answer is ignored; never blocks the caller.
  virtual void get(const std::string& url) = 0;
  // Opens a web address in the system browser or store application.
  virtual void open(const std::string& url) = 0;
  const std::vector<std::string>& requested() const { return requested_; }
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  std::vector<std::string> requested_, opened_;
};

// ---- Application lifecycle -----------------------------------------------------------------
class Lifecycle {
 public:
  virtual ~Lifecycle() = default;
  eng::Dispatcher events;  // Notice::Activate, Notice::Deactivate
  void setKeepAwake(bool on);
  bool keepAwake() const { return keepAwake_; }
  // Ends the application with the code once the current event has finished.
  void exit(int code);
  std::optional<int> exitCode() const { return exit_; }
  // The exit asked for, taken back: for a platform that has nothing to exit to.
  std::optional<int> takeExit() { return std::exchange(exit_, std::nullopt); }
  // Delivers Notice::Activate or Notice::Deactivate to the subscribers of events.
  void notify(eng::Notice notice);

 protected:
  virtual void applyKeepAwake(bool) {}
  bool keepAwake_ = false;
  std::optional<int> exit_;
};

// ---- Advertising ---------------------------------------------------------------------------
class Ads {
 public:
  virtual ~Ads() = default;
  // Events: InterstitialReceived, BannerReceived, BannerFailed, VideoReceived, VideoFailed,
  // VideoRewarded, VideoClicked, VideoClosed. They arrive later, between frames.
  eng::Dispatcher events;
  virtual bool supported() const = 0;
  virtual void setUnits(const std::string& banner, const std::string& interstitial) = 0;  // "" : banner alone
  virtual void showBanner() = 0;  // standard size, bottom centre
  virtual void loadInterstitial() = 0;
  virtual void showInterstitial() = 0;
  virtual void loadVideo(const std::string& unit) = 0;
  virtual bool videoReady() const = 0;
  virtual void showVideo() = 0;
  // A full-screen advert (an interstitial or a video) lies over the game as the service's own
  // screen, and the phone's Back key goes to it: back() closes it and returns true (a video
  // closed so raises VideoClosed, and no reward unless it had already ended). With none up it
  // returns false and the key is the game's.
  virtual bool back() = 0;
  // The full-screen advert up now: "interstitial", "video", or "" for none.
  virtual std::string fullScreen() const = 0;
  const std::vector<std::string>& calls() const { return calls_; }

 protected:
  std::vector<std::string> calls_;
};

// ---- The whole platform --------------------------------------------------------------------
struct Services {
  Log* log;
  StoreFacility* stores;
  Files* files;
  Sound* sound;
  Clock* clock;
  Random* random;
  Network* network;
  Lifecycle* lifecycle;
  Ads* ads;
  // Runs fn on the game's thread between two frames (answers of asynchronous services).
  std::function<void(std::function<void()>)> post;
};

}  // namespace plat
