// The selector as the automation protocol reports it.
#include <nlohmann/json.hpp>

#include "selector/Shelf.h"
#include "selector/StageSelector.h"

namespace sowar {

using nlohmann::json;

nlohmann::json StageSelector::snapshot() const {
  json shelves = json::array();
  if (shelfStrip)
    for (const auto& node : shelfStrip->children()) {
      // Children of other types are left out. While the strip slides, both the arriving and the
      // leaving shelf are listed.
      const auto* shelf = dynamic_cast<const Shelf*>(node.get());
      if (!shelf) continue;
      json buttons = json::array();
      for (const auto& btn : shelf->stageButtons) {
        if (!btn) continue;
        // Counted from the stars on display, not from the stored progress, which is reported
        // separately under mainArr.
        int stars = (btn->star1->visible ? 1 : 0) + (btn->star2->visible ? 1 : 0) + (btn->star3->visible ? 1 : 0);
        buttons.push_back({{"text", btn->txt->text}, {"lock", btn->lockMark->visible}, {"soon", btn->soonMark->visible}, {"stars", stars}});
      }
      // x identifies the group: 0 for the first, -1000 for the third.
      shelves.push_back({{"x", shelf->x}, {"buttons", buttons}});
    }
  json stars = json::array();
  // Entries without a value become null, so positions in the list are kept.
  for (const auto& entry : game.progress.stars) stars.push_back(entry ? json(*entry) : json(nullptr));
  json dots = json::array();
  // Entry 0 is skipped, so the first value reported belongs to dot 1.
  for (std::size_t g = 1; g < groupDots.size(); ++g) dots.push_back(groupDots[g] && groupDots[g]->visible);
  // The arrows, bar, percentage and holder are read unchecked, because the constructor's
  // buildLayout sets them.
  return {
      {"visible", visible},
      {"curStageNum", game.progress.highestStage},
      {"curGroupNum", groupInView},
      {"helpsNum", game.progress.helps},
      {"mainArr", stars},
      {"stripX", shelfStrip ? shelfStrip->x : 0.f},
      {"sliding", sliding_},
      {"shelves", shelves},
      {"dots", dots},
      {"nextOn", nextOn_btn->visible},
      {"nextOff", nextOff_btn->visible},
      {"prevOn", prevOn_btn->visible},
      {"prevOff", prevOff_btn->visible},
      {"progressFrame", progressBar->currentFrame()},
      {"prog_txt", percentText->text},
      {"loadStages_mc", restoreHolder->currentFrame()},
      {"load_mc", restoreMessage ? restoreMessage->currentFrame() : 1},
  };
}

}  // namespace sowar
