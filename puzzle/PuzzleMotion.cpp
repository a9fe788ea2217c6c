// The puzzle screen's motion, all of it presentation on the game's clock: letters flying between
// tiles and cells, a right word's cells popping in reading order, stars flying in one by one, and
// the win's confetti before the next button. The state these show is set before they start, so
// what the game reads at each frame is the same with or without them.
#include <cmath>

#include "engine/Motion.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

using eng::Color;
using eng::Rect;

namespace {

constexpr float kLetterFlight = 0.15f;  // seconds from tile to cell
constexpr int kPopFrames = 8, kPopGap = 2;
constexpr int kStarFrames = 14, kStarGap = 6;
constexpr int kNextFrames = 12;
// The win's phrase (assets/sounds/win, tools/sounds/phrases.py): the seconds, from its start, of
// the three notes the stars pop on, and of its closing chord, on which "أحسنت!" and the confetti
// come.
constexpr float kWinBeats[3] = {0, 0.15f, 0.30f};
constexpr float kWinChord = 0.45f;
constexpr int kCheerPop = 8;         // a star's pop in the middle
constexpr int kConfettiFrames = 75;  // about 2.5 s
constexpr int kStarUp = 12, kStarUpGap = 3;
// Where the stars and the praise stand in the middle, over the grid (star3, star2, star1 from the
// right: the bar's order).
constexpr eng::Point kCheerStars[3] = {{352, 420}, {240, 404}, {128, 420}};
constexpr float kCheerStarSize = 100;
constexpr eng::Point kPraiseAt{240, 300};
constexpr eng::Point kStarsFrom{240, 430};  // stars fly in from over the grid

Rect lerp(const Rect& a, const Rect& b, float k) {
  return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.w + (b.w - a.w) * k, a.h + (b.h - a.h) * k};
}

// A letter on its way: a solid tile, the letter tile's own face, that shrinks (towards a cell)
// or grows (towards a tile) on a short arc, its shadow falling away below it as it rises.
class LetterFlyer : public eng::Node {
 public:
  LetterFlyer(std::string letter, Rect from, Rect to, float fromSize, float toSize)
      : eng::Node("flyer"), letter_(std::move(letter)), from_(from), to_(to), fromSize_(fromSize), toSize_(toSize) {
    float dx = to.centre().x - from.centre().x, dy = to.centre().y - from.centre().y;
    lift_ = std::clamp(std::sqrt(dx * dx + dy * dy) * 0.22f, 12.f, 46.f);
    floats = true;
  }
  float t = 0;
  Rect box() const { return lerp(from_, to_, eng::ease(eng::Ease::QuadInOut, t)); }
  float size() const { return fromSize_ + (toSize_ - fromSize_) * eng::ease(eng::Ease::QuadInOut, t); }
  float height() const { return lift_ * 4 * t * (1 - t); }
  // Where it is drawn now, on its arc.
  Rect contentBounds() const override {
    Rect b = box();
    b.y -= height();
    return b;
  }
  Rect drawnBounds() const override {
    Rect b = contentBounds();
    return {b.x - 4, b.y - 4, b.w + 8, b.h + height() + 14};
  }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    Rect ground = xf.apply(box());
    Rect r = xf.apply(contentBounds());
    float rise = height() / std::max(1.f, lift_);
    float radius = std::min(r.w, r.h) * 0.2f;
    // The shadow on the ground, smaller and fainter the higher the tile flies.
    Rect shadow{ground.x + ground.w * 0.08f * rise, ground.y + 4 * xf.sy, ground.w * (1 - 0.16f * rise), ground.h};
    Color dark = Color::rgb(0x000000, static_cast<std::uint8_t>(70 - 30 * rise)).faded(xf.alpha);
    c.fillRoundRect(shadow, radius, dark, dark);
    // The tile: its darker base, its cream face and its edge, as on the tray.
    float depth = std::max(2.f, r.h * 0.07f);
    c.fillRoundRect({r.x, r.y + depth, r.w, r.h - depth * 0.5f}, radius, Color::rgb(0xb07a35).faded(xf.alpha), Color::rgb(0x8a5a22).faded(xf.alpha));
    Rect top{r.x, r.y, r.w, r.h - depth};
    c.fillRoundRect(top, radius, Color::rgb(0xfffbf0).faded(xf.alpha), Color::rgb(0xf4dca8).faded(xf.alpha));
    c.strokeRoundRect(top, radius, 1.5f * xf.sx, Color::rgb(0xc8974d).faded(xf.alpha));
    c.drawText(eng::TextStyle{eng::Font::NaskhBold, size(), Color::rgb(0x4a2c0f), eng::Align::Center}, letter_,
               {top.x, top.y - top.h * 0.05f, top.w, top.h}, xf.sy, xf.alpha);
  }

 private:
  std::string letter_;
  Rect from_, to_;
  float fromSize_, toSize_;
  float lift_ = 14;
};

constexpr int kLandFrames = 6;  // the pop of a letter landing

}  // namespace

Rect PuzzleScreen::boxHere(const eng::Node& n) const {
  const eng::Xform here = globalXform();
  Rect g = n.globalXform().apply(n.bounds());
  return {(g.x - here.tx) / here.sx, (g.y - here.ty) / here.sy, g.w / here.sx, g.h / here.sy};
}

void PuzzleScreen::flyLetter(const eng::TextField& from, eng::TextField& to, const std::string& letter) {
  if (!onDisplay() || !from.parent() || !to.parent()) return;
  flyLetterFrom(boxHere(*from.parent()), from.style.size * from.globalXform().sy / globalXform().sy, &from, to, letter);
}

int PuzzleScreen::flyLetterFrom(Rect start, float startSize, const eng::Node* source, eng::TextField& to, const std::string& letter) {
  if (!onDisplay() || !to.parent()) return 0;
  eng::Runtime& rt = eng::Runtime::current();
  // A letter still flying to where this one leaves from starts from where it is now.
  auto cancel = [&](const eng::Node* target, bool takeOver) {
    auto it = flights_.find(target);
    if (it == flights_.end()) return;
    rt.cancelTween(it->second.tween);
    if (auto flyer = std::static_pointer_cast<LetterFlyer>(it->second.flyer.lock())) {
      if (takeOver) {
        start = flyer->box();
        startSize = flyer->size();
      }
      flyer->removeFromParent();
    }
    const_cast<eng::Node*>(target)->look.fade = 1;
    flights_.erase(it);
  };
  if (source) cancel(source, true);
  cancel(&to, false);
  auto flyer = eng::make<LetterFlyer>(letter, start, boxHere(*to.parent()), startSize, to.style.size * to.globalXform().sy / globalXform().sy);
  flyer->mouseEnabled = false;
  addChild(flyer);
  to.look.fade = 0;  // the letter shows at its place when it lands
  LetterFlyer* f = flyer.get();
  eng::TextField* target = &to;
  int frames = rt.framesFor(kLetterFlight);
  auto id = rt.glide(
      flyer, frames, [f](float t) { f->t = t; },
      [this, f, target] {
        target->look.fade = 1;
        flights_.erase(target);
        eng::NodePtr keep = f->shared_from_this();
        f->removeFromParent();
        landWithPop(*target);
      });
  flights_[target] = {id, flyer, rt.frames() + static_cast<std::uint64_t>(frames)};
  return frames;
}

void PuzzleScreen::landWithPop(eng::TextField& letter) {
  // The letter's cell (or tile) gives a little as the letter lands: it swells and settles.
  eng::Node* place = letter.parent();
  if (!place || !place->onDisplay()) return;
  eng::Runtime& rt = eng::Runtime::current();
  auto old = landings_.find(place);
  if (old != landings_.end()) rt.cancelTween(old->second);
  landings_[place] = rt.glide(
      place->shared_from_this(), kLandFrames,
      [place](float t) { place->look.scale = 1 + 0.16f * std::sin(3.14159265f * std::min(1.f, t * 1.25f)) * (1 - t * 0.4f); },
      [this, place] {
        place->look.scale = 1;
        landings_.erase(place);
      });
}

int PuzzleScreen::landsIn(const std::vector<GridCell*>& cells) const {
  std::uint64_t now = eng::Runtime::current().frames(), last = now;
  for (GridCell* cell : cells) {
    auto it = cell && cell->txt ? flights_.find(cell->txt) : flights_.end();
    if (it != flights_.end()) last = std::max(last, it->second.landsAt);
  }
  return static_cast<int>(last - now);
}

void PuzzleScreen::flyRevealedLetter(GridCell& cell) {
  if (!help_btn || !cell.txt) return;
  // From the lamp: a chip the size of the cell, over the lamp's centre, with the cell's letter.
  Rect lamp = boxHere(*help_btn);
  Rect target = boxHere(cell);
  Rect start{lamp.x + (lamp.w - target.w) / 2, lamp.y + (lamp.h - target.h) / 2, target.w, target.h};
  int frames = flyLetterFrom(start, cell.txt->style.size * cell.txt->globalXform().sy / globalXform().sy, nullptr, *cell.txt,
                             cell.state().expected);
  // The cell turns green as the letter lands; when the letter completed its word right, the
  // word's pops wait for it.
  if (frames <= 0) return;
  if (pops_.count(&cell))
    popWord(selectedCells());
  else
    popCell(cell, frames - 1);
}

void PuzzleScreen::popWord(const std::vector<GridCell*>& cells) {
  // The verdict once the word's last letter has landed.
  int landing = landsIn(cells);
  int i = 0;
  for (GridCell* cell : cells) popCell(*cell, landing + i++ * kPopGap);
}

int PuzzleScreen::verdictIn(const std::vector<GridCell*>& cells) const {
  int landing = landsIn(cells);
  return landing + std::max(0, static_cast<int>(cells.size()) - 1) * kPopGap + kPopFrames;
}

void PuzzleScreen::blinkWord(const std::vector<GridCell*>& cells) {
  eng::Runtime& rt = eng::Runtime::current();
  int landing = landsIn(cells);
  for (GridCell* cell : cells) {
    GridCell* c = cell;
    if (c->blinkT >= 0) continue;  // blinking already: once per blink, as the mark does
    c->verdictAt = rt.frames() + static_cast<std::uint64_t>(landing);
    int total = landing + WrongMark::kFrames - 1;
    rt.glide(
        c->shared_from_this(), total,
        [c, landing, total](float t) {
          float frame = t * static_cast<float>(total);
          c->poseBlink(frame <= static_cast<float>(landing) ? 0.f : (frame - static_cast<float>(landing)) / static_cast<float>(total - landing));
        },
        [c] {
          c->blinkT = -1;
          c->look.dx = 0;
        });
  }
}

void PuzzleScreen::popCell(GridCell& cell, int wait) {
  eng::Runtime& rt = eng::Runtime::current();
  int total = wait + kPopFrames;
  GridCell* c = &cell;
  bool waits = !c->confirmed();  // a letter confirmed before (a crossing word's) stays green
  c->verdictAt = rt.frames() + static_cast<std::uint64_t>(wait);
  if (auto old = pops_.find(c); old != pops_.end()) rt.cancelTween(old->second);
  pops_[c] = rt.glide(
      cell.shared_from_this(), total,
      [c, wait, total, waits](float t) {
        float frame = t * static_cast<float>(total);
        c->popWaiting = waits && frame < static_cast<float>(wait) + 0.5f;
        c->popT = std::max(0.f, (frame - static_cast<float>(wait)) / kPopFrames);
      },
      [this, c] {
        c->popWaiting = false;
        c->popT = -1;
        pops_.erase(c);
      });
}

int PuzzleScreen::starsLandIn() const {
  if (starFrame_ != eng::Runtime::current().frames() || starsThisFrame_ == 0) return 0;
  return starsAfter_ + (starsThisFrame_ - 1) * kStarGap + kStarFrames;
}

void PuzzleScreen::earnStar(StageStar* star, bool inPlay) {
  if (star->earned()) return;
  star->earn();
  if (!inPlay || !onDisplay()) return;
  eng::Runtime& rt = eng::Runtime::current();
  if (win_.on && win_.from == rt.frames()) return waitForCheer(star);
  if (starFrame_ != rt.frames()) {
    starFrame_ = rt.frames();
    starsThisFrame_ = 0;
    // The stars come once the word's verdict has been drawn.
    starsAfter_ = std::max(0, verdictIn(selectedCells()) - 4);
  }
  int wait = starsAfter_ + starsThisFrame_++ * kStarGap, total = wait + kStarFrames;
  eng::Point slot{star->x + 22 * star->scaleX, star->y + 22 * star->scaleY};
  float dx = kStarsFrom.x - slot.x, dy = kStarsFrom.y - slot.y;
  starFlights_[star] = rt.glide(
      star->shared_from_this(), total,
      [star, wait, total, dx, dy](float t) {
        float frame = t * static_cast<float>(total);
        star->waiting = frame < static_cast<float>(wait) + 0.5f;
        star->flyT = std::max(0.f, (frame - static_cast<float>(wait)) / kStarFrames);
        if (star->waiting) {
          star->look = {};
          return;
        }
        float k = eng::ease(eng::Ease::CubicOut, star->flyT);
        star->look.dx = dx * (1 - k);
        star->look.dy = dy * (1 - k) - 60 * 4 * star->flyT * (1 - star->flyT);
        star->look.scale = 1 + 1.6f * (1 - k);
      },
      [this, star] {
        star->land();
        starFlights_.erase(star);
      });
}

void PuzzleScreen::waitForCheer(StageStar* star) {
  // The win: the slot stays empty until its star comes up from the middle, so that the star is
  // shown once, whether it was earned by the winning word or before it (its earlier flight, if it
  // is still on its way, gives way to the celebration's).
  eng::Runtime& rt = eng::Runtime::current();
  if (auto flying = starFlights_.find(star); flying != starFlights_.end()) {
    rt.cancelTween(flying->second);
    starFlights_.erase(flying);
    star->land();
  }
  int land = win_.starLand[star == star1 ? 0 : star == star2 ? 1 : 2];
  star->waiting = true;
  starFlights_[star] = rt.glide(
      star->shared_from_this(), std::max(1, land),
      [star, land](float t) { star->waiting = t * static_cast<float>(land) < static_cast<float>(land) - 0.5f; },
      [this, star] {
        star->land();
        starFlights_.erase(star);
      });
}

void PuzzleScreen::landStars() {
  eng::Runtime& rt = eng::Runtime::current();
  for (auto& [star, id] : starFlights_) {
    rt.cancelTween(id);
    star->land();
  }
  starFlights_.clear();
}

namespace {

// How deep the win's veil is at a frame since the winning move: in with the phrase, out as the
// next button comes.
float veilAt(const PuzzleScreen::WinPlan& plan, float at) {
  return std::clamp((at - static_cast<float>(plan.phrase)) / 6, 0.f, 1.f) * std::clamp(1 - (at - static_cast<float>(plan.next)) / 10, 0.f, 1.f);
}

// The veil over the whole screen while the win is celebrated. It floats over the screen while it
// fades in or out, and lies in it while it stands, so that what moves over it (the stars, the
// confetti) redraws nothing beneath.
class CheerVeil : public eng::Node {
 public:
  explicit CheerVeil(const PuzzleScreen::WinPlan& plan) : eng::Node("cheerVeil"), plan_(plan) {
    mouseEnabled = false;
    mouseChildren = false;
  }
  void pose(float at) {
    at_ = at;
    float v = veilAt(plan_, at);
    floats = v > 0 && v < 1;
  }
  Rect contentBounds() const override { return {0, 0, 480, 800}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    if (float veil = veilAt(plan_, at_); veil > 0)
      c.fillRect(xf.apply(Rect{0, 0, 480, 800}), Color::rgb(0x06121f, static_cast<std::uint8_t>(140 * veil)).faded(xf.alpha));
  }

 private:
  PuzzleScreen::WinPlan plan_;
  float at_ = 0;
};

// What the win draws over the veil while it is celebrated: the stars popping in the middle and
// flying up into the bar, and a large "أحسنت!". Posed by its frame since the winning move.
class Cheer : public eng::Node {
 public:
  Cheer(const PuzzleScreen::WinPlan& plan, const Rect (&slots)[3]) : eng::Node("cheer"), plan_(plan) {
    mouseEnabled = false;
    mouseChildren = false;
    floats = true;
    for (int i = 0; i < 3; ++i) slots_[i] = slots[i];
  }
  float at = 0;
  Rect contentBounds() const override { return {0, 0, 480, 800}; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    // The stars, popping on the phrase's beats (star3 first, from the right), then flying up.
    for (int i = 0; i < 3; ++i) drawStar(c, xf, i);
    drawPraise(c, xf);
  }

 private:
  // i: 0 star3, 1 star2, 2 star1.
  void drawStar(eng::Canvas& c, const eng::Xform& xf, int i) const {
    float t = (at - static_cast<float>(plan_.beat[i])) / kCheerPop;
    if (t <= 0) return;
    int bar = 2 - i;  // the slot of star1..3
    float up = (at - static_cast<float>(plan_.starLand[bar] - kStarUp)) / kStarUp;
    if (up >= 1) return;  // in its place in the bar
    // A pop: up past its size, then settling; a glow and sparks spreading as it comes.
    float k = t < 0.35f ? 1.3f * eng::ease(eng::Ease::QuadOut, t / 0.35f) : 1.3f - 0.3f * eng::ease(eng::Ease::QuadInOut, std::min(1.f, (t - 0.35f) / 0.65f));
    eng::Point centre = kCheerStars[i];
    float size = kCheerStarSize * k;
    float glow = t < 1 ? 1 - t * 0.6f : 0.4f;
    if (up > 0) {
      // Up into the bar on an arc, shrinking to its slot.
      float e = eng::ease(eng::Ease::QuadInOut, up);
      eng::Point to = slots_[bar].centre();
      centre = {centre.x + (to.x - centre.x) * e, centre.y + (to.y - centre.y) * e - 50 * 4 * up * (1 - up)};
      size = kCheerStarSize + (slots_[bar].w - kCheerStarSize) * e;
      glow = 0.4f * (1 - up);
    }
    Rect box{centre.x - size / 2, centre.y - size / 2, size, size};
    if (glow > 0) c.drawImage("ui/star-glow", xf.apply(scaled(box, 1.35f + 0.4f * glow)), xf.alpha * glow);
    if (t < 1.4f && up <= 0) {
      float s = std::min(1.f, t / 1.4f);
      float a = xf.alpha * (1 - s);
      for (int k2 = 0; k2 < 8; ++k2) {
        float ang = 0.785398f * static_cast<float>(k2) + 0.3f;
        float r = kCheerStarSize * (0.45f + 0.5f * s);
        float d = 7 * (1 - s) + 2;
        c.fillEllipse(xf.apply(Rect{centre.x + std::cos(ang) * r - d / 2, centre.y + std::sin(ang) * r - d / 2, d, d}),
                      Color::rgb(0xffe08a).faded(a));
      }
    }
    c.drawImage("ui/star", xf.apply(box), xf.alpha);
  }
  void drawPraise(eng::Canvas& c, const eng::Xform& xf) const {
    float t = (at - static_cast<float>(plan_.praise)) / 8;
    if (t <= 0) return;
    float out = std::clamp(1 - (at - static_cast<float>(plan_.next)) / 8, 0.f, 1.f);
    if (out <= 0) return;
    float k = t < 0.6f ? 0.4f + 0.8f * eng::ease(eng::Ease::QuadOut, t / 0.6f) : 1.2f - 0.2f * eng::ease(eng::Ease::QuadInOut, std::min(1.f, (t - 0.6f) / 0.4f));
    float a = xf.alpha * std::min(1.f, t * 2) * out;
    float size = 64 * k;
    Rect box{kPraiseAt.x - 220, kPraiseAt.y - size * 0.8f, 440, size * 1.6f};
    Rect shadow = box;
    shadow.y += 4;
    c.drawText(eng::TextStyle{eng::Font::Kufi, size, Color::rgb(0x3a1c00), eng::Align::Center}, "أحسنت!", xf.apply(shadow), xf.sy, a * 0.85f);
    c.drawText(eng::TextStyle{eng::Font::Kufi, size, Color::rgb(0xffd166), eng::Align::Center}, "أحسنت!", xf.apply(box), xf.sy, a);
  }
  static Rect scaled(const Rect& r, float k) {
    float w = r.w * k, h = r.h * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
  }
  PuzzleScreen::WinPlan plan_;
  Rect slots_[3];
};

}  // namespace

void PuzzleScreen::planWin() {
  WinPlan& w = win_;
  w = {};
  w.on = true;
  w.from = eng::Runtime::current().frames();
  if (!onDisplay()) return;  // nothing to draw: celebrated at once
  // The word's pops run out, and the phrase starts as the last of them lands.
  w.phrase = std::max(0, verdictIn(selectedCells()) - 4);
  const eng::Runtime& rt = eng::Runtime::current();
  for (int i = 0; i < 3; ++i) w.beat[i] = w.phrase + rt.framesIn(kWinBeats[i]);
  w.praise = w.phrase + rt.framesIn(kWinChord);
  w.starsUp = w.praise + 22;
  // star1..3: star3 went up first.
  for (int bar = 0; bar < 3; ++bar) w.starLand[bar] = w.starsUp + (2 - bar) * kStarUpGap + kStarUp;
  w.helpsFly = w.starLand[0] + 2;
  w.helpsLand = w.helpsFly + eng::Runtime::current().framesFor(0.5f);
  w.next = w.praise + 48;
  w.end = std::max({w.praise + kConfettiFrames, w.helpsLand, w.next + kNextFrames});
}

bool PuzzleScreen::celebrated() const {
  return win_.on && eng::Runtime::current().frames() >= win_.from + static_cast<std::uint64_t>(win_.end);
}

void PuzzleScreen::celebrate() {
  if (!win_.on || !onDisplay()) return;
  eng::Runtime& rt = eng::Runtime::current();
  const WinPlan w = win_;
  // Stars earned before the winning word leave the bar too while the celebration shows all three.
  for (StageStar* star : {star2, star3})
    if (star->earned()) waitForCheer(star);
  Rect slots[3] = {boxHere(*star1), boxHere(*star2), boxHere(*star3)};
  auto veil = eng::make<CheerVeil>(w);
  auto cheer = eng::make<Cheer>(w, slots);
  CheerVeil* v = veil.get();
  Cheer* ch = cheer.get();
  addChild(veil);
  addChild(cheer);
  rt.glide(
      cheer, w.end,
      [ch, v, w](float t) {
        ch->at = t * static_cast<float>(w.end);
        v->pose(ch->at);
      },
      [ch, v] {
        eng::NodePtr keep = ch->shared_from_this(), keepVeil = v->shared_from_this();
        ch->removeFromParent();
        v->removeFromParent();
      });
  NextButton* next = nextButton;
  rt.glide(
      next->shared_from_this(), w.next + kNextFrames,
      [next, w](float t) {
        float frame = t * static_cast<float>(w.next + kNextFrames);
        next->showT = std::max(0.f, (frame - static_cast<float>(w.next)) / kNextFrames);
      },
      [next] { next->showT = -1; });
  // The confetti with the phrase's chord; the break once everything has played.
  std::weak_ptr<eng::Node> self = shared_from_this();
  std::uint32_t seed = static_cast<std::uint32_t>(stageNum()) * 2654435761u;
  rt.after(std::max(1, w.praise), [self, seed] {
    if (auto screen = self.lock(); screen && screen->onDisplay())
      eng::Confetti::burst(*screen, {0, 0, 480, 800}, 40, kConfettiFrames, seed, 170);
  });
  rt.after(std::max(1, w.end), [self, &host = host_] {
    if (auto screen = self.lock(); screen && screen->onDisplay()) host.showInterstitialAtBreak();
  });
}

}  // namespace sowar
