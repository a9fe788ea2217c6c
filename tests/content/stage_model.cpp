/*
 * Turns a level file's JSON into a Stage and works out figures about its grid and words. fromJson
 * fills the plain fields, and the const queries recompute their answer from those fields on each
 * call, so nothing goes stale when a field changes. members() is the shared index from cell name
 * to word numbers; the crossing counts, selectable() and connected() build on it, and
 * completable() grows its set from selectable(). Two free functions at the end judge a single
 * UTF-8 letter.
 */
#include "stage_model.h"

#include <algorithm>
#include <deque>

namespace content {

// Keys read with at() are required and throw when absent; icon, box and the measured figures fall
// back to defaults, where -1 means not measured.
Stage Stage::fromJson(const nlohmann::json& doc) {
  Stage s;
  s.number = doc.at("stage").get<int>();
  s.picture = doc.at("picture").get<std::string>();
  s.pool = doc.at("pool").get<int>();
  s.size = doc.at("size").get<int>();
  for (const auto& c : doc.at("cells")) {
    auto name = c.at("name").get<std::string>();
    s.cells[name] = {c.at("row").get<int>(), c.at("col").get<int>()};
    // A repeated name overwrites its position in cells but is listed again here, so cellOrder can
    // be longer than cells.
    s.cellOrder.push_back(name);
  }
  for (const auto& w : doc.at("words")) {
    Word word;
    word.cells = w.at("cells").get<std::vector<std::string>>();
    word.letters = w.at("letters").get<std::vector<std::string>>();
    word.flags = w.at("flags").get<std::vector<int>>();
    word.icon = w.value("icon", std::string());
    word.box = w.value("box", std::vector<int>{});
    word.visible = w.value("visible", -1.0);
    word.screenSize = w.value("screen_size", -1.0);
    word.contrast = w.value("contrast", -1.0);
    s.words.push_back(std::move(word));
  }
  if (doc.contains("hints")) s.hints = doc.at("hints").get<std::vector<std::string>>();
  if (doc.contains("hint_words"))
    s.hintWords = doc.at("hint_words").get<std::vector<std::string>>();
  return s;
}

std::set<std::string> Stage::revealed() const {
  std::set<std::string> out;
  for (const auto& w : words)
    for (std::size_t i = 0; i < w.cells.size() && i < w.flags.size(); ++i)
      if (w.flags[i] == 1) out.insert(w.cells[i]);
  return out;
}

// Words are walked in table order, so each list ascends and its front() is the cell's first word,
// which selectable() relies on.
std::map<std::string, std::vector<int>> Stage::members() const {
  std::map<std::string, std::vector<int>> out;
  for (std::size_t k = 0; k < words.size(); ++k)
    for (const auto& c : words[k].cells) out[c].push_back(static_cast<int>(k));
  return out;
}

int Stage::crossings() const {
  int n = 0;
  for (const auto& [cell, ws] : members())
    if (ws.size() >= 2) ++n;
  return n;
}

std::vector<std::string> Stage::triples() const {
  std::vector<std::string> out;
  for (const auto& [cell, ws] : members())
    if (ws.size() >= 3) out.push_back(cell);
  return out;
}

std::vector<int> Stage::lengths() const {
  std::vector<int> out;
  for (const auto& w : words) out.push_back(static_cast<int>(w.cells.size()));
  return out;
}

std::set<int> Stage::selectable() const {
  auto shown = revealed();
  auto mem = members();
  std::set<int> out;
  for (std::size_t k = 0; k < words.size(); ++k)
    for (const auto& c : words[k].cells)
      if (!shown.count(c) && mem[c].front() == static_cast<int>(k)) out.insert(static_cast<int>(k));
  return out;
}

std::set<int> Stage::completable() const {
  auto mem = members();
  auto done = selectable();
  // Each pass can unlock words for the next, and done only grows, so the loop ends. A revealed
  // cell earns no credit here: it too must lie in another completed word.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t k = 0; k < words.size(); ++k) {
      int w = static_cast<int>(k);
      if (done.count(w)) continue;
      bool all = std::all_of(words[k].cells.begin(), words[k].cells.end(), [&](const auto& c) {
        return std::any_of(mem[c].begin(), mem[c].end(),
                           [&](int o) { return o != w && done.count(o); });
      });
      if (all) {
        done.insert(w);
        changed = true;
      }
    }
  }
  return done;
}

std::vector<std::string> Stage::strayRuns() const {
  std::set<std::pair<int, int>> occupied;
  for (const auto& [name, pos] : cells) occupied.insert(pos);
  std::set<std::vector<std::pair<int, int>>> wordRuns;
  for (const auto& w : words) {
    std::vector<std::pair<int, int>> run;
    for (const auto& c : w.cells) run.push_back(cells.at(c));
    wordRuns.insert(run);
  }
  std::vector<std::string> out;
  const int steps[2][2] = {{0, -1}, {1, 0}};  // right to left, top to bottom
  for (const auto& [r, c] : occupied) {
    for (const auto& st : steps) {
      // Start only where no cell precedes and one follows, so each maximal run is looked at once
      // and lone cells are skipped.
      if (occupied.count({r - st[0], c - st[1]}) || !occupied.count({r + st[0], c + st[1]}))
        continue;
      std::vector<std::pair<int, int>> run;
      for (std::pair<int, int> p{r, c}; occupied.count(p); p = {p.first + st[0], p.second + st[1]})
        run.push_back(p);
      // The whole run must equal a word: two three-letter across words on adjacent rows leave
      // three stray down runs of two cells.
      if (!wordRuns.count(run))
        out.push_back("row " + std::to_string(r) + " col " + std::to_string(c) + ", " +
                      std::to_string(run.size()) + " cells");
    }
  }
  return out;
}

std::vector<int> Stage::crookedWords() const {
  std::vector<int> out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const auto& w = words[k];
    // Needs at least one cell in the word. Columns must fall by one per letter, so columns 0, 1, 2
    // fail at the second cell, where -1 is expected.
    auto [r0, c0] = cells.at(w.cells.front());
    bool horizontal = true, vertical = true;
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
      auto [r, c] = cells.at(w.cells[i]);
      int d = static_cast<int>(i);
      horizontal = horizontal && r == r0 && c == c0 - d;
      vertical = vertical && c == c0 && r == r0 + d;
    }
    if (!horizontal && !vertical) out.push_back(static_cast<int>(k));
  }
  return out;
}

std::vector<std::string> Stage::disagreements() const {
  std::map<std::string, std::string> letter;
  std::vector<std::string> out;
  for (const auto& w : words)
    for (std::size_t i = 0; i < w.cells.size() && i < w.letters.size(); ++i) {
      // emplace keeps the first letter seen, and later words are compared with that one; a cell
      // can be listed more than once.
      auto [it, fresh] = letter.emplace(w.cells[i], w.letters[i]);
      if (!fresh && it->second != w.letters[i]) out.push_back(w.cells[i]);
    }
  return out;
}

bool Stage::connected() const {
  if (words.empty()) return false;
  auto mem = members();
  // Words are linked by shared cell names, not by touching. The search starts at word 0, hence the
  // early return for no words.
  std::set<int> seen{0};
  std::deque<int> todo{0};
  while (!todo.empty()) {
    int k = todo.front();
    todo.pop_front();
    for (const auto& c : words[static_cast<std::size_t>(k)].cells)
      for (int o : mem[c])
        if (seen.insert(o).second) todo.push_back(o);
  }
  return seen.size() == words.size();
}

std::vector<int> Stage::cellNumbers() const {
  std::vector<int> out;
  // Drops the first three characters; stoi throws if no number follows. Repeats are kept.
  for (const auto& name : cellOrder) out.push_back(std::stoi(name.substr(3)));
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<char32_t> singleCodePoint(const std::string& text) {
  if (text.empty()) return std::nullopt;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The lead byte gives the length, 0 for an invalid one. For beh, D8 A8: length 2, 0x18 shifted
  // by 6 is 0x600, plus 0x28 gives U+0628.
  std::size_t len = b(0) < 0x80 ? 1 : (b(0) >> 5) == 6 ? 2 : (b(0) >> 4) == 14 ? 3
                                     : (b(0) >> 3) == 30 ? 4 : 0;
  if (len == 0 || text.size() != len) return std::nullopt;
  char32_t cp = len == 1 ? b(0) : len == 2 ? (b(0) & 0x1F) : len == 3 ? (b(0) & 0x0F) : (b(0) & 0x07);
  for (std::size_t i = 1; i < len; ++i) {
    if ((b(i) >> 6) != 2) return std::nullopt;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  return cp;
}

bool isBaseLetter(char32_t cp) {
  return (cp >= 0x0621 && cp <= 0x063A) || (cp >= 0x0641 && cp <= 0x064A);
}

}  // namespace content
