/*
 * Goes from a key's table entry to the platform store's calls, so callers pass a StoredKey and its
 * name and range come from there.
 */
#include "storage/Stores.h"

namespace sowar {

const StoredKey* storedKeyNamed(std::string_view store, std::string_view name) {
  for (const StoredKey& key : keys::kAll)
    if (key.store == store && key.name == name) return &key;
  return nullptr;
}

// Unlike storedInt, applies no range of its own, so the value comes back as the store gives it.
std::optional<plat::Value> storedValue(const plat::Store& store, const StoredKey& key) { return store.get(key.name); }

std::optional<std::int64_t> storedInt(const plat::Store& store, const StoredKey& key) {
  return store.intWithin(key.name, key.lo, key.hi);
}

std::int64_t addWithinRange(const StoredKey& key, std::int64_t count, std::int64_t amount) {
  return plat::addWithin(count, amount, key.lo, key.hi);
}

void setStored(plat::Store& store, const StoredKey& key, plat::Value value) { store.set(std::string(key.name), std::move(value)); }

}  // namespace sowar
