// Reading level files. Every fault is reported with the file's name; nothing is guessed.
#include "levels/LevelFile.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/FileIo.h"
#include "platform/Json.h"

namespace sowar {

namespace {

using nlohmann::json;

// Being noreturn, it lets callers use a value straight after its check, with no else branch.
[[noreturn]] void fail(const std::string& file, const std::string& fault) { throw LevelError(file + ": " + fault); }

// Returns a reference into obj, so it must not outlive the parsed document. The prefix in where
// carries its own ": " and is empty for top-level fields.
const json& field(const json& obj, const char* key, const std::string& file, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) fail(file, where + "missing field \"" + key + "\"");
  return *it;
}

// A level file nests four deep (the object, its list of words, a word, its cells); more is not
// a level, and the bound keeps the dumps of faulty values below within a few calls.
constexpr int kMaxDepth = 16;

// A faulty value as the error shows it: its JSON text, cut short when long.
std::string shown(const json& v) {
  // With the replace handler, bytes that are not valid UTF-8 are substituted; the default handler
  // would throw a json exception in place of the LevelError being built.
  std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
  constexpr std::size_t kMax = 40;
  if (text.size() <= kMax) return text;
  // text[cut] is the first byte dropped. If a two-byte letter sits at 39 and 40, byte 40 is a
  // continuation byte, so cut steps back to 39 and the letter goes whole.
  std::size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return text.substr(0, cut) + "...";
}

// An integer that fits an int; anything else (a fraction, or 2^32, which an int would read as
// 0) is a fault.
int integer(const json& v, const std::string& file, const std::string& what) {
  if (!v.is_number_integer()) fail(file, what + " is not an integer");
  // Unsigned values are compared as unsigned: read as int64, 2^64-1 would become -1 and pass the
  // range test.
  if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                             : v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                   v.get<std::int64_t>() > std::numeric_limits<int>::max())
    fail(file, what + " " + shown(v) + " is out of range");
  return v.get<int>();
}

// Number of UTF-8 code points in s, or -1 when s is not valid UTF-8.
int codePoints(const std::string& s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xD8 >> 5 is 6, so two bytes. A stray continuation byte
    // matches no case and gives 0, which also keeps the loop from standing still.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Checked before the continuation bytes are read, so a character cut off by the end of s is
    // never read past it.
    if (len == 0 || i + len > s.size()) return -1;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return -1;
    i += len;
    ++n;
  }
  return n;
}

// Accepts sqA1 to sqA999999: no leading zero, so a number has one spelling, and at most six
// digits.
bool cellName(const std::string& name) {
  if (name.size() < 4 || name.compare(0, 3, "sqA") != 0 || name[3] == '0') return false;
  for (std::size_t i = 3; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return name.size() <= 9;
}

}  // namespace

// Checks run in order and the first fault throws, so a caller gets a complete level or none. Size
// is read before the cells, and the cells before the words, because the later checks rely on them.
LevelData parseLevel(const std::string& text, const std::string& file) {
  std::string why;
  std::optional<json> parsed = plat::parseJson(text, kMaxDepth, &why);
  if (!parsed) fail(file, why);
  const json& doc = *parsed;
  if (!doc.is_object()) fail(file, "the top level is not an object");

  LevelData level;
  level.file = file;
  level.stage = integer(field(doc, "stage", file, ""), file, "\"stage\"");
  if (level.stage < 1 || level.stage > 72) fail(file, "\"stage\" " + std::to_string(level.stage) + " is outside 1..72");

  const json& picture = field(doc, "picture", file, "");
  if (!picture.is_string()) fail(file, "\"picture\" is not a text");
  level.picture = picture.get<std::string>();
  {
    const std::string& p = level.picture;
    // One or two digits without a leading zero; the stoi below runs only when this holds, so it
    // cannot throw.
    bool ok = p.size() > 3 && p.compare(0, 3, "img") == 0 && p.size() <= 5 && p[3] != '0';
    for (std::size_t i = 3; ok && i < p.size(); ++i) ok = p[i] >= '0' && p[i] <= '9';
    if (!ok || std::stoi(p.substr(3)) > 72) fail(file, "\"picture\" \"" + p + "\" is not img1..img72");
  }

  // fillerPool() answers any number but 28 with the 29-letter pool, so another value would go
  // unnoticed later.
  level.pool = integer(field(doc, "pool", file, ""), file, "\"pool\"");
  if (level.pool != 28 && level.pool != 29) fail(file, "\"pool\" is " + std::to_string(level.pool) + ", not 28 or 29");

  level.size = integer(field(doc, "size", file, ""), file, "\"size\"");
  if (level.size < 3 || level.size > 20) fail(file, "\"size\" " + std::to_string(level.size) + " is outside 3..20");

  const json& cells = field(doc, "cells", file, "");
  // Level's constructor takes the grid's extent from the cells; with none, its column and row
  // counts would come out below 1.
  if (!cells.is_array() || cells.empty()) fail(file, "\"cells\" is not a non-empty list");
  std::set<std::string> names;
  std::set<std::pair<int, int>> places;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const json& c = cells[i];
    std::string where = "cell " + std::to_string(i + 1) + ": ";
    if (!c.is_object()) fail(file, where + "not an object");
    const json& name = field(c, "name", file, where);
    // The type is tested first, since get on a value that is not a string throws json's own
    // exception, not a LevelError.
    if (!name.is_string() || !cellName(name.get<std::string>())) fail(file, where + "bad cell name " + shown(name));
    CellData cell{name.get<std::string>(), integer(field(c, "col", file, where), file, where + "\"col\""),
                  integer(field(c, "row", file, where), file, where + "\"row\"")};
    // Level finds its cells by name, so a second cell of the same name would displace the first in
    // its map.
    if (!names.insert(cell.name).second) fail(file, "duplicate cell name " + cell.name);
    if (cell.col < 0 || cell.row < 0 || cell.col >= level.size || cell.row >= level.size)
      fail(file, "cell " + cell.name + " lies outside the " + std::to_string(level.size) + "x" + std::to_string(level.size) + " grid");
    if (!places.insert({cell.col, cell.row}).second) fail(file, "cell " + cell.name + " shares its place with another cell");
    level.cells.push_back(cell);
  }

  const json& words = field(doc, "words", file, "");
  if (!words.is_array() || words.empty()) fail(file, "\"words\" is not a non-empty list");
  for (std::size_t k = 0; k < words.size(); ++k) {
    const json& w = words[k];
    std::string where = "word " + std::to_string(k + 1) + ": ";
    if (!w.is_object()) fail(file, where + "not an object");
    WordData word;
    const json& wc = field(w, "cells", file, where);
    if (!wc.is_array() || wc.empty()) fail(file, where + "\"cells\" is not a non-empty list");
    for (const json& n : wc) {
      if (!n.is_string()) fail(file, where + "a cell name is not a text");
      // Every name in a word is thus a placed cell, and Level::cell() finds it instead of putting
      // a null pointer in the word's list.
      if (!names.count(n.get<std::string>())) fail(file, where + "unknown cell " + n.get<std::string>());
      word.cells.push_back(n.get<std::string>());
    }
    const json& wl = field(w, "letters", file, where);
    if (!wl.is_array()) fail(file, where + "\"letters\" is not a list");
    for (const json& l : wl) {
      if (!l.is_string() || codePoints(l.get<std::string>()) != 1) fail(file, where + "letter " + shown(l) + " is not exactly one character");
      word.letters.push_back(l.get<std::string>());
    }
    // Letters and cells pair up by position; as the cells are not empty, neither are the letters.
    if (word.letters.size() != word.cells.size())
      fail(file, where + std::to_string(word.letters.size()) + " letters for " + std::to_string(word.cells.size()) + " cells");
    // Level::drawTiles() cuts its pool to 12, which would drop letters of a longer word and leave
    // it without the tiles it needs.
    if (word.cells.size() > 12) fail(file, where + std::to_string(word.cells.size()) + " letters, more than the 12 tiles");
    const json& wf = field(w, "flags", file, where);
    if (!wf.is_array()) fail(file, where + "\"flags\" is not a list");
    for (const json& f : wf) {
      // The integer test comes first because 1.0 compares equal to 1 and would otherwise pass.
      if (!f.is_number_integer() || (f != 0 && f != 1)) fail(file, where + "flag " + shown(f) + " is not the integer 0 or 1");
      word.flags.push_back(f.get<int>());
    }
    level.words.push_back(std::move(word));
  }

  // Hints are optional; without them the list stays empty and Level makes neither hint buttons nor
  // a hint box. Their order matters: hint 1 belongs to word 1.
  if (auto h = doc.find("hints"); h != doc.end()) {
    if (!h->is_array()) fail(file, "\"hints\" is not a list");
    for (const json& t : *h) {
      if (!t.is_string() || t.get<std::string>().empty()) fail(file, "a hint is not a non-empty text");
      level.hints.push_back(t.get<std::string>());
    }
  }
  return level;
}

LevelData loadLevelFile(const std::string& path) {
  std::string error;
  std::optional<std::string> text = plat::io::readAll(path, &error);
  if (!text) throw LevelError(path + ": cannot be read (" + error + ")");
  return parseLevel(*text, path);
}

// Stage n ends up at index n - 1. The first bad file throws and nothing is returned; a count of 0
// gives an empty list.
std::vector<LevelData> loadLevels(const std::string& folder, int count) {
  std::vector<LevelData> out;
  for (int n = 1; n <= count; ++n) {
    std::string path = (std::filesystem::path(folder) / ("cross" + std::to_string(n) + ".json")).string();
    LevelData level = loadLevelFile(path);
    // Keeps a file's number and its stage in step, so a level saved under another's name is
    // refused.
    if (level.stage != n) throw LevelError(path + ": \"stage\" is " + std::to_string(level.stage) + ", not " + std::to_string(n));
    out.push_back(std::move(level));
  }
  return out;
}

}  // namespace sowar
