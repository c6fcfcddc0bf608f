/*
 * Ties the life refill notification to the application's pause state: GameData decides whether one
 * is due, and NotificationMobile schedules or cancels it.
 */
#include "core/LifeRefillNotifier.h"

#include "core/GameData.h"
#include "engine/ui/Localization.h"
#include "services/NotificationMobile.h"

namespace game {

void LifeRefillNotifier::Awake() {
  // The notification component's end also ends the first-session tutorial flag.
  destroyed_ = NotificationMobile::destroyed().Subscribe([] { GameData::SetNewUserFinishTut(false); });
}

void LifeRefillNotifier::OnApplicationPause(bool paused) {
  auto* n = NotificationMobile::instance;
  if (!n) return;
  engine::DateTime refill = GameData::NextRefillTime();
  // Zero ticks means there is no refill moment to announce; that case, like unlimited life, takes
  // the cancel branch.
  if (paused && GameData::Life() <= 0 && !GameData::UnlimitedLife() && refill.Ticks() != 0) {
    // The texts are looked up at each such pause and stored before the scheduling call.
    n->liveRefillTitle = engine::Localization::Get(NotificationMobile::TERM_TITLE);
    n->liveRefillContent = engine::Localization::Get(NotificationMobile::TERM_CONTENT);
    n->NotificationAllLivesRefill(refill);
  } else {
    n->CancelNoti();
  }
}

}  // namespace game
