// The progress backup: copying the main store's file to the spare file in the public documents
// folder and back, the storage-permission answer, and the restore message with its holder.
#include <algorithm>

#include "selector/Look.h"
#include "selector/StageSelector.h"
#include "storage/ProgressStore.h"
#include "ui/Widgets.h"

namespace sowar {

using eng::Color;

namespace {

constexpr int kMsgFrames = 200;     // 1 waiting; 2..199 loading; 200 the end
constexpr int kHolderFrames = 20;   // 1 at rest; 2..10 coming in; 11..20 going away
constexpr float kPanelW = 392, kPanelH = 330;
const eng::Point kPanelAt = look::inSelector(44, 236);

std::shared_ptr<eng::TextField> label(const std::string& name, const std::string& text, float y, float size, Color color,
                                      eng::Font font = eng::Font::NaskhBold) {
  auto t = textLine(name, text, kPanelW - 32, size, color, font);
  t->x = 16;
  t->y = y;
  return t;
}

}  // namespace

std::optional<std::int64_t> StageSelector::spareStage() const {
  if (spare_.read) return spare_.stage;
  spare_ = {true, std::nullopt};
  auto saved = plat::StoreFacility::readFile(spareFile);
  if (!saved) return std::nullopt;
  auto it = saved->find(std::string(keys::kHighestStage.name));
  spare_.stage = it == saved->end() ? 0 : std::clamp<std::int64_t>(it->second.asInt(), 0, stageCount + 1);
  return spare_.stage;
}

bool StageSelector::restoreDue() const {
  ProgressStore& saved = game.saved;
  // A main store whose file could not be read may hold more than the spare: nothing is offered
  // to be copied over it.
  if (!saved.main().held().empty()) return false;
  auto spare = spareStage();
  if (!spare) return false;  // only a spare that reads is offered
  if (!saved.hasGame()) return true;
  const std::string answer = saved.restoreAnswer();
  if (answer == stored::kOffered) return true;  // asked before, never answered
  return answer != stored::kDeclined && *spare > saved.storedStage();
}

void StageSelector::saveOnExit() {
  ProgressStore& saved = game.saved;
  plat::Files& files = *game.services.files;
  // While the restore message waits (in this session or an earlier one, never answered), the
  // spare file is the only copy of the earlier progress: the new game started under the message
  // must not replace it. Nor does any backup replace a spare holding more progress than the
  // store, until the player has declined it.
  const std::string answer = saved.restoreAnswer();
  if (offerWaiting_ || answer == stored::kOffered) {
    game.log("backup: held back while the restore offer waits");
    return;
  }
  if (answer != stored::kDeclined) {
    auto spare = spareStage();
    if (spare && *spare > saved.storedStage()) {
      game.log("backup: held back, the spare holds stage " + std::to_string(*spare) + ", more than the store");
      return;
    }
  }
  // The file copied is the store as it stands now.
  game.services.stores->flushPending();
  bool there = backingFile && files.exists(backingFile->path);
  if (there) {
    files.copyReplace(backingFile->path, spareFile);
    spare_.read = false;  // it holds the store's game now (or, had the copy failed part-way, anything)
  }
  game.log(std::string("backup: backing file ") + (there ? "found" : "missing, nothing copied"));
  game.log(std::string("backup: spare file ") + (files.exists(spareFile) ? "exists" : "does not exist"));
}

bool StageSelector::copyPreviousStages() {
  plat::Files& files = *game.services.files;
  // Writes asked for earlier land first, so none lands over the restored file.
  game.services.stores->flushPending();
  // A spare that cannot be read as a store would turn the main store's file into one that
  // opens empty: it is not copied.
  auto saved = plat::StoreFacility::readFile(spareFile);
  if (!saved || !backingFile) {
    game.log("restore: the spare file is missing or unreadable; nothing copied");
    return false;
  }
  if (!files.copyReplace(spareFile, backingFile->path)) {
    game.log("restore: copying the spare file failed");
    return false;
  }
  // The open main store takes the restored values too, so that a flush before the game ends
  // (the loading cut short by leaving the game and coming back) writes them, not the new game.
  plat::Store& store = game.saved.main();
  for (const auto& [key, value] : *saved) store.set(key, value);
  game.saved.saveRestoreAnswer(stored::kRestored);
  game.log("restore: previous stages copied");
  return true;
}

void StageSelector::permissionAnswered(eng::Event& answer) {
  game.backupOnExit = true;
  // A granted permission is not asked for again at the next start; a refused one is.
  game.saved.savePermissionAnswer(answer.granted);
}

RestoreMessage::RestoreMessage(StageSelector& selector) : eng::Clip("load_mc", kMsgFrames), selector_(selector) {
  x = kPanelAt.x;
  y = kPanelAt.y;
  auto panel = eng::make<eng::Box>("panel", kPanelW, kPanelH, Color::rgb(0xffffff), 28);
  panel->bottom = Color::rgb(0xeaf4f6);
  panel->shadow = Color::rgb(0x000000, 120);
  panel->shadowOffset = 8;
  addChild(panel);
  auto badge = look::icon("ui/trophy", 64, "badge");
  badge->x = (kPanelW - 64) / 2;
  badge->y = 20;
  addChild(badge);
  addChild(label("title_txt", "وجدنا تقدّمك السابق", 92, 26, Color::rgb(0x1d3557), eng::Font::Kufi));

  auto ask = label("ask_txt", "هل تريد استعادة المراحل التي فتحتها من قبل؟", 146, 19, Color::rgb(0x3d4a5c));
  ask_ = ask.get();
  addChild(ask);
  auto load = pillButton("load_btn", "استعادة", 164, 60, Color::rgb(0x52d38b), Color::rgb(0x1f9d5c), Color::rgb(0xffffff), 24);
  load->x = kPanelW - 24 - 164;
  load->y = 228;
  load_btn = load.get();
  addChild(load);
  auto fresh = pillButton("dismiss_btn", "بداية جديدة", 164, 60, Color::rgb(0xc9d3e3), Color::rgb(0x97a6bf), Color::rgb(0x1d3557), 21);
  fresh->x = 24;
  fresh->y = 228;
  dismiss_btn = fresh.get();
  addChild(fresh);

  auto working = eng::make<eng::Node>("working");
  working->addChild(label("wait_txt", "جاري استعادة المراحل...", 150, 21, Color::rgb(0x3d4a5c)));
  auto track = eng::make<eng::Box>("track", kPanelW - 80, 22, Color::rgb(0x1d3557, 40), 11);
  track->x = 40;
  track->y = 214;
  working->addChild(track);
  auto fill = eng::make<eng::Box>("fill", kPanelW - 80, 22, Color::rgb(0x52d38b), 11);
  fill->bottom = Color::rgb(0x1f9d5c);
  fill->x = 40;
  fill->y = 214;
  fill_ = fill.get();
  working->addChild(fill);
  working->addChild(label("note_txt", "ستُغلق اللعبة بعد الاستعادة، افتحها من جديد", 254, 16, Color::rgb(0x6b7788)));
  working->visible = false;
  working_ = working.get();
  addChild(working);

  setFrameAction(1, [this] {
    stop();
    dismiss_btn->events.subscribe(eng::Notice::Click, {this, "dismiss"}, [this](eng::Event& e) { dismiss(e); });
    load_btn->events.subscribe(eng::Notice::Click, {this, "restore"}, [this](eng::Event& e) { restore(e); });
  });
  setFrameAction(kMsgFrames, [this] {
    stop();
    selector_.game.services.lifecycle->exit(0);
  });
}

void RestoreMessage::frameChanged() {
  int f = currentFrame();
  ask_->visible = load_btn->visible = dismiss_btn->visible = f == 1;
  working_->visible = f > 1;
  fill_->w = std::max(22.f, (kPanelW - 80) * static_cast<float>(f) / static_cast<float>(kMsgFrames));
}

void RestoreMessage::restore(eng::Event&) {
  // When the copy fails the message stays where it is, with its buttons.
  if (!selector_.copyPreviousStages()) return;
  gotoAndPlay(2);
}

void RestoreMessage::dismiss(eng::Event&) {
  selector_.offerWaiting_ = false;
  selector_.game.saved.saveRestoreAnswer(stored::kDeclined);
  selector_.startNewGame();
  selector_.restoreHolder->gotoAndPlay(RestoreHolder::kGoingAway);
}

RestoreHolder::RestoreHolder() : eng::Clip("loadStages_mc", kHolderFrames) {
  // A veil over the whole stage keeps the carousel beneath out of reach while the message shows.
  auto veil = eng::make<eng::Box>("veil", 480, 800, Color::rgb(0x050b1a, 170));
  eng::Point at = look::inSelector(0, 0);
  veil->x = at.x;
  veil->y = at.y;
  addChild(veil);
  setFrameAction(kAtRest, [this] { stop(); });
  setFrameAction(kShown, [this] { stop(); });
  visible = false;
}

void RestoreHolder::frameChanged() {
  int f = currentFrame();
  visible = f != kAtRest;
  float t = f <= kShown ? static_cast<float>(f - kAtRest) / static_cast<float>(kShown - kAtRest)
                        : static_cast<float>(kHolderFrames - f) / static_cast<float>(kHolderFrames - kShown);
  t = std::clamp(t, 0.f, 1.f);
  alpha = t;
  if (eng::Node* msg = child("load_mc")) msg->y = kPanelAt.y + (1 - t) * 60;
}

}  // namespace sowar
