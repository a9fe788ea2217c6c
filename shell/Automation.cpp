// The automation protocol: the whole game on the headless platform, one JSON command per line.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>

#include "engine/Render.h"
#include "engine/Window.h"
#include "helps/DailyBonus.h"
#include "overlays/Overlays.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/ZoomView.h"
#include "rating/RatingPrompt.h"
#include "selector/StageSelector.h"
#include "shell/Game.h"
#include "shell/SaveNotice.h"
#include "ui/SoundButton.h"

namespace sowar {

using nlohmann::json;

namespace {

json fail(const std::string& why) { return json{{"ok", false}, {"error", why}}; }

// A text from the command as an error shows it: quoted, and cut short when long, so that an
// answer stays one short line whatever was sent.
std::string quoted(const std::string& text) {
  // The limit counts bytes, not characters: forty bytes hold forty Latin letters but only twenty
  // letters of two bytes each in UTF-8.
  constexpr std::size_t kMax = 40;
  if (text.size() <= kMax) return "\"" + text + "\"";
  // text[cut] is the first byte left out. While it is a UTF-8 continuation byte, the cut would
  // split a character, so it moves back to that character's first byte. With a two-byte letter at
  // bytes 39 and 40, cut goes from 40 to 39 and the whole letter is dropped; half a letter would
  // make the answer invalid UTF-8, which the JSON library refuses to write.
  std::size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return "\"" + text.substr(0, cut) + "...\"";
}

// An integer of a command within lo..hi, whichever way the parser holds it.
bool integerWithin(const json& v, std::int64_t lo, std::int64_t hi) {
  // The library counts unsigned numbers as integers too, so they are taken first:
  // 18446744073709551615 read as a signed 64-bit number would turn into -1 and could pass a range
  // that includes -1.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    // A negative hi must be ruled out before the cast, which would make it a huge bound. Once u is
    // known to be no more than hi, it fits the signed type and can be compared with lo.
    return hi >= 0 && u <= static_cast<std::uint64_t>(hi) && static_cast<std::int64_t>(u) >= lo;
  }
  return v.is_number_integer() && v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
}

// A coordinate of a tap: a number a float holds.
bool coordinate(const json& v) { return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max(); }

// At 30 frames a second this is about 33,333 seconds, or a little over nine hours of play, in one
// command.
constexpr std::int64_t kMostFrames = 1'000'000;
constexpr std::int64_t kMostPixels = 4096;  // a screenshot's side

json valueJson(const plat::Value& v) { return json::parse(plat::toJson(v)); }

json storeJson(const std::map<std::string, plat::Value, std::less<>>& entries) {
  // Starting from an object makes a store without entries read as {}; null is kept for a store
  // file that gives nothing (see disk).
  json out = json::object();
  for (const auto& [key, value] : entries) out[key] = valueJson(value);
  return out;
}


// The writes of one command (a click, a key, each of its frames) reach the disk together, at the
// end of each event (Automation::afterEvent) and of the command. Outside a command (a test
// calling the game directly) each flush writes at once.
class ChainOfWrites {
 public:
  explicit ChainOfWrites(plat::StoreFacility& stores) : stores_(stores) { stores_.deferFlushes(true); }
  // Being a destructor, this also runs on the early returns of a refused command and when an
  // exception leaves the scope, so the deferral can't outlast its command.
  ~ChainOfWrites() { stores_.deferFlushes(false); }
  // A copy would switch the deferral off when it died, while the first object still counts on it.
  ChainOfWrites(const ChainOfWrites&) = delete;
  ChainOfWrites& operator=(const ChainOfWrites&) = delete;

 private:
  plat::StoreFacility& stores_;
};

}  // namespace

Levels loadGameLevels(const std::string& assetRoot) {
  Levels out;
  for (auto& level : loadLevels((std::filesystem::path(assetRoot) / "levels").string()))
    out.push_back(std::make_shared<const LevelData>(std::move(level)));
  return out;
}

// The session is made in the body, not in the initialiser list, so that the writes of start-up are
// already held together by the chain. It is built on runtime_ and platform_, which therefore have
// to exist first.
Automation::Automation(const plat::Options& options, Levels levels) : runtime_(kFps), platform_(options) {
  ChainOfWrites chain(platform_.stores);
  session_ = std::make_unique<GameSession>(runtime_, platform_.services(), std::move(levels));
  afterEvent();
}

Automation::~Automation() {
  // The session is told to end while it is still whole, and is then destroyed before the runtime
  // and platform it was built on.
  if (session_) session_->end();
  session_.reset();
}

// Settles the game after every event. Waiting initialisation comes before the queue, so queued
// events meet finished nodes, and again after it, for nodes those events added. The stores are
// flushed once all of that has had its chance to write. The first exit code seen is kept.
void Automation::afterEvent() {
  runtime_.flushInit();
  platform_.queue.drain();
  runtime_.flushInit();
  platform_.stores.flushPending();
  if (!exited_) exited_ = platform_.lifecycle.exitCode();
}

void Automation::frame() {
  runtime_.tick();
  platform_.frame(kFps);
  afterEvent();
}

json Automation::click(const std::string& target) {
  eng::Node* node = resolve(target);
  if (!node) return fail("no component " + quoted(target));
  if (!node->onDisplay()) return fail(quoted(target) + " is not on the display");
  if (!node->shownOnDisplay()) return fail(quoted(target) + " is hidden");
  eng::Rect box = node->globalBounds();
  if (box.empty()) return fail(quoted(target) + " has no area to tap");
  eng::Point at = box.centre();
  // The click takes the path of a real tap at the centre, so a node covered by another is refused
  // and the answer names what lies on top.
  eng::Node* hit = runtime_.hitTest(at);
  if (!hit) return fail("nothing can be tapped at the centre of " + quoted(target));
  if (!node->contains(hit)) return fail("the tap at the centre of " + quoted(target) + " hits \"" + hit->path() + "\"");
  // The innermost node hit receives the click, not the named target, just as it would from a
  // finger.
  runtime_.deliverClick(hit, at);
  afterEvent();
  return {{"ok", true}};
}

json Automation::handle(const json& command) {
  // This comes before the chain and everything else, so a game that has exited is not touched
  // again.
  if (exited_) return fail("the game has exited");
  ChainOfWrites chain(platform_.stores);
  runtime_.newMoment();
  // The order matters: looking up a missing key in a constant JSON object is undefined, so
  // contains() has to come before the lookup.
  if (!command.is_object() || !command.contains("do") || !command["do"].is_string()) return fail("a command needs \"do\"");
  const std::string what = command["do"];
  json answer = {{"ok", true}};
  // What the command holds is checked before anything is done; an exception from here on is a
  // fault of the game and ends the session (see runAutomation).
  auto text = [&](const char* key) { return command.contains(key) && command[key].is_string() ? command[key].get<std::string>() : ""; };
  if (what == "click") {
    std::string target = text("target");
    if (target.empty()) return fail("click needs a \"target\"");
    answer = click(target);
  } else if (what == "tap") {
    if (!command.contains("x") || !command.contains("y") || !coordinate(command["x"]) || !coordinate(command["y"]))
      return fail("tap needs numbers \"x\" and \"y\"");
    // Unlike click, a tap answers ok even where it hits nothing.
    runtime_.tap({command["x"].get<float>(), command["y"].get<float>()});
    afterEvent();
  } else if (what == "frames") {
    if (!command.contains("n") || !integerWithin(command["n"], 0, kMostFrames))
      return fail("frames needs a count \"n\" from 0 to " + std::to_string(kMostFrames));
    // Each frame updates exited_, so the loop stops early: with n at 10 and an exit in the fourth
    // frame, the last six don't run.
    for (std::int64_t i = command["n"].get<std::int64_t>(); i > 0 && !exited_; --i) frame();
  } else if (what == "key") {
    std::string key = text("key");
    if (key != "back" && key != "other") return fail("key is \"back\" or \"other\"");
    if (key == "back") session_->back();
    else session_->key(eng::KeyOther);
    afterEvent();
  } else if (what == "deactivate" || what == "activate") {
    session_->notify(what == "activate" ? eng::Notice::Activate : eng::Notice::Deactivate);
    afterEvent();
  } else if (what == "permission") {
    if (!command.contains("granted") || !command["granted"].is_boolean()) return fail("permission needs \"granted\": true or false");
    if (platform_.files.pendingRequests() == 0) return fail("no storage-permission request is waiting");
    platform_.files.answer(command["granted"].get<bool>());
    afterEvent();
  } else if (what == "ad") {
    auto notice = plat::adEventNamed(text("event"));
    if (!notice) return fail("unknown advertising event");
    platform_.ads.raise(*notice);
    afterEvent();
  } else if (what == "clock") {
    if (!command.contains("utc") || !command["utc"].is_string()) return fail("clock needs \"utc\"");
    // The time and the zone are both checked before either is set, so a refused command leaves the
    // clock as it was.
    auto ms = plat::parseUtc(command["utc"].get<std::string>());
    if (!ms) return fail("\"utc\" is not an ISO date and time");
    if (command.contains("tz")) {
      if (!command["tz"].is_string() || !plat::knownTimeZone(command["tz"])) return fail("unknown time zone");
      platform_.clock.timeZone = command["tz"];
    }
    platform_.clock.set(*ms);
  } else if (what == "screenshot") {
    if (!command.contains("path") || !command["path"].is_string()) return fail("screenshot needs a \"path\"");
    // At the window's first size, or at the size asked for (a window resized, a landscape phone).
    int w = eng::window::kWidth, h = eng::window::kHeight;
    if (command.contains("width") || command.contains("height")) {
      if (!command.contains("width") || !command.contains("height") || !integerWithin(command["width"], 16, kMostPixels) ||
          !integerWithin(command["height"], 16, kMostPixels))
        return fail("screenshot takes both \"width\" and \"height\", each from 16 to " + std::to_string(kMostPixels));
      w = command["width"].get<int>();
      h = command["height"].get<int>();
    }
    // Nodes still waiting for their init are finished first, so the picture doesn't show them half
    // built.
    runtime_.flushInit();
    if (!eng::saveScreenshot(runtime_.stage(), w, h, command["path"])) return fail("the screenshot could not be written");
  } else if (what == "state") {
    answer = snapshot();
  } else if (what == "disk") {
    answer = disk();
  } else {
    return fail("unknown command " + quoted(what));
  }
  // Whichever command made the game exit carries the code in its own answer; later ones are
  // refused at the top.
  if (exited_) answer["exited"] = *exited_;
  return answer;
}

json Automation::snapshot() {
  GameRoot& r = root();
  json s = {{"ok", true}, {"fps", kFps}};
  s["exited"] = exited_ ? json(*exited_) : json(nullptr);
  s["sndBol"] = r.progress.soundOn;
  s["letExit"] = r.backupOnExit;
  s["rearm"] = r.rearmed();
  s["keepAwake"] = platform_.lifecycle.keepAwake();
  s["first_msg"] = r.firstMessage->currentFrame();
  s["finalWining_mc"] = r.finalVictory->currentFrame();
  s["newLev_mc"] = r.starBanner->currentFrame();
  s["shuHelp_mc"] = r.dailyBonus->currentFrame();
  s["rate_mc"] = r.ratingPrompt->currentFrame();
  s["rateBox"] = r.ratingPrompt->dialogShown();
  s["imgOut_mc"] = {{"visible", r.zoomView->visible}, {"pictures", r.zoomView->pictureHolder ? r.zoomView->pictureHolder->pictures() : 0}};
  s["muteIcon"] = r.soundButton->muteIcon->visible;
  s["saveNotice"] = r.saveNotice->currentFrame();
  s["videoShowingTimes"] = r.progress.videosWatched;
  s["selector"] = r.selector->snapshot();
  s["page"] = r.puzzle ? r.puzzle->snapshot() : json(nullptr);
  json stores = json::object();
  // These are the entries as the game holds them in memory, while disk() reads the files.
  for (std::string_view name : stores::kAll) stores[std::string(name)] = storeJson(platform_.stores.open(name).entries());
  s["stores"] = stores;
  s["sounds"] = platform_.sound.played();
  s["http"] = platform_.network.requested();
  s["opened"] = platform_.network.opened();
  s["ads"] = {{"supported", platform_.ads.supported()}, {"videoReady", platform_.ads.videoReady()},
              {"fullScreen", platform_.ads.fullScreen().empty() ? json(nullptr) : json(platform_.ads.fullScreen())}, {"calls", platform_.ads.calls()}};
  s["permissionRequests"] = platform_.files.permissionRequests();
  return s;
}

json Automation::disk() {
  json stores = json::object();
  for (std::string_view name : stores::kAll) {
    // Reading the file itself, past the open store, shows what has really been written.
    auto entries = plat::StoreFacility::readFile(platform_.stores.fileOf(name));
    stores[std::string(name)] = entries ? storeJson(*entries) : json(nullptr);
  }
  return {{"ok", true}, {"disk", stores}, {"spare", platform_.files.exists(root().selector->spareFile)}};
}

}  // namespace sowar
