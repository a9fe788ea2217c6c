// Notices and subscriptions. A handler is identified by its owner and its name, so subscribing
// the same handler twice to one notice has no effect; handlers of one notice run in the order
// they were subscribed; a handler removed while a notice is being delivered does not run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

enum class Notice {
  Click,       // a tap reached this node (target or an ancestor of it)
  Removed,     // the node left the display (delivered to the node and each descendant)
  KeyDown,     // a key was pressed; delivered to the focused node and its ancestors
  Activate,    // the application came to the foreground
  Deactivate,  // the application left the foreground
  Permission,  // the answer to a storage-permission request (Event::granted)
  InterstitialReceived,
  BannerReceived,
  BannerFailed,
  VideoReceived,
  VideoFailed,
  VideoRewarded,
  VideoClicked,
  VideoClosed,
};

// Key codes carried by KeyDown notices.
enum Key : int { KeyBack = 1, KeyBackspace = 8, KeyOther = 0 };

struct Event {
  Notice type = Notice::Click;
  Node* target = nullptr;         // where the notice started
  Node* currentTarget = nullptr;  // the node whose handlers are running
  int key = 0;                    // KeyDown: a Key code, or a Unicode code point for text keys
  float x = 0, y = 0;             // Click: the point in root coordinates
  bool granted = false;           // Permission
  bool defaultPrevented = false;
  void preventDefault() { defaultPrevented = true; }
};

// Who a handler is: an owner object and the handler's name on it.
struct HandlerKey {
  const void* owner = nullptr;
  std::string_view name;
};

using Handler = std::function<void(Event&)>;

class Dispatcher {
 public:
  // Returns false (and changes nothing) when the same key is already subscribed to the notice.
  bool subscribe(Notice notice, HandlerKey key, Handler fn);
  bool unsubscribe(Notice notice, HandlerKey key);
  bool subscribed(Notice notice, HandlerKey key) const;
  std::size_t count(Notice notice) const;
  // Runs the handlers subscribed at the moment of the call, in subscription order, skipping
  // any that are unsubscribed while earlier ones run.
  void dispatch(Event& event);
  void clear();

 private:
  struct Entry {
    Notice notice;
    const void* owner;
    std::string name;
    Handler fn;
    bool alive = true;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace eng
