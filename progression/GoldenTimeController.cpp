/*
 * Runs the countdowns around a stored period of unlimited lives. FirstFrame waits for remote
 * config and chooses a path: CheckTime leads through LeadIn to ClaimResource, while a joined or
 * prize period goes straight to CountUnlimtedLife. Period then watches the stored end and
 * EndPeriod clears the flags. Both countdowns share timer_, and listeners learn of the start and
 * the end through the event.
 */
#include "progression/GoldenTimeController.h"

#include <cmath>

#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/platform/GameClock.h"
#include "services/RemoteConfigManager.h"

namespace game {
namespace {

int64_t WholeSecondsUntil(const engine::DateTime& when) {
  // The small margin absorbs rounding: 59.9995 seconds counts as 60, where a plain floor would
  // give 59.
  return static_cast<int64_t>(std::floor(when.SecondsSince(engine::GameClock::Now()) + 0.001));
}

}  // namespace

engine::Event<bool>& GoldenTimeController::unlimitedLifeChanged() {
  static engine::Event<bool> event;
  return event;
}

void GoldenTimeController::Start() {
  if (!instance) instance = this;
  StartCoroutine(FirstFrame());
}

void GoldenTimeController::OnDestroy() {
  if (instance.Get() == this) instance = {};
}

engine::Routine GoldenTimeController::FirstFrame() {
  // Remote config answers once its fetch has finished, activated or not (a
  // failed or offline fetch leaves the defaults and earlier values), so an
  // offline player's period still ends.
  co_await engine::WaitUntil([] { return RemoteConfigManager::remoteConfigActivated() || RemoteConfigManager::remoteConfigFetchError(); });
  // Without a stored period there is nothing to count, so the routine ends here.
  if (!GameData::UnlimitedLife()) co_return;
  goldenEnabled = RemoteConfigManager::GetBool(RemoteConfigManager::GOLDEN_TIME_ENABLED);
  dayNow = engine::GameClock::Now();
  startAt = GameData::StartUnlimtedLifeFirstLevel();
  if (!goldenEnabled) {
    GameData::SetJoinedGoldenTime(false);
    // With the flag off, only a prize period gets a countdown and so an end.
    if (GameData::UnlimitedLifePrize()) CountUnlimtedLife();
    co_return;
  }
  if (GameData::JoinedGoldenTime()) CountUnlimtedLife();
  else CheckTime();
}

// Works from startAt and dayNow, which must be filled first, as FirstFrame does.
void GoldenTimeController::CheckTime() {
  int64_t d = static_cast<int64_t>(std::floor(startAt.SecondsSince(dayNow)));
  // The button shows only while the start is near (within secondsBeforeInComing).
  if (auto* b = btnGoldenTime.Get()) b->SetActive(!(d > secondsBeforeInComing || startAt < dayNow) && !GameData::JoinedGoldenTime());
  // Once the golden time has been shown, a start 10800 seconds or more away begins no countdown.
  if (GameData::ShowedGoldenTime() && d >= secondsBeforeInComing) return;
  seconds = d;
  if (!GameData::JoinedGoldenTime()) CountTimer();
}

void GoldenTimeController::CountTimer() {
  // Stopping the earlier routine keeps two countdowns from running at once.
  engine::Routines::Stop(timer_);
  timer_ = StartCoroutine(LeadIn());
}

engine::Routine GoldenTimeController::LeadIn() {
  for (;;) {
    // A start already past gives a negative number and is claimed without waiting.
    if (seconds <= 0) {
      ClaimResource();
      co_return;
    }
    // Lowered before it is shown, so a count of 5 first displays 4.
    --seconds;
    if (auto* t = txtTime.Get()) t->SetText(Helper::getFormattedTimeFromSeconds(static_cast<double>(seconds)));
    co_await engine::WaitSeconds(1);
  }
}

void GoldenTimeController::ClaimResource() {
  SetUnlimitedLife();
  GameData::SetJoinedGoldenTime(true);
  CountUnlimtedLife();
}

// Writes nothing to the store: it hides the button and tells listeners that unlimited lives are
// on.
void GoldenTimeController::SetUnlimitedLife() {
  if (auto* b = btnGoldenTime.Get()) b->SetActive(false);
  unlimitedLifeChanged().Invoke(true);
}

void GoldenTimeController::CountUnlimtedLife() {
  SetUnlimitedLife();
  engine::Routines::Stop(timer_);
  timer_ = StartCoroutine(Period());
}

engine::Routine GoldenTimeController::Period() {
  // Read from the stored end every second, so a pause or a slow frame never
  // stretches the period.
  for (;;) {
    int64_t left = WholeSecondsUntil(GameData::LastTimeUnlimitedLife());
    if (left <= 0) break;
    if (auto* t = txtTimeCountDownUnlimited.Get()) t->SetText(Helper::getFormattedTimeFromSeconds(static_cast<double>(left)));
    co_await engine::WaitSeconds(1);
  }
  // Cleared first, so timer_ no longer names this finishing routine when EndPeriod calls the
  // listeners.
  timer_ = {};
  EndPeriod();
}

void GoldenTimeController::EndPeriod() {
  {
    GameData::Transaction end;
    GameData::SetJoinedGoldenTime(false);
    GameData::SetUnlimitedLife(false);
    GameData::SetUnlimitedLifePrize(false);
  }
  if (auto* t = txtTimeCountDownUnlimited.Get()) t->SetText("");
  // Sent after the transaction's scope, when the three flags have been cleared.
  unlimitedLifeChanged().Invoke(false);
}

}  // namespace game
