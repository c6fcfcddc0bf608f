/*
 * Takes one rewarded-video slot round its cycle of load, show and reload, and gates the consent
 * form. Awake subscribes to the adapter's events and routes each through OnMain, so the handlers
 * run on the main thread and need no lock. InitRewardedAds starts the first load; later ones come
 * from a retry, a close, a failed display or the watchdog. Update must keep passing the clock on,
 * since the local adapter delivers its answers from Tick. Consent callers queue callbacks that a
 * single outcome answers together.
 */
#include "ZentrofaFoundation/Ads/AdsMediationController.h"

#include <algorithm>
#include <cstdlib>

#include "ZentrofaFoundation/Ads/LocalAdNetwork.h"
#include "ZentrofaFoundation/WaitObjects.h"
#include "ZentrofaFoundation/ZDebug.h"
#include "ZentrofaFoundation/ZTFData.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "ZentrofaFoundation/ZentrofaSDK.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/PlayerPrefs.h"

namespace ZentrofaFoundation {
namespace {
// A function-local static is built on first use, so the factory can be installed before a
// controller exists.
AdsMediationController::AdapterFactory& Factory() {
  static AdsMediationController::AdapterFactory f;
  return f;
}
std::shared_ptr<IConsentForm>& ConsentForm() {
  static std::shared_ptr<IConsentForm> f;
  return f;
}
int64_t UnixNow() { return static_cast<int64_t>(engine::GameClock::Now().ToUnixSeconds()); }
}  // namespace

void AdsMediationController::SetAdapterFactory(AdapterFactory factory) { Factory() = std::move(factory); }
void AdsMediationController::SetConsentForm(std::shared_ptr<IConsentForm> form) { ConsentForm() = std::move(form); }

// Both ends are clamped before the shift: attempt 9 becomes 5 and gives 32 s, a negative attempt
// becomes 0 and gives 1 s.
float AdsMediationController::RetryDelaySeconds(int attempt) {
  return static_cast<float>(1 << std::min(MAX_BACKOFF_EXPONENT, std::max(attempt, 0)));
}

void AdsMediationController::Awake() {
  // A second controller disables itself and leaves primary_ false, so its Start, Update and
  // OnDestroy return early and cannot disturb the first one or clear s_instance.
  if (s_instance && s_instance != this) {
    SetEnabled(false);
    return;
  }
  s_instance = this;
  primary_ = true;
  mainThread_ = std::this_thread::get_id();
  adsMediation_ = Factory() ? Factory()() : nullptr;
  if (!adsMediation_) adsMediation_ = std::make_unique<LocalAdNetwork>();
  // The adapter answers on its own thread: each answer goes to the main thread first.
  adsMediation_->OnRewardedLoaded.push_back([this](const std::string&) { OnMain([](auto& c) { c.HandleLoaded(); }); });
  adsMediation_->OnRewardedLoadFailed.push_back([this] { OnMain([](auto& c) { c.HandleLoadFailed(); }); });
  adsMediation_->OnRewardedDisplayFailed.push_back([this] { OnMain([](auto& c) { c.HandleDisplayFailed(); }); });
  // Only a flag is set here; the caller hears of the reward from DeliverClose, after the video is
  // gone.
  adsMediation_->OnRewardedSuccess.push_back([this] { OnMain([](auto& c) { c.gotRewarded = true; }); });
  adsMediation_->OnRewardedClosed.push_back([this] { OnMain([](auto& c) { c.HandleClosed(); }); });
  // Init follows the subscriptions because it may start the network's thread, and the adapter
  // walks its callback lists without a lock.
  adsMediation_->Init();
}

void AdsMediationController::Start() {
  if (!primary_) return;
  mainThread_ = std::this_thread::get_id();
  watchdog_ = StartCoroutine(Watchdog());
}

void AdsMediationController::Update() {
  if (primary_ && adsMediation_) adsMediation_->Tick(engine::Time::unscaledTime());
}

void AdsMediationController::OnDestroy() {
  if (!primary_) return;
  // The token goes first: answers still queued in the dispatcher hold a weak_ptr to it, find it
  // expired and do nothing.
  alive_.reset();
  adsMediation_.reset();  // stops the network's thread
  if (s_instance == this) s_instance = nullptr;
}

// The token is tested when the work runs, not when it is posted, so a controller destroyed in
// between is never touched.
void AdsMediationController::OnMain(std::function<void(AdsMediationController&)> fn) {
  std::weak_ptr<int> alive = alive_;
  auto run = [this, alive, fn = std::move(fn)] {
    if (alive.lock()) fn(*this);
  };
  if (std::this_thread::get_id() == mainThread_) run();
  else ZTFMainThreadDispatcher::Post(std::move(run));
}

// --- rewarded video -----------------------------------------------------------------

void AdsMediationController::InitRewardedAds() {
  if (_rewardedInitialized) return;
  // Set before the coroutine starts, so a repeated call during the settings wait cannot begin a
  // second load.
  _rewardedInitialized = true;
  StartCoroutine(StartRewarded());
}

engine::Routine AdsMediationController::StartRewarded() {
  double until = engine::Time::unscaledTime() + RUNTIME_SETTINGS_WAIT_SECONDS;
  // Loading goes ahead after 5 s even if the runtime settings never arrive.
  co_await engine::WaitWhile(
      [until] { return !ZentrofaSDK::IsRuntimeApiLoaded() && engine::Time::unscaledTime() < until; });
  adsMediation_->InitRewardedAds();
  LoadRewardedAds();
}

bool AdsMediationController::IsRewardedAvailable() const {
  return adsMediation_ && adsMediation_->IsRewardedAdsAvailable();
}

std::string AdsMediationController::LoadedRewardedNetwork() const {
  return adsMediation_ ? adsMediation_->LoadedRewardedNetworkName() : "none";
}

void AdsMediationController::LoadRewardedAds() {
  _rewardedLoading = true;
  // The watchdog measures a load's age from this request time, not from its answer.
  _lastLoadRewardedTimestamp = UnixNow();
  adsMediation_->LoadRewardedAds();
}

void AdsMediationController::HandleLoaded() {
  _rewardedLoading = false;
  rewardedRetryAttempt = 0;
  _onRewardedReady.Invoke(true);
}

void AdsMediationController::HandleLoadFailed() {
  _rewardedLoading = false;
  // Counted before the delay is computed, so the first failure waits 2 s and the second 4 s;
  // HandleLoaded sets the count back to 0.
  ++rewardedRetryAttempt;
  StartCoroutine(RetryLoad(RetryDelaySeconds(rewardedRetryAttempt)));
}

engine::Routine AdsMediationController::RetryLoad(float seconds) {
  co_await engine::WaitSecondsRealtime(seconds);
  LoadRewardedAds();
}

engine::Routine AdsMediationController::Watchdog() {
  for (;;) {
    co_await WaitObjects::WaitFor45Seconds();
    // A timestamp of 0 means no load was requested yet. The age must exceed 59, so 59 s is left
    // alone and 60 s reloads. llabs lets a wall clock that was set back count as stale too, where
    // a plain difference would stay negative.
    if (_lastLoadRewardedTimestamp != 0 && std::llabs(UnixNow() - _lastLoadRewardedTimestamp) > STALE_LOAD_SECONDS &&
        !IsRewardedAvailable() && !_rewardedLoading)
      LoadRewardedAds();
  }
}

void AdsMediationController::ShowRewardedAds(const std::string& placement, std::function<void()> onShowFailed,
                                             std::function<void(bool)> onFinished) {
  // Clears a reward left from an earlier show, so it cannot count for this one.
  gotRewarded = false;
  onRewardedShowFailed = std::move(onShowFailed);
  onRewardedFinished = std::move(onFinished);
  adsMediation_->ShowRewardedAds(placement);
}

void AdsMediationController::HandleClosed() {
  StartCoroutine(DeliverClose());
  LoadRewardedAds();
}

engine::Routine AdsMediationController::DeliverClose() {
  // A frame's grace for a reward the network reports just after the close.
  co_await engine::NextFrame();
  bool rewarded = gotRewarded;
  gotRewarded = false;
  // The callbacks leave the members before the call, so `finished` may start another show without
  // its new callbacks being wiped here. The explicit nullptr is needed because a moved-from
  // std::function has no specified content.
  auto finished = std::move(onRewardedFinished);
  onRewardedFinished = nullptr;
  onRewardedShowFailed = nullptr;
  if (finished) finished(rewarded);
}

// Ends the request through the failure callback alone; onFinished is dropped uncalled. As in
// DeliverClose, the members are cleared before the caller's code runs.
void AdsMediationController::HandleDisplayFailed() {
  auto failed = std::move(onRewardedShowFailed);
  onRewardedShowFailed = nullptr;
  onRewardedFinished = nullptr;
  if (failed) failed();
  LoadRewardedAds();
}

// --- consent ------------------------------------------------------------------------

void AdsMediationController::StartConsentProgress(std::function<void()> onConsentFinished) {
  _onConsentFinished.push_back(std::move(onConsentFinished));
  if (consentInProgress_) return;  // the open form answers this request too
  // With no form needed, the callback runs before StartConsentProgress returns.
  if (ZTFData::PopupConsentShowed() || !ZTFData::EligibleToShowAds()) {
    FinishConsent();
    return;
  }
  OpenConsentForm();
}

void AdsMediationController::ChangeConsent(std::function<void()> onFinished) {
  _onConsentFinished.push_back(std::move(onFinished));
  if (!consentInProgress_) OpenConsentForm();
}

void AdsMediationController::OpenConsentForm() {
  auto form = ConsentForm();
  // Callers still get their callback without a form, so a start-up sequence waiting on consent
  // goes on.
  if (!form) {
    ZDebug::LogError("consent: no consent form is installed");
    FinishConsent();
    return;
  }
  // Set before Show, because a form that answers at once on the main thread clears the flag inside
  // that call; setting it afterwards would leave it stuck at true.
  consentInProgress_ = true;
  std::weak_ptr<int> alive = alive_;
  form->Show([this, alive](bool ok, bool personalized) {
    if (!alive.lock()) return;
    OnMain([ok, personalized](auto& c) {
      // An error stores neither the shown flag nor a choice, so a later StartConsentProgress can
      // open the form again. The waiting callbacks run either way.
      if (!ok) {
        ZDebug::LogError("consent: the form reported an error");
      } else {
        ZTFData::SetPopupConsentShowed(true);
        engine::PlayerPrefs::SetInt(CONSENT_PERSONALIZED_ADS, personalized ? 1 : 0);
      }
      c.consentInProgress_ = false;
      c.FinishConsent();
    });
  });
}

void AdsMediationController::FinishConsent() {
  // Taking the list first lets a callback request consent again: the new entry lands in the
  // emptied member, not in the vector being walked.
  auto callbacks = std::move(_onConsentFinished);
  _onConsentFinished.clear();
  for (auto& cb : callbacks)
    if (cb) cb();
}

}  // namespace ZentrofaFoundation
