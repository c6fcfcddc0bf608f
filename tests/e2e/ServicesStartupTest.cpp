// The real executable on a fresh data dir: the services start one per frame in
// their order and leave what they reported in the analytics log.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ZentrofaFoundation/AnalyticsLog.h"
#include "engine/platform/KeyValueStore.h"
#include "services/LocalHttpServer.h"

#include <chrono>
#include <cstdlib>

namespace {

TEST(ServicesStartupTest, FreshStartLeavesTheStartUpInTheAnalyticsLog) {
  bqtest::TempDir dir;
  auto run = bqtest::RunGame("--headless --frames 300 --data-dir '" + dir.path() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  auto log = ZentrofaFoundation::AnalyticsLog::Read(dir.File(ZentrofaFoundation::AnalyticsLog::FILE_NAME));
  ASSERT_FALSE(log.empty());

  // Start-up steps, one per frame, rewarded video four frames after attribution.
  std::vector<std::string> steps;
  std::vector<int64_t> frames;
  std::vector<std::string> topics;
  for (auto& r : log) {
    if (r["kind"] == "startup_step") {
      steps.push_back(r["step"]);
      frames.push_back(r["frame"]);
    }
    if (r["kind"] == "topic") topics.push_back(r["name"]);
    EXPECT_TRUE(r.contains("time"));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"mmp", "firebase", "facebook", "rewarded"}));
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[1] - frames[0], 1);
  EXPECT_EQ(frames[2] - frames[1], 1);
  EXPECT_EQ(frames[3] - frames[0], 4);
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0], "all");
  EXPECT_EQ(topics[1].rfind("timezone_offset", 0), 0u);

  // The attribution id became the analytics user id.
  std::string adid, userId;
  for (auto& r : log) {
    if (r["kind"] == "attribution_token") adid = r["value"];
    if (r["kind"] == "user_id") userId = r["value"];
  }
  EXPECT_FALSE(adid.empty());
  EXPECT_EQ(userId, adid);

  // The first launch was recorded and the runtime ad settings settled without a network.
  auto stored = bqtest::RunGame("store get ztf_first_open_date --data-dir '" + dir.path() + "'");
  EXPECT_EQ(stored.exitCode, 0);
  EXPECT_EQ(stored.out.rfind("str:", 0), 0u) << stored.out;
  std::ifstream engineLog(dir.File("ballquest.log"));
  std::string text((std::istreambuf_iterator<char>(engineLog)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("runtime ad settings: settled"), std::string::npos);
}

}  // namespace

namespace {

// A stalled server must not hold up quitting: the remote-config fetch still in
// flight is cut off at quit (headless), and SIGTERM ends a run at once.
TEST(ServicesStartupTest, QuittingDoesNotWaitForAStalledServer) {
  bqtest::LocalHttpServer server;
  server.Set("/rc", {200, "{}", 30});
  bqtest::TempDir dir;
  setenv("BQ_SETTING_remoteConfigUrl", server.Url("/rc").c_str(), 1);
  auto timed = [&](const std::string& command) {
    auto start = std::chrono::steady_clock::now();
    auto r = bqtest::RunGame(command);
    return std::make_pair(r, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };
  auto [frames, framesSeconds] = timed("--headless --frames 600 --data-dir '" + dir.path() + "'");
  std::string exe = BQ_EXECUTABLE;
  auto [term, termSeconds] = timed("--version >/dev/null; timeout -s TERM 1 '" + exe +
                                   "' --headless --data-dir '" + dir.path() + "'; echo status $?");
  unsetenv("BQ_SETTING_remoteConfigUrl");
  EXPECT_EQ(frames.exitCode, 0);
  EXPECT_GE(server.RequestCount(), 1u) << "the fetch was under way";
  EXPECT_LT(framesSeconds, 6.0) << "not the 10 s request time-out";
  EXPECT_LT(termSeconds, 5.0) << "SIGTERM after 1 s ends the run promptly";
  EXPECT_NE(term.out.find("status 124"), std::string::npos) << term.out;
}

}  // namespace
