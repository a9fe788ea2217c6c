/*
 * Keeps handlers in subscription order and calls those that match an event's type. Entries are
 * shared and carry an alive flag: dispatch() walks a snapshot of them, so handlers may subscribe,
 * unsubscribe or clear while it runs. Removal marks an entry dead as well as erasing it, because a
 * snapshot may still hold it and must skip it.
 */
#include "engine/Events.h"

#include <algorithm>

namespace eng {

namespace {
bool same(const auto& entry, Notice notice, HandlerKey key) {
  return entry->alive && entry->notice == notice && entry->owner == key.owner && entry->name == key.name;
}
}  // namespace

bool Dispatcher::subscribe(Notice notice, HandlerKey key, Handler fn) {
  if (subscribed(notice, key)) return false;
  entries_.push_back(std::make_shared<Entry>(Entry{notice, key.owner, std::string(key.name), std::move(fn)}));
  return true;
}

bool Dispatcher::unsubscribe(Notice notice, HandlerKey key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return same(e, notice, key); });
  if (it == entries_.end()) return false;
  (*it)->alive = false;
  entries_.erase(it);
  return true;
}

bool Dispatcher::subscribed(Notice notice, HandlerKey key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return same(e, notice, key); });
}

std::size_t Dispatcher::count(Notice notice) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->notice == notice; }));
}

void Dispatcher::dispatch(Event& event) {
  // Shared ownership also keeps a handler's function in existence while it runs, even when it
  // unsubscribes itself.
  std::vector<std::shared_ptr<Entry>> due;
  for (const auto& e : entries_)
    if (e->notice == event.type) due.push_back(e);
  for (const auto& e : due)
    if (e->alive) e->fn(event);
}

void Dispatcher::clear() {
  for (auto& e : entries_) e->alive = false;
  entries_.clear();
}

}  // namespace eng
