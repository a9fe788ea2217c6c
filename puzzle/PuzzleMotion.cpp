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
constexpr int kNextFrames = 9;
constexpr eng::Point kStarsFrom{240, 430};  // stars fly in from over the grid

Rect lerp(const Rect& a, const Rect& b, float k) {
  return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.w + (b.w - a.w) * k, a.h + (b.h - a.h) * k};
}

// A letter on its way: a cream chip that shrinks (towards a cell) or grows (towards a tile)
// with the letter on it.
class LetterFlyer : public eng::Node {
 public:
  LetterFlyer(std::string letter, Rect from, Rect to, float fromSize, float toSize, bool toCell)
      : eng::Node("flyer"), letter_(std::move(letter)), from_(from), to_(to), fromSize_(fromSize), toSize_(toSize), toCell_(toCell) {}
  float t = 0;
  Rect box() const { return lerp(from_, to_, eng::ease(eng::Ease::QuadOut, t)); }
  void restartFrom(Rect from, float size) {
    from_ = from;
    fromSize_ = size;
  }
  float size() const { return fromSize_ + (toSize_ - fromSize_) * eng::ease(eng::Ease::QuadOut, t); }
  // Where it is drawn now, on its low arc.
  Rect contentBounds() const override {
    Rect b = box();
    b.y -= 14 * 4 * t * (1 - t);
    return b;
  }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    Rect b = contentBounds();
    Rect r = xf.apply(b);
    float chip = toCell_ ? 1 - t : t;  // the tile's face goes as the letter reaches its cell
    Color face = Color::rgb(0xfffbf0).faded(xf.alpha * (0.35f + 0.65f * chip));
    c.fillRoundRect({r.x, r.y + 3 * xf.sy, r.w, r.h}, r.h * 0.18f, Color::rgb(0x000000, 50).faded(xf.alpha), Color::rgb(0x000000, 50).faded(xf.alpha));
    c.fillRoundRect(r, r.h * 0.18f, face, Color::rgb(0xf4dca8).faded(xf.alpha * (0.35f + 0.65f * chip)));
    c.drawText(eng::TextStyle{eng::Font::NaskhBold, size(), Color::rgb(0x1d3557), eng::Align::Center}, letter_,
               {r.x, r.y - r.h * 0.04f, r.w, r.h}, xf.sy, xf.alpha);
  }

 private:
  std::string letter_;
  Rect from_, to_;
  float fromSize_, toSize_;
  bool toCell_;
};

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
    rt.cancelTween(it->second.first);
    if (auto flyer = std::static_pointer_cast<LetterFlyer>(it->second.second.lock())) {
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
  bool toCell = dynamic_cast<GridCell*>(to.parent()) != nullptr;
  auto flyer = eng::make<LetterFlyer>(letter, start, boxHere(*to.parent()), startSize, to.style.size * to.globalXform().sy / globalXform().sy, toCell);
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
      });
  flights_[target] = {id, flyer};
  return frames;
}

void PuzzleScreen::flyRevealedLetter(GridCell& cell) {
  if (!help_btn || !cell.txt) return;
  // From the lamp: a chip the size of the cell, over the lamp's centre, with the cell's letter.
  Rect lamp = boxHere(*help_btn);
  Rect target = boxHere(cell);
  Rect start{lamp.x + (lamp.w - target.w) / 2, lamp.y + (lamp.h - target.h) / 2, target.w, target.h};
  int frames = flyLetterFrom(start, cell.txt->style.size * cell.txt->globalXform().sy / globalXform().sy, nullptr, *cell.txt,
                             cell.expectedLetter);
  // The cell turns green as the letter lands, unless its word's pops have taken it over.
  if (frames > 0 && cell.popT < 0) popCell(cell, frames - 1);
}

void PuzzleScreen::popWord(const std::vector<GridCell*>& cells) {
  int i = 0;
  for (GridCell* cell : cells) popCell(*cell, i++ * kPopGap);
}

void PuzzleScreen::popCell(GridCell& cell, int wait) {
  eng::Runtime& rt = eng::Runtime::current();
  int total = wait + kPopFrames;
  GridCell* c = &cell;
  bool waits = !c->confirmed();  // a letter confirmed before (a crossing word's) stays green
  rt.glide(
      cell.shared_from_this(), total,
      [c, wait, total, waits](float t) {
        float frame = t * static_cast<float>(total);
        c->popWaiting = waits && frame < static_cast<float>(wait) + 0.5f;
        c->popT = std::max(0.f, (frame - static_cast<float>(wait)) / kPopFrames);
      },
      [c] {
        c->popWaiting = false;
        c->popT = -1;
      });
}

int PuzzleScreen::starsLandIn() const {
  if (starFrame_ != eng::Runtime::current().frames() || starsThisFrame_ == 0) return 0;
  return (starsThisFrame_ - 1) * kStarGap + kStarFrames;
}

void PuzzleScreen::earnStar(StageStar* star, bool inPlay) {
  if (star->currentFrame() != 1) return;
  star->gotoAndPlay(2);
  if (!inPlay || !onDisplay()) return;
  eng::Runtime& rt = eng::Runtime::current();
  if (starFrame_ != rt.frames()) {
    starFrame_ = rt.frames();
    starsThisFrame_ = 0;
  }
  int wait = starsThisFrame_++ * kStarGap, total = wait + kStarFrames;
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

void PuzzleScreen::landStars() {
  eng::Runtime& rt = eng::Runtime::current();
  for (auto& [star, id] : starFlights_) {
    rt.cancelTween(id);
    star->land();
  }
  starFlights_.clear();
}

void PuzzleScreen::celebrate() {
  if (!onDisplay()) return;
  eng::Runtime& rt = eng::Runtime::current();
  int wait = starsLandIn() + 2, total = wait + kNextFrames;
  NextButton* next = nextButton;
  next->showT = 0;
  auto burst = std::make_shared<bool>(false);
  rt.animate(
      next->shared_from_this(), total,
      [this, next, wait, total, burst](float t) {
        int frame = static_cast<int>(std::lround(t * static_cast<float>(total)));
        if (frame >= wait && !*burst) {
          *burst = true;
          eng::Confetti::burst(*this, {0, 40, 480, 560}, 56, 40, static_cast<std::uint32_t>(stageNum()) * 2654435761u);
        }
        next->showT = frame <= wait ? 0 : static_cast<float>(frame - wait) / kNextFrames;
      },
      [next] { next->showT = -1; });
}

}  // namespace sowar
