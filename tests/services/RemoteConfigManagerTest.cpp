// Remote config: in-app defaults before and after readiness, overrides from
// the local document and a fetched one, values of the wrong kind, failed
// fetches and values kept from an earlier run.
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "services/LocalHttpServer.h"
#include "services/RemoteConfigManager.h"
#include "services/ServicesTestSupport.h"

namespace {

using game::RemoteConfigManager;
using RC = game::RemoteConfigManager;

class RemoteConfigManagerTest : public bqtest::ServicesTest {
 protected:
  // Opening the file truncates it, so a second call replaces the document. The temporary stream
  // closes at the end of the statement, so the text is on disk before a fetch starts.
  void WriteLocal(const std::string& text) {
    std::ofstream(dir.File(ZentrofaFoundation::FirebaseManager::LOCAL_RC_FILE)) << text;
  }
  /// Starts Firebase and remote config as start-up does; returns the fetch results seen.
  std::vector<bool> StartAndFetch() {
    std::vector<bool> results;
    // Subscribes before anything starts so that no result is missed. Callers compare the whole
    // list, which also checks that the event fired exactly once.
    auto sub = RC::OnRemoteConfigFetchCompleted().Subscribe([&](bool ok) { results.push_back(ok); });
    Firebase().Initialize(false);
    RC::InitializeRemoteConfig();
    // The frames let the dependency check answer and the fetch begin; SettleHttp() then waits for
    // a background request and delivers its result.
    Frames(3);
    SettleHttp();
    return results;
  }
};

TEST_F(RemoteConfigManagerTest, DefaultsAnswerBeforeFirebaseIsReady) {
  // Even before start-up registers them.
  EXPECT_EQ(RC::GetLong(RC::COINS_DOUBLE_HEALTH), 1000);
  // Firebase itself is not initialised here, so readiness stays false and the answers that follow
  // can only be the in-app defaults.
  RC::InitializeRemoteConfig();
  EXPECT_FALSE(Firebase().IsRemoteConfigReady());
  EXPECT_EQ(RC::GetLong(RC::TIME_REFILL_LIFE_SECONDS), 900);
  EXPECT_EQ(RC::GetString(RC::GOLDEN_TIME), "21:00");
  // The text comes back verbatim, including the space before 220.
  EXPECT_EQ(RC::GetString(RC::STARS_TO_UNLOCK_NEW_WORLDS), "0,35,80,130,175, 220");
  EXPECT_EQ(RC::GetString(RC::END_DATE_HALLOWEEN), "11/15/2021 00:00:00");
  EXPECT_DOUBLE_EQ(RC::GetDouble(RC::TOTAL_NUMBER_SHOW_GET_MORE_LIFE_REFILL), 3.0);
  EXPECT_DOUBLE_EQ(RC::GetDouble(RC::LEVEL_UNLOCK_EVENT_NOEL), 5.0);
  EXPECT_TRUE(RC::GetBool(RC::ENABLE_LIFE_ADS_LEVEL2));
  EXPECT_FALSE(RC::GetBool(RC::GOLDEN_TIME_ENABLED));
  EXPECT_EQ(RC::GetString("ztf_latest_version"), std::string(BQ_VERSION));
  // Unknown keys.
  EXPECT_FALSE(RC::GetBool("no_such_key"));
  // An unknown key gives the zero of the requested type, but a string gives nullopt, which callers
  // can tell apart from an empty text.
  EXPECT_EQ(RC::GetLong("no_such_key"), 0);
  EXPECT_EQ(RC::GetDouble("no_such_key"), 0.0);
  EXPECT_EQ(RC::GetString("no_such_key"), std::nullopt);
  EXPECT_FALSE(RC::remoteConfigActivated());
}

TEST_F(RemoteConfigManagerTest, LocalDocumentOverridesAndMismatchesKeepDefaultsReportedOnce) {
  // Three values have the wrong kind: text for a number, 0 for a bool, and 75.5 for a whole
  // number. The new key and the nested object match no default and must not be reported.
  WriteLocal(R"({"time_refill_life_seconds": 600, "golden_time_enabled": true, "golden_time": "20:30",
                 "level_show_rate": "twelve", "revive_coin_enabled": 0, "free_coin_reward": 75.5,
                 "coins_double_damage": 1500.0, "brand_new_key": true, "nested": {"a": 1}})");
  std::vector<std::string> warnings;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Warning && m.find("wrong kind") != std::string::npos) warnings.push_back(m);
  });
  EXPECT_EQ(StartAndFetch(), std::vector<bool>{true});
  EXPECT_TRUE(RC::remoteConfigActivated());
  EXPECT_EQ(RC::GetLong(RC::TIME_REFILL_LIFE_SECONDS), 600);
  EXPECT_TRUE(RC::GetBool(RC::GOLDEN_TIME_ENABLED));
  EXPECT_EQ(RC::GetString(RC::GOLDEN_TIME), "20:30");
  // 1500.0 has no fractional part and is taken as 1500, while 75.5 below is refused and leaves 50.
  EXPECT_EQ(RC::GetLong(RC::COINS_DOUBLE_DAMAGE), 1500);
  EXPECT_TRUE(RC::GetBool("brand_new_key"));
  // Wrong kinds keep their defaults, each reported once.
  EXPECT_EQ(RC::GetLong(RC::LEVEL_SHOW_RATE), 10);
  EXPECT_TRUE(RC::GetBool(RC::REVIVE_COIN_ENABLED));
  EXPECT_EQ(RC::GetLong(RC::FREE_COIN_REWARD), 50);
  // One warning for each of the three mismatches. The first names free_coin_reward although it is
  // read last above, so the reports do not follow the order of the getters.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("free_coin_reward"), std::string::npos);
  // Untouched keys still answer their defaults.
  EXPECT_EQ(RC::GetLong(RC::KEYS_SHOW_TREASURE_CHEST), 3);
}

TEST_F(RemoteConfigManagerTest, WholeNumbersOutsideTheirKeysRangeKeepTheDefault) {
  // The first value is the smallest 64-bit integer and the second exceeds the 32-bit maximum of
  // 2147483647, so narrowing either before the range check could let a wrapped value through. The
  // -1 fits any signed type and is refused by its key's range alone.
  WriteLocal(R"({"time_refill_life_seconds": -9223372036854775808, "golden_time_duration_seconds1": 9000000000,
                 "level_show_rate": 12, "coins_double_health": -1})");
  std::vector<std::string> warnings;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Warning && m.find("outside") != std::string::npos) warnings.push_back(m);
  });
  EXPECT_EQ(StartAndFetch(), std::vector<bool>{true});
  // The second pass reads the same keys again, to show that the defaults hold and that no refused
  // value is reported twice.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(RC::GetLong(RC::TIME_REFILL_LIFE_SECONDS), 900);
    EXPECT_EQ(RC::GetLong(RC::GOLDEN_TIME_DURATION_SECONDS1), 86400);
    EXPECT_EQ(RC::GetLong(RC::COINS_DOUBLE_HEALTH), 1000);
  }
  EXPECT_EQ(RC::GetLong(RC::LEVEL_SHOW_RATE), 12) << "a value in range is taken";
  EXPECT_EQ(warnings.size(), 3u) << "each refused value is named once";
  for (auto& [key, value] : RC::Defaults())  // every default sits inside its own range
    if (auto r = RC::Ranges().find(key); r != RC::Ranges().end()) {
      // Every key that has a range must hold its default as an int32_t; std::get throws for
      // another type. Keys without a range are passed over.
      int64_t v = std::get<int32_t>(value);
      EXPECT_TRUE(v >= r->second.first && v <= r->second.second) << key;
    }
}

TEST_F(RemoteConfigManagerTest, FetchedDocumentOverridesTheLocalOne) {
  bqtest::LocalHttpServer server;
  // The two documents share only time_refill_life_seconds, so the test can tell merging key by key
  // from replacing the whole document.
  server.Set("/rc", {200, R"({"time_refill_life_seconds": 300, "level_finish_tut": 4})", 0});
  WriteLocal(R"({"time_refill_life_seconds": 600, "free_coin_reward": 80})");
  Firebase().SetRemoteConfigUrl(server.Url("/rc"));
  EXPECT_EQ(StartAndFetch(), std::vector<bool>{true});
  // The fetched 300 beats the local 600, while the local-only 80 for free_coin_reward survives.
  EXPECT_EQ(RC::GetLong(RC::TIME_REFILL_LIFE_SECONDS), 300);
  EXPECT_EQ(RC::GetLong(RC::LEVEL_FINISH_TUT), 4);
  EXPECT_EQ(RC::GetLong(RC::FREE_COIN_REWARD), 80);
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(RemoteConfigManagerTest, FailedFetchesLeaveDefaultsAndReportFailure) {
  struct Case {
    const char* what;
    std::optional<std::string> local;
    int status;  // 0: no URL configured
    std::string body;
  };
  const std::vector<Case> cases = {
      {"broken local document", "{not json", 0, ""},
      {"local document is not an object", "[1,2]", 0, ""},
      {"server error", std::nullopt, 500, "oops"},
      {"server answers non-JSON", std::nullopt, 200, "<html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework calls SetUp() once per test, so each case restarts the fixture by hand. The
    // framework's own final TearDown() then pairs with the last SetUp() made here.
    TearDown();
    SetUp();
    std::filesystem::remove(dir.File(ZentrofaFoundation::FirebaseManager::LOCAL_RC_FILE));
    bqtest::LocalHttpServer server;
    if (c.local) WriteLocal(*c.local);
    // With status 0 no URL is set, so the local document alone decides the result.
    if (c.status) {
      server.Set("/rc", {c.status, c.body, 0});
      Firebase().SetRemoteConfigUrl(server.Url("/rc"));
    }
    // Exactly one failure must be reported, and the default of 900 must still answer afterwards.
    EXPECT_EQ(StartAndFetch(), std::vector<bool>{false});
    EXPECT_FALSE(RC::remoteConfigActivated());
    EXPECT_TRUE(RC::remoteConfigFetchError());
    EXPECT_EQ(RC::GetLong(RC::TIME_REFILL_LIFE_SECONDS), 900);
  }
  // Offline: the request never leaves the device.
  TearDown();
  SetUp();
  std::filesystem::remove(dir.File(ZentrofaFoundation::FirebaseManager::LOCAL_RC_FILE));
  bqtest::LocalHttpServer server;
  // The route would answer 200 with a valid document, so the failure below can only come from the
  // device being unreachable.
  server.Set("/rc", {200, "{}", 0});
  Firebase().SetRemoteConfigUrl(server.Url("/rc"));
  // This has to follow SetUp(), which makes the network reachable again; TearDown() restores it
  // afterwards.
  engine::Http::SetReachable(false);
  EXPECT_EQ(StartAndFetch(), std::vector<bool>{false});
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(RemoteConfigManagerTest, ValuesActivatedInAnEarlierRunSurviveAFailedFetch) {
  WriteLocal(R"({"time_refill_life_seconds": 450})");
  EXPECT_EQ(StartAndFetch(), std::vector<bool>{true});
  // Next run: the document is broken now.
  ZentrofaFoundation::FirebaseManager::ResetForTests();
  // Only the manager is reset between the runs. Calling SetUp() again would delete
  // ACTIVATED_RC_FILE and, with it, the ground for this test.
  WriteLocal("{broken");
  EXPECT_EQ(StartAndFetch(), std::vector<bool>{false});
  // The flag speaks for the current run's fetch and not for where values come from: it is false
  // while the 450 of the earlier run still answers.
  EXPECT_FALSE(RC::remoteConfigActivated());
  EXPECT_EQ(RC::GetLong(RC::TIME_REFILL_LIFE_SECONDS), 450);
}

TEST_F(RemoteConfigManagerTest, NoFetchOutcomeErasesActivatedValuesAndTheLocalDocumentAlwaysApplies) {
  struct Case {
    const char* what;
    std::optional<std::string> local;
    int status;  // 0: no URL configured
    std::string body;
    bool ok;
    // A refill of 450 means the earlier run's value still shows through; a freeCoin of 50 is the
    // in-app default, as the first run never sets that key.
    long refill, freeCoin;  // expected after the fetch; the earlier run activated refill 450
  };
  // The result and the values are independent. In the third row the fetch fails with 500, yet the
  // local 80 applies and refill stays 450; in the second an empty document succeeds and changes
  // nothing.
  const std::vector<Case> cases = {
      {"no URL, no local document", std::nullopt, 0, "", false, 450, 50},
      {"empty fetched document", std::nullopt, 200, "{}", true, 450, 50},
      {"server error keeps the local document", R"({"free_coin_reward": 80})", 500, "oops", false, 450, 80},
      {"broken local document does not block the fetch", "{broken", 200, R"({"time_refill_life_seconds": 300})",
       true, 300, 50},
      {"local, then fetched over it", R"({"free_coin_reward": 80, "time_refill_life_seconds": 600})", 200,
       R"({"time_refill_life_seconds": 300})", true, 300, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    WriteLocal(R"({"time_refill_life_seconds": 450})");
    // Every row relies on this first run having activated 450, so the test stops here if it did
    // not.
    ASSERT_EQ(StartAndFetch(), std::vector<bool>{true});
    // The next run.
    ZentrofaFoundation::FirebaseManager::ResetForTests();
    // The first run's document is removed so that a row without a local one really has none, and
    // 450 can come only from the values kept.
    std::filesystem::remove(dir.File(ZentrofaFoundation::FirebaseManager::LOCAL_RC_FILE));
    if (c.local) WriteLocal(*c.local);
    bqtest::LocalHttpServer server;
    if (c.status) {
      server.Set("/rc", {c.status, c.body, 0});
      Firebase().SetRemoteConfigUrl(server.Url("/rc"));
    }
    EXPECT_EQ(StartAndFetch(), std::vector<bool>{c.ok});
    EXPECT_EQ(RC::remoteConfigActivated(), c.ok);
    // In the last row refill goes from the kept 450 to the local 600 to the fetched 300, while
    // freeCoin takes the local 80 because the fetched document does not mention it.
    EXPECT_EQ(RC::GetLong(RC::TIME_REFILL_LIFE_SECONDS), c.refill);
    EXPECT_EQ(RC::GetLong(RC::FREE_COIN_REWARD), c.freeCoin);
  }
}

}  // namespace
