// The single outermost object: shared state, start-up, level and sound registries, opening a
// stage, sound effects, the device lifecycle and the Back key, and the advertising handlers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "platform/Platform.h"

namespace sowar {

class Level;
class Page1;
class Sld;
class ShelfOnMC;
class SchudHelpsMC;
class RaterMainMC;
class FirsMsg;
class FinalWiningUp;
class NewHelpUpMC;
class ImageZoomMainMC;
class SoundToggleBtnMC;
struct LevelData;

using LevelFactory = std::function<std::shared_ptr<Level>()>;

class GameRoot : public eng::Node {
 public:
  // levels: the content of the 72 stages (index 0 is stage 1).
  GameRoot(plat::Services services, std::vector<std::shared_ptr<const LevelData>> levels);
  ~GameRoot() override;

  // Start-up: the 18 steps, run once as the root's own initialisation.
  void init() override;

  // ---- fixed components of the layout ----
  eng::Node* btns_mc = nullptr;  // play_btn, help_btn
  Sld* sld_mc = nullptr;
  SchudHelpsMC* shuHelp_mc = nullptr;
  RaterMainMC* rate_mc = nullptr;
  FirsMsg* first_msg = nullptr;
  FinalWiningUp* finalWining_mc = nullptr;
  NewHelpUpMC* newLev_mc = nullptr;
  ImageZoomMainMC* imgOut_mc = nullptr;
  SoundToggleBtnMC* soundToggleBtnMC = nullptr;

  // ---- shared state ----
  plat::Store* shr = nullptr;
  std::map<std::string, LevelFactory> crosssArr;
  std::map<std::string, std::vector<std::string>> soundArr;
  std::shared_ptr<Page1> page;
  std::shared_ptr<ShelfOnMC> curBtn;
  std::shared_ptr<ShelfOnMC> nextBtn;
  plat::ListPtr totalFinishedPagesArr;
  bool sndBol = true;
  bool letExit = false;
  std::int64_t videoShowingTimes = 0;
  std::shared_ptr<eng::Node> video_btn;
  plat::Ads* ads = nullptr;
  std::string bannerId, intId, videoID;
  std::string mySound;                      // the sound object of the latest request
  std::string myChannel;                    // the playback started last ("" : idle)
  struct { float volume = 1; } myTransform;  // one volume transform, reused

  // ---- operations ----
  void paging(const std::string& stgNum, const std::shared_ptr<ShelfOnMC>& btnMC);
  void reStaringCurBtn();
  void getNextShelf();
  void playing(eng::Event&);
  void helping(eng::Event&);
  void playS(const std::string& snd);
  // lifecycle and Back key
  void handleDeactivate(eng::Event&);
  void handleActivate(eng::Event&);
  void exitLetting(eng::Event&);
  void fl_OptionsMenuHandler(eng::Event&);
  bool rearmed() const;  // whether the one-shot re-arm subscription is present
  // advertising
  void bannerShowing();
  void bannerFailed(eng::Event&);
  void showingAdInt();
  void onAdReceived(eng::Event&);
  void cacheVideo();
  void showVideo();
  void videoResceved(eng::Event&);
  void videoRewarded(eng::Event&);
  void videoClicked(eng::Event&);
  void videoClosed(eng::Event&);
  void videoFaled(eng::Event&);

  // ---- platform ----
  plat::Services& services() { return svc_; }
  void log(const std::string& line) { svc_.log->line(line); }
  const std::vector<std::shared_ptr<const LevelData>>& levels() const { return levels_; }

 private:
  plat::Services svc_;
  std::vector<std::shared_ptr<const LevelData>> levels_;
};

// The running game's root (set while a GameRoot exists).
GameRoot& root();
GameRoot* rootOrNull();

}  // namespace sowar
