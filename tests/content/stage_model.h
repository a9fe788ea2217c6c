// Figures of one stage's level file, computed by the game's reading rules: which cells start
// revealed, which cell belongs to which word first, and which words a player can complete.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

struct Word {
  std::vector<std::string> cells;    // first letter first
  std::vector<std::string> letters;  // one UTF-8 letter per cell
  std::vector<int> flags;            // reveal flags, any length
  std::string icon;                  // the icon that draws it in the picture
  // How plainly the picture shows it, as the generator measured it: its box in the picture
  // (x, y, width, height), the share of it nothing covers, the side of a square as large as one
  // copy of it on the puzzle screen (stage px) and the share of its outline that stands out.
  std::vector<int> box;
  double visible = -1, screenSize = -1, contrast = -1;
};

struct Stage {
  int number = 0;
  std::string picture;
  int pool = 0;
  int size = 0;
  std::map<std::string, std::pair<int, int>> cells;  // name -> (row, col)
  std::vector<std::string> cellOrder;                // names as listed in the file
  std::vector<Word> words;
  std::vector<std::string> hints;
  std::vector<std::string> hintWords;  // the word each hint was written for, button order

  static Stage fromJson(const nlohmann::json& doc);

  // Cells flagged 1 at a position that exists in the word; a missing position counts as 0.
  std::set<std::string> revealed() const;
  // Word numbers (0-based) that contain each cell, in table order.
  std::map<std::string, std::vector<int>> members() const;
  // Cells in two or more words.
  int crossings() const;
  // Cells in three or more words.
  std::vector<std::string> triples() const;
  std::vector<int> lengths() const;
  // Words that the player can select: a blank cell whose first word in table order is this
  // word.
  std::set<int> selectable() const;
  // Selectable words, then every word whose cells all belong to other completable words, to a
  // fixed point.
  std::set<int> completable() const;
  // Runs of two or more cells in a line (right to left, top to bottom) that are no word.
  std::vector<std::string> strayRuns() const;
  // Word numbers (0-based) whose cells are not a straight line in reading direction.
  std::vector<int> crookedWords() const;
  // Cells whose words give them different letters.
  std::vector<std::string> disagreements() const;
  bool connected() const;
  // Numbers after "sqA", sorted.
  std::vector<int> cellNumbers() const;
};

// Code point of a UTF-8 text that holds exactly one character, else nothing.
std::optional<char32_t> singleCodePoint(const std::string& text);
// One Arabic base letter: hamza to ghain, feh to yeh (no tatweel, no diacritics, no forms).
bool isBaseLetter(char32_t cp);

}  // namespace content
