// The SDK's own ad events: names, parameter order and kinds, and their
// attribution tokens from the settings file (an empty token sends nothing).
#include <cstdlib>

#include "ZentrofaFoundation/BuiltinAnalytics.h"
#include "ZentrofaFoundation/FirebaseAdsRevenueLogger.h"
#include "services/ServicesTestSupport.h"

namespace {

using namespace ZentrofaFoundation;
using engine::Json;
using P = AnalyticsParameter;

class BuiltinAnalyticsTest : public bqtest::ServicesTest {};

// Drives four logging calls with the network marked unreachable, then checks two separate record
// streams: the event records with their parameters, and the attribution records that carry tokens.
TEST_F(BuiltinAnalyticsTest, AdEventsCarryTheirParametersInOrderAndTheSettingsTokens) {
  // The overrides must be in the environment before LoadAppSettings runs. Once it returns they can
  // be unset: the events logged further down still use the loaded values, and later tests in this
  // process don't inherit them.
  setenv("BQ_SETTING_AndroidWillShowRewardedEventToken", "ws1abc", 1);
  setenv("BQ_SETTING_AndroidRewardedShowSuccessEventToken", "", 1);
  ZentrofaAppSettingsLoader::LoadAppSettings();
  unsetenv("BQ_SETTING_AndroidWillShowRewardedEventToken");
  unsetenv("BQ_SETTING_AndroidRewardedShowSuccessEventToken");
  StartFirebase();
  MMPManager::Instance().Initialize();
  // This is what makes has_internet come out as "False" below, although has_ads is passed as true.
  engine::Http::SetReachable(false);

  // The caller's extra parameters follow the built-in ones, so level lands fifth, after
  // has_internet.
  BuiltinAnalytics::LogWillShowRewardedAds(true, "AppLovin", "revive", {P::Integer("level", 4)});
  BuiltinAnalytics::LogRewardedShowSuccess({P::Text("ad_platform", "AppLovin"), P::Text("placement", "revive")});
  BuiltinAnalytics::LogDynamicIdLoadFinished(false);
  FirebaseAdsRevenueLogger::LogAdsRevenueEvent(
      FirebaseAdsRevenueLogger::RevenueParameters("AppLovin", "Simulated", "unit-1", "REWARDED", 0.015, "USD", "revive"));

  auto events = Records("event");
  ASSERT_EQ(events.size(), 4u);
  // Joins name and kind, for example "level:integer", so one vector comparison checks names, kinds
  // and order together.
  auto names = [](const Json& e) {
    std::vector<std::string> out;
    for (auto& p : e["params"]) out.push_back(p["name"].get<std::string>() + ":" + p["kind"].get<std::string>());
    return out;
  };
  EXPECT_EQ(events[0]["name"], "will_show_rewarded");
  EXPECT_EQ(names(events[0]), (std::vector<std::string>{"has_ads:text", "network:text", "placement:text",
                                                        "has_internet:text", "level:integer"}));
  // Index 3 is has_internet. Flags travel as the text "True" or "False", not as JSON booleans,
  // which is why the kind is text.
  EXPECT_EQ(events[0]["params"][3]["value"], "False");
  EXPECT_EQ(events[1]["name"], "rewarded_show_success");
  EXPECT_EQ(events[2]["name"], "load_dynamic_id_finished");
  EXPECT_EQ(events[2]["params"][0]["value"], "False");
  EXPECT_EQ(events[3]["name"], "ad_impression");
  EXPECT_EQ(names(events[3]), (std::vector<std::string>{"ad_platform:text", "ad_source:text", "ad_unit_name:text",
                                                        "ad_format:text", "value:floating", "currency:text",
                                                        "placement:text"}));
  std::vector<std::string> tokens;
  for (auto& r : Records("attribution_event")) tokens.push_back(r["token"]);
  EXPECT_EQ(tokens, std::vector<std::string>{"ws1abc"});  // the empty success token sent nothing
}

}  // namespace
