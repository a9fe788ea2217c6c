#include "shell/Title.h"

#include "ui/Widgets.h"

#include <cmath>

namespace sowar {

using eng::Color;

TitleBackdrop::TitleBackdrop() : eng::Node("title_bg") {
  // The background takes taps, as every screen does: a tap anywhere on the game reaches the root.
  mouseChildren = false;
  opaqueCover = {0, 0, 480, 800};  // its gradient is opaque
  unchanging = true;
  ground = Ground{Color::rgb(0x0f2a4a), Color::rgb(0x2a9d8f)};
  // Picture cards fanned behind the name: white frames holding three of the stages' pictures.
  struct Card {
    const char* picture;
    float x, y, w;
  } cards[] = {{"ui/title-img5", 34, 330, 150}, {"ui/title-img12", 296, 318, 150}, {"ui/title-img1", 150, 296, 180}};
  for (const auto& c : cards) {
    auto frame = eng::make<eng::Box>("card", c.w + 12, c.w * 0.75f + 12, Color::rgb(0xffffff), 10);
    frame->shadow = Color::rgb(0x000000, 90);
    frame->shadowOffset = 5;
    frame->x = c.x;
    frame->y = c.y;
    auto pic = eng::make<eng::Bitmap>(c.picture, "pic");
    pic->x = 6;
    pic->y = 6;
    pic->setWidth(c.w);
    pic->setHeight(c.w * 0.75f);
    frame->addChild(pic);
    frame->unchanging = pic->unchanging = true;  // kept with the backdrop
    addChild(frame);
  }
  auto name = eng::make<eng::TextField>("name", 480, 150, eng::TextStyle{eng::Font::Kufi, 118, Color::rgb(0xffffff), eng::Align::Center});
  name->text = "صور";
  name->y = 80;
  auto shadow = eng::make<eng::TextField>("name_shadow", 480, 150, eng::TextStyle{eng::Font::Kufi, 118, Color::rgb(0xe76f51, 200), eng::Align::Center});
  shadow->text = "صور";
  shadow->x = 4;
  shadow->y = 86;
  name->unchanging = shadow->unchanging = true;
  addChild(shadow);
  addChild(name);
  auto tagline = eng::make<eng::TextField>("tagline", 480, 44, eng::TextStyle{eng::Font::NaskhBold, 27, Color::rgb(0xffe8a3), eng::Align::Center});
  tagline->text = "كلمات متقاطعة بالصور";
  tagline->y = 232;
  tagline->unchanging = true;
  addChild(tagline);
}

void TitleBackdrop::draw(eng::Canvas& c, const eng::Xform& xf) const {
  c.fillRoundRect(xf.apply(eng::Rect{0, 0, 480, 800}), 0, ground->top.faded(xf.alpha), ground->bottom.faded(xf.alpha));
  // Soft rings of light behind the name, inside the stage's edges: a window of another shape
  // shows the backdrop's gradient beyond them, which a ring cut off at the edge would break.
  for (int i = 0; i < 4; ++i) {
    float r = 84 + static_cast<float>(i) * 28;
    c.fillEllipse(xf.apply(eng::Rect{240 - r, 172 - r, 2 * r, 2 * r}), Color::rgb(0xffffff, static_cast<std::uint8_t>(16 - i * 3)).faded(xf.alpha));
  }
}

TitleButtons::TitleButtons() : eng::Node("btns_mc") {
  // The names form the target paths the automation tests click, such as "btns_mc/play_btn". Each x
  // centres its button: (480 - 270) / 2 = 105 here, (480 - 220) / 2 = 130 below.
  auto play = pillButton("play_btn", "العب", 270, 78, Color::rgb(0xffd166), Color::rgb(0xf4a261), Color::rgb(0x3b2300), 34);
  play->x = 105;
  play->y = 520;
  addChild(play);
  auto help = pillButton("help_btn", "طريقة اللعب", 220, 58, Color::rgb(0x48cae4), Color::rgb(0x0096c7), Color::rgb(0xffffff), 22);
  help->x = 130;
  help->y = 618;
  addChild(help);
}

}  // namespace sowar
