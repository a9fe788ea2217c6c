// The word table by cell index.
#include "model/PuzzleWords.h"

#include <algorithm>

namespace sowar {

bool PuzzleWords::holds(int n, int cell) const {
  // A negative cell is refused because kNoCell can stand in several words and would match there.
  // The range test on n keeps word(n) from throwing.
  if (n < 1 || n > count() || cell < 0) return false;
  const std::vector<int>& cells = word(n).cells;
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

int PuzzleWords::wordToSelect(int cell) const {
  // A cell shared by words 3 and 7 gives 3.
  for (int n = 1; n <= count(); ++n)
    if (holds(n, cell)) return n;
  return 0;
}

std::vector<int> PuzzleWords::wordsHolding(int cell) const {
  std::vector<int> out;
  for (int n = 1; n <= count(); ++n)
    if (holds(n, cell)) out.push_back(n);
  return out;
}

}  // namespace sowar
