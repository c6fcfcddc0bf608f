// The real executable and the network: --offline sends nothing, activates no
// remote config and reports no reachability; a request that gets no answer
// marks the game offline.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestSupport.h"
#include "ZentrofaFoundation/AnalyticsLog.h"
#include "ZentrofaFoundation/FirebaseManager.h"
#include "services/LocalHttpServer.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every reachability parameter the analytics log carries, as sent.
std::vector<std::string> ReachabilityValues(const std::string& analyticsFile) {
  std::vector<std::string> out;
  for (auto& record : ZentrofaFoundation::AnalyticsLog::Read(analyticsFile)) {
    if (!record.contains("params")) continue;
    for (auto& p : record["params"])
      if (p.value("name", "") == "has_internet" || p.value("name", "") == "internet_available")
        out.push_back(p.value("value", ""));
  }
  return out;
}

// Headless frames run as fast as they can: 100000 of them (about half a
// second) leave a loopback request ample time to come back.
class OfflineTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("BQ_SETTING_remoteConfigUrl"); }
};

TEST_F(OfflineTest, OfflineStartSendsNothingAndActivatesNothing) {
  bqtest::LocalHttpServer server;
  server.Set("/rc", {200, R"({"time_refill_life_seconds": 300})", 0});
  setenv("BQ_SETTING_remoteConfigUrl", server.Url("/rc").c_str(), 1);
  const struct { const char* flags; bool online; } cases[] = {{"--offline", false}, {"", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.online ? "online" : "--offline");
    bqtest::TempDir dir;
    size_t before = server.RequestCount();
    auto run = bqtest::RunGame("--headless --frames 100000 --data-dir '" + dir.path() + "' " + c.flags);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(server.RequestCount() - before, c.online ? 1u : 0u);
    EXPECT_EQ(std::filesystem::exists(dir.File(ZentrofaFoundation::FirebaseManager::ACTIVATED_RC_FILE)), c.online)
        << "remote config activated";
    std::string log = Slurp(dir.File("ballquest.log"));
    EXPECT_EQ(log.find("network: switched off") != std::string::npos, !c.online) << log;
    if (!c.online)
      for (auto& v : ReachabilityValues(dir.File(ZentrofaFoundation::AnalyticsLog::FILE_NAME))) EXPECT_EQ(v, "False");
  }
}

// Reachability is sent with a video request (level 1's win asks for one):
// offline, every value sent says "False".
TEST_F(OfflineTest, AVideoAskedOfflineReportsNoInternet) {
  bqtest::TempDir dir;
  ASSERT_EQ(bqtest::RunGame("store set res_Life int:3 --data-dir '" + dir.path() + "'").exitCode, 0);
  auto run = bqtest::RunGame("--headless --offline --data-dir '" + dir.path() + "' --level 1 --input '" +
                             std::string(BQ_TEST_ASSET_DIR) + "/levels/Level/Level1.solution.json'");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  auto values = ReachabilityValues(dir.File(ZentrofaFoundation::AnalyticsLog::FILE_NAME));
  ASSERT_FALSE(values.empty()) << "no reachability value was sent";
  for (auto& v : values) EXPECT_EQ(v, "False");
}

TEST_F(OfflineTest, AnUnansweredRequestMarksTheGameOffline) {
  setenv("BQ_SETTING_remoteConfigUrl", "http://127.0.0.1:1/rc", 1);  // nobody listens there
  bqtest::TempDir dir;
  auto run = bqtest::RunGame("--headless --frames 100000 --data-dir '" + dir.path() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::string log = Slurp(dir.File("ballquest.log"));
  EXPECT_NE(log.find("remote config: fetch failed"), std::string::npos) << log;
  EXPECT_NE(log.find("network: offline (a request got no answer)"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(dir.File(ZentrofaFoundation::FirebaseManager::ACTIVATED_RC_FILE)));
}

}  // namespace
