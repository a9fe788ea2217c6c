#include "engine/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::memory {

void configure() {
#if defined(__GLIBC__)
  // Setting the threshold also stops glibc from moving it (and the trim threshold) on its own.
  mallopt(M_MMAP_THRESHOLD, kOwnPages);
#endif
}

void release() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace eng::memory
