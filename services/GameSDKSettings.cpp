/*
 * Loads the game's fixed settings and keeps them in one static slot. The shipped asset file is
 * read first, then a file in the data dir is laid over it field by field, so the second wins only
 * where it names a value. Get loads on first use; Reload reads both again.
 */
#include "services/GameSDKSettings.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace game {
namespace {

std::optional<GameSDKSettings>& Slot() {
  static std::optional<GameSDKSettings> s;
  return s;
}

void Overlay(GameSDKSettings& s, const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string error;
  auto doc = engine::JsonUtil::ReadFile(path, error);
  if (!doc || !doc->is_object()) {
    engine::Log::Warn("settings file ignored (not a JSON object): ", path);
    return;
  }
  // A key that is absent or not a string leaves the field as it was, so an override holding just
  // supportLink keeps the asset's tokens.
  auto text = [&](const engine::Json& j, const char* name, std::string& out) {
    if (auto it = j.find(name); it != j.end() && it->is_string()) out = it->get<std::string>();
  };
  text(*doc, "supportLink", s.supportLink);
  text(*doc, "privacyPolicyLink", s.privacyPolicyLink);
  text(*doc, "termsOfUseLink", s.termsOfUseLink);
  if (auto it = doc->find("socialLoginAvailable"); it != doc->end() && it->is_boolean()) s.socialLoginAvailable = it->get<bool>();
  if (auto t = doc->find("adjustEventTokens"); t != doc->end() && t->is_object()) {
    text(*t, "levelStart", s.levelStartToken);
    text(*t, "levelPassed", s.levelPassedToken);
    text(*t, "levelNotPassed", s.levelNotPassedToken);
    text(*t, "revive", s.reviveToken);
    text(*t, "rewardedVideoWatched", s.rewardedVideoWatchedToken);
  }
}

}  // namespace

const GameSDKSettings& GameSDKSettings::Get() {
  if (!Slot()) Reload();
  return *Slot();
}

const GameSDKSettings& GameSDKSettings::Reload() {
  GameSDKSettings s;
  std::string asset = engine::Paths::Asset(ASSET_PATH);
  if (!std::filesystem::exists(asset)) engine::Log::Warn("settings file missing: ", asset);
  Overlay(s, asset);
  if (!engine::Paths::DataDir().empty()) Overlay(s, engine::Paths::Data(OVERRIDE_FILE));
  // Assigned only after both overlays are done. References handed out earlier still point at this
  // same object and see the new values.
  Slot() = std::move(s);
  return *Slot();
}

}  // namespace game
