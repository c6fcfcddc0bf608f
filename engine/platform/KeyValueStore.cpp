#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

struct KeyValueStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* all = nullptr;

  ~Impl() {
    for (auto* s : {get, put, del, all}) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }
  bool Prepare(const char* sql, sqlite3_stmt** out, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return false;
    }
    return true;
  }
  bool Exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
      error = msg ? msg : sqlite3_errmsg(db);
      sqlite3_free(msg);
      return false;
    }
    return true;
  }
  // Runs a write statement to completion; the statement is reset either way.
  bool Step(sqlite3_stmt* s, const char* what) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
      Log::Error("store: ", what, " failed: ", sqlite3_errmsg(db));
      return false;
    }
    return true;
  }
};

namespace {
StoreEntry ReadRow(sqlite3_stmt* s, int keyCol) {
  StoreEntry e;
  if (keyCol >= 0) e.key = reinterpret_cast<const char*>(sqlite3_column_text(s, keyCol));
  int col = keyCol + 1;
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER:
      e.kind = StoreValueKind::Int;
      e.intValue = sqlite3_column_int64(s, col);
      break;
    case SQLITE_FLOAT:
      e.kind = StoreValueKind::Float;
      e.floatValue = sqlite3_column_double(s, col);
      break;
    default: {
      e.kind = StoreValueKind::String;
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
      e.stringValue = t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
    }
  }
  return e;
}
}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl, std::string path) : impl_(std::move(impl)), path_(std::move(path)) {}
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path, std::string& error) {
  auto impl = std::make_unique<Impl>();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) {
    error = "cannot open store '" + path + "': " + (impl->db ? sqlite3_errmsg(impl->db) : "out of memory");
    return nullptr;
  }
  sqlite3_busy_timeout(impl->db, 5000);
  std::string why;
  // A damaged file must be reported, not repaired by starting over: the player's progress is in it.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(impl->db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    error = "store '" + path + "' is unreadable (" + sqlite3_errmsg(impl->db) + "); the file was kept as it is";
    return nullptr;
  }
  bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  if (!healthy) why = sqlite3_errmsg(impl->db);
  sqlite3_finalize(check);
  if (!healthy) {
    error = "store '" + path + "' is damaged (" + why + "); the file was kept as it is";
    return nullptr;
  }
  if (!impl->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                  "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;",
                  why) ||
      !impl->Prepare("SELECT value FROM prefs WHERE key = ?1", &impl->get, why) ||
      !impl->Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     &impl->put, why) ||
      !impl->Prepare("DELETE FROM prefs WHERE key = ?1", &impl->del, why) ||
      !impl->Prepare("SELECT key, value FROM prefs ORDER BY key", &impl->all, why)) {
    error = "store '" + path + "' cannot be used (" + why + "); the file was kept as it is";
    return nullptr;
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl), path));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  std::string error;
  return Open(":memory:", error);
}

std::optional<StoreEntry> KeyValueStore::Get(const std::string& key) const {
  sqlite3_stmt* s = impl_->get;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<StoreEntry> out;
  if (sqlite3_step(s) == SQLITE_ROW) {
    out = ReadRow(s, -1);
    out->key = key;
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return out;
}

int KeyValueStore::GetInt(const std::string& key, int d) const {
  auto e = Get(key);
  return e && e->kind == StoreValueKind::Int ? static_cast<int>(e->intValue) : d;
}

float KeyValueStore::GetFloat(const std::string& key, float d) const {
  auto e = Get(key);
  return e && e->kind == StoreValueKind::Float ? static_cast<float>(e->floatValue) : d;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& d) const {
  auto e = Get(key);
  return e && e->kind == StoreValueKind::String ? e->stringValue : d;
}

bool KeyValueStore::HasKey(const std::string& key) const { return Get(key).has_value(); }

bool KeyValueStore::SetInt(const std::string& key, int value) {
  sqlite3_stmt* s = impl_->put;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 2, value);
  return impl_->Step(s, "write");
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
  sqlite3_stmt* s = impl_->put;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_double(s, 2, value);
  return impl_->Step(s, "write");
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
  sqlite3_stmt* s = impl_->put;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return impl_->Step(s, "write");
}

bool KeyValueStore::DeleteKey(const std::string& key) {
  sqlite3_stmt* s = impl_->del;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return impl_->Step(s, "delete");
}

bool KeyValueStore::DeleteAll() {
  std::string why;
  if (!impl_->Exec("DELETE FROM prefs", why)) {
    Log::Error("store: delete all failed: ", why);
    return false;
  }
  return true;
}

std::vector<StoreEntry> KeyValueStore::All() const {
  std::vector<StoreEntry> out;
  sqlite3_stmt* s = impl_->all;
  while (sqlite3_step(s) == SQLITE_ROW) out.push_back(ReadRow(s, 0));
  sqlite3_reset(s);
  return out;
}

void KeyValueStore::Flush() {
  std::string why;
  if (!impl_->Exec("PRAGMA wal_checkpoint(TRUNCATE)", why)) Log::Warn("store: checkpoint failed: ", why);
}

}  // namespace engine
