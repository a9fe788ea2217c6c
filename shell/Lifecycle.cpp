// Leaving and returning to the foreground, the backup gate letExit, and the Back key cascade.
#include "engine/Runtime.h"
#include "overlays/Overlays.h"
#include "puzzle/Page.h"
#include "puzzle/ZoomView.h"
#include "selector/Selector.h"
#include "shell/GameRoot.h"

namespace sowar {

void GameRoot::handleDeactivate(eng::Event&) {
  svc_.lifecycle->setKeepAwake(false);
  if (letExit) {
    sld_mc->saveOnExit();
  } else {
    events.subscribe(eng::Notice::Click, {this, "exitLetting"}, [this](eng::Event& e) { exitLetting(e); });
  }
}

void GameRoot::exitLetting(eng::Event&) {
  letExit = true;
  events.unsubscribe(eng::Notice::Click, {this, "exitLetting"});
}

bool GameRoot::rearmed() const { return events.subscribed(eng::Notice::Click, {this, "exitLetting"}); }

void GameRoot::handleActivate(eng::Event&) {
  svc_.lifecycle->setKeepAwake(true);
  letExit = true;
  if (sld_mc->load_mc) sld_mc->load_mc->gotoAndStop(1);
}

void GameRoot::fl_OptionsMenuHandler(eng::Event& key) {
  key.preventDefault();
  if (key.key != eng::KeyBack) return;
  if (first_msg->currentFrame() != 1) {
    first_msg->play();
  } else if (imgOut_mc->visible) {
    imgOut_mc->visible = false;
  } else if (page) {
    auto closing = page;
    removeChild(closing.get());  // runs the screen's closing steps at once
    eng::Runtime::current().setFocus(&eng::Runtime::current().stage());
    page = nullptr;
  } else if (sld_mc->visible) {
    sld_mc->dismising();
  } else {
    sld_mc->saveOnExit();
    svc_.lifecycle->exit(0);
  }
}

}  // namespace sowar
