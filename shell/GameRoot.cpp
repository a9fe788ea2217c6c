// The game root: start-up in its fixed order, opening a stage, the shelf services and the
// title screen's buttons.
#include "shell/GameRoot.h"

#include "BuildSettings.h"
#include "engine/Runtime.h"
#include "helps/DailyBonus.h"
#include "levels/Level.h"
#include "overlays/Overlays.h"
#include "puzzle/Page.h"
#include "puzzle/ZoomView.h"
#include "rating/Rating.h"
#include "selector/Selector.h"
#include "selector/Shelf.h"
#include "shell/SoundButton.h"
#include "shell/Title.h"

namespace sowar {

namespace {
GameRoot* g_root = nullptr;
}

GameRoot& root() { return *g_root; }
GameRoot* rootOrNull() { return g_root; }

GameRoot::GameRoot(plat::Services services, std::vector<std::shared_ptr<const LevelData>> levels)
    : eng::Node("root"), svc_(std::move(services)), levels_(std::move(levels)) {
  g_root = this;
  // The title screen, then the fixed components in stacking order: the selector, then (above
  // it, where the puzzle screen goes) everything that must show over a puzzle screen.
  addChild(eng::make<TitleBackdrop>());
  auto buttons = eng::make<TitleButtons>();
  btns_mc = buttons.get();
  addChild(buttons);
  auto soundBtn = eng::make<SoundToggleBtnMC>();
  soundToggleBtnMC = soundBtn.get();
  addChild(soundBtn);
  auto sld = eng::make<Sld>();
  sld_mc = sld.get();
  addChild(sld);
  auto banner = eng::make<NewHelpUpMC>();
  newLev_mc = banner.get();
  addChild(banner);
  auto zoom = eng::make<ImageZoomMainMC>();
  imgOut_mc = zoom.get();
  addChild(zoom);
  auto rate = eng::make<RaterMainMC>();
  rate_mc = rate.get();
  addChild(rate);
  auto fin = eng::make<FinalWiningUp>();
  finalWining_mc = fin.get();
  addChild(fin);
  auto daily = eng::make<SchudHelpsMC>();
  shuHelp_mc = daily.get();
  addChild(daily);
  auto first = eng::make<FirsMsg>();
  first_msg = first.get();
  addChild(first);
}

GameRoot::~GameRoot() {
  if (g_root == this) g_root = nullptr;
}

void GameRoot::init() {
  // 1.-4.
  shr = &svc_.stores->open("zellivo");
  ads = svc_.ads;
  videoShowingTimes = shr->get("videoShowingTimes").value_or(plat::Value()).asInt();
  bannerId = settings::bannerId;
  intId = settings::interstitialId;
  videoID = settings::videoId;
  // 5. Advertising events, in this order.
  ads->events.subscribe(eng::Notice::VideoClosed, {this, "videoClosed"}, [this](eng::Event& e) { videoClosed(e); });
  ads->events.subscribe(eng::Notice::VideoFailed, {this, "videoFaled"}, [this](eng::Event& e) { videoFaled(e); });
  ads->events.subscribe(eng::Notice::VideoReceived, {this, "videoResceved"}, [this](eng::Event& e) { videoResceved(e); });
  ads->events.subscribe(eng::Notice::VideoRewarded, {this, "videoRewarded"}, [this](eng::Event& e) { videoRewarded(e); });
  ads->events.subscribe(eng::Notice::VideoClicked, {this, "videoClicked"}, [this](eng::Event& e) { videoClicked(e); });
  ads->events.subscribe(eng::Notice::BannerFailed, {this, "bannerFailed"}, [this](eng::Event& e) { bannerFailed(e); });
  // 6.-9.
  bannerShowing();
  letExit = false;
  totalFinishedPagesArr = plat::newList();
  sndBol = true;
  // 10. The level registry: each lookup makes a fresh level instance.
  crosssArr.clear();
  for (std::size_t n = 1; n <= levels_.size(); ++n) {
    auto data = levels_[n - 1];
    crosssArr[std::to_string(n)] = [data] { return eng::make<Level>(data); };
  }
  // 11.-12. Sound state and the sound registry.
  mySound.clear();
  myChannel.clear();
  myTransform.volume = 1;
  soundArr.clear();
  for (const char* name : {"sett", "cor", "ron", "win", "help", "begin"}) soundArr[name] = {name};
  // 13.-18.
  btns_mc->child("play_btn")->events.subscribe(eng::Notice::Click, {this, "playing"}, [this](eng::Event& e) { playing(e); });
  svc_.lifecycle->events.subscribe(eng::Notice::Deactivate, {this, "handleDeactivate"}, [this](eng::Event& e) { handleDeactivate(e); });
  svc_.lifecycle->setKeepAwake(true);
  svc_.lifecycle->events.subscribe(eng::Notice::Activate, {this, "handleActivate"}, [this](eng::Event& e) { handleActivate(e); });
  eng::Runtime::current().stage().events.subscribe(eng::Notice::KeyDown, {this, "fl_OptionsMenuHandler"},
                                                   [this](eng::Event& e) { fl_OptionsMenuHandler(e); });
  btns_mc->child("help_btn")->events.subscribe(eng::Notice::Click, {this, "helping"}, [this](eng::Event& e) { helping(e); });
}

void GameRoot::paging(const std::string& stgNum, const std::shared_ptr<ShelfOnMC>& btnMC) {
  curBtn = btnMC;
  page = eng::make<Page1>();
  page->stage_txt->text = stgNum;
  page->helps_txt->text = std::to_string(sld_mc->helpsNum);
  addChildAbove(page, sld_mc);
  std::optional<std::int64_t> saved;
  std::size_t index = static_cast<std::size_t>(std::stoll(stgNum));
  if (sld_mc->mainArr && index < sld_mc->mainArr->size() && !(*sld_mc->mainArr)[index].isNone())
    saved = (*sld_mc->mainArr)[index].asInt();
  page->staring(saved);
  auto it = crosssArr.find(stgNum);
  if (it != crosssArr.end()) page->starting(it->second);
}

void GameRoot::reStaringCurBtn() {
  if (curBtn && curBtn->shelf) curBtn->shelf->reStaring(*curBtn);
}

void GameRoot::getNextShelf() {
  if (!nextBtn) return;
  nextBtn->lock_mc->visible = false;
  if (nextBtn->shelf) nextBtn->shelf->subscribeShowStage(*nextBtn);
}

void GameRoot::playing(eng::Event&) {
  shuHelp_mc->dailyHelping();
  sld_mc->visible = true;
  sld_mc->starting();
}

void GameRoot::helping(eng::Event&) {
  if (first_msg->currentFrame() == 1) first_msg->gotoAndPlay(2);
}

void GameRoot::playS(const std::string& snd) {
  auto it = soundArr.find(snd);
  if (it == soundArr.end() || it->second.empty()) return;  // not a registered sound: nothing plays
  mySound = it->second.front();
  myTransform.volume = 1.5f;
  if (sndBol) {
    svc_.sound->play(mySound, myTransform.volume);
    myChannel = mySound;
  }
}

}  // namespace sowar
