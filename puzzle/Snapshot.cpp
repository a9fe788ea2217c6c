// The puzzle screen as the automation contract's `page` object.
#include <nlohmann/json.hpp>

#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

using nlohmann::json;

// Reads the live display objects and changes nothing. Before build fills the table, words comes
// out as an empty array; once filled, every entry from 1 up needs non-null cells and letters,
// while tiles may be null.
nlohmann::json PuzzleScreen::snapshot() const {
  json out;
  out["stage"] = stage_txt->text;
  out["helps_txt"] = helps_txt->text;
  out["numStarsHere"] = starsEarned;
  out["numberOfWords"] = wordsLeft;
  out["curSelectedWord"] = selectedWord;
  // showSavedStars starts star3 first, so a saved count of 1 advances the last number here, not
  // the first.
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
  // Entry 0 of the table is skipped, so curSelectedWord 3 is found at words[2].
  for (int k = 1; k <= wordCount(); ++k) {
    const WordEntry& word = *wordTable[static_cast<std::size_t>(k)];
    json names = json::array();
    // An absent cell stays as null to keep positions in step with letters.
    for (GridCell* cell : *word.cells) names.push_back(cell ? json(cell->name) : json(nullptr));
    words.push_back({{"cells", names}, {"letters", *word.letters}, {"tiles", word.tiles ? json(*word.tiles) : json::array()}});
  }
  out["words"] = words;
  json cellsOut = json::object();
  for (GridCell* cell : cells()) {
    // The middle is taken in the cell's own coordinates, then carried through its global
    // transform.
    eng::Point centre = cell->globalXform().apply(eng::Point{cell->size / 2, cell->size / 2});
    // A letter given back by selectWord keeps its text with shown false, so val tells whether the
    // cell is filled.
    cellsOut[cell->name] = {{"text", cell->txt->text},           {"shown", cell->txt->visible},
                            {"str", cell->expectedLetter},                  {"val", cell->hasLetter},
                            {"lok", cell->locked},                  {"cover", cell->selectionCover->visible},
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
