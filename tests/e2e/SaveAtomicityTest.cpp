// Saves never half-happen: the real executable is killed (SIGKILL, from inside,
// by the store's fault hook) just before each of its write operations during a
// level played to a win. Afterwards the store must hold exactly what the
// operations committed before the kill — never part of a transaction — and a
// replay from there must end exactly where an unkilled play (and replay) ends.
//
// BQ_KILL_SWEEP_LEVEL=N runs the same sweep over main level N and its shipped
// solution instead of the small fixture (a longer soak, by hand).
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "level/MapFixture.h"

namespace {

using bqtest::RunGame;
using nlohmann::json;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Sets an environment variable for the runs inside one scope.
struct Env {
  Env(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~Env() { unsetenv(name_); }
  const char* name_;
};

class SaveAtomicityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* l = std::getenv("BQ_KILL_SWEEP_LEVEL")) {
      level_ = "--level " + std::string(l) + " --input " +
               Quote(std::string(BQ_TEST_ASSET_DIR) + "/levels/Level/Level" + l + ".solution.json");
      return;
    }
    // A short level: a coin and a key on the way to the door, so the pickups'
    // transactions come before the win's.
    bqtest::MapFixture m(16);
    m.Rect(4, -1.8, 0.8, 1.0, {}, "Coin", "CoinObject");
    m.Rect(6, -1.8, 0.8, 1.0, {}, "Key", "KeyObject");
    std::string map = m.Write(work.File("short.tmj"));
    std::string script = work.File("right.json");
    std::ofstream(script) << R"({"events": [{"step": 0, "button": "right", "action": "press"}]})";
    level_ = "--level-file " + Quote(map) + " --input " + Quote(script);
  }
  // A data dir holding the starting store.
  std::string Fresh(const std::string& name) {
    std::string d = work.File(name);
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    EXPECT_EQ(RunGame("store set res_Life int:3 --data-dir " + Quote(d)).exitCode, 0);
    return d;
  }
  bqtest::RunResult Play(const std::string& d) {
    return RunGame("--headless --now 2026-12-24T09:00:00 --seed 3 --max-seconds 60 --data-dir " + Quote(d) + " " +
                       level_ + " --report " + Quote(d + "/report.json"),
                   true);
  }
  json Dump(const std::string& d) {
    auto r = RunGame("store dump --data-dir " + Quote(d));
    EXPECT_EQ(r.exitCode, 0);
    return json::parse(r.out, nullptr, false);
  }
  static json Without(json store, const std::set<std::string>& keys) {
    for (auto& k : keys) store.erase(k);
    return store;
  }
  bqtest::TempDir work;
  std::string level_;
};

// The store after the operations numbered below `killAt` (from the trace of an
// unkilled play): a transaction counts only once its commit ran.
json CommittedBefore(json store, const std::vector<json>& trace, long killAt) {
  bool inTransaction = false;
  std::vector<json> pending;
  auto apply = [&](const json& op) {
    const std::string what = op["do"];
    if (what == "set") store[op["key"].get<std::string>()] = {{"type", op["type"]}, {"value", op["value"]}};
    else if (what == "del") store.erase(op["key"].get<std::string>());
    else if (what == "clear") store = json::object();
  };
  for (const json& op : trace) {
    if (op.contains("op") && op["op"].get<long>() >= killAt) break;
    const std::string what = op["do"];
    if (what == "begin") inTransaction = true;
    else if (what == "rollback") inTransaction = false, pending.clear();
    else if (what == "commit") {
      for (auto& p : pending) apply(p);
      pending.clear();
      inTransaction = false;
    } else if (inTransaction) pending.push_back(op);
    else apply(op);
  }
  return store;
}

// What a whole play adds to a store that does not hold the win yet: the
// pickups the killed attempt kept stay kept (coins are the player's once
// picked up), and the play adds exactly what an unkilled play from the start
// adds — counters (the entries a second play changes again) by the same
// amount, everything else set to the same value — so nothing of the win is
// paid twice or lost.
json AfterOnePlay(json store, const json& s0, const json& w1, const json& w2) {
  auto intOf = [](const json& s, const std::string& k) -> int64_t {
    return s.contains(k) && s[k]["type"] == "int" ? s[k]["value"].get<int64_t>() : 0;
  };
  for (auto& [k, v] : w1.items()) {
    bool counter = v["type"] == "int" && w2.contains(k) && w2[k] != v;
    if (counter) store[k] = {{"type", "int"}, {"value", intOf(store, k) + v["value"].get<int64_t>() - intOf(s0, k)}};
    else store[k] = v;
  }
  return store;
}

TEST_F(SaveAtomicityTest, AKillAtAnyWriteOfAWinLeavesTheStoreBeforeOrAfterItAndAReplayEndsTheSame) {
  std::string start = Fresh("start");
  json s0 = Dump(start);

  // Two unkilled plays, one traced: what every write was, and which keys differ between runs anyway.
  std::string traced = Fresh("traced");
  std::string tracePath = work.File("trace.jsonl");
  {
    Env trace("BQ_STORE_TRACE", tracePath);
    auto r = Play(traced);
    ASSERT_EQ(r.exitCode, 0) << r.out;
  }
  std::string other = Fresh("other");
  ASSERT_EQ(Play(other).exitCode, 0);
  json w1 = Dump(traced);
  ASSERT_EQ(json::parse(std::ifstream(traced + "/report.json"))["result"], "won");
  std::set<std::string> volatileKeys;
  json w1b = Dump(other);
  for (auto& [k, v] : w1.items())
    if (!w1b.contains(k) || w1b[k] != v) volatileKeys.insert(k);
  for (auto& [k, v] : w1b.items())
    if (!w1.contains(k)) volatileKeys.insert(k);
  ASSERT_EQ(Play(other).exitCode, 0);
  json w2 = Without(Dump(other), volatileKeys);
  w1 = Without(w1, volatileKeys);

  std::vector<json> trace;
  std::ifstream in(tracePath);
  long ops = 0;
  long winCommit = 0;
  bool winOpen = false;
  for (std::string line; std::getline(in, line);) {
    trace.push_back(json::parse(line));
    const json& t = trace.back();
    if (t.contains("op")) ops = t["op"];
    if (t["do"] == "set" && t["key"] == "level_star_1") winOpen = true;
    if (t["do"] == "commit" && winOpen && winCommit == 0) winCommit = t["op"];
  }
  ASSERT_GT(winCommit, 0) << "the win's stars are written inside a transaction";
  int transactions = 0;
  for (auto& t : trace) transactions += t["do"] == "commit";
  EXPECT_GE(transactions, 2) << "the coin pickup and the win each commit as one";
  ASSERT_EQ(Without(CommittedBefore(s0, trace, ops + 1), volatileKeys), w1) << "the trace replays to the real store";

  int halfWritten = 0, before = 0, after = 0;
  // The last point, past every write, is a kill after the final commit: the unkilled play.
  for (long k = 1; k <= ops + 1; ++k) {
    SCOPED_TRACE("killed before write " + std::to_string(k) + " of " + std::to_string(ops));
    std::string d = work.File("killed");
    std::filesystem::remove_all(d);
    std::filesystem::copy(start, d);
    {
      Env fault("BQ_STORE_FAULT", "kill@" + std::to_string(k));
      auto r = Play(d);
      if (k <= ops) ASSERT_NE(r.exitCode, 0) << "the hook must have ended the process";
    }
    json got = Dump(d);
    ASSERT_TRUE(got.is_object()) << "the store opens after the kill";
    if (Without(got, volatileKeys) != Without(CommittedBefore(s0, trace, k), volatileKeys)) ++halfWritten;
    EXPECT_EQ(Without(got, volatileKeys), Without(CommittedBefore(s0, trace, k), volatileKeys));
    bool won = got.contains("level_star_1");
    EXPECT_EQ(won, k > winCommit);
    (won ? after : before) += 1;

    auto replay = Play(d);
    ASSERT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_EQ(Without(Dump(d), volatileKeys), won ? w2 : Without(AfterOnePlay(got, s0, w1, w2), volatileKeys))
        << "a replay ends as an unkilled play would";
  }
  EXPECT_EQ(halfWritten, 0);
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
  std::cout << "[ soak ] " << ops << " kill points, " << before << " before the win, " << after
            << " after it, half-written " << halfWritten << "\n";
}

// A write that fails during play (the disk filling up) stops the headless run:
// the report names the failure and the process exits with 3, not "won" and 0.
TEST_F(SaveAtomicityTest, AWriteFailingDuringPlayIsReportedAndExitsNonZero) {
  std::string d = Fresh("full");
  bqtest::RunResult r;
  {
    Env fault("BQ_STORE_FAULT", "full@1");
    r = Play(d);
  }
  EXPECT_EQ(r.exitCode, 3) << r.out;
  EXPECT_NE(r.out.find("progress was not saved"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the disk is full"), std::string::npos) << r.out;
  json report = json::parse(std::ifstream(d + "/report.json"));
  EXPECT_NE(report.value("saveError", "").find("the disk is full"), std::string::npos) << report.dump();
  EXPECT_NE(report["result"], "won");
}

}  // namespace
