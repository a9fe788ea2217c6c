#include "platform/DesktopAds.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Shapes.h"

namespace plat {

namespace {
constexpr float kBannerW = 320, kBannerH = 50;  // the standard banner's proportions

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
}  // namespace

DesktopAds::DesktopAds(eng::Node& overlay, Log& log, std::function<void(std::function<void()>)> post)
    : overlay_(overlay.weak_from_this()), log_(log), post_(std::move(post)) {
  int fps = eng::Runtime::current().fps();
  interstitialLoadFrames = fps;        // 1 s
  videoLoadFrames = fps * 3 / 2;       // 1.5 s
  videoFrames = fps * 5;               // 5 s
}

DesktopAds::~DesktopAds() {
  alive_.reset();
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
  strip->y = rt.stageHeight() - h;
  strip->addChild(label("adBannerText", "إعلان تجريبي", w, h, 20, eng::Color::rgb(0xffffff)));
  overlay->addChildAt(strip, 0);  // below any card
  banner_ = strip;
  log_.line("ads: banner shown (" + (bannerUnit_.empty() ? std::string("no unit") : bannerUnit_) + ")");
  post(eng::Notice::BannerReceived);
}

void DesktopAds::loadInterstitial() {
  calls_.emplace_back("loadInterstitial");
  if (interstitialLoading_) return;
  interstitialLoading_ = true;
  after(interstitialLoadFrames, [this] {
    interstitialLoading_ = false;
    interstitialReady_ = true;
    raise(eng::Notice::InterstitialReceived);
  });
}

eng::NodePtr DesktopAds::makeCard(const std::string& name, const std::string& title, const std::string& line) {
  auto& rt = eng::Runtime::current();
  float w = rt.stageWidth(), h = rt.stageHeight();
  auto card = eng::make<eng::Box>(name, w, h, eng::Color::rgb(0x10141c, 235));
  auto panel = eng::make<eng::Box>("panel", w - 60, 300, eng::Color::rgb(0xfdf6e3), 18);
  panel->bottom = eng::Color::rgb(0xe8dcc0);
  panel->x = 30;
  panel->y = (h - 300) / 2;
  panel->mouseEnabled = false;
  panel->mouseChildren = false;
  panel->addChild(label("title", title, w - 60, 80, 30, eng::Color::rgb(0x2b3a55)));
  auto sub = label("line", line, w - 60, 60, 22, eng::Color::rgb(0x555555));
  sub->y = 220;
  panel->addChild(sub);
  card->addChild(panel);
  return card;
}

void DesktopAds::closeCard() {
  if (auto card = card_.lock(); card && card->parent()) card->removeFromParent();
  card_.reset();
}

void DesktopAds::showInterstitial() {
  calls_.emplace_back("showInterstitial");
  auto overlay = overlay_.lock();
  if (!interstitialReady_ || !overlay || card_.lock()) {
    log_.line("ads: no interstitial to show");
    return;
  }
  interstitialReady_ = false;
  auto card = makeCard("adInterstitial", "إعلان بيني تجريبي", "اضغط للإغلاق");
  card->events.subscribe(eng::Notice::Click, {this, "interstitialTap"}, [this](eng::Event&) { closeCard(); });
  overlay->addChild(card);
  card_ = card;
}

void DesktopAds::loadVideo(const std::string& unit) {
  calls_.emplace_back("loadVideo");
  videoUnit_ = unit;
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
  auto count = label("countdown", "", card->as<eng::Box>()->w, 80, 48, eng::Color::rgb(0xf0c040));
  count->y = card->as<eng::Box>()->h / 2 - 40;
  card->addChild(count);
  card->events.subscribe(eng::Notice::Click, {this, "videoTap"}, [this](eng::Event&) {
    if (videoPlaying_) {
      post(eng::Notice::VideoClicked);
    } else {
      closeCard();
      post(eng::Notice::VideoClosed);
    }
  });
  overlay->addChild(card);
  card_ = card;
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
  return card->name == "adVideo" ? "video" : "interstitial";
}

void DesktopAds::videoFrame(int run, int left) {
  if (run != videoRun_) return;
  int fps = eng::Runtime::current().fps();
  secondsLeft_ = (left + fps - 1) / fps;
  auto card = card_.lock();
  auto setText = [&](const char* path, const std::string& text) {
    if (!card) return;
    if (auto* field = dynamic_cast<eng::TextField*>(card->find(path))) field->text = text;
  };
  if (left <= 0) {
    videoPlaying_ = false;
    setText("countdown", "تمت المكافأة");
    setText("panel/line", "اضغط للإغلاق");
    raise(eng::Notice::VideoRewarded);
    return;
  }
  setText("countdown", std::to_string(secondsLeft_));
  after(1, [this, run, left] { videoFrame(run, left - 1); });
}

}  // namespace plat
