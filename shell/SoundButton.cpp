#include "shell/SoundButton.h"

#include "shell/GameRoot.h"

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {

bool soundOn() { return rootOrNull() ? root().soundOn : true; }

// The disc: on, white with a blue ring and the sounding speaker; off, dark blue with a red ring
// and the struck-through speaker.
class SoundFace : public eng::Button {
 public:
  explicit SoundFace(float size) : eng::Button("btn"), size_(size) {}
  Rect contentBounds() const override { return {0, 0, size_, size_}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    Rect r = xf.apply(Rect{0, 0, size_, size_});
    float ring = size_ * 0.07f * xf.sx;
    Rect inner{r.x + ring, r.y + ring, r.w - 2 * ring, r.h - 2 * ring};
    Rect icon{r.x + r.w * 0.19f, r.y + r.h * 0.19f, r.w * 0.62f, r.h * 0.62f};
    c.fillEllipse({r.x, r.y + 2 * xf.sy, r.w, r.h}, Color::rgb(0x000000, 60).faded(xf.alpha));
    if (soundOn()) {
      c.fillEllipse(r, Color::rgb(0x48cae4).faded(xf.alpha));
      c.fillEllipse(inner, Color::rgb(0xffffff).faded(xf.alpha));
      c.drawImage("ui/sound-on", icon, xf.alpha);
    } else {
      c.fillEllipse(r, Color::rgb(0xef476f).faded(xf.alpha));
      c.fillEllipse(inner, Color::rgb(0x1d3557).faded(xf.alpha));
      c.drawImage("ui/sound-off", icon, xf.alpha * 0.95f);
    }
  }

 private:
  float size_;
};

}  // namespace

SoundButton::SoundButton(std::string name, float size) : eng::Node(std::move(name)) {
  x = 14;
  y = 14;
  auto face = eng::make<SoundFace>(size);
  button = face.get();
  addChild(face);
  // The mute icon part: the face draws what it shows; its visibility says whether sound is off.
  auto mute = eng::make<eng::Node>("muteIcon_mc");
  mute->mouseEnabled = false;
  muteIcon = mute.get();
  addChild(mute);
}

void SoundButton::init() {
  muteIcon->visible = !soundOn();
  events.subscribe(eng::Notice::Click, {this, "toggleSound"}, [this](eng::Event& e) { toggleSound(e); });
}

void SoundButton::toggleSound(eng::Event&) {
  GameRoot& r = root();
  r.soundOn = !r.soundOn;
  muteIcon->visible = !r.soundOn;
  if (r.soundButton) r.soundButton->muteIcon->visible = !r.soundOn;
}

}  // namespace sowar
