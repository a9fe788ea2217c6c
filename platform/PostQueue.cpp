/*
 * Hands functions from posting threads to the draining one through a deque under a mutex; neither
 * the functions nor wake run while post() or drain() holds the lock.
 */
#include "platform/PostQueue.h"

namespace plat {

void PostQueue::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  if (wake) wake();
}

std::size_t PostQueue::drain() {
  std::deque<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // Emptying the queue first lets a running function call post() without deadlocking.
    due.swap(queue_);
  }
  for (auto& fn : due)
    if (fn) fn();
  return due.size();
}

bool PostQueue::pending() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

std::function<void(std::function<void()>)> PostQueue::poster() {
  return [this](std::function<void()> fn) { post(std::move(fn)); };
}

}  // namespace plat
