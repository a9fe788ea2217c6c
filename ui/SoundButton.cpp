#include "ui/SoundButton.h"

#include <cmath>

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {

// The speaker drawn in r: its body and cone, and with sound on two waves sounding from it.
void speaker(eng::Canvas& c, const Rect& r, Color ink, bool waves) {
  auto at = [&](float u, float v) { return eng::Point{r.x + r.w * u, r.y + r.h * v}; };
  c.fillPolygon({at(0.16f, 0.38f), at(0.34f, 0.38f), at(0.34f, 0.62f), at(0.16f, 0.62f)}, ink);
  c.fillPolygon({at(0.30f, 0.38f), at(0.54f, 0.17f), at(0.54f, 0.83f), at(0.30f, 0.62f)}, ink);
  if (!waves) return;
  // Each wave an arc band about the cone's mouth, drawn as a run of short quads that overlap a
  // little, so that their soft edges leave no seams.
  for (float radius : {0.19f, 0.34f}) {
    const float half = 0.055f, from = -0.85f, to = 0.85f, overlap = 0.06f;
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
      float a0 = from + (to - from) * static_cast<float>(i) / steps, a1 = from + (to - from) * static_cast<float>(i + 1) / steps;
      if (i > 0) a0 -= overlap;
      auto p = [&](float rad, float a) { return at(0.56f + rad * std::cos(a), 0.5f + rad * std::sin(a)); };
      c.fillPolygon({p(radius - half, a0), p(radius + half, a0), p(radius + half, a1), p(radius - half, a1)}, ink);
    }
  }
}

// The disc. On: bright green with a white rim and a white speaker sounding. Off: dark, its
// speaker grey and silent, struck through in red, with a red rim: on and off read apart at a
// glance, on the light title as on the dark bars.
class SoundFace : public eng::Button {
 public:
  SoundFace(const Progress& progress, float size) : eng::Button("btn"), progress_(progress), size_(size) {}
  Rect contentBounds() const override { return {0, 0, size_, size_}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    Rect r = xf.apply(Rect{0, 0, size_, size_});
    float ring = size_ * 0.08f * xf.sx;
    Rect inner{r.x + ring, r.y + ring, r.w - 2 * ring, r.h - 2 * ring};
    Rect icon{r.x + r.w * 0.2f, r.y + r.h * 0.2f, r.w * 0.6f, r.h * 0.6f};
    auto D = [&](Color col) { return col.drawn(xf.alpha, xf.shade); };
    c.fillEllipse({r.x, r.y + 2 * xf.sy, r.w, r.h}, Color::rgb(0x000000, 70).faded(xf.alpha));
    if (progress_.soundOn) {
      c.fillEllipse(r, D(Color::rgb(0xffffff)));
      c.fillEllipse(inner, D(Color::rgb(0x2fbf71)));
      c.fillEllipse({inner.x + inner.w * 0.12f, inner.y + inner.h * 0.06f, inner.w * 0.76f, inner.h * 0.5f}, Color::rgb(0xffffff, 40).faded(xf.alpha));
      speaker(c, icon, D(Color::rgb(0xffffff)), true);
    } else {
      c.fillEllipse(r, D(Color::rgb(0xef476f)));
      c.fillEllipse(inner, D(Color::rgb(0x1d3557)));
      speaker(c, icon, D(Color::rgb(0x8d99ae)), false);
      // The stroke through it, white-edged so it reads on the dark face.
      auto at = [&](float u, float v) { return eng::Point{r.x + r.w * u, r.y + r.h * v}; };
      const float e = 0.075f, w = 0.05f;
      c.fillPolygon({at(0.25f - e, 0.25f), at(0.25f, 0.25f - e), at(0.75f + e, 0.75f), at(0.75f, 0.75f + e)}, D(Color::rgb(0xffffff)));
      c.fillPolygon({at(0.25f - w, 0.25f), at(0.25f, 0.25f - w), at(0.75f + w, 0.75f), at(0.75f, 0.75f + w)}, D(Color::rgb(0xef233c)));
    }
  }

 private:
  const Progress& progress_;
  float size_;
};

}  // namespace

SoundButton::SoundButton(GameContext& game, std::string name, float size) : eng::Node(std::move(name)), game_(game) {
  x = 14;
  y = 14;
  auto face = eng::make<SoundFace>(game_.progress, size);
  button = face.get();
  addChild(face);
  // The mute icon part: the face draws what it shows; its visibility says whether sound is off.
  auto mute = eng::make<eng::Node>("muteIcon_mc");
  mute->mouseEnabled = false;
  muteIcon = mute.get();
  addChild(mute);
}

void SoundButton::init() {
  muteIcon->visible = !game_.progress.soundOn;
  events.subscribe(eng::Notice::Click, {this, "toggleSound"}, [this](eng::Event& e) { toggleSound(e); });
}

void SoundButton::toggleSound(eng::Event&) {
  bool& on = game_.progress.soundOn;
  on = !on;
  muteIcon->visible = !on;
  if (game_.soundSwitched) game_.soundSwitched(on);
}

}  // namespace sowar
