// The puzzle screen as the automation contract's `page` object.
#include <nlohmann/json.hpp>

#include "puzzle/PuzzleScreen.h"
#include "puzzle/GridCell.h"

namespace sowar {

using nlohmann::json;

nlohmann::json PuzzleScreen::snapshot() const {
  json puzzle;
  puzzle["stage"] = stage_txt->text;
  puzzle["helps_txt"] = helps_txt->text;
  puzzle["numStarsHere"] = starsEarned;
  puzzle["numberOfWords"] = wordsLeft;
  puzzle["curSelectedWord"] = selectedWord;
  puzzle["stars"] = json::array({star1->currentFrame(), star2->currentFrame(), star3->currentFrame()});
  puzzle["next_mc"] = nextButton->currentFrame();
  puzzle["videoVisible"] = videoButton->visible;
  puzzle["picture"] = pictureName.empty() ? json(nullptr) : json(pictureName);
  if (level && !level->hintButtons.empty() && level->hintBox) {
    puzzle["hint"] = {{"buttons", level->hintButtons.size()}, {"visible", level->hintBox->visible}, {"text", level->hintBox->txt->text}};
  } else {
    puzzle["hint"] = nullptr;
  }
  json words = json::array();
  for (int k = 1; k <= wordCount(); ++k) {
    const WordEntry& word = *wordTable[static_cast<std::size_t>(k)];
    json names = json::array();
    for (GridCell* cell : *word.cells) names.push_back(cell ? json(cell->name) : json(nullptr));
    words.push_back({{"cells", names}, {"letters", *word.letters}, {"tiles", word.tiles ? json(*word.tiles) : json::array()}});
  }
  puzzle["words"] = words;
  json cellsOut = json::object();
  for (GridCell* cell : cells()) {
    eng::Point centre = cell->globalXform().apply(eng::Point{cell->size / 2, cell->size / 2});
    cellsOut[cell->name] = {{"text", cell->txt->text},           {"shown", cell->txt->visible},
                            {"str", cell->expectedLetter},                  {"val", cell->hasLetter},
                            {"lok", cell->locked},                  {"cover", cell->selectionCover->visible},
                            {"cor", cell->correctMark->currentFrame()}, {"incor", cell->wrongMark->currentFrame()},
                            {"x", centre.x},                     {"y", centre.y}};
  }
  puzzle["cells"] = cellsOut;
  json tiles = json::array();
  for (LetterTile* tile : letterTiles) tiles.push_back({{"text", tile->txt->text}, {"shown", tile->txt->visible}, {"active", tile->active()}});
  puzzle["tiles"] = tiles;
  return puzzle;
}

}  // namespace sowar
