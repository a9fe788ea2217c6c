// Leaving and returning to the foreground, the backup gate backupOnExit, and the Back key cascade.
#include "engine/Runtime.h"
#include "overlays/Overlays.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/ZoomView.h"
#include "selector/StageSelector.h"
#include "shell/GameRoot.h"

namespace sowar {

void GameRoot::handleDeactivate(eng::Event&) {
  svc_.lifecycle->setKeepAwake(false);
  if (backupOnExit) {
    selector->saveOnExit();
  } else {
    // The gate is shut, so this departure makes no backup; the next click on the root opens it for
    // later ones.
    events.subscribe(eng::Notice::Click, {this, "allowBackup"}, [this](eng::Event& e) { allowBackup(e); });
  }
}

void GameRoot::allowBackup(eng::Event&) {
  backupOnExit = true;
  events.unsubscribe(eng::Notice::Click, {this, "allowBackup"});
}

bool GameRoot::rearmed() const { return events.subscribed(eng::Notice::Click, {this, "allowBackup"}); }

void GameRoot::handleActivate(eng::Event&) {
  svc_.lifecycle->setKeepAwake(true);
  // Returning opens the gate even without a touch. An allowBackup still subscribed stays until the
  // next click, which then only sets the flag again.
  backupOnExit = true;
  if (selector->restoreMessage) selector->restoreMessage->gotoAndStop(1);
}

void GameRoot::backKey(eng::Event& key) {
  // Comes before the key test, so other keys are cancelled too.
  key.preventDefault();
  if (key.key != eng::KeyBack) return;
  if (firstMessage->currentFrame() != FirstMessage::kClosed) {
    firstMessage->play();
  } else if (zoomView->visible) {
    zoomView->close();
  } else if (puzzle) {
    // The local pointer keeps the screen alive, and puzzle is cleared only after removal, so the
    // closing steps can still reach it through the root.
    auto screen = puzzle;
    removeChild(screen.get());  // runs the screen's closing steps at once
    eng::Runtime::current().setFocus(&eng::Runtime::current().stage());
    puzzle = nullptr;
  } else if (selector->visible) {
    selector->dismiss();
  } else {
    selector->saveOnExit();
    svc_.lifecycle->exit(0);
  }
}

}  // namespace sowar
