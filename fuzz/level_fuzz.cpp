// The level loader on any bytes: a level, or a LevelError naming the file and the fault. Any
// other exception escapes and ends the run as a crash.
#include <cstdint>
#include <string>

#include "levels/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    sowar::parseLevel(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const sowar::LevelError&) {
  }
  return 0;
}
