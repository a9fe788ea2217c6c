// The progress backup: the spare file in the public documents folder, the restore offer with
// its two answers, and the storage-permission answer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "platform/FileIo.h"
#include "selector/StageSelector.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

class Backup : public GameTest {
 protected:
  StageSelector& selector() { return *game().root().selector; }
  std::string spare() { return selector().spareFile; }
  std::string mainStoreFile() { return selector().backingFile->path; }
  static std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }
  // A backup left by an earlier installation; this one starts with an empty main store.
  void earlierBackup(const std::string& text = R"({"curStage":30,"helpsNum":4,"stars":[0,3,2]})") {
    write(spare(), text);
    relaunch();
  }
  json sel() { return state()["selector"]; }
  // Play, with the restore offer in and the first message closed.
  void playToOffer() {
    click("btns_mc/play_btn");
    frames(10);
    ASSERT_EQ(sel()["loadStages_mc"], 10);
    click("first_msg");
    frames(10);
  }
};

TEST_F(Backup, TheSpareFileSitsInThePublicFolderUnderThePackageName) {
  EXPECT_EQ(mainStoreFile(), game().platform().stores.fileOf("zellivo"));
  EXPECT_EQ(spare(), (data_.path() / "documents/Android/data/air.com.sowar.crossword/zellivo.json").string());
}

TEST_F(Backup, LeavingCopiesTheMainStoresFileOnlyOnceItExists) {
  selector().saveOnExit();
  EXPECT_FALSE(disk()["spare"]) << "no main store file before the first Play";
  click("btns_mc/play_btn");
  frames(10);
  selector().saveOnExit();
  ASSERT_TRUE(disk()["spare"]);
  EXPECT_EQ(read(spare()), read(mainStoreFile()));
}

TEST_F(Backup, AnEarlierBackupIsOfferedOverANewGame) {
  earlierBackup();
  click("btns_mc/play_btn");
  frames(2);
  json s = state();
  EXPECT_EQ(s["selector"]["visible"], true);
  EXPECT_NE(s["first_msg"], 1);
  EXPECT_EQ(disk()["disk"]["zellivo"]["curStage"], 1) << "the new game is saved under the offer";
  frames(20);
  EXPECT_EQ(sel()["loadStages_mc"], 10) << "the message comes in and stays";
  EXPECT_EQ(sel()["load_mc"], 1);
  click("first_msg");
  frames(10);
  // The carousel beneath is out of reach while the message shows.
  EXPECT_FALSE(run({{"do", "click"}, {"target", "stage:1"}})["ok"]);
}

TEST_F(Backup, LoadCopiesTheBackupBackAndEndsTheGame) {
  earlierBackup();
  std::string saved = read(spare());
  playToOffer();
  click("sld_mc/loadStages_mc/load_mc/load_btn");
  EXPECT_EQ(read(mainStoreFile()), saved);
  EXPECT_EQ(sel()["load_mc"], 2);
  json answer = ok({{"do", "frames"}, {"n", 197}});
  EXPECT_FALSE(answer.contains("exited"));
  EXPECT_EQ(sel()["load_mc"], 199);
  answer = ok({{"do", "frames"}, {"n", 1}});
  EXPECT_EQ(answer["exited"], 0);
  // The next start takes the usual path with the restored progress.
  relaunch();
  click("btns_mc/play_btn");
  frames(10);
  json s = state();
  EXPECT_EQ(s["first_msg"], 1);
  EXPECT_EQ(s["selector"]["curStageNum"], 30);
  EXPECT_EQ(s["selector"]["curGroupNum"], 3);
  EXPECT_EQ(s["selector"]["helpsNum"], 4);
}

TEST_F(Backup, ComingBackDuringTheLoadingKeepsTheGameAndTheRestoredProgress) {
  earlierBackup();
  playToOffer();
  click("sld_mc/loadStages_mc/load_mc/load_btn");
  frames(30);
  ok({{"do", "deactivate"}});
  ok({{"do", "activate"}});
  EXPECT_EQ(sel()["load_mc"], 1) << "the message shows its buttons again";
  json answer = ok({{"do", "frames"}, {"n", 250}});
  EXPECT_FALSE(answer.contains("exited"));
  // A later flush of the main store writes the restored progress, not the new game.
  game().root().context->changeHelps({});
  EXPECT_EQ(disk()["disk"]["zellivo"]["curStage"], 30);
}

// Only a spare that reads as a store is offered: one that does not (damaged, made to hurt the
// reader, a pipe, a link, over the bound) raises no offer, and a new game starts as without one.
TEST_F(Backup, ABackupThatCannotBeReadIsNotOffered) {
  const std::string deep = "{\"curStage\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
  for (const char* what : {"no store", "nested 50,000 deep", "a number beyond a double", "a named pipe", "a link",
                           "over 1 MiB"}) {
    SCOPED_TRACE(what);
    std::filesystem::remove_all(game().platform().files.appStorage());
    std::filesystem::remove(spare());
    const std::string w = what;
    if (w == "a named pipe" || w == "a link") {
      std::filesystem::create_directories(std::filesystem::path(spare()).parent_path());
      if (w == "a named pipe") {
        ASSERT_EQ(::mkfifo(spare().c_str(), 0600), 0);
      } else {
        write(spare() + ".real", R"({"curStage":30})");
        std::filesystem::create_symlink(spare() + ".real", spare());
      }
      relaunch();
    } else if (w == "over 1 MiB") {
      earlierBackup("{\"curStage\":30,\"x\":\"" + std::string(1 << 20, 'x') + "\"}");
    } else {
      earlierBackup(w == "no store" ? "this is no store" : w == "nested 50,000 deep" ? deep : R"({"curStage":1e400})");
    }
    click("btns_mc/play_btn");
    frames(12);
    EXPECT_EQ(sel()["loadStages_mc"], 1) << "no offer";
    EXPECT_NE(state()["first_msg"], 1) << "a new game, as on a first run";
    EXPECT_EQ(disk()["disk"]["zellivo"]["curStage"], 1);
    EXPECT_EQ(state()["exited"], nullptr);
  }
}

// The offer stands until it is answered. However the session ends before the player answers
// (killed, Back to the title and killed, sent to the background and killed), the spare keeps the
// earlier progress and the next start offers it again; Load then restores it.
TEST_F(Backup, AnUnansweredOfferIsMadeAgainAtTheNextStartAndTheSpareKept) {
  for (const char* end : {"killed", "back to the title", "to the background"}) {
    SCOPED_TRACE(end);
    std::filesystem::remove_all(game().platform().files.appStorage());
    earlierBackup();
    const std::string saved = read(spare());
    playToOffer();
    EXPECT_EQ(disk()["disk"]["zellivo"]["curStage"], 1) << "the new game beneath the offer";
    if (std::string(end) == "back to the title") ok({{"do", "key"}, {"key", "back"}});
    if (std::string(end) != "killed") {
      ok({{"do", "activate"}});  // the gate open
      ok({{"do", "deactivate"}});
    }
    relaunch();
    ok({{"do", "activate"}});
    ok({{"do", "deactivate"}});  // a backup is due, and held back
    EXPECT_EQ(read(spare()), saved);
    ok({{"do", "activate"}});
    click("btns_mc/play_btn");
    frames(12);
    EXPECT_EQ(sel()["loadStages_mc"], 10) << "offered again";
    EXPECT_EQ(sel()["curStageNum"], 1) << "over the new game of the last session";
    click("sld_mc/loadStages_mc/load_mc/load_btn");
    EXPECT_EQ(read(mainStoreFile()), saved);
    relaunch();
    click("btns_mc/play_btn");
    frames(12);
    EXPECT_EQ(sel()["loadStages_mc"], 1) << "answered: not offered again";
    EXPECT_EQ(sel()["curStageNum"], 30);
  }
}

// A spare holding more progress than the store (the store lost it, and an older game had saved a
// new game over the offer) is offered too, and no backup replaces it until the player declines.
TEST_F(Backup, ASpareWithMoreProgressThanTheStoreIsKeptUntilDeclined) {
  plat::Store& main = game().platform().stores.open("zellivo");
  main.set("curStage", 2);
  main.set("helpsNum", 1);
  main.flush();
  earlierBackup();
  const std::string saved = read(spare());
  ok({{"do", "activate"}});
  ok({{"do", "deactivate"}});
  EXPECT_EQ(read(spare()), saved) << "held back before any offer";
  ok({{"do", "activate"}});
  click("btns_mc/play_btn");
  frames(12);
  ASSERT_EQ(sel()["loadStages_mc"], 10);
  EXPECT_EQ(sel()["curStageNum"], 2) << "the store's own game beneath";
  click("sld_mc/loadStages_mc/load_mc/dismiss_btn");
  frames(12);
  EXPECT_EQ(disk()["disk"]["zellivoGrant"]["restore"], "declined");
  ok({{"do", "deactivate"}});
  EXPECT_EQ(read(spare()), read(mainStoreFile())) << "declined: the next backup holds the store's game";
  relaunch();
  click("btns_mc/play_btn");
  frames(12);
  EXPECT_EQ(sel()["loadStages_mc"], 1);
}

TEST_F(Backup, TheSpareSurvivesLeavingWhileTheOfferWaitsAndDismissStartsAnew) {
  earlierBackup();
  std::string saved = read(spare());
  playToOffer();
  ok({{"do", "activate"}});  // the gate open
  ok({{"do", "deactivate"}});
  EXPECT_EQ(read(spare()), saved) << "the new game under the offer did not replace the backup";
  ok({{"do", "activate"}});
  click("sld_mc/loadStages_mc/load_mc/dismiss_btn");
  EXPECT_EQ(sel()["loadStages_mc"], 11);
  frames(12);
  json s = sel();
  EXPECT_EQ(s["loadStages_mc"], 1);
  EXPECT_EQ(s["curStageNum"], 1);
  EXPECT_EQ(s["shelves"].size(), 1u);
  EXPECT_EQ(disk()["disk"]["zellivo"]["curStage"], 1);
  click("stage:1");  // the carousel is in reach again
  EXPECT_TRUE(game().root().puzzle);
  ok({{"do", "deactivate"}});
  EXPECT_EQ(read(spare()), read(mainStoreFile())) << "the next backup holds the new game";
}

TEST_F(Backup, BackOverTheRestoreOfferHidesItWithTheSelectorAndTheNextPlayShowsItAgain) {
  earlierBackup();
  playToOffer();
  ok({{"do", "key"}, {"key", "back"}});
  ASSERT_EQ(sel()["visible"], false);
  // Nothing of the offer over the title, and the spare is still the earlier progress.
  EXPECT_FALSE(selector().shownOnDisplay());
  ok({{"do", "deactivate"}});
  ok({{"do", "activate"}});
  EXPECT_EQ(read(spare()), R"({"curStage":30,"helpsNum":4,"stars":[0,3,2]})");
  click("btns_mc/play_btn");
  frames(10);
  EXPECT_EQ(sel()["loadStages_mc"], 10) << "the offer waits again";
  click("sld_mc/loadStages_mc/load_mc/load_btn");
  EXPECT_GT(sel()["load_mc"].get<int>(), 1) << "and still restores";
  EXPECT_NE(read(mainStoreFile()).find("\"curStage\":30"), std::string::npos);
}

TEST_F(Backup, APermissionAnswerIsRecordedAsGivenAndOpensTheGate) {
  struct Case {
    bool granted;
    const char* recorded;
    int requestsAtNextStart;
  } cases[] = {{true, "1", 0}, {false, "0", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.granted);
    plat::Store& grant = game().platform().stores.open("zellivoGrant");
    grant.set("grant", "0");
    grant.flush();
    relaunch();
    EXPECT_EQ(state()["permissionRequests"], 1);
    EXPECT_EQ(state()["letExit"], false);
    ok({{"do", "permission"}, {"granted", c.granted}});
    EXPECT_EQ(state()["letExit"], true);
    EXPECT_EQ(disk()["disk"]["zellivoGrant"]["grant"], c.recorded);
    EXPECT_EQ(disk()["disk"]["zellivoGrant"]["temp"], "a");
    // A granted permission is not asked for again; a refused one is, at every start.
    relaunch();
    EXPECT_EQ(state()["permissionRequests"], c.requestsAtNextStart);
    EXPECT_EQ(disk()["disk"]["zellivoGrant"]["grant"], c.recorded);
  }
}

// The spare file is read when the game first needs to know what it holds, and read again only
// once the game itself has written it (a backup on leaving): not at every Play nor at every
// going to the background.
TEST_F(Backup, TheSpareIsReadOnceAndAgainOnlyAfterTheGameWroteIt) {
  const std::string path = spare();
  int reads = 0;
  plat::io::setOpenFunction([&](const char* p, int flags, mode_t mode) {
    if (path == p) ++reads;
    return plat::io::systemOpen(p, flags, mode);
  });
  struct PutBack {
    ~PutBack() { plat::io::setOpenFunction(nullptr); }
  } putBack;
  ok({{"do", "activate"}});  // the application in front: going to the background backs up
  auto playAgain = [this] {
    click("sld_mc/dismiss_btn");
    frames(10);
    click("btns_mc/play_btn");
    frames(10);
  };
  auto leaveAndComeBack = [this] {
    ok({{"do", "deactivate"}});
    ok({{"do", "activate"}});
  };
  toSelector();
  EXPECT_EQ(reads, 1) << "the first Play asks whether a backup is there to offer";
  for (int n = 0; n < 3; ++n) playAgain();
  EXPECT_EQ(reads, 1) << "the next Plays know it";
  leaveAndComeBack();
  EXPECT_EQ(reads, 1) << "the backup's own check knows it too";
  ASSERT_EQ(read(path), read(mainStoreFile())) << "the backup was written";
  playAgain();
  playAgain();
  EXPECT_EQ(reads, 2) << "read once again after the game wrote it";
  leaveAndComeBack();
  playAgain();
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(read(path), read(mainStoreFile()));
}

}  // namespace
}  // namespace sowar::testing
