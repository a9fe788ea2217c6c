// The persistent key-value stores: one JSON object per store file, written whole and atomically.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/FileIo.h"
#include "platform/Json.h"
#include "platform/Platform.h"

namespace plat {

using Json = nlohmann::json;
using Entries = std::map<std::string, Value, std::less<>>;

namespace {

// A list that contains itself (directly or deeper) is written as null at the point of the cycle.
Json toJsonValue(const Value& value, std::vector<const List*>& open) {
  // The cases follow the order of the variant's alternatives. open holds just the lists on the
  // path from the root to this value, so a list that appears twice side by side is written out
  // twice, while a list holding only itself becomes [null].
  switch (value.v.index()) {
    case 1:
      return std::get<1>(value.v);
    case 2:
      return std::get<2>(value.v);
    case 3: {
      const ListPtr& list = std::get<3>(value.v);
      if (!list || std::find(open.begin(), open.end(), list.get()) != open.end()) return nullptr;
      open.push_back(list.get());
      Json out = Json::array();
      for (const Value& entry : *list) out.push_back(toJsonValue(entry, open));
      open.pop_back();
      return out;
    }
    default:
      return nullptr;
  }
}

// Writes compact JSON on one line. Bytes that are not valid UTF-8 become the replacement
// character, since the library's default would throw in the middle of a flush.
std::string dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Value> fromJsonValue(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return Value();
    case Json::value_t::number_integer:
      return Value(json.get<std::int64_t>());
    // The parser gives integers without a minus sign as unsigned, so ordinary counts arrive here.
    // One above the int64 maximum is refused, not wrapped to a negative number.
    case Json::value_t::number_unsigned: {
      auto u = json.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return Value(static_cast<std::int64_t>(u));
    }
    case Json::value_t::string:
      return Value(json.get<std::string>());
    case Json::value_t::array: {
      ListPtr list = newList();
      list->reserve(json.size());
      for (const Json& entry : json) {
        auto v = fromJsonValue(entry);
        // One refused entry refuses the list, and through the recursion the whole file.
        if (!v) return std::nullopt;
        list->push_back(std::move(*v));
      }
      return Value(std::move(list));
    }
    default:  // booleans, fractions, objects: not written by this facility
      return std::nullopt;
  }
}

// A store file is one object of values; the game's lists lie one level below it. Lists may hold
// lists (the value kind allows it), to a depth far beyond any the game writes and far within
// the stack of the recursive conversion above.
constexpr int kMaxStoreDepth = 32;

// Store names become file names: letters, digits, '-', '_' and inner '.' stay, anything else
// is written as %XX.
std::string fileName(std::string_view name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    // The name "a b" becomes a%20b.json and ".x" becomes %2Ex.json. A '%' in the name is itself
    // written as %25, so two different names never give the same text.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || (c == '.' && i > 0);
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  // The empty name gets a lone '%', which no other name can produce.
  if (out.empty()) out = "%";
  return out + ".json";
}

}  // namespace

Json jsonOf(const Value& value) {
  std::vector<const List*> open;
  return toJsonValue(value, open);
}

Json jsonOf(const Entries& entries) {
  Json object = Json::object();
  std::vector<const List*> open;
  // One path list serves all keys, because toJsonValue leaves it empty again after each value.
  for (const auto& [key, value] : entries) object[key] = toJsonValue(value, open);
  return object;
}

std::string toJson(const Value& value) {
  std::vector<const List*> open;
  return dump(toJsonValue(value, open));
}

Store::Store(std::string name, std::string file, Log& log) : name_(std::move(name)), file_(std::move(file)), log_(log) {}

std::optional<Value> Store::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::int64_t addWithin(std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi) {
  std::int64_t sum = 0;
  // A sum overflows only when both numbers have the same sign, so the sign of b tells which bound
  // was passed: the int64 maximum plus 1 gives hi.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? hi : lo;
  return std::clamp(sum, lo, hi);
}

std::optional<std::int64_t> Store::intWithin(std::string_view key, std::int64_t lo, std::int64_t hi) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.isInt()) return std::nullopt;
  std::int64_t v = it->second.asInt();
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// Changes memory only; the file follows at the next flush that writes.
void Store::set(const std::string& key, Value value) { values_[key] = std::move(value); }

bool Store::flush() {
  // True here means the write was accepted, not that it worked; a later failure shows in
  // flushPending()'s result and through saveFailed. A store made without a facility writes at
  // once.
  if (facility_ && facility_->deferring_) {
    pending_ = true;
    return true;
  }
  return write();
}

bool Store::write() {
  // Cleared before the attempt, so a failed write is not tried again by flushPending() until
  // flush() asks for it anew.
  pending_ = false;
  auto failed = [this](const std::string& why) {
    if (facility_ && facility_->saveFailed) facility_->saveFailed(*this, why);
    return false;
  };
  if (!held_.empty()) {
    // Its file is there but could not be read: writing this session's values would replace it.
    if (!heldTold_) log_.line("store " + name_ + ": not saved, " + file_ + " could not be read at the start (" + held_ + ")");
    // The log line appears once per store, but saveFailed runs on every refused write.
    heldTold_ = true;
    return failed(held_);
  }
  std::string text = dump(jsonOf(values_)) + "\n";
  if (text.size() > io::kMaxStoreBytes) {
    // It would not be read back.
    std::string why = "the store would take " + std::to_string(text.size()) + " bytes, more than " +
                      std::to_string(io::kMaxStoreBytes);
    log_.line("store " + name_ + ": flush refused: " + why);
    return failed(why);
  }
  std::string error;
  bool ok = io::writeAtomic(file_, text, &error);
  if (!ok) {
    log_.line("store " + name_ + ": flush failed: " + error);
    return failed(error);
  }
  // A write that succeeded may still leave a remark in error; it is logged and the flush counts as
  // done.
  if (!error.empty()) log_.line("store " + name_ + ": " + error);
  if (facility_ && facility_->flushed) facility_->flushed();
  return true;
}

StoreFacility::StoreFacility(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}

std::string StoreFacility::fileOf(std::string_view name) const { return Files::join(folder_, fileName(name)); }

Store& StoreFacility::open(std::string_view name) {
  // Each store is held by its own pointer, so the references handed out stay valid while more
  // stores are opened.
  if (auto it = open_.find(name); it != open_.end()) return *it->second;
  std::string file = fileOf(name);
  auto store = std::make_unique<Store>(std::string(name), file, log_);
  store->facility_ = this;
  io::removeStaleTemporaries(file);
  std::string error, why;
  io::ReadFailure failure = io::ReadFailure::none;
  // Four outcomes follow: good content fills the store; content that does not parse sets why; an
  // I/O failure sets held_ and leaves why empty; an absent file leaves both empty, giving a plain
  // new store. Any other failure to read sets why too.
  if (auto text = io::readAll(file, &error, io::kStoreReading, &failure)) {
    if (auto entries = parse(*text, &why)) store->values_ = std::move(*entries);
  } else if (failure == io::ReadFailure::io) {
    // Nothing says the content is damaged: the file stays where it is, and this session does
    // not write over it.
    store->held_ = error;
    log_.line("store " + std::string(name) + ": " + file + " could not be read (" + error +
              "); it is left as it is, the store opens empty and is not saved this session");
  } else if (failure != io::ReadFailure::absent) {
    why = error;
  }
  // A non-empty why is the sign to move the file away. This comes before the store is returned,
  // since its first flush would replace the old content.
  if (!why.empty()) {
    std::string aside = io::freeSideName(file, "unreadable");
    if (std::rename(file.c_str(), aside.c_str()) == 0)
      log_.line("store " + std::string(name) + ": " + file + " is unreadable (" + why + "); moved to " + aside +
                ", the store opens empty");
    else
      log_.line("store " + std::string(name) + ": " + file + " is unreadable (" + why +
                ") and could not be moved aside; the store opens empty");
  }
  // Taken before the move below, which empties the local pointer; the object itself stays where it
  // is.
  Store& ref = *store;
  open_.emplace(std::string(name), std::move(store));
  return ref;
}

void StoreFacility::deferFlushes(bool on) {
  // flushPending() calls write() directly, so it reaches the disk even though deferring_ is still
  // on here.
  if (!on) flushPending();
  deferring_ = on;
}

bool StoreFacility::flushPending() {
  bool ok = true;
  for (auto& [name, store] : open_)
    if (store->pending_) ok = store->write() && ok;
  return ok;
}

bool StoreFacility::anyHeld() const {
  for (const auto& [name, store] : open_)
    if (!store->held().empty()) return true;
  return false;
}

// All or nothing: a single bad value gives no entries at all, not a partly filled map. On success
// why is left untouched, and open() relies on that to tell a good file from a damaged one.
std::optional<Entries> StoreFacility::parse(std::string_view text, std::string* why) {
  std::string fault;
  auto json = parseJson(text, kMaxStoreDepth, &fault);
  if (!json) {
    if (why) *why = fault;
    return std::nullopt;
  }
  if (!json->is_object()) {
    if (why) *why = "not a JSON object";
    return std::nullopt;
  }
  Entries out;
  for (const auto& [key, item] : json->items()) {
    auto v = fromJsonValue(item);
    if (!v) {
      if (why) *why = "key \"" + key + "\" holds a value of an unknown kind";
      return std::nullopt;
    }
    out.emplace(key, std::move(*v));
  }
  return out;
}

// Only looks: unlike open(), it moves no file aside, logs nothing and registers no store. Values
// set but not yet flushed do not appear in the result.
std::optional<Entries> StoreFacility::readFile(const std::string& path) {
  auto text = io::readAll(path, nullptr, io::kStoreReading);
  if (!text) return std::nullopt;
  return parse(*text);
}

}  // namespace plat
