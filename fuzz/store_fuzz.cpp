// The store reader on any bytes: it answers with entries or with nothing, never crashes, hangs
// or runs out of stack; and what it accepts is written back (as a flush writes it) and read
// again to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Json.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto entries = plat::StoreFacility::parse(text);
  if (!entries) return 0;
  nlohmann::json json = plat::jsonOf(*entries);
  auto again = plat::StoreFacility::parse(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!again || plat::jsonOf(*again) != json) std::abort();
  return 0;
}
