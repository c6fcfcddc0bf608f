/*
 * Turns an adapter's results into subscriber callbacks, analytics events and revenue records.
 * Subscribers run directly on the thread that raises the event, while logging goes through
 * OnMainThread. The placement and network name are shared between threads, so they are accessed
 * under mutex_ and handed out as copies.
 */
#include "ZentrofaFoundation/Ads/BaseAdsMediation.h"

#include "ZentrofaFoundation/BuiltinAnalytics.h"
#include "ZentrofaFoundation/FirebaseAdsRevenueLogger.h"
#include "ZentrofaFoundation/MMPManager.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"

namespace ZentrofaFoundation {

std::string BaseAdsMediation::LoadedRewardedNetworkName() const {
  std::lock_guard lock(mutex_);
  return _loadedRewardedNetworkName;
}

void BaseAdsMediation::SetCurrentRewardedPlacement(const std::string& placement) {
  std::lock_guard lock(mutex_);
  _currentRewardedPlacement = placement;
}

std::string BaseAdsMediation::CurrentRewardedPlacement() const {
  std::lock_guard lock(mutex_);
  return _currentRewardedPlacement;
}

AnalyticsParameters BaseAdsMediation::GatherAdShowParameters(const std::string& placement) const {
  return {AnalyticsParameter::Text("ad_platform", AdPlatform()), AnalyticsParameter::Text("placement", placement)};
}

void BaseAdsMediation::OnMainThread(std::function<void()> fn) const {
  if (std::this_thread::get_id() == mainThread_) fn();
  else ZTFMainThreadDispatcher::Post(std::move(fn));
}

void BaseAdsMediation::RaiseLoaded(const std::string& networkName) {
  {
    // The lock ends before Raise, so a subscriber can call LoadedRewardedNetworkName, which takes
    // the same non-recursive mutex, without deadlock.
    std::lock_guard lock(mutex_);
    _loadedRewardedNetworkName = networkName;
  }
  Raise(OnRewardedLoaded, networkName);
}

void BaseAdsMediation::RaiseLoadFailed() {
  {
    // A failed load never leaves a stale network in the analytics.
    std::lock_guard lock(mutex_);
    _loadedRewardedNetworkName = "none";
  }
  Raise(OnRewardedLoadFailed);
}

void BaseAdsMediation::RaiseDisplayFailed() { Raise(OnRewardedDisplayFailed); }

void BaseAdsMediation::RaiseRewardReceived() {
  // The placement is read now, not when the posted work runs, so a show started in between cannot
  // change what is logged.
  OnMainThread([params = GatherAdShowParameters(CurrentRewardedPlacement())] {
    BuiltinAnalytics::LogRewardedShowSuccess(params);
  });
  Raise(OnRewardedSuccess);
}

void BaseAdsMediation::RaiseClosed() { Raise(OnRewardedClosed); }

void BaseAdsMediation::ReportClick() {
  OnMainThread([] { BuiltinAnalytics::LogRewardedClick(); });
}

void BaseAdsMediation::ReportPaidImpression(const std::string& revenueSource, const std::string& networkName,
                                            const std::string& adUnit, const std::string& adFormat, double revenue,
                                            const std::string& placement) {
  // Everything is captured by value, platform included, so the posted work needs neither the
  // caller's strings nor the adapter to be alive.
  OnMainThread([=, platform = AdPlatform()] {
    MMPManager::Instance().TrackAdRevenue(revenueSource, revenue, "USD", networkName, adUnit, placement);
    FirebaseAdsRevenueLogger::LogAdsRevenueEvent(FirebaseAdsRevenueLogger::RevenueParameters(
        platform, networkName, adUnit, adFormat, revenue, "USD", placement));
  });
}

}  // namespace ZentrofaFoundation
