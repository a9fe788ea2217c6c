// Durable file writes shared by the store facility and Files::copyReplace: write a temporary
// next to the target, fsync it, rename it over the target, fsync the folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat::io {

// Writes data to path atomically (creating missing folders). On failure returns false, leaves
// the old file as it was and, when error is given, says why. A success may still carry a
// warning in error (the folder could not be synced).
bool writeAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
// The whole content of a file; nothing when it cannot be opened or read.
std::optional<std::string> readAll(const std::string& path, std::string* error = nullptr);
// path.<tag>-<N> with the smallest N >= 1 that does not exist yet.
std::string freeSideName(const std::string& path, std::string_view tag);

}  // namespace plat::io
