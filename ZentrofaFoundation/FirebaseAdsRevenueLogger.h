#pragma once
// FirebaseAdsRevenueLogger: one "ad_impression" analytics event per paid ad impression.
#include <string>

#include "ZentrofaFoundation/AnalyticsParameter.h"

namespace ZentrofaFoundation {

/// One "ad_impression" per paid impression.
class FirebaseAdsRevenueLogger {
 public:
  static void LogAdsRevenueEvent(const AnalyticsParameters& parameters);
  /// The parameters in the order the network adapter sends them: ad_platform,
  /// ad_source, ad_unit_name, ad_format, value (floating), currency, placement.
  static AnalyticsParameters RevenueParameters(const std::string& adPlatform, const std::string& adSource,
                                               const std::string& adUnitName, const std::string& adFormat,
                                               double value, const std::string& currency,
                                               const std::string& placement);
};

}  // namespace ZentrofaFoundation
