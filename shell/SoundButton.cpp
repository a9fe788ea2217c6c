#include "shell/SoundButton.h"

#include "shell/GameRoot.h"
#include "shell/Widgets.h"

namespace sowar {

SoundButton::SoundButton() : eng::Node("soundToggleBtnMC") {
  x = 14;
  y = 14;
  // A round disc with an icon: the button, and over it the mute icon shown while sound is off.
  auto disc = [](std::shared_ptr<eng::Node> holder, eng::Color fill, const std::string& icon) {
    auto back = eng::make<eng::Ellipse>("disc", 54, 54, fill);
    back->border = eng::Color::rgb(0xffffff, 160);
    back->borderWidth = 2;
    holder->addChild(back);
    auto pic = iconPicture(icon, 36);
    pic->x = 9;
    pic->y = 9;
    holder->addChild(pic);
    return holder;
  };
  auto face = disc(eng::make<eng::Button>("btn"), eng::Color::rgb(0xffffff, 60), "ui/sound-on");
  button = face.get();
  addChild(face);
  auto mute = disc(eng::make<eng::Node>("muteIcon_mc"), eng::Color::rgb(0x1d3557, 210), "ui/sound-off");
  muteIcon = mute.get();
  addChild(mute);
}

void SoundButton::init() {
  muteIcon->visible = false;
  events.subscribe(eng::Notice::Click, {this, "toggleSound"}, [this](eng::Event& e) { toggleSound(e); });
}

void SoundButton::toggleSound(eng::Event&) {
  GameRoot& r = root();
  r.soundOn = !r.soundOn;
  muteIcon->visible = !r.soundOn;
}

}  // namespace sowar
