// Playing the fixture crossword on the puzzle screen: progress prepared in the main store, a
// stage opened from the selector, words selected and filled through taps on cells and tiles.
//
// The fixture stage (tests/game/GameFixture.h), with the cells each word reads:
//   word 1  sqA1 sqA2 sqA3    ب ي ت   sqA2 revealed
//   word 2  sqA1 sqA4 sqA5    ب ا ب
//   word 3  sqA5 sqA6 sqA7    ب ح ر   sqA7 revealed
//   word 4  sqA3 sqA8 sqA7    ت م ر
//   word 5  sqA9 sqA10 sqA11  ش م س
// A word is selected through a blank cell whose first word it is: word 1 by sqA1 (cell:1:0),
// word 2 by sqA4 (cell:2:1), word 3 by sqA6 (cell:3:1), word 4 by sqA8 (cell:4:1), word 5 by
// any of its cells.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "selector/StageSelector.h"

namespace sowar::testing {

// Through which cell (position in the word) each fixture word is selected.
inline int selectingCell(int word) { return word == 1 || word == 5 ? 0 : 1; }

struct Progress {
  int curStage = 1;
  int helps = 0;
  std::map<int, std::vector<int>> finished;  // stage -> finished word numbers
  std::map<int, int> stars;                  // stage -> stars
  Progress& highest(int n) { return curStage = n, *this; }
  Progress& helpsHeld(int n) { return helps = n, *this; }
  Progress& saved(int stage, std::vector<int> words) { return finished[stage] = std::move(words), *this; }
  Progress& starsOf(int stage, int n) { return stars[stage] = n, *this; }
};

class PuzzleTest : public GameTest {
 protected:
  // Writes the progress into the main store as a earlier run would have, then relaunches.
  void prepare(const Progress& p) {
    plat::Store& store = *game().root().mainStore;
    store.set("curStage", p.curStage);
    store.set("helpsNum", p.helps);
    plat::ListPtr stars = plat::newList();
    for (auto [stage, n] : p.stars) plat::setEntry(*stars, static_cast<std::size_t>(stage), n);
    store.set("stars", stars);
    if (!p.finished.empty()) {
      plat::ListPtr all = plat::newList();
      for (const auto& [stage, words] : p.finished) {
        plat::ListPtr entry = plat::newList();
        for (int w : words) entry->push_back(w);
        plat::setEntry(*all, static_cast<std::size_t>(stage), entry);
      }
      store.set("finisheArr", all);
    }
    store.flush();
    relaunch();
  }
  // The daily bonus's store as a run on that day left it (the game's next start is another day).
  void lastPlayedOn(int year, int month, int day) {
    plat::Store& date = game().platform().stores.open("hCW");
    date.set("lastYear", year);
    date.set("lastMonth", month);
    date.set("lastDay", day);
    date.flush();
  }
  // Frames until everything that moves has come to rest (at most a few seconds).
  int settle() {
    int n = 0;
    while (game().runtime().tweening() && n < 300) {
      frames(1);
      ++n;
    }
    return n;
  }
  // Play, the first message and the daily bonus out of the way, then the stage's button.
  void open(const Progress& p, int stage) {
    prepare(p);
    toSelector();
    // Slide the strip to the stage's group.
    int group = (stage - 1) / 12 + 1;
    for (int n = 0; n < 6 && !game().resolve("stage:" + std::to_string(stage)); ++n) {
      click(group < state()["selector"]["curGroupNum"].get<int>() ? "sld_mc/prevOn_btn" : "sld_mc/nextOn_btn");
      frames(10);
    }
    soundsBefore_ = state()["sounds"].size();
    click("stage:" + std::to_string(stage));
    ASSERT_TRUE(game().root().puzzle) << "stage " << stage << " did not open";
  }
  // The sounds started since the stage's button was pressed.
  std::vector<std::string> soundsSinceOpen() {
    auto all = sounds();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(soundsBefore_, all.size())), all.end()};
  }
  std::size_t soundsBefore_ = 0;

  PuzzleScreen& puzzle() { return *game().root().puzzle; }
  nlohmann::json pageState() { return state()["page"]; }
  nlohmann::json cell(const std::string& name) { return pageState()["cells"][name]; }
  std::vector<std::string> tileTexts() {
    std::vector<std::string> out;
    for (const auto& t : nlohmann::json(pageState()["tiles"])) out.push_back(t["shown"] ? t["text"].get<std::string>() : std::string("(used)"));
    return out;
  }
  std::string letterOf(int word, int i) { return pageState()["words"][word - 1]["letters"][i]; }

  void select(int word) { click("cell:" + std::to_string(word) + ":" + std::to_string(selectingCell(word))); }
  // Index (1..12) of the first available tile showing the letter, 0 when none does.
  int tileShowing(const std::string& letter) {
    auto tiles = pageState()["tiles"];
    for (std::size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i]["shown"] && tiles[i]["text"] == letter) return static_cast<int>(i) + 1;
    return 0;
  }
  // A tap on the first available tile with the letter.
  void press(const std::string& letter) {
    int t = tileShowing(letter);
    ASSERT_NE(t, 0) << "no tile shows " << letter;
    click("page/let" + std::to_string(t));
  }
  // A letter that an available tile offers and that is none of `others` (a wrong letter).
  std::string wrongLetter(std::initializer_list<std::string> others) {
    for (const auto& t : nlohmann::json(pageState()["tiles"])) {
      if (!t["shown"] || t["text"] == "") continue;
      std::string text = t["text"];
      if (std::find(others.begin(), others.end(), text) == others.end()) return text;
    }
    ADD_FAILURE() << "no tile offers another letter";
    return "";
  }
  // The letters the word's blank cells take, in word order.
  std::vector<std::string> missingLetters(int word) {
    const PuzzleState& state = puzzle().state();
    const PuzzleWord& entry = state.words().word(word);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entry.cells.size(); ++i) {
      const CellState& c = state.cell(entry.cells[i]);
      if (!c.hasLetter && !c.confirmed()) out.push_back(entry.letters[i]);
    }
    return out;
  }
  // Selects the word and presses the right tile for each of its blank cells, in word order.
  void solve(int word) {
    select(word);
    for (const std::string& letter : missingLetters(word)) press(letter);
    frames(5);
  }
  // Frames of star1, star2, star3 above 1 (earned) as booleans.
  std::vector<bool> earnedStars() {
    std::vector<bool> out;
    for (const auto& f : nlohmann::json(pageState()["stars"])) out.push_back(f.get<int>() > 1);
    return out;
  }
  std::int64_t helpsStored() { return state()["stores"]["zellivo"].value("helpsNum", 0); }
  std::vector<int> finishedOnDisk(int stage) {
    std::vector<int> out;
    auto all = disk()["disk"]["zellivo"]["finisheArr"];
    if (!all.is_array() || static_cast<int>(all.size()) <= stage || !all[stage].is_array()) return out;
    for (const auto& w : all[stage]) out.push_back(w.get<int>());
    return out;
  }
  std::vector<std::string> sounds() { return state()["sounds"].get<std::vector<std::string>>(); }
  static long count(const std::vector<std::string>& v, const std::string& x) { return std::count(v.begin(), v.end(), x); }
};

}  // namespace sowar::testing
