#pragma once
// BaseAdsMediation: what the mediation controller knows of an ad network. An
// adapter wraps one network, turns its answers into the rewarded events below
// (raised on whatever thread the network uses; the controller moves them to
// the main thread) and reports the network's ad analytics and paid-impression
// revenue. Only the rewarded path is used by this game; the other formats
// answer with no effect.
#include <functional>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "ZentrofaFoundation/AnalyticsParameter.h"

namespace ZentrofaFoundation {

class BaseAdsMediation {
 public:
  template <typename... Args>
  using Callbacks = std::vector<std::function<void(Args...)>>;

  /// Built on the main thread, which it remembers.
  BaseAdsMediation() : mainThread_(std::this_thread::get_id()) {}
  virtual ~BaseAdsMediation() = default;
  BaseAdsMediation(const BaseAdsMediation&) = delete;
  BaseAdsMediation& operator=(const BaseAdsMediation&) = delete;

  // --- rewarded events (subscribe before Init) ---
  Callbacks<const std::string&> OnRewardedLoaded;  // network name
  Callbacks<> OnRewardedLoadFailed;
  Callbacks<> OnRewardedDisplayFailed;
  Callbacks<> OnRewardedSuccess;  // the reward was earned
  Callbacks<> OnRewardedClosed;

  virtual bool IsInterstitialAvailable() { return false; }
  virtual bool IsRewardedAdsAvailable() = 0;
  virtual bool IsRewardedInterstitialAvailable() { return false; }
  virtual std::string AdPlatform() const = 0;
  virtual void PauseBannerAutoRefresh() {}
  virtual void ResumeBannerAutoRefresh() {}
  virtual void Init() = 0;
  virtual void InitInterstitial() {}
  virtual void LoadInterstitial() {}
  virtual void ShowInterstitial(const std::string& /*placement*/) {}
  virtual void InitRewardedAds() {}
  virtual void LoadRewardedAds() = 0;
  virtual void ShowRewardedAds(const std::string& placement) = 0;
  virtual void HideBanner() {}
  virtual void DestroyBanner() {}
  virtual void InitAoa() {}
  virtual void LoadAoa() {}
  virtual bool IsAoaAvailable() { return false; }
  virtual void ShowAoa(const std::string& /*placement*/) {}
  virtual void InitRewardedInterstitialAds() {}
  virtual void LoadRewardedInterstitial() {}
  virtual void ShowRewardedInterstitial(const std::string& /*placement*/) {}
  virtual void HideMrec() {}
  /// Main-thread frame hook (the controller calls it every frame); adapters
  /// that need no frame work leave it empty.
  virtual void Tick(double /*unscaledNow*/) {}

  /// Network of the loaded rewarded video; "none" when none.
  std::string LoadedRewardedNetworkName() const;

  /// "ad_platform" and "placement" of a show-success event.
  AnalyticsParameters GatherAdShowParameters(const std::string& placement) const;

 protected:
  // What every adapter does with the network's answers (any thread).
  void RaiseLoaded(const std::string& networkName);
  void RaiseLoadFailed();
  void RaiseDisplayFailed();
  /// Logs "rewarded_show_success" for the current placement, then raises OnRewardedSuccess.
  void RaiseRewardReceived();
  void RaiseClosed();
  /// Runs `fn` now on the main thread, else hands it to the main-thread
  /// dispatcher: analytics and attribution are main-thread only.
  void OnMainThread(std::function<void()> fn) const;
  /// Logs "rewarded_click".
  void ReportClick();
  /// One paid impression: one attribution revenue record (currency "USD") and one "ad_impression".
  void ReportPaidImpression(const std::string& revenueSource, const std::string& networkName, const std::string& adUnit,
                            const std::string& adFormat, double revenue, const std::string& placement);
  void SetCurrentRewardedPlacement(const std::string& placement);
  std::string CurrentRewardedPlacement() const;

 private:
  template <typename List, typename... Args>
  static void Raise(const List& list, const Args&... args) {
    for (auto& fn : list)
      if (fn) fn(args...);
  }
  // Written on the main thread or the network's, read on either.
  const std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::string _currentRewardedPlacement;
  std::string _loadedRewardedNetworkName = "none";
};

}  // namespace ZentrofaFoundation
