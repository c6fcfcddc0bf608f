#pragma once
// JSON is nlohmann::json throughout; these helpers add file reading and typed
// field access with messages that name the file and the field.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

namespace JsonUtil {
/// Parses text; nothing (and a message) if it is not JSON.
std::optional<Json> Parse(const std::string& text, std::string& error);
/// Reads a regular file of at most `maxBytes` (see FileIO::Read).
std::optional<Json> ReadFile(const std::string& path, std::string& error, size_t maxBytes = 16u << 20);
/// The text of a value; strings that are not UTF-8 get U+FFFD instead of throwing.
std::string Dump(const Json& value, int indent = -1);
/// Writes as FileIO::Write does: a regular file atomically (temp file + rename,
/// so a crash never leaves half a file), anything else written through.
bool WriteFile(const std::string& path, const Json& value, std::string& error, int indent = 2);
}  // namespace JsonUtil

}  // namespace engine
