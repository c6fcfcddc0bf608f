// Input a hostile user can hand the executable: files that never end, maps
// with absurd numbers or nesting, names the file system refuses, stores written
// by other programs, report paths that are not plain files. Each must end in a
// clear message and a non-zero exit (within a time limit) with the store
// exactly as it was, or — where the input is merely odd — work.
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "level/MapFixture.h"

namespace {

using bqtest::MapFixture;
using nlohmann::json;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The executable under a time limit: a hang shows as exit 124, not a stuck test.
bqtest::RunResult RunWithin(int seconds, const std::string& args) {
  std::string cmd = "timeout -k 2 " + std::to_string(seconds) + " '" + std::string(BQ_EXECUTABLE) + "' " + args + " 2>&1";
  bqtest::RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunWithin(20, "store set res_Life int:3" + dd()).exitCode, 0);
  }
  std::string dd() const { return " --data-dir " + Quote(dir.path()); }
  std::string Dump() { return RunWithin(20, "store dump" + dd()).out; }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = work.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A map with one object changed by `edit`.
  std::string MapWith(const std::string& name, const std::function<void(json&)>& edit) {
    json m = MapFixture().Json();
    edit(m);
    return Write(name, m.dump());
  }
  bqtest::TempDir dir, work;
};

TEST_F(HostileInputTest, BadLevelFilesAndScriptsEndWithAMessageAndLeaveTheStore) {
  std::string before = Dump();
  std::string goodMap = MapFixture().Write(work.File("good.tmj"));
  std::string deep = [&] {
    // 12,000 groups inside each other: far past the nesting limit, deep enough to overflow a recursive reader.
    json m = MapFixture().Json();
    std::string open, close;
    for (int i = 0; i < 12000; ++i) {
      open += R"({"type": "group", "name": "g", "layers": [)";
      close += "]}";
    }
    std::string text = m.dump();
    text.insert(text.find("\"layers\":[") + 10, open + close + ",");
    return Write("deep.tmj", text);
  }();
  std::string many = MapWith("many.tmj", [](json& m) {
    json objects = json::array();
    for (int i = 0; i < 100000; ++i) objects.push_back({{"id", 1000 + i}, {"x", i}, {"y", 0}, {"point", true}});
    m["layers"].push_back({{"type", "objectgroup"}, {"name", "crowd"}, {"objects", objects}});
  });
  auto firstObject = [](json& m) -> json& { return m["layers"][0]["objects"][0]; };
  std::string loop = work.File("loop.tmj");
  std::filesystem::create_symlink(loop, loop);
  std::string longName = work.File(std::string(300, 'n') + ".tmj");
  std::filesystem::create_directories(work.File("folder.tmj"));
  std::string stars = Write("stars.json", R"({"events": [], "expect": {"stars": 4294967298}})");

  struct Case {
    std::string what, args, message;
  };
  const std::vector<Case> cases = {
      {"a device that never ends as the map", "--level-file /dev/zero", "is not a regular file"},
      {"a device that never ends as the script", "--level 1 --input /dev/zero", "is not a regular file"},
      {"a folder as the map", "--level-file " + Quote(work.File("folder.tmj")), "is a directory"},
      {"a name over 255 bytes", "--level-file " + Quote(longName), "File name too long"},
      {"a symlink loop", "--level-file " + Quote(loop), "symbolic links"},
      {"groups nested 12000 deep", "--level-file " + Quote(deep), "groups nest deeper than 16"},
      {"100,000 objects", "--level-file " + Quote(many), "more than 10000 objects"},
      {"x of 1e300", "--level-file " + Quote(MapWith("x.tmj", [&](json& m) { firstObject(m)["x"] = 1e300; })),
       "\"x\" is not a finite number"},
      {"rotation of 1e30", "--level-file " + Quote(MapWith("rot.tmj", [&](json& m) { firstObject(m)["rotation"] = 1e30; })),
       "\"rotation\" is out of range"},
      {"x of 1e39, beyond a float", "--level-file " + Quote(MapWith("f.tmj", [&](json& m) { firstObject(m)["x"] = 1e39; })),
       "is not a finite number"},
      {"x far beyond the world", "--level-file " + Quote(MapWith("far.tmj", [&](json& m) { firstObject(m)["x"] = 1e9; })),
       "\"x\" is out of range"},
      {"a map height of 1e300", "--level-file " + Quote(MapWith("h.tmj", [](json& m) { m["height"] = 1e300; })),
       "not a finite number"},
      {"an id above 2^32", "--level-file " + Quote(MapWith("id.tmj", [&](json& m) { firstObject(m)["id"] = 4294967297LL; })),
       "object id must be from 1 to 2147483647"},
      {"a reference above 2^32",
       "--level-file " + Quote(MapWith("ref.tmj", [](json& m) { m["properties"][0]["value"] = 4294967297LL; })),
       "out of range (an object id"},
      {"stars of 4294967298 in a script", "--level-file " + Quote(goodMap) + " --input " + Quote(stars),
       "\"stars\" must be 0 to 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = RunWithin(20, "--headless" + dd() + " " + c.args + " --report -");
    EXPECT_EQ(r.exitCode, 5) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find("terminate"), std::string::npos) << "no uncaught exception";
  }
  EXPECT_EQ(Dump(), before);
}

TEST_F(HostileInputTest, NamesAndStoredBytesThatAreNotUtf8AreEscapedNotFatal) {
  // A level file whose name is not UTF-8 plays, and the report shows the name with U+FFFD.
  std::string odd = MapFixture().Write(work.File("lev\xff\xfe.tmj"));
  auto r = RunWithin(30, "--headless" + dd() + " --level-file " + Quote(odd) + " --max-seconds 1 --report -");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  auto report = json::parse(r.out.substr(r.out.find('{')), nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << r.out;
  EXPECT_NE(report["file"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);

  // A store another program wrote: bytes that are not UTF-8 in a key and a value, a BLOB, a NULL key.
  bqtest::TempDir foreign;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((foreign.path() + "/store.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                         "INSERT INTO prefs VALUES(NULL, 1), (CAST(X'ff6b' AS TEXT), CAST(X'c328' AS TEXT)),"
                         "('blob', X'00ff10'), ('coins', 5);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto dump = RunWithin(20, "store dump --data-dir " + Quote(foreign.path()));
  EXPECT_EQ(dump.exitCode, 0) << dump.out;
  EXPECT_NE(dump.out.find("1 row(s) without a key"), std::string::npos) << dump.out;
  auto all = json::parse(dump.out.substr(dump.out.find('{'), dump.out.rfind('}') - dump.out.find('{') + 1), nullptr, false);
  ASSERT_FALSE(all.is_discarded()) << dump.out;
  EXPECT_EQ(all["coins"]["value"], 5);
  EXPECT_EQ(all.size(), 3u);
}

TEST_F(HostileInputTest, BadValuesAndOptionsExitTwoAndWriteNothing) {
  std::string before = Dump();
  bqtest::TempDir parent;
  std::string fresh = parent.File("fresh");
  const std::pair<std::string, std::string> cases[] = {
      {"store set k float:nan" + dd(), "not a finite 32-bit float"},
      {"store set k float:inf" + dd(), "not a finite 32-bit float"},
      {"store set k float:1e40" + dd(), "not a finite 32-bit float"},
      {"--headless --now 2026-02-30T00:00:00" + dd(), "--now needs a date-time"},
      {"--data-dir --headless --frames 1", "--data-dir needs a value, not the option '--headless'"},
  };
  for (auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    auto r = RunWithin(20, args);
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists("--headless"));
  EXPECT_EQ(Dump(), before);
  // A refused level run creates no data dir, no store and no log.
  auto refused = RunWithin(20, "--headless --data-dir " + Quote(fresh) + " --level-file /dev/zero");
  EXPECT_EQ(refused.exitCode, 5);
  EXPECT_FALSE(std::filesystem::exists(fresh)) << "nothing written for a refused run";
}

// The report goes where it is told without destroying what is there.
TEST_F(HostileInputTest, ReportPathsAreWrittenThroughOrReplacedAtomicallyNeverDestroyed) {
  std::string level = MapFixture().Write(work.File("flat.tmj"));
  std::string run = "--headless" + dd() + " --level-file " + Quote(level) + " --max-seconds 0.2 --report ";
  // A symlink is written through: the link stays, the file it names gets the report.
  std::string target = Write("target.json", "old");
  std::string link = work.File("link.json");
  std::filesystem::create_symlink(target, link);
  EXPECT_EQ(RunWithin(30, run + Quote(link)).exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(json::parse(std::ifstream(target), nullptr, false).is_object());
  // A FIFO (or /dev/null) is written into, never replaced by a regular file.
  std::string fifo = work.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { std::ifstream in(fifo); got.assign(std::istreambuf_iterator<char>(in), {}); });
  EXPECT_EQ(RunWithin(30, run + Quote(fifo)).exitCode, 0);
  reader.join();
  EXPECT_TRUE(json::parse(got, nullptr, false).is_object()) << got;
  struct stat st {};
  ASSERT_EQ(stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // A device like /dev/null: a private node of the null device, so the test never
  // depends on (or risks) the system's own.
  std::string null = work.File("null");
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    EXPECT_EQ(RunWithin(30, run + Quote(null)).exitCode, 0);
    ASSERT_EQ(stat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "a device must stay a device";
  }
  // A path that cannot be written fails the run and leaves no temporary file.
  auto bad = RunWithin(30, run + Quote(work.File("no/such/dir/report.json")));
  EXPECT_EQ(bad.exitCode, 6) << bad.out;
  EXPECT_NE(bad.out.find("cannot write"), std::string::npos) << bad.out;
  auto folder = RunWithin(30, run + Quote(work.path()));
  EXPECT_EQ(folder.exitCode, 6) << folder.out;
  for (auto& e : std::filesystem::directory_iterator(work.path()))
    EXPECT_EQ(e.path().filename().string().find(".json."), std::string::npos) << "left behind: " << e.path();
}

// While the game runs it holds its store: a second copy is told so at once
// instead of reading a store that is changing under it.
TEST_F(HostileInputTest, AStoreInUseByARunningGameIsReportedNotShared) {
  std::thread game([&] { RunWithin(3, "--headless" + dd()); });
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  auto r = RunWithin(20, "store get res_Life" + dd());
  game.join();
  EXPECT_EQ(r.exitCode, 3) << r.out;
  EXPECT_NE(r.out.find("in use by another running copy of the game"), std::string::npos) << r.out;
  EXPECT_EQ(RunWithin(20, "store get res_Life" + dd()).out, "int:8\n") << "free again once the game quit";  // 3 + the day's 5
}

// A store that cannot be written is found at start: exit 3 and the reason.
TEST_F(HostileInputTest, AnUnwritableStoreIsRefusedAtStartWithTheReason) {
  std::string store = dir.File("store.db");
  ASSERT_EQ(chmod(store.c_str(), 0444), 0);
  bool immutable = geteuid() != 0 || std::system(("chattr +i " + Quote(store) + " 2>/dev/null").c_str()) == 0;
  if (immutable) {
    auto r = RunWithin(20, "--headless --frames 2" + dd());
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_NE(r.out.find("cannot be written: the file is read-only"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("unreadable"), std::string::npos) << r.out;
    auto get = RunWithin(20, "store get res_Life" + dd());
    EXPECT_EQ(get.out, "int:3\n") << "reading still works";
    if (geteuid() == 0) std::system(("chattr -i " + Quote(store)).c_str());
  }
  chmod(store.c_str(), 0644);
  // A full disk: a tiny file system filled up (needs the right to mount; skipped without it).
  std::string mnt = work.File("small");
  std::filesystem::create_directories(mnt);
  if (std::system(("mount -t tmpfs -o size=64k tmpfs " + Quote(mnt) + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "cannot mount a small file system here";
  ASSERT_EQ(RunWithin(20, "store set res_Life int:3 --data-dir " + Quote(mnt + "/d")).exitCode, 0);
  std::system(("dd if=/dev/zero of=" + Quote(mnt + "/fill") + " bs=1k count=64 2>/dev/null").c_str());
  auto full = RunWithin(20, "--headless --frames 2 --data-dir " + Quote(mnt + "/d"));
  auto fresh = RunWithin(20, "--headless --frames 2 --data-dir " + Quote(mnt + "/e"));
  std::filesystem::remove(mnt + "/fill");
  std::string after = RunWithin(20, "store get res_Life --data-dir " + Quote(mnt + "/d")).out;
  std::system(("umount " + Quote(mnt)).c_str());
  EXPECT_EQ(full.exitCode, 3) << full.out;
  EXPECT_NE(full.out.find("the disk is full"), std::string::npos) << full.out;
  EXPECT_EQ(fresh.exitCode, 3) << fresh.out;
  EXPECT_NE(fresh.out.find("the disk is full"), std::string::npos) << fresh.out;
  EXPECT_EQ(after, "int:3\n");
}

}  // namespace
