// Level files: the content of one stage as data (format in assets/levels/README.md).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace sowar {

struct CellData {
  std::string name;  // "sqA" followed by a number
  int col = 0, row = 0;
};

struct WordData {
  std::vector<std::string> cells;    // cell names, first letter first
  std::vector<std::string> letters;  // one letter per cell
  std::vector<int> flags;            // reveal flags, any length
};

struct LevelData {
  int stage = 0;
  std::string picture;  // "imgK"
  int pool = 29;        // 28 or 29
  int size = 0;         // the grid is size x size
  std::vector<CellData> cells;
  std::vector<WordData> words;      // word 1 first
  std::vector<std::string> hints;   // one clue per hint button
  std::string file;                 // where it was read from
};

// A level file that cannot be used: what() names the file and the fault.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

LevelData parseLevel(const std::string& json, const std::string& file);
LevelData loadLevelFile(const std::string& path);
// crossN.json for N = 1..count from the folder, in stage order.
std::vector<LevelData> loadLevels(const std::string& folder, int count = 72);

}  // namespace sowar
