/*
 * Drives the desktop platform services against real surroundings: loopback sockets, shell scripts
 * found through PATH, SDL's dummy drivers and temporary folders. Network replies, permission
 * answers and the closing of the sound device reach the test through a PostQueue, so their effects
 * show only after drain() has run on the test's thread. Settings are passed through environment
 * variables, which belong to the whole process, so an object under test is built while its EnvVar
 * is alive. The last tests start whole platforms on a data folder to check who may use it and what
 * a refusal leaves behind.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <thread>

#include "TempDir.h"
#include "platform/Desktop.h"
#include "platform/DesktopNetwork.h"
#include "platform/DesktopSound.h"
#include "platform/PostQueue.h"
#include "platform/Services.h"

#include <SDL.h>

using namespace plat;
using namespace std::chrono;
using ::testing::HasSubstr;

namespace {

// Polls every 5 ms. The condition is tested before the clock, so one that already holds succeeds
// even with a limit of zero. It does not drain a PostQueue: a condition that depends on posted
// work has to look at pending() or drain by itself.
template <class F> bool waitFor(F done, milliseconds limit = milliseconds(5000)) {
  auto end = steady_clock::now() + limit;
  while (!done()) {
    if (steady_clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

// Sets an environment variable for one scope.
struct EnvVar {
  // A null value removes the variable, which is different from setting it to an empty string.
  EnvVar(const char* name, const char* value) : name(name) {
    // The old value is copied because the pointer from getenv may go stale once setenv or unsetenv
    // runs.
    if (const char* old = std::getenv(name)) saved = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (saved)
      ::setenv(name, saved->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name;
  // Empty means the variable was not set before, and the destructor then unsets it again.
  std::optional<std::string> saved;
};

// Each test gets a fresh log and queue, so counts of log lines start at zero. Services made in an
// inner scope of a test are gone before these two are destroyed.
struct NetworkTest : ::testing::Test {
  Log log;
  PostQueue queue;
};

TEST_F(NetworkTest, GetReachesARealServerWithItsPathAndQuery) {
  httplib::Server server;
  // The handler runs on a server thread while the test reads path and stage, so both sides take
  // this lock.
  std::mutex m;
  std::string path, stage;
  server.Get("/stuff/cross/topStage.php", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m);
    path = req.path;
    stage = req.get_param_value("stage");
    res.set_content("ok", "text/plain");
  });
  // Binding comes before the serving thread starts, because the URL needs the port the system
  // picked.
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });
  {
    DesktopNetwork net(log, queue.poster());
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/stuff/cross/topStage.php?stage=45";
    net.get(url);
    // The address is recorded by the time get() returns, before the request has finished.
    EXPECT_THAT(net.requested(), ::testing::ElementsAre(url));
    ASSERT_TRUE(waitFor([&] { return net.finished() == 1; }));
    EXPECT_EQ(net.failed(), 0);
    std::lock_guard lock(m);
    EXPECT_EQ(path, "/stuff/cross/topStage.php");
    EXPECT_EQ(stage, "45");
  }
  queue.drain();  // the outcome is logged on the game's thread
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr(": 200"));
  // stop() makes listen_after_bind() return; joining first would wait forever.
  server.stop();
  serving.join();
}

TEST_F(NetworkTest, ServerThatNeverAnswersDoesNotHoldTheCaller) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system for a free one, which getsockname reads back below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The kernel completes the handshake for a listening socket by itself, so the client connects
  // and then waits for a reply. That exercises the timeout and not a refused connection.
  ASSERT_EQ(::listen(fd, 8), 0);  // connections are queued, never accepted or answered
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";
  auto start = steady_clock::now();
  {
    DesktopNetwork net(log, queue.poster());
    auto before = steady_clock::now();
    net.get(url);
    net.get(url);
    // Two requests to a silent server within 50 ms show that get() does not wait for the network.
    EXPECT_LT(steady_clock::now() - before, milliseconds(50));
    // The short timeout ends both requests.
    ASSERT_TRUE(waitFor([&] { return net.finished() == 2; }, milliseconds(6000)));
    // Requests that time out count as finished and as failed.
    EXPECT_EQ(net.failed(), 2);
    // The lower bound rules out an early failure, such as a refused connection, passing for a
    // timeout.
    EXPECT_GE(steady_clock::now() - start, milliseconds(2500));
    // A request still hanging is abandoned at once when the service goes away.
    net.get(url);
    // The clock restarts here so that it measures little besides the destructor of net, which runs
    // at the closing brace with the third request still open.
    start = steady_clock::now();
  }
  // 500 ms is far below the 2500 ms a timeout takes at least, so the destructor cannot have waited
  // for one.
  EXPECT_LT(steady_clock::now() - start, milliseconds(500));
  ::close(fd);
}

TEST_F(NetworkTest, OpenRunsXdgOpenWithTheAddressAsItIsAndLogsFailures) {
  test::TempDir dir;
  const std::string out = dir / "opened.txt";
  test::spit(dir / "bin/xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$SOWAR_TEST_OUT\"\n");
  std::filesystem::permissions(dir / "bin/xdg-open", std::filesystem::perms::owner_all);
  test::spit(dir / "failing/xdg-open", "#!/bin/sh\nexit 4\n");
  std::filesystem::permissions(dir / "failing/xdg-open", std::filesystem::perms::owner_all);
  EnvVar outVar("SOWAR_TEST_OUT", out.c_str());
  // The characters &, $( ) and ; would be acted on by a shell, so receiving them unchanged in one
  // argument shows that none parsed the address.
  const std::string url = "https://play.google.com/store/apps/details?id=a.b&x=$(touch y);z";
  {
    EnvVar path("PATH", (dir / "bin").c_str());
    DesktopNetwork net(log, queue.poster());
    net.open(url);
    // The shell creates the output file before printf fills it, so existence alone is not enough;
    // more than two characters means something follows "1|".
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(out) && test::slurp(out).size() > 2; }));
    EXPECT_EQ(test::slurp(out), "1|" + url);  // one argument, no shell in between
    EXPECT_FALSE(std::filesystem::exists("y"));
  }
  {
    // This folder is never created, so the lookup finds no xdg-open. The failure is logged within
    // open() itself, without a drain.
    EnvVar path("PATH", (dir / "empty").c_str());
    DesktopNetwork net(log, queue.poster());
    net.open("https://example.invalid/");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("cannot run xdg-open"));
  }
  {
    EnvVar path("PATH", (dir / "failing").c_str());
    DesktopNetwork net(log, queue.poster());
    net.open("https://example.invalid/");
    // The exit code is known only after the script ends, so the test waits for the posted report
    // and not for a log line.
    ASSERT_TRUE(waitFor([&] { return queue.pending(); }));
  }
  // The service is already destroyed here, so the posted report has to work without it.
  queue.drain();
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_THAT(log.lines()[1], HasSubstr("xdg-open failed (exit 4)"));
}

TEST(DesktopFiles, FoldersFollowXdgAndTheDataOverride) {
  test::TempDir dir;
  Log log;
  PostQueue queue;
  {
    EnvVar home("HOME", dir.path.c_str());
    EnvVar data("XDG_DATA_HOME", nullptr);
    EnvVar config("XDG_CONFIG_HOME", (dir / "config").c_str());
    DesktopFiles files("", log, queue.poster());
    EXPECT_EQ(files.appStorage(), dir / ".local/share/sowar");
    EXPECT_EQ(files.documents(), dir / "Documents");
    // Shadows the unset above. Destructors run in reverse order, so this one unsets the variable
    // again before the outer one restores the original value.
    EnvVar data2("XDG_DATA_HOME", (dir / "xdg").c_str());
    test::spit(dir / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    DesktopFiles xdg("", log, queue.poster());
    EXPECT_EQ(xdg.appStorage(), dir / "xdg/sowar");
    EXPECT_EQ(xdg.documents(), dir / "Dokumente");
    test::spit(dir / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME\"\n");
    EXPECT_EQ(DesktopFiles("", log, queue.poster()).documents(), dir / "Documents");  // home itself: none set
  }
  DesktopFiles given(dir / "data", log, queue.poster());
  EXPECT_EQ(given.appStorage(), dir / "data/app");
  EXPECT_EQ(given.documents(), dir / "data/documents");

  auto ref = std::make_shared<FileRef>("x");
  int granted = 0;
  // Adding e.granted instead of assigning it makes a second delivery visible: the final 1 means
  // granted, and told once.
  ref->events.subscribe(eng::Notice::Permission, {&granted, "p"}, [&](eng::Event& e) { granted += e.granted; });
  given.requestPermission(ref);
  EXPECT_EQ(granted, 0);  // never inside the request
  EXPECT_EQ(given.permissionRequests(), 1);
  queue.drain();
  EXPECT_EQ(granted, 1);
}

TEST(DesktopFiles, UserDirsFileIsReadAsTheShellWouldSourceIt) {
  test::TempDir dir;
  struct Case {
    const char* file;
    // Nothing means the file names no usable folder: the entry is absent, commented out, relative,
    // unquoted or unterminated.
    std::optional<std::string> documents;
  } cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u/Docs"},
      {"XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", "/srv/papers"},
      {"  XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n", "/home/u/B"},  // the last one counts
      {"# XDG_DOCUMENTS_DIR=\"$HOME/Old\"\nXDG_DOWNLOAD_DIR=\"$HOME/Down\"\n", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Papers\\\"\"\n", "/home/u/My \"Papers\""},
      {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", std::nullopt},
      {"XDG_DOCUMENTS_DIR=$HOME/unquoted\n", std::nullopt},
      {"XDG_DOCUMENTSX_DIR=\"$HOME/x\"\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::spit(dir / "user-dirs.dirs", c.file);
    // $HOME in the file stands for the home passed here, not for the one in the environment.
    // "DOCUMENTS" selects the XDG_DOCUMENTS_DIR entry.
    EXPECT_EQ(desktop::userDir("/home/u", dir.path, "DOCUMENTS"), c.documents);
  }
  EXPECT_EQ(desktop::userDir("/home/u", dir / "nowhere", "DOCUMENTS"), std::nullopt);
}

TEST(DesktopLifecycle, KeepAwakeReachesTheDisplayOnlyOnceItIsAttached) {
  // The final 0 keeps a video driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // SDL may start with the screen saver disabled, so a known state is set before the checks.
  SDL_EnableScreenSaver();
  DesktopLifecycle life;
  life.setKeepAwake(true);  // as the game's start-up does, possibly on another thread
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  // Attaching applies the wish remembered from setKeepAwake; later changes take effect at once.
  life.attachDisplay();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  life.setKeepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DesktopLifecycle, WindowFocusAndMinimiseBecomeOneNoticePerChange) {
  DesktopLifecycle life;
  std::vector<eng::Notice> got;
  for (auto n : {eng::Notice::Activate, eng::Notice::Deactivate})
    life.events.subscribe(n, {&got, "n"}, [&](eng::Event& e) { got.push_back(e.type); });
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    life.handleEvent(e);
  };
  window(SDL_WINDOWEVENT_FOCUS_GAINED);  // already active at launch
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Five window events give two notices: the first focus gain changes nothing, minimising after
  // the focus loss adds nothing, and restoring plus regaining focus count as one activation.
  EXPECT_THAT(got, ::testing::ElementsAre(eng::Notice::Deactivate, eng::Notice::Activate));
  EXPECT_EQ(DesktopLifecycle::keyCode(SDLK_ESCAPE), eng::KeyBack);
  EXPECT_EQ(DesktopLifecycle::keyCode(SDLK_AC_BACK), eng::KeyBack);
  EXPECT_EQ(DesktopLifecycle::keyCode(SDLK_a), eng::KeyOther);
  life.setKeepAwake(true);
  EXPECT_TRUE(life.keepAwake());
  life.setKeepAwake(false);
  EXPECT_FALSE(life.keepAwake());
}

// Writes a mono 16-bit PCM file of 11025 samples at 22050 per second, which is half a second.
// Tests rely on that length for what is still playing. Numbers are written in host byte order, so
// a little-endian machine is assumed.
void writeTone(const std::string& file) {
  const int rate = 22050, samples = rate / 2;
  std::string wav = "RIFF----WAVEfmt ";
  auto u32 = [&](std::uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
  // The format chunk: 16 bytes long, PCM, one channel, the sample rate, 44100 bytes per second, 2
  // bytes per frame, 16 bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  wav += "data";
  u32(samples * 2);
  // The value goes through a signed type first, because converting a negative floating-point
  // number straight to an unsigned type is undefined.
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
  // The size field leaves out the first 8 bytes: 44 of header plus 22050 of samples gives 22094,
  // so 22086 is stored.
  std::uint32_t riff = static_cast<std::uint32_t>(wav.size() - 8);
  wav.replace(4, 4, reinterpret_cast<const char*>(&riff), 4);
  test::spit(file, wav);
}

TEST(DesktopSound, PlaybacksOverlapAndLoudVolumesAreCapped) {
  test::TempDir dir;
  writeTone(dir / "sounds/cor.wav");
  Log log;
  EnvVar driver("SDL_AUDIODRIVER", "dummy");  // a device that plays into nothing
  DesktopSound sound(dir / "sounds", log);
  EXPECT_FALSE(sound.open()) << "the device is opened by the first sound";
  sound.play("cor", 0.5f);
  if (!sound.open()) GTEST_SKIP() << "no audio device: " << (log.lines().empty() ? "" : log.lines()[0]);
  // Volume 1 corresponds to 128, so 0.5 gives 64; the 3 below would give 384 and is capped at 128.
  EXPECT_EQ(sound.lastVolume(), 64);
  sound.play("cor", 3.f);
  EXPECT_EQ(sound.lastVolume(), 128);
  // The second playback did not replace the first, whose half second is not over yet.
  EXPECT_EQ(sound.playing(), 2);
  EXPECT_TRUE(log.lines().empty());
  sound.play("missing", 1);
  sound.play("missing", 1);
  EXPECT_EQ(log.lines().size(), 1u);  // a missing file is reported once
  // Requests are recorded even when no file was found for them.
  EXPECT_THAT(sound.played(), ::testing::ElementsAre("cor", "cor", "missing", "missing"));
}

TEST(DesktopSound, TheDeviceClosesOnceNothingHasPlayedForAWhileAndOpensAgainForTheNextSound) {
  test::TempDir dir;
  writeTone(dir / "sounds/cor.wav");  // half a second
  Log log;
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  PostQueue queue;
  DesktopSound sound(dir / "sounds", log, queue.poster());
  sound.play("cor", 1);
  if (!sound.open()) GTEST_SKIP() << "no audio device";
  EXPECT_FALSE(sound.settle()) << "still playing";
  // The device's timer posts the closing to the game's thread once the tone and the quiet time
  // are over (about 1.5 s).
  Uint64 start = SDL_GetTicks64();
  while (sound.open() && SDL_GetTicks64() - start < 5000) {
    // The closing runs inside this drain, so without it the device would stay open until the loop
    // gives up.
    queue.drain();
    SDL_Delay(20);
  }
  EXPECT_FALSE(sound.open());
  // The tone lasts only 0.5 s, so a device closed right at its end would fail this bound.
  EXPECT_GE(SDL_GetTicks64() - start, 1000u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio thread while quiet";
  sound.play("cor", 1);
  EXPECT_TRUE(sound.open());
  EXPECT_EQ(sound.playing(), 1);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace

namespace {

// Without a usable HOME the data never goes to a shared folder: the user database's home
// folder when HOME is unset, and an error (said at start) when HOME names no folder.
TEST(DesktopFiles, WithoutAUsableHomeTheDataGoesNowhereShared) {
  test::TempDir dir;
  Log log;
  PostQueue queue;
  EnvVar data("XDG_DATA_HOME", nullptr);
  passwd* self = ::getpwuid(::getuid());
  ASSERT_NE(self, nullptr);
  // Copied because getpwuid returns storage that a later lookup may overwrite.
  const std::string userHome = self->pw_dir;
  struct Case {
    const char* home;  // nullptr: unset
    std::optional<std::string> app;  // nothing: refused
  };
  // Kept in a named string because the case below holds only a pointer into it.
  const std::string missing = dir / "no-such-folder";
  const Case cases[] = {
      {nullptr, userHome + "/.local/share/sowar"},
      {"", userHome + "/.local/share/sowar"},
      {dir.path.c_str(), dir / ".local/share/sowar"},
      {"relative/home", std::nullopt},
      {missing.c_str(), std::nullopt},
  };
  for (const Case& c : cases) {
    EnvVar home("HOME", c.home);
    std::string label = c.home ? std::string("HOME=") + c.home : "HOME unset";
    if (c.app) {
      EXPECT_EQ(DesktopFiles("", log, queue.poster()).appStorage(), *c.app) << label;
    } else {
      try {
        DesktopFiles files("", log, queue.poster());
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << label << ": " << files.appStorage();
      } catch (const DataFolderError& e) {
        // busy() tells a folder in use by another copy from one that cannot be used at all.
        EXPECT_FALSE(e.busy());
        EXPECT_THAT(e.what(), HasSubstr("--data")) << label;
      }
    }
  }
}

// One running game per data folder: a second platform on the same folder is refused before it
// writes anything (its log does not rotate the first one's away); once the first has gone the
// folder is free again.
TEST(DataFolder, ASecondCopyIsRefusedAndWritesNothing) {
  test::TempDir dir;
  Options o;
  o.dataDir = dir.path;
  // Held by pointer so that the first copy can be ended in the middle of the test.
  auto first = std::make_unique<HeadlessPlatform>(o);
  first->log.line("the first copy");
  Store& s = first->stores.open("zellivo");
  s.set("curStage", 2);
  ASSERT_TRUE(s.flush());
  const std::string log = test::slurp(dir / "app/sowar.log");
  // The second attempt shows that a refused copy does not loosen the first one's hold on the
  // folder.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      HeadlessPlatform second(o);
      ADD_FAILURE() << "a second copy ran on the same folder";
    } catch (const DataFolderError& e) {
      EXPECT_TRUE(e.busy());
      EXPECT_THAT(e.what(), HasSubstr(dir / "app"));
      // Both copies live in this process, so the holder named in the message is the test itself.
      EXPECT_THAT(e.what(), HasSubstr("process " + std::to_string(::getpid())));
    }
  }
  EXPECT_EQ(test::slurp(dir / "app/sowar.log"), log);
  EXPECT_FALSE(std::filesystem::exists(dir / "app/sowar.log.old"));
  first.reset();
  HeadlessPlatform third(o);
  // The value flushed by the first copy survives the refusals and is read by its successor.
  EXPECT_EQ(third.stores.open("zellivo").get("curStage")->asInt(), 2);
}

// A data folder that cannot hold the game's data is an error at start, and nothing is made.
TEST(DataFolder, OneThatCannotHoldTheDataIsAnErrorAtStart) {
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> plant;
  };
  const Case cases[] = {
      {"the data folder is a file", [](const std::string& d) { test::spit(d, "x"); }},
      {"its app folder is a file", [](const std::string& d) { test::spit(d + "/app", "x"); }},
      {"the lock is a folder", [](const std::string& d) { std::filesystem::create_directories(d + "/app/sowar.lock"); }},
      {"the lock is a link", [](const std::string& d) {
         std::filesystem::create_directories(d + "/app");
         // The link's target does not exist, so opening the lock through it with creation allowed
         // would make a file there; the last check looks for that.
         std::filesystem::create_symlink(d + "/elsewhere", d + "/app/sowar.lock");
       }},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // One level below the temporary folder, so that a case can plant a file at the data path
    // itself.
    const std::string data = dir / "data";
    c.plant(data);
    Options o;
    o.dataDir = data;
    try {
      HeadlessPlatform p(o);
      ADD_FAILURE() << c.name;
    } catch (const DataFolderError& e) {
      EXPECT_FALSE(e.busy()) << c.name;
      EXPECT_THAT(e.what(), HasSubstr("cannot be kept")) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(data + "/app/sowar.log")) << c.name;
    EXPECT_FALSE(std::filesystem::exists(data + "/elsewhere")) << c.name;
  }
}

}  // namespace
