// The SQLite store: typed entries, durability across a kill, and refusal to
// touch a damaged file.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "TestSupport.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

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

  s->SetInt("coins", -2147483647 - 1);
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
  EXPECT_EQ(s->GetInt("coins", 1), 1);
  EXPECT_EQ(s->GetString("coins"), "many");

  s->DeleteKey("coins");
  EXPECT_FALSE(s->HasKey("coins"));
  auto all = s->All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "name");  // sorted by key
  EXPECT_EQ(all[1].kind, engine::StoreValueKind::Float);

  s.reset();
  auto again = OpenOrFail(dir.File("store.db"));
  EXPECT_EQ(again->GetString("name"), "Bóng \"quả\"'; DROP TABLE prefs; --");
  again->DeleteAll();
  EXPECT_TRUE(again->All().empty());
}

TEST(KeyValueStoreTest, DamagedFileIsRefusedAndKept) {
  bqtest::TempDir dir;
  std::string path = dir.File("store.db");
  const std::string garbage(8192, '\x5a');
  { std::ofstream(path, std::ios::binary) << garbage; }
  std::string error;
  EXPECT_EQ(KeyValueStore::Open(path, error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_NE(error.find("kept"), std::string::npos);
  std::ifstream in(path, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(after, garbage);
}

TEST(KeyValueStoreTest, UnwritableLocationIsAnError) {
  std::string error;
  EXPECT_EQ(KeyValueStore::Open("/proc/no/such/dir/store.db", error), nullptr);
  EXPECT_FALSE(error.empty());
}

// A child writes keys in a loop and reports each acknowledged write through a
// pipe; it is killed with SIGKILL at a random moment. Every acknowledged write
// must be there afterwards, and the database must pass an integrity check.
TEST(KeyValueStoreTest, AcknowledgedWritesSurviveSigkill) {
  bqtest::TempDir dir;
  std::string path = dir.File("store.db");
  std::mt19937 rng(12345);
  int next = 0;  // keys from earlier rounds stay: each round continues the count
  for (int round = 0; round < 25; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      std::string error;
      auto s = KeyValueStore::Open(path, error);
      if (!s) _exit(2);
      for (int i = next;; ++i) {
        if (!s->SetInt("k" + std::to_string(i), i)) _exit(3);
        if (!s->SetString("s" + std::to_string(i), std::string(static_cast<size_t>(i % 200), 'x'))) _exit(3);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    close(fds[1]);
    int acked = next - 1;
    auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(std::uniform_int_distribution<>(2000, 40000)(rng));
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (std::chrono::steady_clock::now() < killAt) {
      int v;
      while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;
      usleep(200);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    int v;
    while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;  // acks written before the kill
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early with " << WEXITSTATUS(status);

    auto s = OpenOrFail(path);
    ASSERT_TRUE(s);
    for (int i = 0; i <= acked; ++i) {
      ASSERT_EQ(s->GetInt("k" + std::to_string(i), -1), i) << "round " << round;
      ASSERT_EQ(s->GetString("s" + std::to_string(i), "?").size(), static_cast<size_t>(i % 200));
    }
    next = acked + 1;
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
}

}  // namespace
