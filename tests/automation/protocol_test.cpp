// The automation protocol end to end, through the real program: one answer per command, the
// snapshot's fields, failed commands changing nothing, and the ways the process ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Process.h"
#include "engine/Window.h"
#include "game/GameFixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Each test starts its own game process on this fixture's fresh folders and talks to it one
// command at a time. The process is held by a local of the test body, so it has ended before the
// folders, members of the fixture, are destroyed.
class Protocol : public ::testing::Test {
 protected:
  void SetUp() override {
    // An asset folder with the fixture stages; sounds and pictures are not needed headless.
    fs::create_directories(assets_.path() / "levels");
    for (int n = 1; n <= 72; ++n) {
      // Stage 1 gets 5, stage 2 gets 6, stage 3 gets 3 and the other 69 get 0.
      int hints = n == 1 ? 5 : n == 2 ? 6 : n == 3 ? 3 : 0;
      std::ofstream(assets_.path() / "levels" / ("cross" + std::to_string(n) + ".json")) << fixtureLevelJson(n, hints);
    }
  }
  // The seed, the UTC time and the time zone are fixed, so that runs do not depend on the
  // machine's clock or zone. SetUp has already written the levels the process is pointed at.
  std::unique_ptr<GameProcess> launch(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--automation", "--data", data_.str(), "--assets", assets_.str(), "--seed", "3",
                                     "--utc", "2026-12-24T08:00:00Z", "--tz", "Europe/Berlin"};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<GameProcess>(args);
  }
  TempDir assets_, data_;
};

TEST_F(Protocol, TheSnapshotCarriesEveryFieldOfTheContract) {
  auto game = launch();
  json s = game->send({{"do", "state"}});
  // send gives null when the game closed its output, and operator[] on a null value would quietly
  // turn it into an object, so the test stops here.
  ASSERT_TRUE(s.is_object());
  EXPECT_EQ(s["ok"], true);
  // Presence is tested with contains before any field is read: operator[] on a mutable json
  // inserts a null for a missing key, and the null checks below would then pass for a field the
  // game never sent.
  for (const char* key : {"fps", "exited", "sndBol", "letExit", "rearm", "keepAwake", "first_msg", "finalWining_mc", "newLev_mc",
                          "shuHelp_mc", "rate_mc", "rateBox", "imgOut_mc", "muteIcon", "videoShowingTimes", "selector", "page",
                          "stores", "sounds", "http", "opened", "ads", "permissionRequests"})
    EXPECT_TRUE(s.contains(key)) << key;
  EXPECT_EQ(s["fps"], 30);
  EXPECT_TRUE(s["exited"].is_null());
  EXPECT_TRUE(s["page"].is_null());
  for (const char* key : {"visible", "curStageNum", "curGroupNum", "helpsNum", "mainArr", "stripX", "sliding", "shelves", "dots",
                          "nextOn", "nextOff", "prevOn", "prevOff", "progressFrame", "prog_txt", "loadStages_mc", "load_mc"})
    EXPECT_TRUE(s["selector"].contains(key)) << key;
  for (const char* store : {"zellivo", "hCW", "crossRate", "zellivoGrant"}) EXPECT_TRUE(s["stores"].contains(store)) << store;
  // Compared as a whole object, so an extra field fails as well as a missing one.
  EXPECT_EQ(s["imgOut_mc"], json({{"visible", false}, {"pictures", 0}}));
  for (const char* key : {"supported", "videoReady", "fullScreen", "calls"}) EXPECT_TRUE(s["ads"].contains(key)) << key;
  EXPECT_TRUE(s["ads"]["fullScreen"].is_null()) << "no advert is up";
}

TEST_F(Protocol, APlayerOpensAStageThroughTheSameHitTestAsAFinger) {
  auto game = launch();
  EXPECT_EQ(game->send({{"do", "click"}, {"target", "btns_mc/play_btn"}})["ok"], true);
  EXPECT_EQ(game->send({{"do", "frames"}, {"n", 10}})["ok"], true);
  json s = game->send({{"do", "state"}});
  EXPECT_EQ(s["selector"]["visible"], true);
  EXPECT_EQ(s["first_msg"], 5) << "the first run opens the first message";
  // The message covers the selector: the stage button cannot be reached, and nothing changes.
  json blocked = game->send({{"do", "click"}, {"target", "stage:1"}});
  EXPECT_EQ(blocked["ok"], false);
  // The refusal has to name the component in the way, not merely fail.
  EXPECT_NE(blocked["error"].get<std::string>().find("first_msg"), std::string::npos) << blocked.dump();
  EXPECT_TRUE(game->send({{"do", "state"}})["page"].is_null());
  game->send({{"do", "click"}, {"target", "first_msg"}});
  game->send({{"do", "frames"}, {"n", 10}});
  EXPECT_EQ(game->send({{"do", "click"}, {"target", "stage:1"}})["ok"], true);
  s = game->send({{"do", "state"}});
  ASSERT_TRUE(s["page"].is_object());
  EXPECT_EQ(s["page"]["stage"], "1");
  // Asks for what is stored, not for the state in memory: stage 1 is already recorded while its
  // page is still open.
  json d = game->send({{"do", "disk"}});
  EXPECT_EQ(d["disk"]["zellivo"]["curStage"], 1);
  EXPECT_EQ(d["spare"], false);
}

TEST_F(Protocol, FailedCommandsAnswerWithAnErrorAndChangeNothing) {
  // The snapshot taken before the first bad line is compared with one taken after the last, so a
  // change made by any one of them that shows in the snapshot fails the test.
  auto game = launch();
  json before = game->send({{"do", "state"}});
  struct Case {
    std::string line;
    const char* error;
  } cases[] = {
      {"not json", "not a JSON object"},
      {R"({"do":"fly"})", "unknown command"},
      {R"({"do":"click","target":"btns_mc/nothing"})", "no component"},
      {R"({"do":"click","target":"sld_mc/dismiss_btn"})", "hidden"},
      {R"({"do":"frames","n":-1})", "frames needs"},
      {R"({"do":"key","key":"home"})", "key is"},
      {R"({"do":"ad","event":"videoWatched"})", "unknown advertising event"},
      {R"({"do":"clock","utc":"yesterday"})", "ISO"},
      {R"({"do":"clock","utc":"2026-12-25T08:00:00Z","tz":"Mars/Olympus"})", "time zone"},
  };
  for (const auto& c : cases) {
    // Sent raw because the first case is not JSON and could not pass through send.
    json answer = json::parse(game->sendRaw(c.line));
    EXPECT_EQ(answer["ok"], false) << c.line;
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << answer.dump();
  }
  json after = game->send({{"do", "state"}});
  EXPECT_EQ(before, after);
}

// Lines no harness should send, and some meant to hurt: each gets a short error answer, nothing
// in the game changes, and the session goes on.
TEST_F(Protocol, HostileLinesAnswerAShortErrorAndTheSessionGoesOn) {
  auto game = launch();
  json before = game->send({{"do", "state"}});
  const std::string huge(10'000'000, 'x'), large(1'000'000, 'x');
  struct Case {
    const char* what;
    // A std::string, since one built from a plain char pointer ends at the first NUL. The NUL
    // cases are therefore joined from pieces, and sendRaw writes by size, so the bytes after the
    // NUL reach the game too.
    std::string line;
    const char* error;
  } cases[] = {
      {"a number beyond a double", R"({"do":"state","x":1e400})", "number overflow"},
      {"10^12 frames", R"({"do":"frames","n":1000000000000})", "frames needs a count \"n\" from 0 to 1000000"},
      {"one frame too many", R"({"do":"frames","n":1000001})", "frames needs"},
      {"2^64-1 frames", R"({"do":"frames","n":18446744073709551615})", "frames needs"},
      {"a fraction of a frame", R"({"do":"frames","n":1.5})", "frames needs"},
      {"an empty target", R"({"do":"click","target":""})", "click needs a \"target\""},
      {"a NUL byte", std::string(R"({"do":"state"})") + '\0' + R"({"do":"fly"})", "NUL"},
      {"a NUL byte in a text", std::string(R"({"do":"click","target":"root)") + '\0' + R"("})", "not a JSON object"},
      {"a 10 MB unknown command", R"({"do":")" + huge + R"("})", "unknown command \"xxx"},
      {"a 1 MB target", R"({"do":"click","target":")" + large + R"("})", "no component \"xxx"},
      {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
      {"a key that is no text", R"({"do":"key","key":5})", "key is"},
      {"an advertising event that is no text", R"({"do":"ad","event":["videoRewarded"]})", "unknown advertising event"},
      {"a tap beyond a float", R"({"do":"tap","x":1e300,"y":10})", "tap needs"},
      {"bytes that are not UTF-8", "{\"do\":\"\xff\xfe\"}", "not a JSON object"},
      {"1 MB of text ending in a bad byte", R"({"do":")" + large + "\xff\"}", "not a JSON object"},
  };
  for (const auto& c : cases) {
    std::string raw = game->sendRaw(c.line);
    // An empty answer means the game closed its output; parsing it would throw, and the later
    // cases would have no process to talk to.
    ASSERT_FALSE(raw.empty()) << c.what << ": no answer";
    // The limit matters for the 10 MB command and the 1 MB target: their errors quote the name, so
    // the quote has to be cut short.
    EXPECT_LT(raw.size(), 300u) << c.what;
    json answer = json::parse(raw);
    EXPECT_EQ(answer["ok"], false) << c.what;
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.what << " -> " << raw;
  }
  // Also shows that the answers are still in step: had one line produced two answers, this read
  // would get the leftover one instead of a snapshot.
  EXPECT_EQ(game->send({{"do", "state"}}), before);
}

TEST_F(Protocol, BackOnTheTitleScreenBacksUpAndExitsWithCodeZero) {
  auto game = launch();
  game->send({{"do", "click"}, {"target", "btns_mc/play_btn"}});  // writes the main store
  game->send({{"do", "frames"}, {"n", 10}});
  game->send({{"do", "key"}, {"key", "back"}});  // closes the first message
  game->send({{"do", "frames"}, {"n", 12}});
  EXPECT_EQ(game->send({{"do", "key"}, {"key", "back"}})["ok"], true);  // hides the selector
  // The third Back, with message and selector gone, ends the game, yet its answer must still
  // arrive before the output closes.
  json last = game->send({{"do", "key"}, {"key", "back"}});
  EXPECT_EQ(last["exited"], 0);
  // The input is still open here, so the exit comes from the key and not from end of input.
  EXPECT_EQ(game->wait(), 0);
  EXPECT_TRUE(fs::exists(data_.path() / "documents" / "Android" / "data"));
}

TEST_F(Protocol, EndOfInputEndsTheProcessWithCodeZero) {
  auto game = launch();
  game->send({{"do", "state"}});
  game->closeInput();
  // wait gives -1 for a process ended by a signal, so 0 means a normal exit.
  EXPECT_EQ(game->wait(), 0);
}

TEST_F(Protocol, AScreenshotIsAPngOfTheWindowsSize) {
  // Headless, the window's size is the size it opens at on a desktop.
  auto game = launch();
  fs::path shot = data_.path() / "shot.png";
  EXPECT_EQ(game->send({{"do", "screenshot"}, {"path", shot.string()}})["ok"], true);
  std::ifstream png(shot, std::ios::binary);
  // Enough for a PNG's start: 8 signature bytes, 4 of chunk length, 4 of chunk type, then the
  // width at 16 and the height at 20.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(header[1], 'P');
  // PNG stores integers with the high byte first: 1280 is 00 00 05 00, and 5 << 8 gives 1280. The
  // lambda holds header by reference, so it reads whichever file was loaded last.
  auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  EXPECT_EQ(be32(16), eng::window::kWidth);
  EXPECT_EQ(be32(20), eng::window::kHeight);
  // Or of a window of another size and shape (a landscape phone), asked for whole.
  fs::path wide = data_.path() / "wide.png";
  EXPECT_EQ(game->send({{"do", "screenshot"}, {"path", wide.string()}, {"width", 1280}, {"height", 720}})["ok"], true);
  std::ifstream widePng(wide, std::ios::binary);
  widePng.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 720);
  // Width without height, a zero, a text and a width far too large: each must be refused.
  for (const json& bad : {json{{"width", 1280}}, json{{"width", 0}, {"height", 720}}, json{{"width", "wide"}, {"height", 720}},
                          json{{"width", 100000}, {"height", 720}}}) {
    json command = {{"do", "screenshot"}, {"path", (data_.path() / "bad.png").string()}};
    command.update(bad);
    json answer = game->send(command);
    EXPECT_EQ(answer["ok"], false) << bad.dump();
  }
  // The four refused commands share this path, so one check covers them all.
  EXPECT_FALSE(fs::exists(data_.path() / "bad.png"));
}

}  // namespace
}  // namespace sowar::testing
