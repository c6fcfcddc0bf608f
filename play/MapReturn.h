#pragma once
// MapReturn: where a level cannot go on (the level after the last one that
// exists, a level that cannot be built, the last level won) the player is
// taken to the world map with a short notice, never left on an empty scene.
// The notice waits here until the map's scene shows it (ui/boxes/MapNotice).
#include <optional>
#include <string>

namespace game {

class MapReturn {
 public:
  /// Posts the notice of string key `noticeKey` and loads the map scene.
  static void Leave(const std::string& noticeKey);
  /// Posts the notice only, for callers that load the map themselves.
  static void Post(const std::string& noticeKey);
  /// The waiting notice's string key, taken once.
  static std::optional<std::string> Take();
  /// Off while the level runner plays: its report names the failure instead.
  static inline bool enabled = true;

  static constexpr const char* LEVEL_UNAVAILABLE = "notice_level_unavailable";
  static constexpr const char* LAST_LEVEL = "notice_last_level";
};

}  // namespace game
