#pragma once
// Reading and writing whole files without surprises: a read is capped in size
// and refuses anything but a regular file (a directory, /dev/zero, a FIFO
// would read forever or make no sense); a write replaces a regular file
// atomically and writes through to anything else (/dev/null, a terminal, a
// FIFO), follows a symlink instead of replacing it, and leaves no temporary
// file behind. Nothing here throws.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::FileIO {

/// The whole file, or nothing and why ("no such file", "is a directory, not a
/// file", "is not a regular file", "is larger than N bytes", ...); the reason
/// does not repeat the path.
std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& error);

/// Writes `data` to `path` as described above. False and why (naming the path).
bool Write(const std::string& path, std::string_view data, std::string& error);

/// Whether `path` names an existing regular file (never throws; a name too
/// long or a symlink loop is simply not one).
bool IsRegularFile(const std::string& path);

}  // namespace engine::FileIO
