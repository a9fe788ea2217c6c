// The selector as the automation protocol reports it.
#include <nlohmann/json.hpp>

#include "selector/Selector.h"
#include "selector/Shelf.h"

namespace sowar {

using nlohmann::json;

nlohmann::json Sld::snapshot() const {
  json shelves = json::array();
  if (cont_mc)
    for (const auto& node : cont_mc->children()) {
      const auto* shelf = dynamic_cast<const Grop*>(node.get());
      if (!shelf) continue;
      json buttons = json::array();
      for (const auto& btn : shelf->btnArr) {
        if (!btn) continue;
        int stars = (btn->star1->visible ? 1 : 0) + (btn->star2->visible ? 1 : 0) + (btn->star3->visible ? 1 : 0);
        buttons.push_back({{"text", btn->txt->text}, {"lock", btn->lock_mc->visible}, {"soon", btn->soon_mc->visible}, {"stars", stars}});
      }
      shelves.push_back({{"x", shelf->x}, {"buttons", buttons}});
    }
  json dots = json::array();
  for (std::size_t g = 1; g < dotsArr.size(); ++g) dots.push_back(dotsArr[g] && dotsArr[g]->visible);
  return {
      {"visible", visible},
      {"curStageNum", curStageNum},
      {"curGroupNum", curGroupNum},
      {"helpsNum", helpsNum},
      {"mainArr", mainArr ? json::parse(plat::toJson(plat::Value(mainArr))) : json::array()},
      {"stripX", cont_mc ? cont_mc->x : 0.f},
      {"sliding", sliding_},
      {"shelves", shelves},
      {"dots", dots},
      {"nextOn", nextOn_btn->visible},
      {"nextOff", nextOff_btn->visible},
      {"prevOn", prevOn_btn->visible},
      {"prevOff", prevOff_btn->visible},
      {"progressFrame", progress_mc->currentFrame()},
      {"prog_txt", prog_txt->text},
      {"loadStages_mc", loadStages_mc->currentFrame()},
      {"load_mc", load_mc ? load_mc->currentFrame() : 1},
  };
}

}  // namespace sowar
