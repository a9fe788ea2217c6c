// Durable file writes shared by the store facility and Files::copyReplace: write a temporary
// next to the target, fsync it, rename it over the target, fsync the folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat::io {

// Writes data to path atomically (creating missing folders). On failure returns false, leaves
// the old file as it was and, when error is given, says why. A success may still carry a
// warning in error (the folder could not be synced).
bool writeAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
// Files read whole are small (a store is a few KB, a level file less): anything larger is refused.
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;
// The whole content of a regular file of at most maxBytes; nothing (and why, in error) when it
// cannot be opened or read, is not a regular file (a pipe, a device, a folder) or is larger.
// Opening never blocks.
std::optional<std::string> readAll(const std::string& path, std::string* error = nullptr,
                                   std::size_t maxBytes = kMaxReadBytes);
// path.<tag>-<N> with the smallest N >= 1 that does not exist yet.
std::string freeSideName(const std::string& path, std::string_view tag);

}  // namespace plat::io
