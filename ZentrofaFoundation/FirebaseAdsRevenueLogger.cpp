/*
 * Turns the details of one paid ad impression into a typed parameter list and hands such a list to
 * FirebaseManager. The two steps are separate and hold no state, so a caller can build the list
 * once and pass it on unchanged.
 */
#include "ZentrofaFoundation/FirebaseAdsRevenueLogger.h"

#include "ZentrofaFoundation/FirebaseManager.h"

namespace ZentrofaFoundation {

using P = AnalyticsParameter;

void FirebaseAdsRevenueLogger::LogAdsRevenueEvent(const AnalyticsParameters& parameters) {
  // An impression reported before Firebase is initialised waits in the manager's event queue.
  FirebaseManager::Instance().LogFirebaseEvent("ad_impression", parameters);
}

AnalyticsParameters FirebaseAdsRevenueLogger::RevenueParameters(const std::string& adPlatform,
                                                                const std::string& adSource,
                                                                const std::string& adUnitName,
                                                                const std::string& adFormat, double value,
                                                                const std::string& currency,
                                                                const std::string& placement) {
  // The revenue is the one numeric entry and goes in unrounded.
  return {P::Text("ad_platform", adPlatform), P::Text("ad_source", adSource), P::Text("ad_unit_name", adUnitName),
          P::Text("ad_format", adFormat),     P::Floating("value", value),    P::Text("currency", currency),
          P::Text("placement", placement)};
}

}  // namespace ZentrofaFoundation
