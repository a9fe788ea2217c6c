/*
 * Plays the part of an advert service with trial adverts drawn on the game's overlay node. A load
 * call starts a frame timer that sets a ready flag; a show call spends that flag and puts up a
 * card, one at a time, above the banner. Timers raise their notices directly, while show calls,
 * taps and the Back key send theirs through the post queue. Queued work and timers test a shared
 * life token first, so they do nothing once this object is gone.
 */
#include "platform/DesktopAds.h"

#include <algorithm>

#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"

namespace plat {

namespace {
constexpr float kBannerW = 320, kBannerH = 50;  // the standard banner's proportions

constexpr float kCardTransition = 0.2f;           // seconds a card takes to come in or go
constexpr float kPanelW = 420, kPanelH = 320;

std::shared_ptr<eng::TextField> label(const std::string& name, const std::string& text, float w, float h,
                                      float size, eng::Color color) {
  eng::TextStyle style;
  style.size = size;
  style.color = color;
  auto field = eng::make<eng::TextField>(name, w, h, style);
  field->text = text;
  field->mouseEnabled = false;
  return field;
}

// A full-screen advert: a dark veil over the whole stage and a panel on it. A tap anywhere is the
// card's; while a finger holds it the panel gives way, as a button does, and the veil stays.
class AdCard : public eng::Box {
 public:
  AdCard(std::string name, float w, float h) : eng::Box(std::move(name), w, h, eng::Color::rgb(0x10141c, 235)) {
    pressable = true;
  }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override {
    c.fillRect(eng::Rect{0, 0, w, h}, top.faded(xf.alpha));  // the stage's own units: no press moves it
  }
};

// The small "advert" tag in a panel's corner, a grey pill.
std::shared_ptr<eng::Box> adTag() {
  auto tag = eng::make<eng::Box>("tag", 64, 26, eng::Color::rgb(0x8d99ae), 13);
  tag->x = 16;
  tag->y = 14;
  tag->mouseEnabled = false;
  tag->addChild(label("tagText", "إعلان", 64, 26, 15, eng::Color::rgb(0xffffff)));
  return tag;
}
}  // namespace

// The overlay is held weakly and must already be owned by a shared pointer; without it nothing can
// be shown.
DesktopAds::DesktopAds(eng::Node& overlay, Log& log, std::function<void(std::function<void()>)> post)
    : overlay_(overlay.weak_from_this()), log_(log), post_(std::move(post)) {
  int fps = eng::Runtime::current().fps();
  interstitialLoadFrames = fps;        // 1 s
  // Multiplied before halving to keep the fraction as long as possible: 30 frames a second give
  // 45, 25 give 37.
  videoLoadFrames = fps * 3 / 2;       // 1.5 s
  videoFrames = fps * 5;               // 5 s
}

DesktopAds::~DesktopAds() {
  // Dropped first, so that callbacks still waiting find the token dead.
  alive_.reset();
  // The overlay may live on, and the card's click handler holds a bare pointer to this object, so
  // both nodes must leave with it.
  for (auto* weak : {&banner_, &card_})
    if (auto node = weak->lock(); node && node->parent()) node->removeFromParent();
}

eng::Node* DesktopAds::banner() const { return banner_.lock().get(); }
eng::Node* DesktopAds::card() const { return card_.lock().get(); }

void DesktopAds::raise(eng::Notice notice) {
  eng::Event event;
  event.type = notice;
  events.dispatch(event);
}

void DesktopAds::post(eng::Notice notice) {
  // A weak copy, because a strong one in the queue would keep the token alive and defeat the test.
  std::weak_ptr<int> alive = alive_;
  post_([this, alive, notice] {
    if (alive.lock()) raise(notice);
  });
}

void DesktopAds::after(int frames, std::function<void()> fn) {
  std::weak_ptr<int> alive = alive_;
  eng::Runtime::current().after(frames, [alive, fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

void DesktopAds::setUnits(const std::string& banner, const std::string& interstitial) {
  calls_.emplace_back("setUnits");
  bannerUnit_ = banner;
  interstitialUnit_ = interstitial;
}

void DesktopAds::showBanner() {
  calls_.emplace_back("showBanner");
  auto overlay = overlay_.lock();
  if (!overlay || banner_.lock()) return;  // one banner for the whole run
  auto& rt = eng::Runtime::current();
  // The standard banner, in stage units, at the bottom centre.
  float w = kBannerW, h = kBannerH;
  auto strip = eng::make<eng::Box>("adBanner", w, h, eng::Color::rgb(0x2b3a55), 6);
  strip->bottom = eng::Color::rgb(0x1b263b);
  strip->border = eng::Color::rgb(0xf0c040);
  strip->borderWidth = 2;
  strip->x = (rt.stageWidth() - w) / 2;
  // On a stage of 480 by 800 the strip stands at x 80, y 750.
  strip->y = rt.stageHeight() - h;
  strip->addChild(label("adBannerText", "إعلان تجريبي", w, h, 20, eng::Color::rgb(0xffffff)));
  overlay->addChildAt(strip, 0);  // below any card
  banner_ = strip;
  log_.line("ads: banner shown (" + (bannerUnit_.empty() ? std::string("no unit") : bannerUnit_) + ")");
  post(eng::Notice::BannerReceived);
}

void DesktopAds::loadInterstitial() {
  calls_.emplace_back("loadInterstitial");
  // A request during a load joins it, and one notice answers both. The ready flag holds a single
  // advert, so loading again before a show does not earn a second show.
  if (interstitialLoading_) return;
  interstitialLoading_ = true;
  after(interstitialLoadFrames, [this] {
    // Both flags are settled before the notice, so a listener may show this advert or start the
    // next load from inside its handler.
    interstitialLoading_ = false;
    interstitialReady_ = true;
    raise(eng::Notice::InterstitialReceived);
  });
}

// Builds the card without attaching it. The names "panel" and "line" are looked up later by
// showInterstitial() and videoFrame(), so they must change together.
eng::NodePtr DesktopAds::makeCard(const std::string& name, const std::string& title, const std::string& line) {
  auto& rt = eng::Runtime::current();
  float w = rt.stageWidth(), h = rt.stageHeight();
  auto card = eng::make<AdCard>(name, w, h);
  auto panel = eng::make<eng::Box>("panel", kPanelW, kPanelH, eng::Color::rgb(0xfdf6e3), 22);
  panel->bottom = eng::Color::rgb(0xe8dcc0);
  panel->border = eng::Color::rgb(0xf0c040);
  panel->borderWidth = 2;
  panel->shadow = eng::Color::rgb(0x000000, 120);
  panel->shadowOffset = 8;
  panel->x = (w - kPanelW) / 2;
  panel->y = (h - kPanelH) / 2;
  // The panel and its children take no mouse input, which leaves the tap to the card and its Click
  // handler.
  panel->mouseEnabled = false;
  panel->mouseChildren = false;
  panel->addChild(adTag());
  auto heading = label("title", title, kPanelW, 70, 28, eng::Color::rgb(0x2b3a55));
  heading->y = 40;
  panel->addChild(heading);
  auto sub = label("line", line, kPanelW, 50, 21, eng::Color::rgb(0x555555));
  sub->y = kPanelH - 66;
  panel->addChild(sub);
  card->addChild(panel);
  return card;
}

void DesktopAds::closeCard() {
  auto card = card_.lock();
  // Forgotten before the fade, so back() and fullScreen() report no card, and a new one may be
  // shown, while the old one is still being drawn away.
  card_.reset();
  if (!card || !card->parent()) return;
  // Gone at once; drawn fading away for a moment.
  card->mouseEnabled = false;
  eng::fadeAway(card, eng::Runtime::current().framesFor(kCardTransition), 0.94f);
  card->removeFromParent();
}

// Both callers have already found the overlay alive and no card up, so neither is tested again
// here. The overlay owns the card; card_ only watches it.
void DesktopAds::showCard(const eng::NodePtr& card) {
  auto overlay = overlay_.lock();
  overlay->addChild(card);
  card_ = card;
  eng::popIn(card, eng::Runtime::current().framesFor(kCardTransition), 0.9f);
}

void DesktopAds::showInterstitial() {
  calls_.emplace_back("showInterstitial");
  auto overlay = overlay_.lock();
  // A refusal leaves the ready flag alone: an interstitial that finished loading under a video
  // card can still be shown afterwards.
  if (!interstitialReady_ || !overlay || card_.lock()) {
    log_.line("ads: no interstitial to show");
    return;
  }
  interstitialReady_ = false;
  auto card = makeCard("adInterstitial", "إعلان بيني تجريبي", "المس للإغلاق");
  // Its picture, and a close mark in the panel's corner.
  eng::Node& panel = *card->child("panel");
  auto art = eng::make<eng::Bitmap>("ui/party", "art");
  art->setWidth(96);
  art->setHeight(96);
  art->x = (kPanelW - 96) / 2;
  art->y = 116;
  art->mouseEnabled = false;
  panel.addChild(art);
  auto close = eng::make<eng::Bitmap>("ui/cross", "close");
  close->setWidth(30);
  close->setHeight(30);
  close->x = kPanelW - 30 - 16;
  close->y = 14;
  close->mouseEnabled = false;
  panel.addChild(close);
  // Closing an interstitial sends no notice, unlike closing a video.
  card->events.subscribe(eng::Notice::Click, {this, "interstitialTap"}, [this](eng::Event&) { closeCard(); });
  showCard(card);
}

void DesktopAds::loadVideo(const std::string& unit) {
  calls_.emplace_back("loadVideo");
  videoUnit_ = unit;
  // The new unit is stored even when a load is running, but the running timer is not restarted.
  if (videoLoading_) return;
  videoLoading_ = true;
  after(videoLoadFrames, [this] {
    videoLoading_ = false;
    videoReady_ = true;
    raise(eng::Notice::VideoReceived);
  });
}

void DesktopAds::showVideo() {
  calls_.emplace_back("showVideo");
  auto overlay = overlay_.lock();
  if (!videoReady_ || !overlay || card_.lock()) {
    log_.line("ads: no video to show");
    return;
  }
  videoReady_ = false;
  videoPlaying_ = true;
  auto card = makeCard("adVideo", "فيديو بمكافأة تجريبي", "شاهد حتى النهاية لتنال المكافأة");
  // The countdown in a ring in the middle of the panel.
  auto ring = eng::make<eng::Ellipse>("ring", 110, 110, eng::Color::rgb(0x2b3a55));
  ring->border = eng::Color::rgb(0xf0c040);
  ring->borderWidth = 5;
  ring->x = (card->as<eng::Box>()->w - 110) / 2;
  ring->y = card->as<eng::Box>()->h / 2 - 55;
  ring->mouseEnabled = false;
  // Ring and countdown hang on the card itself, not the panel, so their positions are in card
  // units. The countdown is added second, to be drawn over the ring.
  card->addChild(ring);
  auto count = label("countdown", "", card->as<eng::Box>()->w, 80, 48, eng::Color::rgb(0xf0c040));
  count->y = card->as<eng::Box>()->h / 2 - 40;
  card->addChild(count);
  card->events.subscribe(eng::Notice::Click, {this, "videoTap"}, [this](eng::Event&) {
    // During the countdown a tap only reports a click and the card stays; afterwards it closes the
    // card.
    if (videoPlaying_) {
      post(eng::Notice::VideoClicked);
    } else {
      closeCard();
      post(eng::Notice::VideoClosed);
    }
  });
  showCard(card);
  // The new run number retires any countdown still pending. At least one frame is left, so the
  // reward comes from a timer and never from inside showVideo().
  videoFrame(++videoRun_, std::max(1, videoFrames));
}

bool DesktopAds::back() {
  auto card = card_.lock();
  if (!card) return false;
  bool video = card->name == "adVideo";
  closeCard();
  if (video) {
    // Closed before its end, a video grants nothing: its countdown stops here.
    videoPlaying_ = false;
    ++videoRun_;
    post(eng::Notice::VideoClosed);
  }
  return true;
}

std::string DesktopAds::fullScreen() const {
  auto card = card_.lock();
  if (!card) return "";
  // The node name alone tells the two kinds apart, here and in back(), so it must match the one
  // given to makeCard().
  return card->name == "adVideo" ? "video" : "interstitial";
}

void DesktopAds::videoFrame(int run, int left) {
  // A frame already scheduled cannot be recalled, so it carries its run number: if back() moves
  // videoRun_ from 3 to 4, the waiting frame of run 3 ends here without a reward.
  if (run != videoRun_) return;
  int fps = eng::Runtime::current().fps();
  // Rounded up, so the last second reads 1 and not 0: at 30 frames a second, 150 frames left show
  // 5, 120 show 4 and 1 shows 1.
  secondsLeft_ = (left + fps - 1) / fps;
  auto card = card_.lock();
  auto setText = [&](const char* path, const std::string& text) {
    // With the card gone the texts are skipped, but the count still runs on to its reward.
    if (!card) return;
    if (auto* field = dynamic_cast<eng::TextField*>(card->find(path))) field->text = text;
  };
  if (left <= 0) {
    videoPlaying_ = false;
    setText("countdown", "تمت المكافأة");
    setText("panel/line", "المس للإغلاق");
    // The reward in, the ring gives way to a wider band behind the words.
    if (card) {
      if (auto* ring = dynamic_cast<eng::Ellipse*>(card->child("ring"))) {
        ring->w = 300;
        ring->h = 90;
        // Centred again for the new size: on a 480 by 800 card the band goes to x 90, y 355,
        // keeping the ring's middle.
        ring->x = (card->as<eng::Box>()->w - ring->w) / 2;
        ring->y = card->as<eng::Box>()->h / 2 - ring->h / 2;
        ring->fill = eng::Color::rgb(0x1f9d5c);
        ring->border = eng::Color::rgb(0xffffff);
      }
      if (auto* field = dynamic_cast<eng::TextField*>(card->child("countdown"))) {
        field->style.size = 34;
        field->style.color = eng::Color::rgb(0xffffff);
      }
    }
    // Comes while the card is still up, so a listener hears of the reward before VideoClosed.
    raise(eng::Notice::VideoRewarded);
    return;
  }
  setText("countdown", std::to_string(secondsLeft_));
  // Each frame schedules the next, until none are left or the run number has moved on.
  after(1, [this, run, left] { videoFrame(run, left - 1); });
}

}  // namespace plat
