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

// "+N" on a golden badge: what flies to the count, and what stays beside it a moment.
class HelpsBadge : public eng::Node {
 public:
  explicit HelpsBadge(std::string text, std::string name = "helpsGained") : eng::Node(std::move(name)), text_(std::move(text)) {
    mouseEnabled = false;
    mouseChildren = false;
  }
  Rect contentBounds() const override { return {-22, -15, 44, 30}; }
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

// The "+N" beside the count, rising a little and fading out.
void tagBeside(eng::Node& screen, eng::Point at, const std::string& text) {
  // A newer gain's tag takes the place of one still showing.
  while (eng::Node* old = screen.child("helpsTag")) screen.removeChild(old);
  auto tag = eng::make<HelpsBadge>(text, "helpsTag");
  tag->x = at.x;
  tag->y = at.y;
  screen.addChild(tag);
  HelpsBadge* t = tag.get();
  eng::Runtime& rt = eng::Runtime::current();
  rt.glide(
      tag, rt.framesFor(kTagTime),
      [t](float k) {
        t->look.dy = -14 * k;
        t->look.fade = k < 0.6f ? 1 : (1 - k) / 0.4f;
      },
      [t] {
        eng::NodePtr keep = t->shared_from_this();
        t->removeFromParent();
      });
}

// The count shows its old value until the "+N" arrives, then counts up with a bump. Where the
// flight starts and ends is read when it starts: a panel may still be coming in before that.
void showGain(eng::Node& screen, eng::TextField& count, std::int64_t before, std::int64_t after, const eng::Node* source, int wait) {
  eng::Runtime& rt = eng::Runtime::current();
  auto countPtr = std::static_pointer_cast<eng::TextField>(count.shared_from_this());
  std::string text = "+" + std::to_string(after - before);
  int flight = source ? rt.framesFor(kFlight) : 0;
  int steps = static_cast<int>(std::clamp<std::int64_t>((after - before) * 3, 3, 12));
  eng::countUp(countPtr, before, after, wait + flight, steps);
  auto screenPtr = screen.shared_from_this();
  eng::Node* s = screenPtr.get();
  std::weak_ptr<const eng::Node> from = source ? source->weak_from_this() : std::weak_ptr<const eng::Node>{};
  auto arrive = [s, countPtr, text, steps] {
    eng::TextField* c = countPtr.get();
    // Beside the count: on its left in a panel (its label stands on its right, its title above),
    // on its right in the top bar.
    eng::Point at = eng::pointIn(*c, {c->w / 2, c->h / 2}, *s);
    tagBeside(*s, at.y > 80 ? eng::Point{at.x - c->w / 2 - 26, at.y} : eng::Point{at.x + c->w / 2 + 24, at.y}, text);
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

// A gain earned behind a full-screen advert: the count keeps showing what it showed (from) until
// the advert's card has closed, then the gain flies from the middle of the screen and it counts
// up to what is stored by then. Gains that come while one waits join it.
void flyOnceCardCloses(const plat::Ads& ads, std::weak_ptr<eng::Node> screenRef, std::weak_ptr<eng::TextField> countRef, std::int64_t from) {
  eng::Runtime::current().after(1, [&ads, screenRef, countRef, from] {
    auto s = screenRef.lock();
    auto c = countRef.lock();
    if (!c) return;
    if (!s || !s->onDisplay()) {
      c->shownText.clear();
      return;
    }
    if (!ads.fullScreen().empty()) return flyOnceCardCloses(ads, screenRef, countRef, from);
    std::int64_t to = from;
    try {
      to = std::stoll(c->text);
    } catch (const std::exception&) {
    }
    c->shownText.clear();
    if (to > from) showGain(*s, *c, from, to, s.get(), 0);
  });
}

void showGainAfterCard(const plat::Ads& ads, eng::Node& screen, eng::TextField& count, std::int64_t from) {
  if (!count.shownText.empty()) return;  // a gain waits already (or still counts): it takes this one along
  count.shownText = std::to_string(from);
  flyOnceCardCloses(ads, screen.shared_from_this(), std::static_pointer_cast<eng::TextField>(count.shared_from_this()), from);
}

}  // namespace

void HelpsCounter::change(const HelpsChange& c) {
  // A gain is heard: with the count as it ticks up, when it flies.
  bool flies = c.amount > 0 && c.source && !c.afterCard && c.screen && c.screen->onDisplay();
  if (c.amount > 0) game_.playSound("begin", flies ? c.wait + eng::Runtime::current().framesFor(kFlight) : 0);
  // Always from the stored count, never from the copy in memory; it never goes below 0, nor
  // past the top of its range. Stored at once.
  std::int64_t before = game_.saved.changeHelps(game_.progress, c.amount);
  std::int64_t helpCount = game_.progress.helps;
  game_.log("helps: " + std::to_string(c.amount) + " gives " + std::to_string(helpCount));
  // The screen that asked shows the new count.
  if (eng::TextField* field = textFieldOf(c.screen, "helps_txt")) {
    field->text = std::to_string(helpCount);
    if (c.amount > 0 && c.screen->onDisplay()) {
      const plat::Ads& ads = *game_.services.ads;
      if (c.afterCard && !ads.fullScreen().empty())
        showGainAfterCard(ads, *c.screen, *field, before);
      else
        showGain(*c.screen, *field, before, helpCount, c.source, c.wait);
    }
  }
}

}  // namespace sowar
