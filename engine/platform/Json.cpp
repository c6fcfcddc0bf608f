#include "engine/platform/Json.h"

#include "engine/platform/FileIO.h"

namespace engine::JsonUtil {

std::optional<Json> Parse(const std::string& text, std::string& error) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::optional<Json> ReadFile(const std::string& path, std::string& error, size_t maxBytes) {
  auto text = FileIO::Read(path, maxBytes, error);
  if (!text) {
    error = "'" + path + "': " + error;
    return std::nullopt;
  }
  auto j = Parse(*text, error);
  if (!j) error = "'" + path + "' is not valid JSON: " + error;
  return j;
}

std::string Dump(const Json& value, int indent) {
  // Text that is not UTF-8 (a stored value, a file name) is written with U+FFFD, never refused.
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool WriteFile(const std::string& path, const Json& value, std::string& error, int indent) {
  return FileIO::Write(path, Dump(value, indent) + "\n", error);
}

}  // namespace engine::JsonUtil
