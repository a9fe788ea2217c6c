// The puzzle screen as the automation contract's `page` object.
#include <nlohmann/json.hpp>

#include "puzzle/Page.h"
#include "puzzle/Square.h"

namespace sowar {

using nlohmann::json;

nlohmann::json Page1::snapshot() const {
  json page;
  page["stage"] = stage_txt->text;
  page["helps_txt"] = helps_txt->text;
  page["numStarsHere"] = numStarsHere;
  page["numberOfWords"] = numberOfWords;
  page["curSelectedWord"] = curSelectedWord;
  page["stars"] = json::array({star1->currentFrame(), star2->currentFrame(), star3->currentFrame()});
  page["next_mc"] = next_mc->currentFrame();
  page["videoVisible"] = showVideo1_btn->visible;
  page["picture"] = img.empty() ? json(nullptr) : json(img);
  if (cross && !cross->hintButtons.empty() && cross->msg_mc) {
    page["hint"] = {{"buttons", cross->hintButtons.size()}, {"visible", cross->msg_mc->visible}, {"text", cross->msg_mc->txt->text}};
  } else {
    page["hint"] = nullptr;
  }
  json words = json::array();
  for (int k = 1; k <= wordCount(); ++k) {
    const WordEntry& word = *pageAllCrossContent[static_cast<std::size_t>(k)];
    json names = json::array();
    for (Square* cell : *word.cells) names.push_back(cell ? json(cell->name) : json(nullptr));
    words.push_back({{"cells", names}, {"letters", *word.letters}, {"tiles", word.tiles ? json(*word.tiles) : json::array()}});
  }
  page["words"] = words;
  json cellsOut = json::object();
  for (Square* cell : cells()) {
    eng::Point centre = cell->globalXform().apply(eng::Point{cell->size / 2, cell->size / 2});
    cellsOut[cell->name] = {{"text", cell->txt->text},           {"shown", cell->txt->visible},
                            {"str", cell->str},                  {"val", cell->val},
                            {"lok", cell->lok},                  {"cover", cell->cov_mc->visible},
                            {"cor", cell->cor_mc->currentFrame()}, {"incor", cell->incor_mc->currentFrame()},
                            {"x", centre.x},                     {"y", centre.y}};
  }
  page["cells"] = cellsOut;
  json tiles = json::array();
  for (AnswerMC* tile : lets) tiles.push_back({{"text", tile->txt->text}, {"shown", tile->txt->visible}, {"active", tile->active()}});
  page["tiles"] = tiles;
  return page;
}

}  // namespace sowar
