// The SQLite store: typed entries, durability across a kill, and refusal to
// touch a damaged file.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <cstdlib>
#include <random>
#include <sys/stat.h>
#include <map>

#include "TestSupport.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

// A failure is recorded but does not end the test, since gtest's ASSERT macros need a function
// returning void. Callers get null then and have to stop by themselves.
std::unique_ptr<KeyValueStore> OpenOrFail(const std::string& path) {
  std::string error;
  auto s = KeyValueStore::Open(path, error);
  EXPECT_TRUE(s) << error;
  return s;
}

TEST(KeyValueStoreTest, TypedEntriesReadBackOnlyAsTheirKind) {
  bqtest::TempDir dir;
  auto s = OpenOrFail(dir.File("store.db"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetInt("missing", 42), 42);
  EXPECT_FALSE(s->HasKey("missing"));

  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // literal.
  s->SetInt("coins", -2147483647 - 1);
  // Quotes, a semicolon and SQL words must come back as plain text, which fails if a value is ever
  // pasted into a statement.
  s->SetString("name", "Bóng \"quả\"'; DROP TABLE prefs; --");
  s->SetFloat("volume", 0.25f);
  EXPECT_EQ(s->GetInt("coins"), -2147483647 - 1);
  EXPECT_EQ(s->GetString("name"), "Bóng \"quả\"'; DROP TABLE prefs; --");
  EXPECT_FLOAT_EQ(s->GetFloat("volume"), 0.25f);
  // Another kind reads as the default, as the game expects.
  EXPECT_EQ(s->GetInt("name", 7), 7);
  EXPECT_EQ(s->GetString("coins", "d"), "d");
  // A write replaces the kind too.
  s->SetString("coins", "many");
  // A key holds one kind at a time: once the string is written, the old integer is gone and the
  // default comes back.
  EXPECT_EQ(s->GetInt("coins", 1), 1);
  EXPECT_EQ(s->GetString("coins"), "many");

  s->DeleteKey("coins");
  EXPECT_FALSE(s->HasKey("coins"));
  auto all = s->All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "name");  // sorted by key
  EXPECT_EQ(all[1].kind, engine::StoreValueKind::Float);

  // The first store is closed before the file is opened again, so the values below come from disk
  // and not from its memory.
  s.reset();
  auto again = OpenOrFail(dir.File("store.db"));
  EXPECT_EQ(again->GetString("name"), "Bóng \"quả\"'; DROP TABLE prefs; --");
  again->DeleteAll();
  EXPECT_TRUE(again->All().empty());
}

TEST(KeyValueStoreTest, DamagedFileIsRefusedAndKept) {
  bqtest::TempDir dir;
  std::string path = dir.File("store.db");
  // One repeated byte over 8192 bytes has no SQLite header, so the file cannot pass for a
  // database.
  const std::string garbage(8192, '\x5a');
  { std::ofstream(path, std::ios::binary) << garbage; }
  std::string error;
  EXPECT_EQ(KeyValueStore::Open(path, error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_NE(error.find("kept"), std::string::npos);
  // The file is compared byte for byte, because a refused open must neither repair nor replace it.
  std::ifstream in(path, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(after, garbage);
}

TEST(KeyValueStoreTest, UnwritableLocationIsAnError) {
  std::string error;
  // Directories cannot be created under /proc even by root, so this fails whoever runs the test.
  EXPECT_EQ(KeyValueStore::Open("/proc/no/such/dir/store.db", error), nullptr);
  EXPECT_FALSE(error.empty());
}

// A child writes keys in a loop and reports each acknowledged write through a
// pipe; it is killed with SIGKILL at a random moment. Every acknowledged write
// must be there afterwards, and the database must pass an integrity check.
// BQ_KILL_ROUNDS=N runs N rounds instead of 25 (a soak, by hand).
TEST(KeyValueStoreTest, AcknowledgedWritesSurviveSigkill) {
  bqtest::TempDir dir;
  std::string path = dir.File("store.db");
  // The fixed seed repeats the same delays on every run, though where in a write the kill lands
  // still depends on scheduling.
  std::mt19937 rng(12345);
  int next = 0;  // keys from earlier rounds stay: each round continues the count
  const int rounds = std::getenv("BQ_KILL_ROUNDS") ? std::atoi(std::getenv("BQ_KILL_ROUNDS")) : 25;
  int lost = 0;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      std::string error;
      auto s = KeyValueStore::Open(path, error);
      // The child leaves through _exit so that it neither runs the test program's exit handlers
      // nor flushes output buffers copied by fork. The codes 2, 3 and 4 tell a failed open, a
      // failed write and a failed report apart.
      if (!s) _exit(2);
      // This loop has no end of its own; the child stops when it is killed or a call fails.
      for (int i = next;; ++i) {
        if (!s->SetInt("k" + std::to_string(i), i)) _exit(3);
        if (!s->SetString("s" + std::to_string(i), std::string(static_cast<size_t>(i % 200), 'x'))) _exit(3);
        // The number is sent only after both writes have returned success, so a received number
        // means both entries must survive. A write this small to a pipe is atomic, so the parent
        // cannot read half a number.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    close(fds[1]);
    // Nothing of this round is acknowledged yet, so the count starts at the last key of the round
    // before, or -1 in the first.
    int acked = next - 1;
    auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(std::uniform_int_distribution<>(2000, 40000)(rng));
    // Without O_NONBLOCK a read on an empty pipe would wait and could miss the moment to kill.
    // Reading all along also keeps the pipe from filling up and stalling the child.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (std::chrono::steady_clock::now() < killAt) {
      int v;
      while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;
      usleep(200);
    }
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child has been reaped nothing more can enter the pipe, so the read after this
    // collects the last acknowledgements.
    waitpid(pid, &status, 0);
    int v;
    while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;  // acks written before the kill
    close(fds[0]);
    // Ending by any way other than the signal means that the child failed on its own and the round
    // proves nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early with " << WEXITSTATUS(status);

    auto s = OpenOrFail(path);
    ASSERT_TRUE(s);
    // All keys since the first round are checked, so a later kill must not damage older entries
    // either.
    for (int i = 0; i <= acked; ++i) {
      lost += s->GetInt("k" + std::to_string(i), -1) != i;
      ASSERT_EQ(s->GetInt("k" + std::to_string(i), -1), i) << "round " << round;
      ASSERT_EQ(s->GetString("s" + std::to_string(i), "?").size(), static_cast<size_t>(i % 200));
    }
    // The write cut off by the kill may be on disk without having been acknowledged. The next
    // round starts with that key and writes it again: after acknowledging 57 it begins at 58.
    next = acked + 1;
    // The parent closes its store before the next fork, because an SQLite connection must not be
    // carried into a child process.
    s.reset();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_GT(next, 25) << "the child should have got some writes done";
  std::cout << "[ soak ] " << rounds << " kill -9 rounds, " << next << " acknowledged writes, " << lost
            << " lost, integrity ok\n";
}

}  // namespace

namespace {

using engine::KeyValueStore;

// Reads the file with a connection of its own, as the next start would.
std::map<std::string, int64_t> IntsOnDisk(const std::string& path) {
  std::map<std::string, int64_t> out;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // If the statement cannot be prepared, st stays null, finalizing it does nothing, and the result
  // is an empty map.
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

TEST(KeyValueStoreTransactionTest, NestedScopesCommitOnceAtTheOutermostEnd) {
  bqtest::TempDir dir;
  std::string path = dir.File("store.db");
  std::string error;
  auto s = KeyValueStore::Open(path, error);
  ASSERT_TRUE(s) << error;
  // This write is made outside any scope, so 10 is the value that the transaction below replaces.
  s->SetInt("coins", 10);
  {
    KeyValueStore::Transaction outer(*s);
    s->SetInt("coins", 20);
    {
      KeyValueStore::Transaction inner(*s);
      s->SetInt("stars", 3);
    }
    EXPECT_EQ(s->GetInt("stars"), 3) << "reads see the open transaction's writes";
    // The end of the inner scope has not committed anything by itself; the transaction stays open
    // until outer goes out of scope.
    EXPECT_TRUE(s->inTransaction());
  }
  EXPECT_FALSE(s->inTransaction());
  s.reset();
  auto disk = IntsOnDisk(path);
  EXPECT_EQ(disk["coins"], 20);
  EXPECT_EQ(disk["stars"], 3);
}

// A failed write, an exception and a cancel each roll everything back: the file
// and the in-memory copy both show the state before the first scope opened.
TEST(KeyValueStoreTransactionTest, FailureExceptionOrCancelRollsBackFileAndCache) {
  enum class How { FailedWrite, Exception, InnerCancel };
  for (How how : {How::FailedWrite, How::Exception, How::InnerCancel}) {
    SCOPED_TRACE(static_cast<int>(how));
    bqtest::TempDir dir;
    std::string path = dir.File("store.db");
    std::string error;
    auto s = KeyValueStore::Open(path, error);
    ASSERT_TRUE(s) << error;
    // These two entries are the state every variant must return to: coins back from 60 to 10, and
    // keys back after its deletion.
    s->SetInt("coins", 10);
    s->SetInt("keys", 1);
    std::string heard;
    auto sub = s->writeFailed().Subscribe([&](const std::string& why) { heard = why; });
    // The scopes live inside the try block, so on an exception outer is destroyed during unwinding
    // and has rolled back before the checks run.
    try {
      KeyValueStore::Transaction outer(*s);
      s->SetInt("coins", 60);
      s->DeleteKey("keys");
      {
        KeyValueStore::Transaction inner(*s);
        s->SetInt("stars", 3);
        // Cancelling the inner scope gives up the whole transaction, including what outer wrote
        // before it.
        if (how == How::InnerCancel) inner.Cancel();
      }
      if (how == How::FailedWrite) {
        KeyValueStore::SetFaultPlan({.failFrom = 1});
        EXPECT_FALSE(s->SetInt("unlock", 2));
        // The fault plan is static, so it is cleared before the next write. That write is then
        // refused because of the failed transaction, not because of the plan.
        KeyValueStore::SetFaultPlan({});
        EXPECT_FALSE(s->SetInt("after", 1)) << "a doomed transaction takes no more writes";
        EXPECT_FALSE(outer.ok());
      }
      if (how == How::Exception) throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(s->GetInt("coins"), 10);
    EXPECT_EQ(s->GetInt("keys"), 1);
    EXPECT_FALSE(s->HasKey("stars"));
    EXPECT_FALSE(s->HasKey("unlock"));
    // Two nested scopes still count as one rollback.
    EXPECT_EQ(s->rollbackCount(), 1u);
    // Only a failed write marks the store as failed; a cancel or an exception is an ordinary way
    // to give up.
    EXPECT_EQ(s->failed(), how == How::FailedWrite);
    if (how == How::FailedWrite) EXPECT_NE(heard.find("the disk is full"), std::string::npos) << heard;
    // The store goes on working after a rollback.
    EXPECT_TRUE(s->SetInt("coins", 11));
    s.reset();
    auto disk = IntsOnDisk(path);
    // Comparing the whole map also shows that stars, unlock and after left no row behind.
    EXPECT_EQ(disk, (std::map<std::string, int64_t>{{"coins", 11}, {"keys", 1}}));
  }
}

TEST(KeyValueStoreTest, ReadOnlyFileOpensForReadingAndRefusesWrites) {
  bqtest::TempDir dir;
  std::string path = dir.File("store.db");
  {
    std::string error;
    auto s = KeyValueStore::Open(path, error);
    ASSERT_TRUE(s) << error;
    s->SetInt("coins", 5);
  }
  // The mode changes only after the first store is closed, so the new one meets a read-only file
  // from its start.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  bool immutable = false;
  if (geteuid() == 0) {  // root writes through file modes; an immutable file stops it
    immutable = std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) == 0;
    if (!immutable) GTEST_SKIP() << "running as root without chattr: a file cannot be made read-only";
  }
  std::string error;
  auto s = KeyValueStore::Open(path, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->GetInt("coins"), 5);
  std::string why;
  EXPECT_FALSE(s->CheckWritable(why));
  EXPECT_NE(why.find("read-only"), std::string::npos) << why;
  EXPECT_FALSE(s->SetInt("coins", 6));
  EXPECT_TRUE(s->failed());
  // A refused write must not reach the value in memory either, or reads would disagree with the
  // file.
  EXPECT_EQ(s->GetInt("coins"), 5);
  s.reset();
  // The immutable flag has to go before the temporary directory is removed, because it stops even
  // root from deleting the file.
  if (immutable) std::system(("chattr -i '" + path + "'").c_str());
}

// Files written by other programs: a NULL key, bytes that are not UTF-8, a
// BLOB; and a database of another schema, which must stay exactly as it was.
TEST(KeyValueStoreTest, ForeignRowsAndForeignSchemas) {
  bqtest::TempDir dir;
  std::string path = dir.File("store.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // SQLite allows NULL in a TEXT primary key of an ordinary table. The casts store raw bytes as
  // text without checking them, and the value column has no type, so each value keeps its own.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                         "INSERT INTO prefs VALUES(NULL, 1), (CAST(X'ff6b' AS TEXT), CAST(X'c328' AS TEXT)),"
                         "('blob', X'00ff10');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::string error;
  auto s = KeyValueStore::Open(path, error);
  ASSERT_TRUE(s) << error;
  // No key can name the NULL row, so it is counted here and left out of All(), which leaves two of
  // the three rows.
  EXPECT_EQ(s->unreachableRows(), 1);
  auto all = s->All();
  ASSERT_EQ(all.size(), 2u);
  // The length is given because the data starts with a zero byte, at which a C string would end.
  EXPECT_EQ(s->GetString("blob"), std::string("\0\xff\x10", 3));
  EXPECT_EQ(s->GetString("\xff" "k"), "\xc3(");
  s.reset();

  std::string other = dir.File("other.db");
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // The bytes are taken before the store sees the file. Switching SQLite to write-ahead logging
  // changes the header, so even an open that writes no rows would show up in the comparison.
  std::ifstream in(other, std::ios::binary);
  std::string before((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(KeyValueStore::Open(other, error), nullptr);
  EXPECT_NE(error.find("another program's database"), std::string::npos) << error;
  std::ifstream again(other, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(again)), {});
  EXPECT_EQ(after, before) << "the journal mode must not have been switched";
}

}  // namespace
