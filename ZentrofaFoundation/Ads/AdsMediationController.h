#pragma once
// AdsMediationController: the process-wide owner of rewarded video, on the
// SDK's persistent object. It keeps one video loaded (a failed load retries
// after 2^min(5,n) s of real time; a watchdog reloads a stale one), shows it
// on request and reports a frame after the close whether the reward was
// earned, then loads the next. Every answer of the network adapter is moved
// to the main thread before it touches any state. It also runs the
// first-launch consent form that ad serving needs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ZentrofaFoundation/Ads/BaseAdsMediation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace ZentrofaFoundation {

/// The consent form the UI draws; installed at start-up.
class IConsentForm {
 public:
  virtual ~IConsentForm() = default;
  /// Shows the form; `dismissed(ok, personalizedAds)` once it is gone (ok false on an error).
  virtual void Show(std::function<void(bool ok, bool personalizedAds)> dismissed) = 0;
};

class AdsMediationController : public engine::Component {
 public:
  using AdapterFactory = std::function<std::unique_ptr<BaseAdsMediation>()>;

  static AdsMediationController* Instance() { return s_instance; }
  /// Which network the next controller creates (the local network when unset).
  static void SetAdapterFactory(AdapterFactory factory);
  static void SetConsentForm(std::shared_ptr<IConsentForm> form);

  static constexpr float RUNTIME_SETTINGS_WAIT_SECONDS = 5.f;
  static constexpr int64_t STALE_LOAD_SECONDS = 59;
  static constexpr int MAX_BACKOFF_EXPONENT = 5;
  /// The player's choice on the consent form, 1 = personalised ads.
  static constexpr const char* CONSENT_PERSONALIZED_ADS = "ztf_consent_personalized_ads";

  /// Seconds before load retry number `attempt` (1, 2, ...): 2, 4, 8, 16, 32, 32, ...
  static float RetryDelaySeconds(int attempt);

  void InitRewardedAds();
  bool IsRewardedAvailable() const;
  /// Shows the loaded video; a second call before the close replaces the callbacks.
  void ShowRewardedAds(const std::string& placement, std::function<void()> onRewardedShowFailed,
                       std::function<void(bool gotRewarded)> onFinished);
  std::string LoadedRewardedNetwork() const;
  /// Raised (on the main thread) with true whenever a video has loaded.
  engine::Event<bool>& OnRewarededReady() { return _onRewardedReady; }
  /// The first-launch consent form, then onConsentFinished. A request while a
  /// form is open waits for that form; there is never more than one.
  void StartConsentProgress(std::function<void()> onConsentFinished);
  /// Opens the form again so the player can change the choice (from settings).
  void ChangeConsent(std::function<void()> onFinished);
  bool ConsentInProgress() const { return consentInProgress_; }

  BaseAdsMediation* adsMediation() const { return adsMediation_.get(); }
  int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
  bool RewardedLoading() const { return _rewardedLoading; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadRewardedAds();
  /// Runs `fn` now on the main thread, else hands it to the dispatcher; it is
  /// dropped if this controller is gone by then.
  void OnMain(std::function<void(AdsMediationController&)> fn);
  void HandleLoaded();
  void HandleLoadFailed();
  void HandleDisplayFailed();
  void HandleClosed();
  void FinishConsent();
  void OpenConsentForm();
  engine::Routine StartRewarded();
  engine::Routine RetryLoad(float seconds);
  engine::Routine DeliverClose();
  engine::Routine Watchdog();

  static inline AdsMediationController* s_instance = nullptr;
  bool primary_ = false;
  std::unique_ptr<BaseAdsMediation> adsMediation_;
  std::thread::id mainThread_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  bool gotRewarded = false;
  std::function<void()> onRewardedShowFailed;
  std::function<void(bool)> onRewardedFinished;
  int rewardedRetryAttempt = 0;
  bool _rewardedLoading = false;
  bool _rewardedInitialized = false;
  int64_t _lastLoadRewardedTimestamp = 0;
  engine::Event<bool> _onRewardedReady;
  engine::RoutineHandle watchdog_;

  bool consentInProgress_ = false;
  std::vector<std::function<void()>> _onConsentFinished;
};

}  // namespace ZentrofaFoundation
