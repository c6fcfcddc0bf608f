/*
 * Turns advertising moments into events for FirebaseManager and, for the three rewarded ones, also
 * sends a token from the app settings to MMPManager. The methods keep no state of their own, and
 * the token is looked up at each call.
 */
#include "ZentrofaFoundation/BuiltinAnalytics.h"

#include "ZentrofaFoundation/FirebaseManager.h"
#include "ZentrofaFoundation/MMPManager.h"
#include "ZentrofaFoundation/ZentrofaAppSettings.h"
#include "engine/platform/Http.h"

namespace ZentrofaFoundation {

using P = AnalyticsParameter;

void BuiltinAnalytics::LogWillShowRewardedAds(bool hasAds, const std::string& network, const std::string& placement,
                                              const AnalyticsParameters& extras) {
  // The connection is asked about at logging time, so has_internet can differ from a check the
  // caller made earlier. Extras follow the four fixed entries, and a repeated name is kept as a
  // second entry.
  AnalyticsParameters params = {P::Text("has_ads", TruthText(hasAds)), P::Text("network", network),
                                P::Text("placement", placement),
                                P::Text("has_internet", TruthText(engine::Http::IsReachable()))};
  params.insert(params.end(), extras.begin(), extras.end());
  FirebaseManager::Instance().LogFirebaseEvent("will_show_rewarded", std::move(params));
  MMPManager::Instance().LogEvent(ZentrofaAppSettingsLoader::AppSettings().AndroidWillShowRewardedEventToken);
}

void BuiltinAnalytics::LogRewardedShowSuccess(const AnalyticsParameters& parameters) {
  FirebaseManager::Instance().LogFirebaseEvent("rewarded_show_success", parameters);
  MMPManager::Instance().LogEvent(ZentrofaAppSettingsLoader::AppSettings().AndroidRewardedShowSuccessEventToken);
}

void BuiltinAnalytics::LogRewardedClick() {
  FirebaseManager::Instance().LogFirebaseEvent("rewarded_click", {});
  MMPManager::Instance().LogEvent(ZentrofaAppSettingsLoader::AppSettings().androidRewardedClickEventToken);
}

// Goes to FirebaseManager alone; no token is sent for it.
void BuiltinAnalytics::LogDynamicIdLoadFinished(bool success) {
  FirebaseManager::Instance().LogFirebaseEvent("load_dynamic_id_finished", {P::Text("success", TruthText(success))});
}

}  // namespace ZentrofaFoundation
