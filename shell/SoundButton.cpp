#include "shell/SoundButton.h"

#include "shell/GameRoot.h"
#include "shell/Widgets.h"

namespace sowar {

SoundToggleBtnMC::SoundToggleBtnMC() : eng::Node("soundToggleBtnMC") {
  x = 14;
  y = 14;
  auto face = eng::make<eng::Button>("btn");
  auto disc = eng::make<eng::Ellipse>("disc", 54, 54, eng::Color::rgb(0xffffff, 60));
  disc->border = eng::Color::rgb(0xffffff, 160);
  disc->borderWidth = 2;
  face->addChild(disc);
  auto icon = iconPicture("ui/sound-on", 36);
  icon->x = 9;
  icon->y = 9;
  face->addChild(icon);
  btn = face.get();
  addChild(face);
  auto mute = eng::make<eng::Node>("muteIcon_mc");
  auto cross = eng::make<eng::Ellipse>("back", 54, 54, eng::Color::rgb(0x1d3557, 210));
  mute->addChild(cross);
  auto muted = iconPicture("ui/sound-off", 36);
  muted->x = 9;
  muted->y = 9;
  mute->addChild(muted);
  muteIcon_mc = mute.get();
  addChild(mute);
}

void SoundToggleBtnMC::init() {
  muteIcon_mc->visible = false;
  events.subscribe(eng::Notice::Click, {this, "muting"}, [this](eng::Event& e) { muting(e); });
}

void SoundToggleBtnMC::muting(eng::Event&) {
  GameRoot& r = root();
  r.sndBol = !r.sndBol;
  muteIcon_mc->visible = !r.sndBol;
}

}  // namespace sowar
