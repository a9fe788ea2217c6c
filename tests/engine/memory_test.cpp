// The allocator's settings for a long session are in force where the C library is glibc. Built
// without the sanitizers, whose allocators take no such settings (tests/engine/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Memory.h"

namespace {

TEST(Memory, TheCLibraryTakesTheSettings) {
#if defined(__GLIBC__)
  EXPECT_TRUE(eng::memory::configure());
#else
  EXPECT_FALSE(eng::memory::configure());
#endif
  eng::memory::release();
}

}  // namespace
