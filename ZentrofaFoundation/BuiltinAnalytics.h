#pragma once
// BuiltinAnalytics: the SDK's own advertising events, sent through the Firebase
// manager with the Adjust token of each taken from the settings file.
#include <string>

#include "ZentrofaFoundation/AnalyticsParameter.h"

namespace ZentrofaFoundation {

class BuiltinAnalytics {
 public:
  /// "will_show_rewarded": has_ads, network, placement, has_internet, then extras in order.
  static void LogWillShowRewardedAds(bool hasAds, const std::string& network, const std::string& placement,
                                     const AnalyticsParameters& extras = {});
  /// "rewarded_show_success" with the parameters as passed (ad_platform, placement).
  static void LogRewardedShowSuccess(const AnalyticsParameters& parameters);
  static void LogRewardedClick();
  /// "load_dynamic_id_finished" with "success" as a truth text.
  static void LogDynamicIdLoadFinished(bool success);
};

}  // namespace ZentrofaFoundation
