// Saves that cannot be made: a store that could not be read at the start is left alone and the
// session does not write over it; a disk that takes nothing. Either way the player is told once,
// by a small notice that takes no taps, and play goes on. And the writes of one chain (the last
// letter of a stage: the word, the unlock, the reward) reach the disk together, whenever the game
// is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/TempDir.h"
#include "platform/FileIo.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using ::test::slurp;

// Opens that match fail with code while the object lives; every other open is the system's.
class FailingOpens {
 public:
  FailingOpens(std::function<bool(const std::string& path, int flags)> match, int code) {
    plat::io::setOpenFunction([match = std::move(match), code](const char* p, int flags, mode_t mode) {
      if (match(p, flags)) {
        errno = code;
        return -1;
      }
      return plat::io::systemOpen(p, flags, mode);
    });
  }
  ~FailingOpens() { plat::io::setOpenFunction(nullptr); }
  FailingOpens(const FailingOpens&) = delete;
  FailingOpens& operator=(const FailingOpens&) = delete;
};

class SaveFailure : public PuzzleTest {
 protected:
  fs::path storeFile(const std::string& name) { return data_.path() / "app/stores/sowar" / (name + ".json"); }
  int notice() { return state()["saveNotice"].get<int>(); }
  // Winning stage 1 from the selector, and back to the selector.
  void winStageOne() {
    click("stage:1");
    for (int w = 1; w <= 5; ++w) solve(w);
    frames(20);
    click("page/back_btn");
    frames(10);
  }
};

// A main store whose file is there but cannot be opened (EACCES, EIO, EMFILE): the game starts
// as a new one, tells the player at once, plays a whole stage; the file is never written over,
// nor set aside, and the next start reads the progress it holds.
TEST_F(SaveFailure, AStoreThatCouldNotBeReadIsLeftAloneAndThePlayerIsTold) {
  for (int code : {EACCES, EIO, EMFILE}) {
    SCOPED_TRACE(std::strerror(code));
    game_.reset();
    const std::string progress = "{\"curStage\":9,\"helpsNum\":6,\"stars\":[null,3,3,3,3,3,3,3,3]}\n";
    fs::create_directories(storeFile("zellivo").parent_path());
    std::ofstream(storeFile("zellivo")) << progress;
    {
      const std::string path = storeFile("zellivo").string();
      FailingOpens failing([path](const std::string& p, int flags) { return p == path && !(flags & O_CREAT); }, code);
      relaunch();
    }
    EXPECT_NE(notice(), 1) << "told at the start";
    toSelector();
    EXPECT_EQ(state()["selector"]["curStageNum"], 1);
    winStageOne();
    EXPECT_EQ(state()["selector"]["curStageNum"], 2) << "play goes on";
    EXPECT_EQ(slurp(storeFile("zellivo")), progress);
    EXPECT_FALSE(fs::exists(storeFile("zellivo").string() + ".unreadable-1"));
    relaunch();
    EXPECT_EQ(state()["stores"]["zellivo"]["curStage"], 9);
    EXPECT_EQ(notice(), 1) << "nothing to tell once the store reads";
  }
}

// A full disk from the start: every save fails. The notice comes at the first one and once only,
// takes no taps, and goes after a few seconds; the stage is played and won all the same. Once
// the disk has room again, the next save writes everything the session holds.
TEST_F(SaveFailure, AFullDiskIsToldOnceAndPlayGoesOn) {
  game_.reset();
  std::optional<FailingOpens> full;
  full.emplace([](const std::string& p, int flags) { return (flags & O_CREAT) && p.find("/stores/") != std::string::npos; }, ENOSPC);
  relaunch();
  EXPECT_NE(notice(), 1) << "the start-up's own save failed";
  click("btns_mc/play_btn");
  frames(10);
  click("first_msg");
  frames(10);
  ok({{"do", "screenshot"}, {"path", (data_.path() / "notice.png").string()}});
  frames(150);
  EXPECT_EQ(notice(), 1) << "gone after a few seconds";
  // Taps go through where it stood, and later failures do not bring it back.
  winStageOne();
  EXPECT_EQ(notice(), 1);
  EXPECT_EQ(state()["selector"]["curStageNum"], 2);
  EXPECT_TRUE(disk()["disk"]["zellivo"].is_null()) << "nothing could be written";
  full.reset();
  click("stage:2");
  click("page/back_btn");
  json saved = disk()["disk"]["zellivo"];
  EXPECT_EQ(saved["curStage"], 2);
  EXPECT_EQ(saved["stars"][1], 3);
  for (int w = 1; w <= 5; ++w)
    EXPECT_NE(std::find(saved["finisheArr"][1].begin(), saved["finisheArr"][1].end(), json(w)), saved["finisheArr"][1].end()) << w;
}

// The notice lies over the title while it shows, small, in Arabic, shaped like the game's other
// texts; a tap on the button beneath it reaches the button.
TEST_F(SaveFailure, TheNoticeTakesNoTaps) {
  game_.reset();
  FailingOpens full([](const std::string& p, int flags) { return (flags & O_CREAT) && p.find("/stores/") != std::string::npos; }, ENOSPC);
  relaunch();
  ASSERT_NE(notice(), 1);
  frames(10);
  eng::Node* strip = game().resolve("saveNotice/strip");
  ASSERT_NE(strip, nullptr);
  eng::Rect box = strip->globalBounds();
  EXPECT_LE(box.h, 60.f);
  EXPECT_NE(game().runtime().hitTest(box.centre()), strip);
  ok({{"do", "tap"}, {"x", box.centre().x}, {"y", box.centre().y}});
  EXPECT_NE(notice(), 1) << "a tap does not close it either";
}

// A kill at any moment of the chain that wins a stage (the word, the next stage, the reward,
// the rating's first state) leaves the main store as it was before the last letter or with all
// of that chain's writes, never a part of them. A real child process plays to the last letter
// and is killed at random moments after pressing it.
TEST_F(SaveFailure, AKillAnywhereInTheWinningChainLeavesNoneOrAllOfItsWrites) {
  game_.reset();
  const fs::path folder = storeFile("zellivo").parent_path();
  auto lay = [&] {
    fs::remove_all(data_.path() / "app");
    fs::create_directories(folder);
    std::ofstream(folder / "zellivo.json") << R"({"curStage":1,"finisheArr":[null,[1,2,3,4]],"helpsNum":4,"stars":[],"videoShowingTimes":0})";
    std::ofstream(folder / "hCW.json") << R"({"lastDay":24,"lastMonth":11,"lastYear":2026})";
    std::ofstream(folder / "zellivoGrant.json") << R"({"grant":"1","temp":"a"})";
  };
  std::mt19937 rng(2026);
  std::uniform_int_distribution<int> delayUs(0, 12000);
  int before = 0, after = 0;
  const int rounds = 40;
  for (int round = 0; round < rounds; ++round) {
    lay();
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      Automation g(platformOptions(data_.str(), options_), levels_);
      auto cmd = [&](const json& c) {
        json a = g.handle(c);
        if (!a.value("ok", false)) ::_exit(3);
        return a;
      };
      cmd({{"do", "click"}, {"target", "btns_mc/play_btn"}});
      cmd({{"do", "frames"}, {"n", 10}});
      if (cmd({{"do", "state"}})["shuHelp_mc"] != 1) {
        cmd({{"do", "click"}, {"target", "shuHelp_mc"}});
        cmd({{"do", "frames"}, {"n", 20}});
      }
      cmd({{"do", "click"}, {"target", "stage:1"}});
      cmd({{"do", "click"}, {"target", "cell:5:0"}});
      std::string last;
      for (int i = 0; i < 3; ++i) {
        json page = cmd({{"do", "state"}})["page"];
        std::string letter = page["words"][4]["letters"][i];
        int tile = 0;
        for (std::size_t t = 0; t < 12 && !tile; ++t)
          if (page["tiles"][t]["shown"] && page["tiles"][t]["text"] == letter) tile = static_cast<int>(t) + 1;
        if (!tile) ::_exit(4);
        std::string target = "page/let" + std::to_string(tile);
        if (i < 2)
          cmd({{"do", "click"}, {"target", target}});
        else
          last = target;
      }
      char byte = 'r';
      if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(5);
      cmd({{"do", "click"}, {"target", last}});
      for (;;) ::pause();
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not reach the last letter";
    // As the stage's opening left it (with one word left, it has unlocked stage 2 already).
    const json opened = json::parse(slurp(folder / "zellivo.json"));
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(ready[0]);
    ::close(go[1]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    auto disk = plat::StoreFacility::readFile((folder / "zellivo.json").string());
    ASSERT_TRUE(disk) << "round " << round;
    json main = json::parse(slurp(folder / "zellivo.json"));
    bool word = false;
    for (const auto& w : main["finisheArr"][1]) word = word || w == 5;
    if (main == opened) {
      ++before;
    } else if (word && main["curStage"] == 2 && main["helpsNum"] == opened["helpsNum"].get<int>() + 3) {
      ++after;
    } else {
      ADD_FAILURE() << "round " << round << ": a part of the chain's writes: " << main.dump();
    }
  }
  RecordProperty("killedBefore", before);
  RecordProperty("killedAfter", after);
  EXPECT_GT(after, 0) << "no kill came after the chain; the test shows nothing";
}

}  // namespace
}  // namespace sowar::testing
