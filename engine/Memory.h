// The heap over a long session. Pictures, their decode buffers and textures (which a software
// renderer keeps in the process's own memory) are large blocks that come and go with the screens;
// left to the allocator's defaults, glibc raises its threshold for giving a block pages of its
// own to the size of the largest block freed, and from then on such blocks come out of the heap,
// whose holes are then never given back: the session grows with every stage opened.
#pragma once

namespace eng::memory {

// Blocks of kOwnPages bytes and more get pages of their own, returned to the system when freed.
// Call once, early in main, before any thread is started. Whether the C library took it: false
// where it is not glibc, which is then left as it is.
inline constexpr int kOwnPages = 256 * 1024;
bool configure();

// Gives the heap's free pages back to the system (after a screen has closed, say). Costs about a
// millisecond: not for every frame.
void release();

}  // namespace eng::memory
