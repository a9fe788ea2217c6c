// The queue behind Services::post: any thread may post; the game's thread runs the posted
// functions between two frames with drain().
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace plat {

class PostQueue {
 public:
  // Safe from any thread. Calls wake (when set) after queueing, e.g. to end the window's event wait.
  void post(std::function<void()> fn);
  // Runs, in posting order, what was posted before the call; what those functions post waits
  // for the next drain. Returns how many ran. Game thread only.
  std::size_t drain();
  bool pending() const;
  // The form Services::post takes.
  std::function<void(std::function<void()>)> poster();
  std::function<void()> wake;  // set before any other thread posts

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace plat
