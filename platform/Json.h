// Stored values as nlohmann::json, for the automation snapshot and tests (the same form as the
// store files: integers, texts, arrays with null for holes); JSON read with bounded nesting.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace plat {

nlohmann::json jsonOf(const Value& value);
// A whole store's entries (Store::entries() or StoreFacility::readFile()) as a JSON object.
nlohmann::json jsonOf(const std::map<std::string, Value, std::less<>>& entries);

// Parses text that may be damaged or hostile: nothing, and why (when asked), for text that is
// not one JSON value (a NUL byte, which JSON never holds raw, included), holds a number beyond the range of a double, or nests arrays and objects
// more than maxDepth deep (the top level counts as 1). Nesting is checked before any value is
// built, so code that walks the result recursively stays within maxDepth calls.
std::optional<nlohmann::json> parseJson(std::string_view text, int maxDepth, std::string* why = nullptr);

}  // namespace plat
