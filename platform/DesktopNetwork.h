// The network on the desktop: HTTP GETs with libcurl on a worker thread (3 s limit, answer
// ignored; the caller never waits) and web addresses opened with xdg-open (no shell). The worker
// starts with the first request, so a game that asks nothing of the network never loads libcurl.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"

namespace plat {

class DesktopNetwork : public Network {
 public:
  // post: runs a function on the game's thread (used to log outcomes of the worker); may be
  // empty, then outcomes are only counted.
  DesktopNetwork(Log& log, std::function<void(std::function<void()>)> post, long timeoutMs = 3000);
  ~DesktopNetwork() override;  // abandons requests still running, without waiting for them
  DesktopNetwork(const DesktopNetwork&) = delete;
  DesktopNetwork& operator=(const DesktopNetwork&) = delete;

  void get(const std::string& url) override;
  void open(const std::string& url) override;

  // Requests that have ended (answered or failed) and how many failed; for tests.
  int finished() const { return finished_.load(); }
  int failed() const { return failed_.load(); }

 private:
  struct Curl;
  void run();
  void wake();
  void start();  // the worker, when not yet running; on the caller's thread
  void report(std::string line);
  Log& log_;
  std::function<void(std::function<void()>)> post_;
  long timeoutMs_;
  std::mutex mutex_;
  std::deque<std::string> queue_;
  std::vector<std::pair<pid_t, std::string>> children_;  // xdg-open runs not yet reaped
  bool stop_ = false;
  std::unique_ptr<Curl> curl_;
  void* multi_ = nullptr;  // CURLM*, made by the worker
  std::atomic<bool> ready_{false};
  std::atomic<int> finished_{0}, failed_{0};
  std::thread worker_;
};

}  // namespace plat
