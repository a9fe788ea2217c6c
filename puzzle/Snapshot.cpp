// The puzzle screen as the automation contract's `page` object.
#include <nlohmann/json.hpp>

#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

using nlohmann::json;

// Gathers the screen's current condition into one JSON object without changing anything, mixing
// what the display nodes show with what the puzzle state holds. The screen's own text fields,
// stars and buttons must exist, while a screen with no level yet still gives a result, with a null
// hint and no cells.
nlohmann::json PuzzleScreen::snapshot() const {
  json out;
  out["stage"] = stage_txt->text;
  out["helps_txt"] = helps_txt->text;
  out["numStarsHere"] = starsEarned;
  out["numberOfWords"] = wordsLeft;
  out["curSelectedWord"] = state_.namedWord();
  out["stars"] = json::array({star1->currentFrame(), star2->currentFrame(), star3->currentFrame()});
  out["next_mc"] = nextButton->currentFrame();
  out["videoVisible"] = videoButton->visible;
  out["picture"] = pictureName.empty() ? json(nullptr) : json(pictureName);
  if (level && !level->hintButtons.empty() && level->hintBox) {
    out["hint"] = {{"buttons", level->hintButtons.size()}, {"visible", level->hintBox->visible}, {"text", level->hintBox->txt->text}};
  } else {
    out["hint"] = nullptr;
  }
  json words = json::array();
  for (int k = 1; k <= wordCount(); ++k) {
    const PuzzleWord& word = state_.words().word(k);
    json names = json::array();
    // An index without a cell becomes null instead of being skipped, so the names after it keep
    // their positions in the word.
    for (int i : word.cells) names.push_back(gridCell(i) ? json(gridCell(i)->name) : json(nullptr));
    words.push_back({{"cells", names}, {"letters", word.letters}, {"tiles", word.tiles}});
  }
  out["words"] = words;
  json cellsOut = json::object();
  for (GridCell* cell : cells()) {
    // The middle in the cell's own coordinates, (20, 20) for a size of 40, is carried through its
    // global transform, so the level's offset is included.
    eng::Point centre = cell->globalXform().apply(eng::Point{cell->size / 2, cell->size / 2});
    const CellState& s = cell->state();
    // Keyed by name, so a repeated name would keep just the later cell in stacking order.
    cellsOut[cell->name] = {{"text", cell->txt->text},           {"shown", cell->txt->visible},
                            {"str", s.expected},                  {"val", s.hasLetter},
                            {"lok", s.locked},                  {"cover", cell->selectionCover->visible},
                            {"cor", cell->correctMark->currentFrame()}, {"incor", cell->wrongMark->currentFrame()},
                            {"x", centre.x},                     {"y", centre.y}};
  }
  out["cells"] = cellsOut;
  json tiles = json::array();
  for (LetterTile* tile : letterTiles) tiles.push_back({{"text", tile->txt->text}, {"shown", tile->txt->visible}, {"active", tile->active()}});
  out["tiles"] = tiles;
  return out;
}

}  // namespace sowar
