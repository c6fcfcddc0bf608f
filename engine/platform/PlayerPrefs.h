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

  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static bool SetInt(const std::string& key, int value) { return Store().SetInt(key, value); }
  static bool SetFloat(const std::string& key, float value) { return Store().SetFloat(key, value); }
  static bool SetString(const std::string& key, const std::string& value) { return Store().SetString(key, value); }
  static bool DeleteKey(const std::string& key) { return Store().DeleteKey(key); }
  static bool DeleteAll() { return Store().DeleteAll(); }
  /// Makes every write so far durable against a power cut too (level end,
  /// purchases, going to the background, quit). A kill never loses a write anyway.
  static bool Save() { return Store().Flush(); }
  /// Sticky: a write failed since the store opened (the reason in WriteFailure()).
  static bool WriteFailed() { return Store().failed(); }
  static const std::string& WriteFailure() { return Store().failure(); }

  static constexpr const char* FILE_NAME = "store.db";
};

}  // namespace engine
