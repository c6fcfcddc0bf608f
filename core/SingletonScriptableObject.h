#pragma once
// SingletonScriptableObject<T>: a read-only data asset loaded on first use
// from "Data/" + T's name (assets/Data/<Name>.json) and kept. T supplies
//   bool LoadFromJson(const engine::Json& json, const std::string& file, std::string& error);
// A missing or misshapen file is logged with the file and field at fault and
// leaves an empty asset, so the game runs on and the log says why.
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Json.h"

namespace game {

template <typename T>
class SingletonScriptableObject {
 public:
  static T& Instance() {
    if (!slot_) Load();
    return *slot_;
  }
  static std::string AssetPath() { return "Data/" + TypeName<T>(); }
  /// Why the last load failed; empty when it succeeded.
  static const std::string& LoadError() { return error_; }
  /// Loads the file again (tools, tests that edit the asset).
  static bool Reload() {
    Load();
    return error_.empty();
  }
  /// Replaces the asset (tests with their own table).
  static void Set(std::unique_ptr<T> asset) {
    slot_ = std::move(asset);
    error_.clear();
  }

 private:
  static void Load() {
    auto asset = std::make_unique<T>();
    error_.clear();
    std::string path = AssetPath();
    if (auto json = engine::Resources::LoadJson(path, error_)) {
      auto loaded = std::make_unique<T>();
      if (loaded->LoadFromJson(*json, path + ".json", error_)) asset = std::move(loaded);
    }
    if (!error_.empty()) engine::Log::Error("data asset ", path, " not loaded: ", error_);
    slot_ = std::move(asset);
  }
  static inline std::unique_ptr<T> slot_;
  static inline std::string error_;
};

}  // namespace game
