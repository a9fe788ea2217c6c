#include "ads/LoadRetry.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace sowar {

LoadRetry::LoadRetry(std::string what, std::function<void()> ask, std::function<void(const std::string&)> log)
    : what_(std::move(what)), ask_(std::move(ask)), log_(std::move(log)) {}

void LoadRetry::failed(const plat::Clock& clock) {
  if (dueAt_) return;
  failedAt_ = clock.nowMs();
  dueAt_ = failedAt_ + delayMs_;
  log_(what_ + " failed to load; asking again in " + std::to_string(delayMs_ / 1000) + " s");
  delayMs_ = std::min(delayMs_ * 2, kLongestMs);
  watch(clock);
}

void LoadRetry::watch(const plat::Clock& clock) {
  std::weak_ptr<int> alive = alive_;
  eng::Runtime::current().after(1, [this, alive, &clock] {
    if (!alive.lock() || !dueAt_) return;
    std::int64_t now = clock.nowMs();
    // A clock set back before the failure starts the wait again from now.
    if (now < failedAt_) {
      *dueAt_ += now - failedAt_;
      failedAt_ = now;
    }
    // Due when the wait ends before this frame does: a second's wait is 30 frames at 30 a second.
    int fps = eng::Runtime::current().fps();
    std::int64_t frameMs = fps > 0 ? (1000 + fps - 1) / fps : 0;
    if (now + frameMs < *dueAt_) {
      watch(clock);
      return;
    }
    dueAt_.reset();
    ask_();
  });
}

}  // namespace sowar
