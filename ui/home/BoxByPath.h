#pragma once
// Opens a box by its template path through BoxController, for screens that
// open boxes another module builds (the lucky spin, the daily reward). One box
// per path and scene; a path with no template yet opens the coming-soon notice.
#include <string>

namespace game {

class BaseBox;

class BoxByPath {
 public:
  /// Shows the box at `path` (building it the first time in this scene).
  static void Open(const std::string& path);
};

}  // namespace game
