// The browser's platform forms, natively (the calls into the page left out): the store flush
// hook the page persists with, no backup copy, the permission answered without asking, the
// address a report goes to, and what the sound asks the page to play.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "TempDir.h"
#include "platform/Platform.h"
#include "platform/PostQueue.h"
#include "platform/Web.h"
#include "platform/WebSound.h"

using namespace plat;

namespace {

TEST(WebStores, EveryFlushThatWroteItsFileRunsTheHookOfItsFacility) {
  test::TempDir dir;
  Log log;
  StoreFacility stores(dir / "stores", log);
  int persisted = 0;
  // The hook belongs to the facility and not to one store, so flushes of both stores opened below
  // add to the same count.
  stores.flushed = [&] { ++persisted; };
  Store& main = stores.open("zellivo");
  Store& grant = stores.open("zellivoGrant");
  main.set("curStage", 1);
  EXPECT_TRUE(main.flush());
  EXPECT_EQ(persisted, 1) << "at once, not later";
  grant.set("temp", "a");
  EXPECT_TRUE(grant.flush());
  EXPECT_TRUE(main.flush());
  EXPECT_EQ(persisted, 3) << "each flush of each store";

  // A flush that could not write its file has nothing to persist.
  std::filesystem::remove_all(dir / "stores");
  // A plain file now has the folder's name, so the flush cannot create the folder again and fails
  // before there is anything to report to the hook.
  test::spit(dir / "stores", "a file where the folder was");
  Store& other = stores.open("hCW");
  other.set("lastDay", 24);
  EXPECT_FALSE(other.flush());
  EXPECT_EQ(persisted, 3);
}

TEST(WebFilesTest, NoBackupCopyIsEverMadeAndTheStoreStaysTheOnlyCopy) {
  test::TempDir dir;
  Log log;
  PostQueue queue;
  WebFiles files(dir / "sowar", log, queue.poster());
  const std::string store = dir / "sowar/stores/sowar/zellivo.json";
  test::spit(store, "{\"curStage\":3}\n");
  // This path lies under documents(), the place where a backup would go; that is what makes
  // copyReplace() refuse it.
  const std::string spare = Files::join(files.documents(), "Android/data/pkg/zellivo.json");
  EXPECT_FALSE(files.copyReplace(store, spare));
  // The second refusal is there for the log: the reason must be given once, not at each attempt.
  EXPECT_FALSE(files.copyReplace(store, spare));
  EXPECT_FALSE(files.exists(spare));
  // Not even the folder for the backup may have been created.
  EXPECT_FALSE(files.exists(files.documents()));
  ASSERT_EQ(log.lines().size(), 1u) << "said once";
  EXPECT_NE(log.lines()[0].find("only copy"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(test::slurp(store), "{\"curStage\":3}\n") << "the store itself is left alone";

  // Copies within the page's own storage are copies as everywhere.
  EXPECT_TRUE(files.copyReplace(store, dir / "sowar/copy.json"));
  EXPECT_EQ(test::slurp(dir / "sowar/copy.json"), "{\"curStage\":3}\n");
}

TEST(WebFilesTest, ThePermissionIsAnsweredGrantedLaterWithoutAskingAnyone) {
  test::TempDir dir;
  Log log;
  PostQueue queue;
  WebFiles files(dir / "sowar", log, queue.poster());
  auto ref = std::make_shared<FileRef>(dir / "sowar/stores/sowar/zellivo.json");
  std::vector<bool> answers;
  struct Owner {} owner;
  // The answer comes as an event on the file reference. The subscription is made under an address
  // and a name, and the empty local struct supplies the address.
  ref->events.subscribe(eng::Notice::Permission, {&owner, "permitted"}, [&](const eng::Event& e) { answers.push_back(e.granted); });
  files.requestPermission(ref);
  EXPECT_TRUE(answers.empty()) << "never inside the request";
  // The request only posts its answer to the queue; draining runs that one task, and the
  // subscriber hears it then. A caller can so finish its own work before the answer arrives.
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(files.permissionRequests(), 1);
  // A request without a file reference is still counted, but there is nobody to answer, so nothing
  // is posted and the queue stays empty.
  files.requestPermission(nullptr);
  EXPECT_EQ(queue.drain(), 0u);
  EXPECT_EQ(files.permissionRequests(), 2);
}

TEST(WebNetworkTest, AReportFromAnHttpsPageGoesOverHttps) {
  struct Case {
    const char* url;
    const char* page;
    const char* sent;
  };
  const Case cases[] = {
      {"http://host/stuff/cross/topStage.php?stage=35", "https:", "https://host/stuff/cross/topStage.php?stage=35"},
      {"http://host/stuff/cross/topStage.php?stage=45", "http:", "http://host/stuff/cross/topStage.php?stage=45"},
      {"https://host/a?stage=55", "https:", "https://host/a?stage=55"},
      {"https://host/a?stage=55", "http:", "https://host/a?stage=55"},
      {"httpx://host/", "https:", "httpx://host/"},
  };
  for (const Case& c : cases) EXPECT_EQ(web::reportAddress(c.url, c.page), c.sent) << c.url << " from " << c.page;

  WebNetwork network;
  network.get("http://host/stuff/cross/topStage.php?stage=35");
  network.open("https://play.google.com/store/apps/details?id=x");
  // The address is recorded as it was given, still with http. Requests and opened pages are kept
  // in separate lists, so neither call shows up in the other's.
  EXPECT_EQ(network.requested(), std::vector<std::string>{"http://host/stuff/cross/topStage.php?stage=35"});
  EXPECT_EQ(network.opened(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=x"});
}

// Web Audio refuses a gain or a start time that is not a finite number (it throws, and the sound
// and everything after it in that call is lost): what reaches the page is always within range.
TEST(WebSoundTest, WhatThePageIsAskedToPlayIsAlwaysWithinRange) {
  struct Case {
    float volume;
    int delayMs;
    float heardVolume;
    int heardDelayMs;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.6f, 0, 0.6f, 0},    {1.f, 250, 1.f, 250},  {0.f, 0, 0.f, 0},         {1.7f, 0, 1.f, 0},
      {-0.2f, 0, 0.f, 0},    {nan, 0, 1.f, 0},      {inf, 0, 1.f, 0},         {-inf, 0, 1.f, 0},
      {0.5f, -40, 0.5f, 0},  {0.5f, 60000, 0.5f, WebSound::kMaxDelayMs},
  };
  for (const Case& c : cases) {
    WebSound::Request r = WebSound::request("/assets/sounds", "press", c.volume, c.delayMs);
    EXPECT_EQ(r.file, "/assets/sounds/press") << "the page tries .ogg, then .wav";
    EXPECT_FLOAT_EQ(r.volume, c.heardVolume) << c.volume;
    EXPECT_EQ(r.delayMs, c.heardDelayMs) << c.delayMs;
  }

  // Every request counts as played when it is made, the delayed ones too, in order.
  WebSound sound("/assets/sounds");
  sound.play("press", 1);
  sound.playAfter("cor", 0.5f, 400);
  sound.playAfter("win", nan, 0);
  EXPECT_EQ(sound.played(), (std::vector<std::string>{"press", "cor", "win"}));
  ASSERT_EQ(sound.requests().size(), 3u);
  EXPECT_EQ(sound.requests()[1].delayMs, 400);
  EXPECT_EQ(sound.requests()[2].volume, 1.f);
  // A sound held behind an advert's card counts at once and is asked for when heard, once.
  sound.hold("help", 0.8f);
  EXPECT_EQ(sound.played().size(), 4u);
  EXPECT_EQ(sound.requests().size(), 3u) << "nothing asked of the page while held";
  sound.hear("help", 0.8f, 150);
  EXPECT_EQ(sound.played().size(), 4u) << "not counted twice";
  ASSERT_EQ(sound.requests().size(), 4u);
  EXPECT_EQ(sound.requests()[3].file, "/assets/sounds/help");
  EXPECT_EQ(sound.requests()[3].delayMs, 150);
}

}  // namespace
