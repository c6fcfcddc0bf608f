// The executable's command line: store commands, headless runs and refusals.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestSupport.h"

namespace {

using bqtest::RunGame;

// Runs the program once per command and checks exit codes, output and the files left in the data
// directory. Each call is a separate process, so whatever one command sees of an earlier one has
// come through that directory. Every test makes its own, except the help and version one, which
// needs none.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

TEST(CommandLineTest, StoreSetGetDumpRoundTrip) {
  bqtest::TempDir dir;
  std::string dd = " --data-dir " + Quote(dir.path());
  EXPECT_EQ(RunGame("store set res_Coin int:250" + dd).exitCode, 0);
  // The inner quotes keep the value with its space as one shell argument.
  EXPECT_EQ(RunGame("store set name 'str:Ball Quest'" + dd).exitCode, 0);
  EXPECT_EQ(RunGame("store set volume float:0.5" + dd).exitCode, 0);
  EXPECT_EQ(RunGame("store get res_Coin" + dd).out, "int:250\n");
  EXPECT_EQ(RunGame("store get name" + dd).out, "str:Ball Quest\n");
  EXPECT_EQ(RunGame("store get absent" + dd).exitCode, 1);

  auto dump = RunGame("store dump" + dd);
  ASSERT_EQ(dump.exitCode, 0);
  auto j = nlohmann::json::parse(dump.out);
  EXPECT_EQ(j["res_Coin"]["type"], "int");
  EXPECT_EQ(j["res_Coin"]["value"], 250);
  EXPECT_EQ(j["name"]["value"], "Ball Quest");
  EXPECT_EQ(j["volume"]["type"], "float");

  EXPECT_EQ(RunGame("store delete name" + dd).exitCode, 0);
  // Read from a fresh dump, so the key must be gone from the stored data.
  EXPECT_FALSE(nlohmann::json::parse(RunGame("store dump" + dd).out).contains("name"));
}

TEST(CommandLineTest, BadCommandLinesExitNonZeroAndWriteNothing) {
  bqtest::TempDir dir;
  // The path is named but never created, so its mere existence afterwards shows that a refused
  // command wrote something.
  std::string fresh = dir.File("fresh");
  // The store values fail in different ways: 5 has no type, 12x has trailing text, and 99999999999
  // is beyond the 2147483647 a 32-bit int can hold.
  const char* bad[] = {
      "--bogus", "--frames", "--frames -3", "--frames ten", "--seed x", "--now yesterday",
      "--headless=1", "store", "store frob", "store set k 5", "store set k int:12x", "store set k int:99999999999",
      "store get", "extra-argument", "--replay s.json", "--level 1 --replay s.json --input s.json",
      "--level 1 --replay s.json --record r.json",
  };
  for (const char* args : bad) {
    SCOPED_TRACE(args);
    // The data directory comes last, so a bare --frames is followed by --data-dir and must be
    // refused even so.
    auto r = RunGame(std::string(args) + " --data-dir " + Quote(fresh), true);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("ballquest: "), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "nothing may be written";
  }
}

TEST(CommandLineTest, HeadlessRunStopsAfterFramesAndKeepsTheStore) {
  bqtest::TempDir dir;
  std::string dd = " --data-dir " + Quote(dir.path());
  EXPECT_EQ(RunGame("store set keep int:1" + dd).exitCode, 0);
  auto r = RunGame("--headless --frames 120" + dd);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File("store.db")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("ballquest.log")));
  // The key was set before the headless run, so this shows that opening and closing the game kept
  // existing data.
  EXPECT_EQ(RunGame("store get keep" + dd).out, "int:1\n");
}

TEST(CommandLineTest, DamagedStoreIsReportedAndLeftAlone) {
  bqtest::TempDir dir;
  const std::string garbage(4096, '\x13');
  { std::ofstream(dir.File("store.db"), std::ios::binary) << garbage; }
  auto r = RunGame("--headless --frames 1 --data-dir " + Quote(dir.path()), true);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.out.find("was kept"), std::string::npos) << r.out;
  std::ifstream in(dir.File("store.db"), std::ios::binary);
  // Compares the whole file byte for byte, so a store that was repaired, replaced or cut short
  // would fail.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), garbage);
}

TEST(CommandLineTest, HelpAndVersion) {
  auto help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
  auto version = RunGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the version free to change.
  EXPECT_EQ(version.out.rfind("ballquest ", 0), 0u);
}

}  // namespace
