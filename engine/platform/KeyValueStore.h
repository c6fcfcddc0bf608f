#pragma once
// The engine's key-value store: typed int, float and string entries in a SQLite
// database. Every write is its own transaction and is on disk (WAL, full sync)
// before the call returns, so a crash or kill never loses an acknowledged
// write. Keys and values always travel as bound parameters.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class StoreValueKind { Int, Float, String };

struct StoreEntry {
  std::string key;
  StoreValueKind kind;
  int64_t intValue = 0;
  double floatValue = 0;
  std::string stringValue;
};

class KeyValueStore {
 public:
  /// Opens (or creates) the database. A file that is not a healthy database
  /// is refused with a reason and left untouched; it is never wiped.
  static std::unique_ptr<KeyValueStore> Open(const std::string& path, std::string& error);
  /// An in-memory store (tests, tools).
  static std::unique_ptr<KeyValueStore> OpenInMemory();
  ~KeyValueStore();

  /// Reads: a missing key or one of another kind gives the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  std::optional<StoreEntry> Get(const std::string& key) const;

  /// Writes replace whatever the key held, of any kind. False if the write
  /// failed (disk full, read-only file); the failure is logged.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  /// Every entry, sorted by key.
  std::vector<StoreEntry> All() const;
  /// Moves the write-ahead log into the main file (background, quit).
  void Flush();
  const std::string& path() const { return path_; }

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl, std::string path);
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

}  // namespace engine
