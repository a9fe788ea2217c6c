// The stage selector: its layout, initialisation, the three start paths, loading and saving the
// player's progress, and the sliding strip of shelves with its dots, arrows and progress bar.
#include "selector/StageSelector.h"

#include <algorithm>
#include <charconv>

#include "BuildSettings.h"
#include "engine/Motion.h"
#include "selector/Look.h"
#include "selector/Shelf.h"
#include "storage/ProgressStore.h"
#include "ui/SoundButton.h"
#include "ui/Transitions.h"
#include "ui/Widgets.h"

namespace sowar {

using eng::Color;

namespace {

constexpr int kGroups = 6;
constexpr int kGroupSize = 12;

template <class T> T* place(eng::Node& parent, std::shared_ptr<T> child, eng::Point at) {
  child->x = at.x;
  child->y = at.y;
  parent.addChild(child);
  return child.get();
}

}  // namespace

StageSelector::StageSelector(GameContext& game) : eng::Node("sld_mc"), game(game) { buildLayout(); }

void StageSelector::buildLayout() {
  using look::inSelector;
  place(*this, eng::make<look::Backdrop>(), inSelector(0, 0));

  auto title = eng::make<eng::TextField>("title_txt", 480, 64, eng::TextStyle{eng::Font::Kufi, 32, Color::rgb(0xffffff), eng::Align::Center});
  title->text = "اختر المرحلة";
  place(*this, title, inSelector(0, 22));
  dismiss_btn = place(*this, look::roundIconButton("dismiss_btn", "ui/home", 54), inSelector(408, 26));
  place(*this, eng::make<SoundButton>(game, "sound_btn", 54), inSelector(18, 26));

  // The progress card: trophy, bar and percentage.
  auto card = eng::make<eng::Box>("progress_card", 408, 64, Color::rgb(0xffffff, 34), 22);
  card->bottom = Color::rgb(0xffffff, 18);
  card->border = Color::rgb(0xffffff, 60);
  card->borderWidth = 1.5f;
  card->mouseEnabled = false;
  place(*this, card, inSelector(36, 102));
  place(*this, look::icon("ui/trophy", 40, "trophy"), inSelector(388, 114));
  progressBar = place(*this, eng::make<look::ProgressBar>("progress_mc", 236, 20), inSelector(144, 124));
  percentText = place(*this, eng::make<eng::TextField>("prog_txt", 96, 48, eng::TextStyle{eng::Font::Sans, 24, Color::rgb(0xffffff), eng::Align::Center}),
                   inSelector(42, 110));

  // The strip: shelves stand on it 500 px apart, the next group on the left.
  auto strip = eng::make<eng::Node>("cont_mc");
  shelfStrip = strip.get();
  addChild(strip);

  // Dots: faint tracks with the dot of the group in view over them.
  groupDots.assign(1, nullptr);
  for (int g = 1; g <= kGroups; ++g) {
    float cx = 240 - (static_cast<float>(g) - 3.5f) * 28;  // the first group's on the right
    place(*this, eng::make<eng::Ellipse>("dot_track", 12, 12, Color::rgb(0xffffff, 70)), inSelector(cx - 6, 600));
  }
  for (int g = 1; g <= kGroups; ++g) {
    float cx = 240 - (static_cast<float>(g) - 3.5f) * 28;
    auto dot = eng::make<eng::Ellipse>("dot" + std::to_string(g) + "_mc", 18, 18, Color::rgb(0xffd166));
    dot->border = Color::rgb(0xffffff);
    dot->borderWidth = 2;
    dot->mouseEnabled = false;
    dot->visible = g == 1;
    groupDots.push_back(place(*this, dot, inSelector(cx - 9, 597)));
  }

  // Read right to left: the next group's arrow on the left, pointing left.
  prevOff_btn = place(*this, look::arrowButton("prevOff_btn", true, false), inSelector(382, 574));
  prevOn_btn = place(*this, look::arrowButton("prevOn_btn", true, true), inSelector(382, 574));
  nextOff_btn = place(*this, look::arrowButton("nextOff_btn", false, false), inSelector(34, 574));
  nextOn_btn = place(*this, look::arrowButton("nextOn_btn", false, true), inSelector(34, 574));
  prevOn_btn->visible = false;
  nextOff_btn->visible = false;

  auto hint = eng::make<eng::TextField>("hint_txt", 440, 40, eng::TextStyle{eng::Font::NaskhBold, 19, Color::rgb(0xffffff, 190), eng::Align::Center});
  hint->text = "اربح نجمة لتفتح المرحلة التالية";
  place(*this, hint, inSelector(20, 664));

  auto holder = eng::make<RestoreHolder>();
  restoreHolder = holder.get();
  auto msg = eng::make<RestoreMessage>(*this);
  restoreMessage = msg.get();
  holder->addChild(msg);
  addChild(holder);
  showProgress();
}

void StageSelector::init() {
  plat::Services& svc = game.services;
  // In place, hidden, 72 stages.
  x = look::kOriginX;
  y = look::kOriginY;
  visible = false;
  stageCount = kGroups * kGroupSize;
  // The permission store, the spare folder, the backing and spare files.
  ProgressStore& saved = game.saved;
  grantStore = &saved.store(stores::kGrant);
  spareFolder = plat::Files::join(plat::Files::join(svc.files->documents(), "Android/data/"), settings::packageFolder);
  backingFile = std::make_shared<plat::FileRef>(svc.stores->fileOf(stores::kMain));
  saved.markStart();
  std::string fileName = backingFile->path.substr(backingFile->path.find_last_of('/') + 1);
  spareFile = plat::Files::join(spareFolder, fileName);
  // Keys go to the game.
  eng::Runtime& rt = runtime() ? *runtime() : eng::Runtime::current();
  if (hooks.takeKeys) hooks.takeKeys(rt);
  // A fresh start: stage 1, group 1, no helps, no stars yet; the dots, and the main store.
  game.progress.helps = 0;
  helpFloor = 0;
  game.progress.highestStage = 1;
  groupInView = 1;
  groupDots.resize(1);
  for (int g = 1; g <= kGroups; ++g) groupDots.push_back(child("dot" + std::to_string(g) + "_mc"));
  game.progress.stars.clear();
  // The storage permission.
  backingFile->events.subscribe(eng::Notice::Permission, {this, "permissionAnswered"}, [this](eng::Event& e) { permissionAnswered(e); });
  if (!saved.permissionGranted()) svc.files->requestPermission(backingFile);
  // The arrows.
  nextOn_btn->events.subscribe(eng::Notice::Click, {this, "slideNext"}, [this](eng::Event& e) { slideNext(e); });
  prevOn_btn->events.subscribe(eng::Notice::Click, {this, "slidePrevious"}, [this](eng::Event& e) { slidePrevious(e); });
  nextOff_btn->visible = false;
  // The home button hides the selector.
  dismiss_btn->events.subscribe(eng::Notice::Click, {this, "dismiss"}, [this](eng::Event&) { dismiss(); });
}

void StageSelector::startPlaying() {
  ProgressStore& saved = game.saved;
  bool hasStage = saved.hasGame();
  // The offer stands until it is answered: made again at every Play, in this session or a later
  // one, until the player restores or declines.
  if (restoreDue()) {
    visible = true;
    offerWaiting_ = true;
    if (saved.restoreAnswer() != stored::kOffered) saved.saveRestoreAnswer(stored::kOffered);
    if (restoreHolder->currentFrame() != RestoreHolder::kShown) restoreHolder->gotoAndPlay(RestoreHolder::kComingIn);
  }
  if (hasStage) loadProgress();
  if (!hasStage) {
    if (hooks.newGame) hooks.newGame();
    startNewGame();
  }
}

void StageSelector::loadProgress() {
  game.saved.loadStageProgress(game.progress);
  showShelves();
}

void StageSelector::startNewGame() {
  saveProgress();
  loadProgress();
}

void StageSelector::addShelf(float atX) {
  currentShelf = eng::make<Shelf>(*this);
  currentShelf->x = atX;
  currentShelf->y = look::kShelfY;
  shelfStrip->addChild(currentShelf);
}

void StageSelector::showShelves() {
  for (std::size_t g = 1; g < groupDots.size(); ++g) groupDots[g]->visible = false;
  groupInView = groupOf(game.progress.highestStage);
  // A slide still running (the selector was closed and opened again within its 0.2 s) ends
  // here: its arriving shelf goes, and the carousel is built afresh.
  if (sliding_) {
    if (eng::Runtime* rt = runtime()) rt->cancelTween(slide_);
    sliding_ = false;
    if (currentShelf && currentShelf != previousShelf) shelfStrip->removeChild(currentShelf.get());
    currentShelf = previousShelf;
  }
  shelfStrip->x = -look::kShelfStep * static_cast<float>(groupInView - 1);
  addShelf(look::kShelfStep * static_cast<float>(groupInView - 1));
  slideEnded();
  groupDots[static_cast<std::size_t>(groupInView)]->visible = true;
  showProgress();
  fillShelf();
}

int StageSelector::groupOf(std::int64_t stage) {
  if (stage < 1 || stage > kGroups * kGroupSize) return 1;
  return static_cast<int>((stage - 1) / kGroupSize) + 1;
}

void StageSelector::fillShelf() {
  if (currentShelf) currentShelf->showGroup(game.progress.highestStage, groupInView);
}

void StageSelector::slideNext(eng::Event&) {
  // One slide at a time: a click on either arrow while the strip moves does nothing.
  if (sliding_ || groupInView >= stageCount / kGroupSize) return;
  nextOn_btn->events.unsubscribe(eng::Notice::Click, {this, "slideNext"});
  addShelf(look::kShelfStep * static_cast<float>(groupInView));
  groupDots[static_cast<std::size_t>(groupInView)]->visible = false;
  ++groupInView;
  fillShelf();
  sliding_ = true;
  slide_ = runtime()->tween(shelfStrip->shared_from_this(), &eng::Node::x, shelfStrip->x - look::kShelfStep, 0.2f, eng::Ease::QuadOut,
                            [this] {
                              sliding_ = false;
                              slideEnded();
                            });
}

void StageSelector::slidePrevious(eng::Event&) {
  if (sliding_ || groupInView <= 1 || !previousShelf) return;
  prevOn_btn->events.unsubscribe(eng::Notice::Click, {this, "slidePrevious"});
  addShelf(previousShelf->x - look::kShelfStep);
  groupDots[static_cast<std::size_t>(groupInView)]->visible = false;
  --groupInView;
  fillShelf();
  sliding_ = true;
  slide_ = runtime()->tween(shelfStrip->shared_from_this(), &eng::Node::x, shelfStrip->x + look::kShelfStep, 0.2f, eng::Ease::QuadOut,
                            [this] {
                              sliding_ = false;
                              slideEnded();
                            });
}

void StageSelector::slideEnded() {
  // Attaching a handler that is attached already changes nothing.
  prevOn_btn->events.subscribe(eng::Notice::Click, {this, "slidePrevious"}, [this](eng::Event& e) { slidePrevious(e); });
  nextOn_btn->events.subscribe(eng::Notice::Click, {this, "slideNext"}, [this](eng::Event& e) { slideNext(e); });
  // The shelf that was in view leaves; its buttons let go of their handlers as they leave.
  if (previousShelf && previousShelf != currentShelf) shelfStrip->removeChild(previousShelf.get());
  // The dot of the group in view, and the arrows that can be used from it.
  groupDots[static_cast<std::size_t>(groupInView)]->visible = true;
  bool last = groupInView == stageCount / kGroupSize;
  nextOn_btn->visible = !last;
  nextOff_btn->visible = last;
  bool first = groupInView == 1;
  prevOn_btn->visible = !first;
  prevOff_btn->visible = first;
  // The shelf in view is the one to leave next time.
  previousShelf = currentShelf;
}

void StageSelector::showProgress() {
  progressBar->gotoAndStop(static_cast<int>(game.progress.highestStage / 2));
  // After the last stage is won (73) the share would read 101: it never shows more than 100.
  std::int64_t percent = std::min<std::int64_t>(100, game.progress.highestStage * 100 / stageCount);
  percentText->text = std::to_string(percent) + "   %";
}

void StageSelector::saveStars(std::int64_t stage, std::int64_t stars) {
  // Only a stage of the game addresses an entry: anything else would grow the list.
  if (stage <= stageCount) game.progress.setStars(stage, stars);
  saveProgress();
}

void StageSelector::saveProgress() {
  // The progress shown is the progress made: it moves as soon as a stage is won.
  showProgress();
  game.saved.saveStageProgress(game.progress);
  game.log("selector: saved stage " + std::to_string(game.progress.highestStage) + ", helps " + std::to_string(game.progress.helps));
}

void StageSelector::dismiss() {
  bool wasShown = visible;
  visible = false;
  // Hidden at once; a ghost of it slides away over the title.
  if (wasShown && parent() && onDisplay())
    eng::leave(*parent(), parent()->childIndex(this) + 1, shared_from_this(), kScreenSlide, 0,
               eng::Runtime::current().framesFor(kScreenTransition), false);
  if (hooks.dismissed) hooks.dismissed();
}

}  // namespace sowar
