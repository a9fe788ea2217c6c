// The helps counter: the stored change, and the "+N" that flies to the count and stands beside it.
#include "helps/HelpsCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/Motion.h"
#include "ui/Widgets.h"

namespace sowar {

namespace {

using eng::Color;
using eng::Rect;

constexpr float kFlight = 0.5f, kTagTime = 0.8f;
constexpr float kTagH = 30;  // the "+N" badge's height

// "+N" on a golden badge: what flies to the count, and what stays beside it a moment.
class HelpsBadge : public eng::Node {
 public:
  explicit HelpsBadge(std::string text, std::string name = "helpsGained") : eng::Node(std::move(name)), text_(std::move(text)) {
    mouseEnabled = false;
    mouseChildren = false;
  }
  Rect contentBounds() const override { return {-22, -kTagH / 2, 44, kTagH}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    Rect r = xf.apply(contentBounds());
    c.fillRoundRect({r.x, r.y + 2 * xf.sy, r.w, r.h}, r.h / 2, Color::rgb(0x000000, 70).faded(xf.alpha), Color::rgb(0x000000, 70).faded(xf.alpha));
    c.fillRoundRect(r, r.h / 2, Color::rgb(0xffe08a).faded(xf.alpha), Color::rgb(0xfb8500).faded(xf.alpha));
    c.strokeRoundRect(r, r.h / 2, 2 * xf.sx, Color::rgb(0xffffff, 220).faded(xf.alpha));
    c.drawText(eng::TextStyle{eng::Font::Sans, 17, Color::rgb(0xffffff), eng::Align::Center}, text_, r, xf.sy, xf.alpha);
  }

 private:
  std::string text_;
};

// The "+N" beside the count, rising a little (rise: how far) and fading out; scale < 1 for a
// smaller tag where the room is tight.
void tagBeside(eng::Node& screen, eng::Point at, const std::string& text, float rise = 14, float scale = 1) {
  // A newer gain's tag takes the place of one still showing.
  while (eng::Node* old = screen.child("helpsTag")) screen.removeChild(old);
  auto tag = eng::make<HelpsBadge>(text, "helpsTag");
  tag->x = at.x;
  tag->y = at.y;
  tag->scaleX = tag->scaleY = scale;
  tag->floats = true;
  screen.addChild(tag);
  HelpsBadge* t = tag.get();
  eng::Runtime& rt = eng::Runtime::current();
  rt.glide(
      tag, rt.framesFor(kTagTime),
      [t, rise](float k) {
        t->look.dy = -rise * k;
        t->look.fade = k < 0.6f ? 1 : (1 - k) / 0.4f;
      },
      [t] {
        eng::NodePtr keep = t->shared_from_this();
        t->removeFromParent();
      });
}

// The room under the count (at, its centre, and its foot, in the screen's coordinates) down to the
// first control of the screen that stands below it in its column, or the screen's foot.
Rect roomUnder(const eng::Node& screen, eng::Point at, float foot) {
  float bottom = 800;
  for (const auto& n : screen.children()) {
    if (!n->visible || !n->pressable) continue;
    Rect own = n->bounds();
    eng::Point top = eng::pointIn(*n, {own.x, own.y}, screen), end = eng::pointIn(*n, {own.x + own.w, own.y + own.h}, screen);
    if (top.y >= foot && top.x < at.x + 22 && at.x - 22 < end.x) bottom = std::min(bottom, top.y);
  }
  return {at.x - 22, foot, 44, bottom - foot};
}

// The count shows its old value until the "+N" arrives, then counts up with a bump. Where the
// flight starts and ends is read when it starts: a panel may still be coming in before that.
void showGain(eng::Node& screen, eng::TextField& count, std::int64_t before, std::int64_t after, const eng::Node* source, int wait,
              const std::shared_ptr<HelpsCounter::Counting>& counting) {
  eng::Runtime& rt = eng::Runtime::current();
  auto countPtr = std::static_pointer_cast<eng::TextField>(count.shared_from_this());
  std::string text = "+" + std::to_string(after - before);
  int flight = source ? rt.framesFor(kFlight) : 0;
  int steps = static_cast<int>(std::clamp<std::int64_t>((after - before) * 3, 3, 12));
  counting->count = countPtr;
  counting->countUp = eng::countUp(countPtr, before, after, wait + flight, steps, [counting](long long shown) { counting->shown = shown; });
  auto screenPtr = screen.shared_from_this();
  eng::Node* s = screenPtr.get();
  std::weak_ptr<const eng::Node> from = source ? source->weak_from_this() : std::weak_ptr<const eng::Node>{};
  auto arrive = [s, countPtr, text, steps] {
    eng::TextField* c = countPtr.get();
    // Beside the count: on its left in a panel (its label stands on its right, its title above);
    // near the top of a screen (the column beside the puzzle's picture), under it, in the room
    // left before the next control below, rising up to just under it where there is room to and
    // smaller where the room is tight, so that it covers neither a control nor the picture.
    eng::Point at = eng::pointIn(*c, {c->w / 2, c->h / 2}, *s);
    if (at.y > 80) {
      tagBeside(*s, {at.x - c->w / 2 - 26, at.y}, text);
    } else {
      Rect room = roomUnder(*s, at, eng::pointIn(*c, {c->w / 2, c->h}, *s).y);
      float scale = std::clamp((room.h - 2) / kTagH, 0.5f, 1.f), h = kTagH * scale;
      float gap = std::min(3.f, (room.h - h) / 2), rise = std::clamp(room.h - h - 2 * gap, 0.f, 14.f);
      tagBeside(*s, {at.x, room.y + gap + h / 2 + rise}, text, rise, scale);
    }
    eng::Runtime::current().glide(
        countPtr, steps + 4, [c](float k) { c->look.scale = 1 + 0.35f * std::sin(3.14159265f * k); }, [c] { c->look.scale = 1; });
  };
  rt.animate(screenPtr, std::max(1, wait), [](float) {}, [s, from, countPtr, text, flight, arrive, hasSource = source != nullptr] {
    auto src = from.lock();
    if (!hasSource || !src) return arrive();
    eng::TextField* c = countPtr.get();
    eng::Point start = eng::pointIn(*src, src->bounds().centre(), *s);
    eng::Point end = eng::pointIn(*c, {c->w / 2, c->h / 2}, *s);
    // An arc, low enough to stay on the screen when it starts or ends near the top.
    float lift = std::clamp(std::min(start.y, end.y) - 20, 0.f, 70.f);
    eng::fly(*s, eng::make<HelpsBadge>(text), start, end, flight, eng::Ease::QuadInOut, lift, arrive);
  });
}

}  // namespace

// A gain made behind an advert's card, waiting for the card to close; gains that come while one
// waits join it. Kept by the waiting step alone, so that it goes with the game that runs it.
struct HelpsCounter::CardWait {
  const plat::Ads& ads;
  SoundEffects sounds;
  const Progress& progress;
  std::shared_ptr<Counting> counting;
  bool soundHeld = false;  // its sound counted as played when the gain was made, not heard yet
};

namespace {

// The count keeps showing what it showed (from) until the advert's card has closed, then the gain
// flies from the middle of the screen and it counts up to what is stored by then, heard as it
// arrives.
void flyOnceCardCloses(std::weak_ptr<eng::Node> screenRef, std::weak_ptr<eng::TextField> countRef, std::int64_t from,
                       std::shared_ptr<HelpsCounter::CardWait> wait) {
  eng::Runtime::current().after(1, [screenRef, countRef, from, wait] {
    auto s = screenRef.lock();
    auto c = countRef.lock();
    bool gone = !c || !s || !s->onDisplay();
    if (!gone && !wait->ads.fullScreen().empty()) return flyOnceCardCloses(screenRef, countRef, from, wait);
    // The card has closed (or the screen has gone): what was held is heard now, or as it lands.
    std::int64_t to = gone ? from : wait->progress.helps;
    bool flies = !gone && to > from;
    if (wait->soundHeld) wait->sounds.hear("begin", flies ? eng::Runtime::current().framesFor(kFlight) : 0);
    if (c) c->shownText.clear();
    if (flies) showGain(*s, *c, from, to, s.get(), 0, wait->counting);
  });
}

}  // namespace

void HelpsCounter::showGainAfterCard(eng::Node& screen, eng::TextField& count, std::int64_t from, bool soundHeld) {
  if (auto waiting = cardWait_.lock()) {
    waiting->soundHeld = waiting->soundHeld || soundHeld;
    return;
  }
  auto wait = std::make_shared<CardWait>(CardWait{*game_.services.ads, game_.playSound, game_.progress, counting_, soundHeld});
  cardWait_ = wait;
  // Still counting up to an earlier gain: it stops there, and flies on from what it shows now.
  if (!count.shownText.empty() && counting_->count.lock().get() == &count) {
    from = counting_->shown;
    eng::Runtime::current().cancelTween(counting_->countUp);
  }
  count.shownText = std::to_string(from);
  flyOnceCardCloses(screen.shared_from_this(), std::static_pointer_cast<eng::TextField>(count.shared_from_this()), from, wait);
}

void HelpsCounter::change(const HelpsChange& c) {
  const plat::Ads& ads = *game_.services.ads;
  eng::TextField* field = textFieldOf(c.screen, "helps_txt");
  // A gain is heard: with the count as it ticks up, when it flies; one made behind an advert's
  // card once the card has closed.
  bool flies = c.amount > 0 && c.source && !c.afterCard && c.screen && c.screen->onDisplay();
  bool behindCard = c.amount > 0 && c.afterCard && field && c.screen->onDisplay() && !ads.fullScreen().empty();
  bool soundHeld = behindCard && game_.playSound.hold("begin");
  if (c.amount > 0 && !behindCard) game_.playSound("begin", flies ? c.wait + eng::Runtime::current().framesFor(kFlight) : 0);
  // Always from the stored count, never from the copy in memory; it never goes below 0, nor
  // past the top of its range. Stored at once.
  std::int64_t before = game_.saved.changeHelps(game_.progress, c.amount);
  std::int64_t helpCount = game_.progress.helps;
  game_.log("helps: " + std::to_string(c.amount) + " gives " + std::to_string(helpCount));
  // The screen that asked shows the new count.
  if (field) {
    field->text = std::to_string(helpCount);
    if (c.amount > 0 && c.screen->onDisplay()) {
      if (behindCard)
        showGainAfterCard(*c.screen, *field, before, soundHeld);
      else
        showGain(*c.screen, *field, before, helpCount, c.source, c.wait, counting_);
    }
  }
}

}  // namespace sowar
