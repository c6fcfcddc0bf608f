#pragma once
// The UI scripts' rewarded videos: the "set_video" step installs this source
// behind the game's rewarded-video door, so a script can say what the next
// videos do without an ad network: "watched" (started, then closed with
// success), "skipped" (started, then closed without success) or "none" (no
// video available). Every request is noted with its placement and answer.
#include <functional>
#include <string>

namespace app {

class ScriptedVideo {
 public:
  enum class Result { Watched, Skipped, None };
  static bool Parse(const std::string& text, Result& out);
  /// Installs the source (once) and sets what every following video does;
  /// `onRequest` hears each placement and the answer given.
  static void Set(Result result, std::function<void(const std::string& placement, const std::string& answer)> onRequest);
};

}  // namespace app
