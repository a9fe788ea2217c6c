// The milestone report in its desktop form: a real HTTP GET, sent on the network's worker, to a
// server on 127.0.0.1 that this test starts in place of the reporting host.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "BuildSettings.h"
#include "platform/DesktopNetwork.h"
#include "puzzle_fixture.h"

namespace sowar::testing {
namespace {

// Sends the game's requests for the reporting host to the local server instead.
class ToLocalServer : public plat::Network {
 public:
  ToLocalServer(plat::Network& real, int port) : real_(real), port_(port) {}
  void get(const std::string& url) override {
    requested_.push_back(url);
    std::string from = std::string("http://") + settings::reportingHost + "/";
    std::string to = url.rfind(from, 0) == 0 ? "http://127.0.0.1:" + std::to_string(port_) + "/" + url.substr(from.size()) : url;
    real_.get(to);
  }
  void open(const std::string& url) override { opened_.push_back(url); }

 private:
  plat::Network& real_;
  int port_;
};

// A local server whose handler records the request and answers only when released.
struct LocalServer {
  explicit LocalServer(bool answer) : answers(answer) {
    server.Get("/stuff/cross/topStage.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex);
      path = req.path;
      target = req.target;
      stage = req.get_param_value("stage");
      params = req.params.size();
      arrived = true;
      changed.notify_all();
      changed.wait_for(lock, std::chrono::seconds(10), [this] { return answers || released; });
      res.set_content("ok", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~LocalServer() {
    release();
    server.stop();
    thread.join();
  }
  bool waitForRequest() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return arrived; });
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::condition_variable changed;
  bool answers, arrived = false, released = false;
  std::string path, target, stage;
  std::size_t params = 0;
};

class PuzzleReport : public PuzzleTest {
 protected:
  // Opens stage 34 with only word 5 left; opening it unlocks stage 35, so its win reports 35.
  void openMilestoneStage() {
    open(Progress().highest(34).saved(34, {1, 2, 3, 4}), 34);
    frames(4);
  }
  void useNetwork(plat::Network* network) {
    previous_ = game().root().services().network;
    game().root().services().network = network;
  }
  void TearDown() override {
    if (previous_) game().root().services().network = previous_;
    PuzzleTest::TearDown();
  }
  plat::Network* previous_ = nullptr;
};

TEST_F(PuzzleReport, TheRequestArrivesWithItsPathAndQuery) {
  LocalServer server(true);
  ASSERT_GT(server.port, 0);
  plat::DesktopNetwork desktop(game().platform().log, {});
  ToLocalServer network(desktop, server.port);
  openMilestoneStage();
  useNetwork(&network);
  solve(5);
  ASSERT_TRUE(server.waitForRequest());
  std::lock_guard lock(server.mutex);
  EXPECT_EQ(server.path, "/stuff/cross/topStage.php");
  EXPECT_EQ(server.target, "/stuff/cross/topStage.php?stage=35");
  EXPECT_EQ(server.stage, "35");
  EXPECT_EQ(server.params, 1u);
}

TEST_F(PuzzleReport, AServerThatNeverAnswersDoesNotHoldTheGameUp) {
  LocalServer server(false);
  plat::DesktopNetwork desktop(game().platform().log, {});
  ToLocalServer network(desktop, server.port);
  openMilestoneStage();
  useNetwork(&network);
  solve(5);
  ASSERT_TRUE(server.waitForRequest());
  // The request is still waiting for its answer while the game plays on, frame after frame.
  auto before = game().runtime().frames();
  frames(60);
  EXPECT_EQ(game().runtime().frames(), before + 60);
  EXPECT_EQ(pageState()["next_mc"], 10);
  {
    std::lock_guard lock(server.mutex);
    EXPECT_FALSE(server.released) << "the answer has not been given";
  }
  EXPECT_EQ(desktop.finished(), 0);
}

}  // namespace
}  // namespace sowar::testing
