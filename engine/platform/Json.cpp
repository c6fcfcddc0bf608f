#include "engine/platform/Json.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine::JsonUtil {

std::optional<Json> Parse(const std::string& text, std::string& error) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::optional<Json> ReadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read '" + path + "'";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  auto j = Parse(ss.str(), error);
  if (!j) error = "'" + path + "' is not valid JSON: " + error;
  return j;
}

bool WriteFile(const std::string& path, const Json& value, std::string& error, int indent) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write '" + tmp + "'";
      return false;
    }
    out << value.dump(indent) << '\n';
    if (!out.flush()) {
      error = "cannot write '" + tmp + "'";
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot replace '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace engine::JsonUtil
