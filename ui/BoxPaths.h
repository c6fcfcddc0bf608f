#pragma once
// Every box class and the one template path it loads. Boxes of screens that
// are not built yet keep their row so the paths stay in one place; Registered
// says which ones have a template now.
#include <string>
#include <vector>

namespace game {

struct BoxPath {
  const char* className;
  const char* path;
};

class BoxPaths {
 public:
  static const std::vector<BoxPath>& All();
  /// The path of a class ("" when the class has no row).
  static std::string PathOf(const std::string& className);
  /// The class whose template is at `path` ("" when none).
  static std::string ClassAt(const std::string& path);
};

}  // namespace game
