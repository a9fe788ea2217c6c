// The helps counter: every change of the count of helps goes through Sld::helping.
#include <algorithm>

#include "selector/Selector.h"
#include "shell/GameRoot.h"

namespace sowar {

void Sld::helping(eng::Node* screen, std::int64_t amount) {
  GameRoot& r = root();
  // 1.-2.
  plat::Store& store = *r.shr;
  if (amount > 0) r.playS("begin");
  // 3.-4. Always from the stored count, never from the copy in memory; it never goes below 0.
  auto stored = store.get("helpsNum");
  helpsNum = stored ? stored->asInt() : 0;
  helpsNum = std::max<std::int64_t>(0, helpsNum + amount);
  // 5.-6.
  store.set("helpsNum", plat::Value(helpsNum));
  store.flush();
  r.log("helps: " + std::to_string(amount) + " gives " + std::to_string(helpsNum));
  // 7.
  if (eng::TextField* field = textFieldOf(screen, "helps_txt")) field->text = std::to_string(helpsNum);
}

}  // namespace sowar
