/*
 * Holds at most one waiting notice key in a function-local static: a later post replaces an
 * earlier one, and taking it empties the slot.
 */
#include "play/MapReturn.h"

#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace game {
namespace {
std::optional<std::string>& Pending() {
  static std::optional<std::string> notice;
  return notice;
}
}  // namespace

void MapReturn::Post(const std::string& noticeKey) { Pending() = noticeKey; }

void MapReturn::Leave(const std::string& noticeKey) {
  if (!enabled) return;
  engine::Log::Info("back to the map: ", noticeKey);
  Post(noticeKey);
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadSceneAsync(Constants::SCENE::SCENE_MAP);
}

std::optional<std::string> MapReturn::Take() {
  auto out = std::move(Pending());
  // A moved-from optional still counts as holding a value, so without this reset the next call
  // would return a notice again.
  Pending().reset();
  return out;
}

}  // namespace game
