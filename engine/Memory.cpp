#include "engine/Memory.h"

// Any header of the C library's says which it is (<features.h> defines __GLIBC__); without one
// the checks below would see no glibc and leave both functions empty.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::memory {

bool configure() {
#if defined(__GLIBC__)
  // Setting the threshold also stops glibc from moving it (and the trim threshold) on its own.
  return mallopt(M_MMAP_THRESHOLD, kOwnPages) == 1;
#else
  return false;
#endif
}

void release() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace eng::memory
