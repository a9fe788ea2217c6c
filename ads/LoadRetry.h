// Asking again for an advert whose load failed: the first time 1 s after the failure, then
// twice as long after each further failure, up to 60 s; after a load that worked the next
// failure waits 1 s again. The wait runs on the game's clock, looked at once every display
// frame, so a clock set forward ends it at the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace sowar {

class LoadRetry {
 public:
  static constexpr std::int64_t kFirstMs = 1000, kLongestMs = 60000;

  // what: the advert's name in the log; ask: asks for it again; log: the game's log.
  LoadRetry(std::string what, std::function<void()> ask, std::function<void(const std::string&)> log);
  LoadRetry(const LoadRetry&) = delete;
  LoadRetry& operator=(const LoadRetry&) = delete;

  // A load failed: ask again once the delay has passed (a failure while a retry waits changes
  // nothing: that retry answers it), and double the delay for the next failure.
  void failed(const plat::Clock& clock);
  // A load worked: the next failure waits the shortest delay again.
  void succeeded() { delayMs_ = kFirstMs; }
  bool waiting() const { return dueAt_.has_value(); }
  // The wait the next failure will bring.
  std::int64_t nextDelayMs() const { return delayMs_; }

 private:
  void watch(const plat::Clock& clock);

  std::string what_;
  std::function<void()> ask_;
  std::function<void(const std::string&)> log_;
  std::int64_t delayMs_ = kFirstMs;
  std::int64_t failedAt_ = 0;
  std::optional<std::int64_t> dueAt_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sowar
