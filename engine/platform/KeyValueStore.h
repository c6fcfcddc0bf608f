#pragma once
// The engine's key-value store: typed int, float and string entries in a SQLite
// database (WAL, synchronous=NORMAL), with every entry also held in memory.
//
// Durability: a write is committed before the call returns, so a crash or a
// kill of the process never loses an acknowledged write and never leaves a
// transaction half-applied. A power cut or an OS crash can lose the commits
// made since the last Flush (never corrupt the file); the game flushes at the
// moments that matter (level end, purchases, going to the background, quit).
//
// Reads come from the in-memory copy (write-through: the database is written
// first, the copy only once the write succeeded), so a read costs no SQLite
// call and no allocation. The copy is loaded when the store opens; another
// process writing the same file meanwhile is not seen.
//
// Transactions: writes that belong together go inside one Transaction scope.
// Scopes nest; the outermost one opens the SQLite transaction and commits it
// when it ends. A write that fails, a scope ended by an exception or one told
// to Cancel() rolls the whole outermost transaction back, the in-memory copy
// included: all of it lands or none of it does.
//
// A failed write is never silent: it returns false, is logged, sets failed()
// and raises writeFailed with the reason.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class StoreValueKind { Int, Float, String };

struct StoreEntry {
  std::string key;
  StoreValueKind kind;
  int64_t intValue = 0;
  double floatValue = 0;
  std::string stringValue;
  bool operator==(const StoreEntry&) const = default;
};

class KeyValueStore {
 public:
  /// Opens (or creates) the database. A file that is not a healthy store of
  /// this game is refused with a reason and left untouched; it is never wiped.
  static std::unique_ptr<KeyValueStore> Open(const std::string& path, std::string& error);
  /// An in-memory store (tests, tools).
  static std::unique_ptr<KeyValueStore> OpenInMemory();
  ~KeyValueStore();

  /// Whether a write can land: writes and removes a probe entry in one
  /// transaction. False with the reason ("the file is read-only", "the disk is full", ...).
  bool CheckWritable(std::string& why);

  /// Reads: a missing key or one of another kind gives the default. Keys are
  /// looked up as given (a literal builds no string).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  std::optional<StoreEntry> Get(std::string_view key) const;

  /// Writes replace whatever the key held, of any kind. False if the write
  /// failed (disk full, read-only file) or the open transaction is already
  /// doomed; a failure is reported (see failed()).
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  /// Every entry, sorted by key.
  std::vector<StoreEntry> All() const;
  /// Rows the database holds that no key can reach (a NULL key in a file
  /// written by another program); All() leaves them out.
  int unreachableRows() const { return unreachableRows_; }
  /// Makes every commit so far durable against a power cut too (checkpoints
  /// the write-ahead log into the file). False, reported, if that failed.
  bool Flush();
  const std::string& path() const { return path_; }

  /// A transaction scope (see the header comment). Nestable; not copyable.
  class Transaction {
   public:
    explicit Transaction(KeyValueStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// Rolls the whole outermost transaction back when the scopes end.
    void Cancel();
    /// Flushes (see Flush) once the outermost scope has committed: purchases, level end.
    void FlushOnCommit();
    /// False once a write in the transaction failed or a scope cancelled it.
    bool ok() const;

   private:
    KeyValueStore& store_;
    int uncaught_;
  };
  bool inTransaction() const { return depth_ > 0; }
  /// How many outermost transactions have been rolled back since the store opened.
  uint64_t rollbackCount() const { return rollbacks_; }

  /// Sticky: a write, commit or flush failed since the store opened.
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  /// Raised with the reason each time a write, commit or flush fails.
  Event<const std::string&>& writeFailed() { return writeFailed_; }

  /// Test hooks, read from the environment by PlayerPrefs::Open:
  /// BQ_STORE_FAULT="kill@K" ends the process with SIGKILL just before the
  /// K-th write operation (a set, a delete, a commit; counted from 1),
  /// "full@K" makes operation K and all later ones fail as a full disk would;
  /// BQ_STORE_TRACE=FILE appends one JSON line per operation to FILE.
  struct FaultPlan {
    long killAt = 0;
    long failFrom = 0;
    std::string tracePath;
  };
  static void SetFaultPlan(const FaultPlan& plan);
  static bool FaultPlanFromEnvironment(std::string& error);

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl, std::string path);
  static std::unique_ptr<KeyValueStore> OpenAt(const std::string& path, std::string& error);
  const StoreEntry* Find(std::string_view key) const;
  bool Write(const std::string& key, const StoreEntry* value);
  bool BeginOuter();
  void EndOuter(bool commit);
  void Fail(const std::string& why);
  void Remember(const std::string& key);

  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::map<std::string, StoreEntry, std::less<>> entries_;
  int unreachableRows_ = 0;
  int depth_ = 0;
  bool doomed_ = false;
  bool flushOnCommit_ = false;
  uint64_t rollbacks_ = 0;
  // What each key held before the open transaction first wrote it, to put the
  // in-memory copy back on a rollback.
  std::vector<std::pair<std::string, std::optional<StoreEntry>>> undo_;
  bool failed_ = false;
  std::string failure_;
  Event<const std::string&> writeFailed_;
};

}  // namespace engine
