// Stored values as nlohmann::json, for the automation snapshot and tests (the same form as the
// store files: integers, texts, arrays with null for holes).
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Platform.h"

namespace plat {

nlohmann::json jsonOf(const Value& value);
// A whole store's entries (Store::entries() or StoreFacility::readFile()) as a JSON object.
nlohmann::json jsonOf(const std::map<std::string, Value, std::less<>>& entries);

}  // namespace plat
