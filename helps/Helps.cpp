// The helps counter: every change of the count of helps goes through StageSelector::changeHelps.
#include <algorithm>

#include "selector/StageSelector.h"
#include "shell/GameRoot.h"

namespace sowar {

void StageSelector::changeHelps(eng::Node* screen, std::int64_t amount) {
  GameRoot& r = root();
  // A gain is heard.
  plat::Store& store = *r.mainStore;
  if (amount > 0) r.playSound("begin");
  // Always from the stored count, never from the copy in memory; it never goes below 0.
  auto stored = store.get("helpsNum");
  helpCount = stored ? stored->asInt() : 0;
  helpCount = std::max<std::int64_t>(0, helpCount + amount);
  // Stored at once.
  store.set("helpsNum", plat::Value(helpCount));
  store.flush();
  r.log("helps: " + std::to_string(amount) + " gives " + std::to_string(helpCount));
  // The screen that asked shows the new count.
  if (eng::TextField* field = textFieldOf(screen, "helps_txt")) field->text = std::to_string(helpCount);
}

}  // namespace sowar
