// The rating prompt: while the highest unlocked stage is from 35 to 44, a win offers a button
// that opens a dialog asking for a rating on the store, until the player rates or declines.
#include "rating/RatingPrompt.h"

#include <algorithm>

#include "BuildSettings.h"
#include "engine/Motion.h"
#include "engine/Render.h"
#include "ui/Widgets.h"

namespace sowar {

using eng::Color;

namespace {
constexpr float kDialogTransition = 0.2f;  // seconds the dialog takes to come in or go
constexpr int kFrames = 20;  // 1 idle, 2-9 the button comes in, 10 go-rate, 11-15, 16 dialog, 17-20 away
constexpr eng::Rect kButton{343, 6, 50, 50};  // the go-rate button where it waits
}

RatingPrompt::RatingPrompt(GameContext& game) : eng::Clip("rate_mc", kFrames), game(game) {
  setFrameAction(kIdle, [this] {
    store = &this->game.saved.store(stores::kRating);
    firstRatingStage = 35;
    stop();
  });
  setFrameAction(kOffering, [this] {
    stop();
    offerButton->events.subscribe(eng::Notice::Click, {this, "openDialog"}, [this](eng::Event& e) { openDialog(e); });
  });
  setFrameAction(kAsking, [this] {
    stop();
    dialog = eng::make<RatingDialog>(*this);
    addChild(dialog);
    eng::popIn(dialog, eng::Runtime::current().framesFor(kDialogTransition), 0.86f);
  });
  // A round button with a raised thumb, nothing like the stars it is seen with: in the title's
  // and the selector's top bar beside their titles, in a puzzle screen's column of controls.
  auto btn = iconButton("goRate_btn", "ui/rate", kButton.w, Color::rgb(0xc7f9cc), Color::rgb(0x38b000));
  offerButton = btn.get();
  addChild(btn);
  visible = false;
}

void RatingPrompt::placeOffer(std::optional<eng::Rect> spot) {
  spot_ = spot;
  frameChanged();
}

bool RatingPrompt::dialogShown() const { return dialog && dialog->parent() == this; }

void RatingPrompt::frameChanged() {
  int f = currentFrame();
  visible = f != kIdle;
  // The go-rate button drops in from above the top edge until it offers, and stays until the dialog.
  float t = std::clamp(static_cast<float>(f - kIdle) / static_cast<float>(kOffering - kIdle), 0.f, 1.f);
  offerButton->visible = f > kIdle && f < kAsking;
  eng::Rect at = spot_.value_or(kButton);
  offerButton->scaleX = offerButton->scaleY = at.w / kButton.w;
  offerButton->x = at.x;
  offerButton->y = at.y - (at.y + at.h + 8) * (1 - t);
  if (f != kAsking && dialogShown()) closeDialog();
}

void RatingPrompt::closeDialog() {
  if (!dialogShown()) return;
  // Gone at once, drawn fading away with its veil.
  if (onDisplay()) eng::fadeAway(dialog, eng::Runtime::current().framesFor(kDialogTransition), 0.92f);
  removeChild(dialog.get());
}

void RatingPrompt::draw(eng::Canvas&, const eng::Xform&) const {}

eng::Rect RatingPrompt::contentBounds() const { return dialogShown() ? eng::Rect{0, 0, 480, 800} : eng::Rect{}; }

void RatingPrompt::considerRating(std::int64_t n) {
  RatingGate gate = game.saved.ratingGate();
  game.log("rating check at stage " + std::to_string(n));
  if (gate == RatingGate::NotYet) {
    saveRating(RatingGate::Open);
    return;
  }
  if (n < firstRatingStage) return;
  if (n < firstRatingStage + 10) {
    if (gate != RatingGate::Closed) play();
  }
}

void RatingPrompt::saveRating(RatingGate gate) { game.saved.saveRatingGate(gate); }

void RatingPrompt::openDialog(eng::Event&) {
  play();
  offerButton->events.unsubscribe(eng::Notice::Click, {this, "openDialog"});
}

RatingDialog::RatingDialog(RatingPrompt& host) : eng::Node("rateBox"), host_(host) {
  appId = settings::appId;
  auto card = panel("card", 400, 330, Color::rgb(0xffffff), Color::rgb(0xf1f5f9), 26);
  card->x = 40;
  card->y = 230;
  addChild(card);
  auto title = textLine("title", "هل أعجبتك صور؟", 400, 28, Color::rgb(0x1d3557), eng::Font::Kufi);
  title->x = 40;
  title->y = 250;
  addChild(title);
  auto body = textLine("body", "قيّمها على متجر Google Play", 380, 20, Color::rgb(0x457b9d));
  body->x = 50;
  body->y = 306;
  addChild(body);
  auto rateB = pillButton("rate_btn", "قيّم الآن", 300, 58, Color::rgb(0xffd166), Color::rgb(0xf77f00), Color::rgb(0x3b2300), 24);
  rateB->x = 90;
  rateB->y = 366;
  rate_btn = rateB.get();
  addChild(rateB);
  auto laterB = pillButton("later_btn", "لاحقاً", 140, 50, Color::rgb(0xa8dadc), Color::rgb(0x74b3ce), Color::rgb(0x1d3557), 20);
  laterB->x = 250;
  laterB->y = 444;
  later_btn = laterB.get();
  addChild(laterB);
  auto noB = pillButton("no_btn", "لا، شكراً", 140, 50, Color::rgb(0xe5e5e5), Color::rgb(0xbdbdbd), Color::rgb(0x424242), 20);
  noB->x = 90;
  noB->y = 444;
  no_btn = noB.get();
  addChild(noB);
}

void RatingDialog::init() {
  rate_btn->events.subscribe(eng::Notice::Click, {this, "rate"}, [this](eng::Event& e) { rate(e); });
  later_btn->events.subscribe(eng::Notice::Click, {this, "later"}, [this](eng::Event& e) { later(e); });
  no_btn->events.subscribe(eng::Notice::Click, {this, "noRate"}, [this](eng::Event& e) { noRate(e); });
}

void RatingDialog::rate(eng::Event&) {
  GameContext& g = host_.game;
  g.services.network->open(std::string("https://") + settings::storeHost + "/store/apps/details?id=" + appId);
  host_.saveRating(RatingGate::Closed);
  g.backupOnExit = false;
  host_.play();
}

void RatingDialog::draw(eng::Canvas& c, const eng::Xform& xf) const {
  // The veil over the whole stage, whatever scale the dialog is drawn at as it comes and goes.
  eng::Point stage = eng::stageSize();
  c.fillRect(eng::Rect{0, 0, stage.x, stage.y}, Color::rgb(0x081c30, 150).faded(xf.alpha));
}

void RatingDialog::later(eng::Event&) { host_.closeDialog(); }

void RatingDialog::noRate(eng::Event&) {
  host_.saveRating(RatingGate::Closed);
  host_.play();
}

}  // namespace sowar
