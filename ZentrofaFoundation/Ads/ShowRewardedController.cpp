/*
 * Runs one rewarded-video attempt from the button press to its outcome and passes that outcome to
 * the callbacks set on the component. Show() tests in a fixed order for a missing ads controller,
 * no connection and no loaded video, and otherwise hands two callbacks to the ads controller. The
 * three Invoke methods all end in OnPostAdsShowing, where hooks shared by all
 * ShowRewardedController objects turn the sound back on. The spinner component works on its own,
 * hiding a button's icon until the ads controller reports a video.
 */
#include "ZentrofaFoundation/Ads/ShowRewardedController.h"

#include "ZentrofaFoundation/Ads/AdsMediationController.h"
#include "ZentrofaFoundation/BuiltinAnalytics.h"
#include "ZentrofaFoundation/CrashReporter.h"
#include "ZentrofaFoundation/ZDebug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"

namespace ZentrofaFoundation {
namespace {
// Built on first use, so start-up code can set the hooks at any moment; members left unset stay
// empty, which is why callers test them first.
ShowRewardedController::GameHooks& Hooks() {
  static ShowRewardedController::GameHooks h;
  return h;
}
}  // namespace

void BaseShowRewardedController::Show() {
  auto* ads = AdsMediationController::Instance();
  if (!ads) {
    // The SDK starts the controller; without it no video can be offered.
    ZDebug::LogWarning("rewarded video '", _placement, "': the ads controller has not started");
    InvokeOnRewardedAdsNotAvailable();
    return;
  }
  // Taken before the connection test so that the offline event still tells whether a video was
  // loaded.
  bool hasAds = ads->IsRewardedAvailable();
  auto extras = GetWillShowRewardedAdsExtrasParameters();
  if (!engine::Http::IsReachable()) {
    InvokeOnRewardedAdsNotAvailable();
    BuiltinAnalytics::LogWillShowRewardedAds(hasAds, ads->LoadedRewardedNetwork(), _placement, extras);
    OnNoInternetConnection();
    return;
  }
  if (!hasAds) {
    BuiltinAnalytics::LogWillShowRewardedAds(false, ads->LoadedRewardedNetwork(), _placement, extras);
    InvokeOnRewardedAdsNotAvailable();
    return;
  }
  OnPreAdsShowing();
  if (_onRewardedAdsStart) _onRewardedAdsStart();
  BuiltinAnalytics::LogWillShowRewardedAds(true, ads->LoadedRewardedNetwork(), _placement, extras);
  // The answer may come after this component is destroyed; the handle then yields null and the
  // answer is dropped.
  engine::Handle<BaseShowRewardedController> self(this);
  ads->ShowRewardedAds(
      _placement,
      [self] {
        if (auto* s = self.Get()) s->InvokeOnRewaredAdsFailedToShow();
      },
      [self](bool success) {
        if (auto* s = self.Get()) s->InvokenOnRewardedAdsClosed(success);
      });
}

// Also reached without OnPreAdsShowing having run, so the silenceAudio hook must accept false with
// no true before it.
void BaseShowRewardedController::InvokeOnRewardedAdsNotAvailable() {
  if (_onRewardedAdsNotAvailable) _onRewardedAdsNotAvailable();
  OnPostAdsShowing();
}

void BaseShowRewardedController::InvokeOnRewaredAdsFailedToShow() {
  if (_onRewardedAdsFailedToShow) _onRewardedAdsFailedToShow();
  // "Started" was raised, so whoever waits for the close gets one: no reward.
  if (_onRewardedAdsClosed) _onRewardedAdsClosed(false);
  OnPostAdsShowing();
}

void BaseShowRewardedController::InvokenOnRewardedAdsClosed(bool success) {
  if (_onRewardedAdsClosed) _onRewardedAdsClosed(success);
  OnPostAdsShowing();
}

void ShowRewardedController::SetGameHooks(GameHooks hooks) { Hooks() = std::move(hooks); }

void ShowRewardedController::OnPreAdsShowing() {
  if (Hooks().silenceAudio) Hooks().silenceAudio(true);
}

void ShowRewardedController::OnPostAdsShowing() {
  if (Hooks().silenceAudio) Hooks().silenceAudio(false);
}

void ShowRewardedController::OnNoInternetConnection() {
  if (showNoInternetPopup && Hooks().showNoInternetPopup) Hooks().showNoInternetPopup();
}

// --- VideoAdLoadingSpinnerController -------------------------------------------------

void VideoAdLoadingSpinnerController::OnEnable() {
  if (auto* icon = videoIcon.Get()) icon->SetActive(true);
  if (auto* s = spinner.Get()) s->SetActive(false);
}

// Repeated calls show the spinner again but subscribe once. Without an ads controller the flag
// stays false, so a later call tries again.
void VideoAdLoadingSpinnerController::ActivateWaitingState() {
  if (auto* icon = videoIcon.Get()) icon->SetActive(false);
  if (auto* s = spinner.Get()) s->SetActive(true);
  if (subscribeVideoAdAvailableEvent) return;
  if (auto* ads = AdsMediationController::Instance()) {
    readySub_ = ads->OnRewarededReady().Subscribe([this](bool ready) { OnRewardedReady(ready); });
    subscribeVideoAdAvailableEvent = true;
  }
}

void VideoAdLoadingSpinnerController::OnRewardedReady(bool) {
  if (auto* s = spinner.Get()) s->SetActive(false);
  if (auto* icon = videoIcon.Get()) icon->SetActive(true);
  else CrashReporter::Log("spinner is null at: " + gameObject()->name());
}

void VideoAdLoadingSpinnerController::OnDisable() {
  if (!subscribeVideoAdAvailableEvent) return;
  readySub_ = engine::Subscription();
  // Lets the next ActivateWaitingState subscribe again after the button is re-enabled.
  subscribeVideoAdAvailableEvent = false;
}

}  // namespace ZentrofaFoundation
