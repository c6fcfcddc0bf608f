#pragma once
// The process-wide store the game reads and writes (GameData, identity, SDK
// flags), as a static facade over one KeyValueStore. Until Open is called (and
// in tests that ask for it) it is an in-memory store.
#include <memory>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
 public:
  /// Opens "<dataDir>/store.db". On failure the current store stays and the reason is returned.
  static bool Open(const std::string& dataDir, std::string& error);
  static void UseInMemory();
  static KeyValueStore& Store();

  static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(const std::string& key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  /// Writes are already durable; this folds the write-ahead log into the file.
  static void Save() { Store().Flush(); }

  static constexpr const char* FILE_NAME = "store.db";
};

}  // namespace engine
