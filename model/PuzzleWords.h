// The puzzle's words as plain values: each word by the indices of its cells (the cells of the
// level, numbered once when the stage is built), its letters, its tile letters and its given-letter
// flags, with the rules that read the table: which word a tap on a cell selects, and which
// words a cell belongs to.
#pragma once

#include <string>
#include <vector>

namespace sowar {

struct PuzzleWord {
  static constexpr int kNoCell = -1;  // a position the level does not place
  std::vector<int> cells;             // cell indices, in the word's reading order
  std::vector<std::string> letters;   // the solution, one letter per cell
  std::vector<std::string> tiles;     // the 12 letters its tiles offer
  std::vector<int> flags;             // 1: the level gives that cell's letter
};

class PuzzleWords {
 public:
  PuzzleWords() = default;
  explicit PuzzleWords(std::vector<PuzzleWord> words) : words_(std::move(words)) {}
  int count() const { return static_cast<int>(words_.size()); }
  // Word n (from 1, as the table numbers them).
  const PuzzleWord& word(int n) const { return words_.at(static_cast<std::size_t>(n - 1)); }
  bool holds(int n, int cell) const;
  // The word a tap on a cell selects: the first in table order that holds it (0: none).
  int wordToSelect(int cell) const;
  // Every word that holds the cell, in table order (a crossing cell belongs to two).
  std::vector<int> wordsHolding(int cell) const;

 private:
  std::vector<PuzzleWord> words_;
};

}  // namespace sowar
