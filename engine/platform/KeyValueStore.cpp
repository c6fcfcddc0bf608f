/*
 * Keeps key-value pairs in memory and mirrors them in one SQLite table. Opening checks the file
 * before changing it and loads its rows into entries_; from then on reads use that map alone,
 * while a write goes to SQLite first and reaches the map when that succeeded. Nested Transaction
 * scopes share depth_, doomed_ and undo_: the outermost one begins and ends the SQL transaction,
 * and a rollback also restores the map from undo_. Failed writes go through Fail, which logs them
 * and calls writeFailed_. A process-wide fault plan can make a counted write fail or kill the
 * process.
 */
#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/SqliteHeap.h"

namespace engine {

namespace {

KeyValueStore::FaultPlan& Plan() {
  static KeyValueStore::FaultPlan plan;
  return plan;
}
long& OpCount() {
  static long n = 0;
  return n;
}

// Why a write did not land, in words a player or a support log can use.
std::string Reason(sqlite3* db, int rc) {
  // The low byte of an extended code is its basic code: 1032 & 0xff is 8, SQLITE_READONLY. OpenAt
  // tests how the returned text begins, so "the disk is full" and "the file is read-only" must
  // stay as they are or change in both places.
  switch (rc & 0xff) {
    case SQLITE_READONLY: return "the file is read-only";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "writing is not permitted";
    default: break;
  }
  std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int sys = db ? sqlite3_system_errno(db) : 0;
  if (sys == ENOSPC) return "the disk is full";
  if (sys == EROFS || sys == EACCES || sys == EPERM) return "the file is read-only (" + std::string(std::strerror(sys)) + ")";
  if (sys != 0) why += std::string(" (") + std::strerror(sys) + ")";
  return why;
}

void Trace(const Json& line) {
  if (Plan().tracePath.empty()) return;
  std::ofstream out(Plan().tracePath, std::ios::app);
  out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

// Counts one write operation and applies the fault plan to it. Returns an
// SQLite error code to fail the operation with, or SQLITE_OK.
int CountOp(const char* what, const std::string& key, const StoreEntry* value) {
  // Counting starts at 1. With killAt 3 the process dies at the third operation, before that one
  // is traced or reaches SQLite; with failFrom 3 the first two go ahead, and the third and all
  // later ones report a full disk.
  long op = ++OpCount();
  if (Plan().killAt > 0 && op == Plan().killAt) std::raise(SIGKILL);
  if (!Plan().tracePath.empty()) {
    Json line = {{"op", op}, {"do", what}};
    if (!key.empty()) line["key"] = key;
    if (value) {
      switch (value->kind) {
        case StoreValueKind::Int: line["type"] = "int"; line["value"] = value->intValue; break;
        case StoreValueKind::Float: line["type"] = "float"; line["value"] = value->floatValue; break;
        case StoreValueKind::String: line["type"] = "str"; line["value"] = value->stringValue; break;
      }
    }
    Trace(line);
  }
  if (Plan().failFrom > 0 && op >= Plan().failFrom) return SQLITE_FULL;
  return SQLITE_OK;
}

bool ParseLong(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  // Accepts a whole decimal number above zero: an empty text, "0" and "12x" are refused, the last
  // because end stops at the x.
  return *text && end && !*end && out > 0;
}

}  // namespace

struct KeyValueStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* all = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  ~Impl() {
    for (auto* s : {put, del, all, begin, commit, rollback}) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }
  // On failure SQLite sets *out to null, and the write methods take a null put as a store that
  // cannot be written.
  bool Prepare(const char* sql, sqlite3_stmt** out, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return false;
    }
    return true;
  }
  int Exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return rc;
  }
  // Runs a write statement to completion; the statement is reset either way.
  int Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
};

namespace {
void BindText(sqlite3_stmt* s, int col, const std::string& text) {
  // The size is passed, so text with zero bytes is stored whole, and SQLITE_TRANSIENT makes SQLite
  // copy it, so the caller's string may go.
  sqlite3_bind_text(s, col, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A value column as an entry; a BLOB or NULL reads as a string of its bytes.
StoreEntry ReadValue(sqlite3_stmt* s, int col) {
  StoreEntry e;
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
      // The blob pointer is fetched before its size, the order SQLite asks for. A null pointer, as
      // a zero-length BLOB gives, becomes an empty string.
      auto* t = static_cast<const char*>(sqlite3_column_blob(s, col));
      e.stringValue = t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
    }
  }
  return e;
}

// Whether the file is empty or holds this game's table; anything else is
// another program's database and is left exactly as it is.
bool IsOurSchema(sqlite3* db, std::string& why) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  bool anyTable = false, prefs = false;
  while (sqlite3_step(s) == SQLITE_ROW) {
    anyTable = true;
    auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (name && std::strcmp(name, "prefs") == 0) prefs = true;
  }
  sqlite3_finalize(s);
  if (!anyTable) return true;
  if (!prefs) {
    why = "it is another program's database (no 'prefs' table)";
    return false;
  }
  bool key = false, value = false;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &s, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    // Column 5 of table_info is the 1-based place in the primary key, and 0 for a column outside
    // it. The upsert on key needs that constraint.
    if (name && std::strcmp(name, "key") == 0) key = sqlite3_column_int(s, 5) > 0;  // the primary key
    if (name && std::strcmp(name, "value") == 0) value = true;
  }
  sqlite3_finalize(s);
  if (!key || !value) {
    why = "its 'prefs' table has no key (primary key) and value columns";
    return false;
  }
  return true;
}
bool TableExists(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  bool found = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &s,
                                  nullptr) == SQLITE_OK &&
               sqlite3_step(s) == SQLITE_ROW;
  sqlite3_finalize(s);
  return found;
}
}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl, std::string path) : impl_(std::move(impl)), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
  if (depth_ > 0) EndOuter(false);  // a scope outliving its store never commits half of it
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  // If the check itself fails, the file counts as existing, so the clean-up below does not delete
  // one that may have been there before.
  bool existed = path == ":memory:" || std::filesystem::exists(path, ec) || ec;
  auto store = OpenAt(path, error);
  // A refused open leaves no trace: a file this call created goes again.
  if (!store && !existed)
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenAt(const std::string& path, std::string& error) {
  detail::InstallSqliteHeap();
  auto impl = std::make_unique<Impl>();
  // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking of the connection, so a store must not be
  // used by two threads at once.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) {
    error = "cannot open store '" + path + "': " + (impl->db ? Reason(impl->db, sqlite3_errcode(impl->db)) : "out of memory");
    return nullptr;
  }
  // The game holds its store exclusively while it runs (no lock calls per write), so
  // waiting long for another copy to let go is pointless.
  sqlite3_busy_timeout(impl->db, 1000);
  std::string why;
  // A damaged file must be reported, not repaired by starting over: the player's progress is in it.
  sqlite3_stmt* check = nullptr;
  int checkRc = sqlite3_prepare_v2(impl->db, "PRAGMA quick_check", -1, &check, nullptr);
  if (checkRc == SQLITE_OK) checkRc = sqlite3_step(check);
  if ((checkRc & 0xff) == SQLITE_BUSY || (checkRc & 0xff) == SQLITE_LOCKED) {
    sqlite3_finalize(check);
    error = "store '" + path + "' is in use by another running copy of the game";
    return nullptr;
  }
  if (checkRc != SQLITE_ROW) {
    // A full disk or a read-only place can stop even reading (WAL needs its index file).
    std::string reason = Reason(impl->db, checkRc);
    sqlite3_finalize(check);
    error = "store '" + path + "' " +
            (reason.starts_with("the disk is full") || reason.starts_with("the file is read-only")
                 ? "cannot be written: " + reason
                 : "is unreadable (" + reason + ")") +
            "; the file was kept as it is";
    return nullptr;
  }
  bool healthy = checkRc == SQLITE_ROW && sqlite3_column_text(check, 0) &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  if (!healthy) why = sqlite3_errmsg(impl->db);
  sqlite3_finalize(check);
  if (!healthy) {
    error = "store '" + path + "' is damaged (" + why + "); the file was kept as it is";
    return nullptr;
  }
  // Checked before anything is changed, so a refused file really is kept as it is.
  if (!IsOurSchema(impl->db, why)) {
    error = "store '" + path + "' cannot be used: " + why + "; the file was kept as it is";
    return nullptr;
  }
  // A file that cannot be written still opens (dump, get); the game checks CheckWritable.
  bool readOnly = sqlite3_db_readonly(impl->db, "main") == 1;
  if (!readOnly) {
    // Cheap commits: small pages (a write changes one or two), no sync per commit,
    // no lock calls per transaction (the game holds its store while it runs), and
    // the log folded into the file (two syncs) only every 8000 pages or at a Flush.
    int rc = impl->Exec("PRAGMA page_size=1024; PRAGMA journal_mode=WAL", why);
    if (rc == SQLITE_OK)
      rc = impl->Exec("PRAGMA synchronous=NORMAL; PRAGMA locking_mode=EXCLUSIVE; PRAGMA wal_autocheckpoint=8000", why);
    // value has no declared type, so SQLite keeps the type that was bound: a float 2.0 comes back
    // as a float and not as the integer 2, which GetFloat depends on.
    if (rc == SQLITE_OK)
      rc = impl->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID", why);
    int code = rc & 0xff;
    // These codes say that the place cannot be written, not that the data is bad, so a store that
    // already has its table goes on for reading.
    bool cannotWrite = code == SQLITE_READONLY || code == SQLITE_FULL || code == SQLITE_CANTOPEN || code == SQLITE_IOERR;
    if (rc != SQLITE_OK && !cannotWrite) {
      error = "store '" + path + "' cannot be used (" + why + "); the file was kept as it is";
      return nullptr;
    }
    // An existing store still opens for reading; a new one that cannot even hold its table is refused.
    if (rc != SQLITE_OK && !TableExists(impl->db)) {
      error = "store '" + path + "' cannot be written: " + Reason(impl->db, rc);
      return nullptr;
    }
  }
  auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl), path));
  Impl& m = *store->impl_;
  sqlite3_stmt* all = nullptr;
  // An empty read-only file has no table yet: it reads as an empty store.
  if (sqlite3_prepare_v2(m.db, "SELECT key, value FROM prefs", -1, &all, nullptr) == SQLITE_OK) {
    while (sqlite3_step(all) == SQLITE_ROW) {
      // The table created above forbids null keys, but SQLite allows them in an ordinary table
      // with a text primary key, and IsOurSchema accepts such a table.
      if (sqlite3_column_type(all, 0) == SQLITE_NULL) {
        ++store->unreachableRows_;
        continue;
      }
      StoreEntry e = ReadValue(all, 1);
      auto* k = static_cast<const char*>(sqlite3_column_blob(all, 0));
      e.key.assign(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(all, 0)));
      std::string key = e.key;
      store->entries_.insert_or_assign(std::move(key), std::move(e));
    }
    sqlite3_finalize(all);
  }
  if (store->unreachableRows_ > 0)
    Log::Warn("store: ", store->unreachableRows_, " row(s) without a key in '", path, "' are ignored");
  // The upsert changes the value of an existing key in place. BEGIN IMMEDIATE takes the write lock
  // at the start, so a lock failure shows in BeginOuter and not halfway through a transaction.
  if (!m.Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 &m.put, why) ||
      !m.Prepare("DELETE FROM prefs WHERE key = ?1", &m.del, why) || !m.Prepare("BEGIN IMMEDIATE", &m.begin, why) ||
      !m.Prepare("COMMIT", &m.commit, why) || !m.Prepare("ROLLBACK", &m.rollback, why)) {
    // Only a file with no table that cannot be written gets here; its writes fail and are reported.
    if (!readOnly) {
      error = "store '" + path + "' cannot be used (" + why + "); the file was kept as it is";
      return nullptr;
    }
  }
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  std::string error;
  return Open(":memory:", error);
}

// Proves it with a real write that is deleted again in the same transaction, so no row stays
// behind. It must not run while a Transaction is open: BEGIN would fail there and the ROLLBACK
// below would end the outer transaction.
bool KeyValueStore::CheckWritable(std::string& why) {
  if (sqlite3_db_readonly(impl_->db, "main") == 1 || !impl_->put) {
    why = "the file is read-only";
    return false;
  }
  std::string ignored;
  int rc = impl_->Exec(
      "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs(key, value) VALUES(' write check', 0);"
      "DELETE FROM prefs WHERE key = ' write check'; COMMIT",
      ignored);
  if (rc == SQLITE_OK) rc = impl_->Exec("PRAGMA wal_checkpoint(PASSIVE)", ignored);
  if (rc != SQLITE_OK) {
    why = Reason(impl_->db, rc);
    if (!sqlite3_get_autocommit(impl_->db)) impl_->Exec("ROLLBACK", ignored);
    return false;
  }
  return true;
}

// --- reads ---------------------------------------------------------------------

const StoreEntry* KeyValueStore::Find(std::string_view key) const {
  // The result points into entries_, so it should not be kept across a write.
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::optional<StoreEntry> KeyValueStore::Get(std::string_view key) const {
  if (auto* e = Find(key)) return *e;
  return std::nullopt;
}

int KeyValueStore::GetInt(std::string_view key, int d) const {
  auto* e = Find(key);
  // There is no conversion between kinds: with 3 stored by SetInt, GetInt gives 3 but
  // GetFloat(key, 1.5f) gives 1.5.
  return e && e->kind == StoreValueKind::Int ? static_cast<int>(e->intValue) : d;
}

float KeyValueStore::GetFloat(std::string_view key, float d) const {
  auto* e = Find(key);
  return e && e->kind == StoreValueKind::Float ? static_cast<float>(e->floatValue) : d;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view d) const {
  auto* e = Find(key);
  return e && e->kind == StoreValueKind::String ? e->stringValue : std::string(d);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::vector<StoreEntry> KeyValueStore::All() const {
  std::vector<StoreEntry> out;
  out.reserve(entries_.size());
  for (auto& [k, e] : entries_) out.push_back(e);
  return out;
}

// --- writes ----------------------------------------------------------------------

void KeyValueStore::Fail(const std::string& why) {
  // failure_ holds the latest message. Write, DeleteAll and BeginOuter set doomed_ before calling
  // this, because a writeFailed_ listener may write in turn and has to be refused inside a broken
  // transaction.
  failed_ = true;
  failure_ = "store '" + path_ + "': " + why;
  Log::Error(failure_);
  writeFailed_.Invoke(failure_);
}

void KeyValueStore::Remember(const std::string& key) {
  if (depth_ == 0) return;
  // Has to run before the map changes, to catch the old entry; an empty optional records that the
  // key was absent.
  auto* e = Find(key);
  undo_.emplace_back(key, e ? std::optional<StoreEntry>(*e) : std::nullopt);
}

bool KeyValueStore::Write(const std::string& key, const StoreEntry* value) {
  if (doomed_) return false;  // the open transaction rolls back anyway
  const StoreEntry* now = Find(key);
  // Rewriting what is already stored changes nothing on disk.
  if (value ? now && *now == *value : !now) return true;
  int rc = CountOp(value ? "set" : "del", key, value);
  if (rc == SQLITE_OK) {
    if (!impl_->put) rc = SQLITE_READONLY;
    else if (value) {
      sqlite3_stmt* s = impl_->put;
      BindText(s, 1, key);
      switch (value->kind) {
        case StoreValueKind::Int: sqlite3_bind_int64(s, 2, value->intValue); break;
        case StoreValueKind::Float: sqlite3_bind_double(s, 2, value->floatValue); break;
        case StoreValueKind::String: BindText(s, 2, value->stringValue); break;
      }
      rc = impl_->Step(s);
    } else {
      BindText(impl_->del, 1, key);
      rc = impl_->Step(impl_->del);
    }
  }
  if (rc != SQLITE_OK) {
    // One failed write in a transaction rolls back all of it; outside one, it fails alone.
    doomed_ = depth_ > 0;
    Fail(std::string(value ? "writing '" : "deleting '") + key + "' failed: " + Reason(impl_->db, rc));
    return false;
  }
  // The map follows after the file has accepted the change, so the two agree even when a write
  // fails.
  Remember(key);
  if (value) entries_.insert_or_assign(key, *value);
  else entries_.erase(key);
  return true;
}

bool KeyValueStore::SetInt(const std::string& key, int value) {
  StoreEntry e{key, StoreValueKind::Int, value, 0, {}};
  return Write(key, &e);
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
  StoreEntry e{key, StoreValueKind::Float, 0, value, {}};
  return Write(key, &e);
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
  StoreEntry e{key, StoreValueKind::String, 0, 0, value};
  return Write(key, &e);
}

bool KeyValueStore::DeleteKey(const std::string& key) { return Write(key, nullptr); }

bool KeyValueStore::DeleteAll() {
  if (doomed_) return false;
  if (entries_.empty()) return true;
  int rc = CountOp("clear", "", nullptr);
  std::string why;
  if (rc == SQLITE_OK) rc = impl_->put ? impl_->Exec("DELETE FROM prefs", why) : SQLITE_READONLY;
  if (rc != SQLITE_OK) {
    doomed_ = depth_ > 0;
    Fail("deleting every entry failed: " + Reason(impl_->db, rc));
    return false;
  }
  if (depth_ > 0)
    for (auto& [k, e] : entries_) undo_.emplace_back(k, e);
  entries_.clear();
  return true;
}

bool KeyValueStore::Flush() {
  if (!impl_->put) return true;  // nothing was written
  std::string why;
  // Copies the log into the main file, syncs and empties the log. SQLITE_BUSY is no failure, as
  // the data stays in the log. Inside an open write transaction the checkpoint would fail, which
  // is what FlushOnCommit is for.
  int rc = impl_->Exec("PRAGMA wal_checkpoint(TRUNCATE)", why);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    Fail("flushing failed: " + Reason(impl_->db, rc));
    return false;
  }
  return true;
}

// --- transactions ------------------------------------------------------------------

bool KeyValueStore::BeginOuter() {
  undo_.clear();
  doomed_ = false;
  int rc = impl_->begin ? impl_->Step(impl_->begin) : SQLITE_READONLY;
  if (rc != SQLITE_OK) {
    // Writes in the scope are then refused; otherwise each would commit by itself and could not be
    // rolled back.
    doomed_ = true;
    Fail("starting a transaction failed: " + Reason(impl_->db, rc));
    return false;
  }
  Trace({{"do", "begin"}});
  return true;
}

void KeyValueStore::EndOuter(bool commit) {
  // Autocommit is off between BEGIN and its COMMIT or ROLLBACK. SQLite turns it on again if it
  // rolled back by itself after an error such as a full disk, so this shows whether there is
  // anything to commit.
  bool began = impl_->db && !sqlite3_get_autocommit(impl_->db);
  if (commit && !doomed_ && began) {
    // A commit counts as an operation, so a fault can also strike between the last write and the
    // commit.
    int rc = CountOp("commit", "", nullptr);
    if (rc == SQLITE_OK) rc = impl_->Step(impl_->commit);
    if (rc == SQLITE_OK) {
      undo_.clear();
      if (flushOnCommit_) Flush();
      flushOnCommit_ = false;
      return;
    }
    Fail("committing failed: " + Reason(impl_->db, rc));
  }
  // Roll back the file (if SQLite has not done so itself) and the copy in memory.
  if (impl_->db && !sqlite3_get_autocommit(impl_->db)) impl_->Step(impl_->rollback);
  // Newest first, so the oldest value wins: a key set from 1 to 2 and then to 3 left 1 and 2 in
  // undo_, and going back restores 2, then 1.
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    if (it->second) entries_.insert_or_assign(it->first, *it->second);
    else entries_.erase(it->first);
  }
  undo_.clear();
  flushOnCommit_ = false;
  ++rollbacks_;
  if (began) Trace({{"do", "rollback"}});
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store) : store_(store), uncaught_(std::uncaught_exceptions()) {
  if (store_.depth_++ == 0) store_.BeginOuter();
}

KeyValueStore::Transaction::~Transaction() {
  // More exceptions in flight than at construction means this scope is being left by a throw.
  // Comparing counts still lets a transaction commit that was opened and closed in a destructor
  // during unwinding.
  if (std::uncaught_exceptions() > uncaught_) store_.doomed_ = true;
  if (--store_.depth_ == 0) {
    store_.EndOuter(!store_.doomed_);
    // Cleared here only at the outermost level, so a failure in an inner scope also rolls back
    // what the outer ones wrote, and the next transaction or single write starts fresh.
    store_.doomed_ = false;
  }
}

// Cancels the whole outermost transaction from any depth, and writes made after it in that
// transaction are refused.
void KeyValueStore::Transaction::Cancel() { store_.doomed_ = true; }
void KeyValueStore::Transaction::FlushOnCommit() { store_.flushOnCommit_ = true; }
bool KeyValueStore::Transaction::ok() const { return !store_.doomed_; }

// --- test hooks ---------------------------------------------------------------------

void KeyValueStore::SetFaultPlan(const FaultPlan& plan) {
  Plan() = plan;
  OpCount() = 0;
}

bool KeyValueStore::FaultPlanFromEnvironment(std::string& error) {
  FaultPlan plan;
  if (const char* f = std::getenv("BQ_STORE_FAULT"); f && *f) {
    std::string v = f;
    auto at = v.find('@');
    long n = 0;
    std::string kind = at == std::string::npos ? v : v.substr(0, at);
    // "kill@3" gives kind "kill" and n 3. A refused text returns before SetFaultPlan, so the plan
    // in force stays.
    if (at == std::string::npos || !ParseLong(v.c_str() + at + 1, n) || (kind != "kill" && kind != "full")) {
      error = "BQ_STORE_FAULT must be kill@K or full@K with K of 1 or more, not '" + v + "'";
      return false;
    }
    (kind == "kill" ? plan.killAt : plan.failFrom) = n;
  }
  if (const char* t = std::getenv("BQ_STORE_TRACE"); t && *t) plan.tracePath = t;
  // With neither variable set this installs an empty plan and so ends an earlier one.
  SetFaultPlan(plan);
  return true;
}

}  // namespace engine
