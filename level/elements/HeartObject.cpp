/*
 * Turns a touch by the ball into a life or coins. A plain heart goes straight from the trigger to
 * CollectedHeart; a video heart asks RewardedVideo first, and the closing callback leads to
 * CollectedHeart or ShowFail. activeObject blocks another request from the start of the video
 * until half a second after a failure. The payout goes both to the stored GameData and to the
 * running Attempt.
 */
#include "level/elements/HeartObject.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "level/Attempt.h"
#include "level/Ball.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "level/elements/RewardedVideo.h"
#include "level/ScoreObject.h"

namespace game {

void HeartObject::Awake() {
  if (!score) score = GetComponent<ScoreObject>();
}

void HeartObject::Start() {
  txtCoins = "+" + std::to_string(coins);
  startCoins_ = coins;
}

bool HeartObject::LivesFull() {
  // With no attempt running this is false, so the heart is then paid as a life.
  auto* a = Attempt::Current();
  return a && a->LivesFull();
}

void HeartObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(Constants::TAG_PLAYER) || activeObject) return;
  if (!canAds) {
    CollectedHeart();
    return;
  }
  // The callbacks hold a handle instead of this, so a call that comes after the heart is gone does
  // nothing.
  engine::Handle<HeartObject> h(this);
  RewardedVideo::Show("in_game_heart", {[h] { if (auto* s = h.Get()) s->OnRewardedNotAvailable(); },
                                        [h] { if (auto* s = h.Get()) s->OnRewardedStart(); },
                                        [h](bool ok) { if (auto* s = h.Get()) s->OnRewardedClosed(ok); }});
}

void HeartObject::CollectedHeart() {
  GameData::Transaction pickup;  // the life, the coins, the score and the eaten mark land together
  if (LivesFull()) {
    // The default 5 coins become 50 in payout and label. The field itself is changed, hence the
    // reset from startCoins_ in the other branch.
    coins *= 10;
    txtCoins = "+" + std::to_string(coins);
    if (score) score->SetScore();
  } else {
    coins = startCoins_;
    GameData::SetLife(GameData::Life() + 1);
    if (auto* a = Attempt::Current()) a->TakeLife();
    if (auto* a = heartAnim.Get()) a->SetActive(true);
    // The heart flies into the health bar; the bar counts the life when it lands.
    engine::Routines::StartGlobal([](engine::Handle<engine::GameObject> anim) -> engine::Routine {
      // This runs as a global routine because the heart's own object is switched off below, long
      // before the wait ends.
      co_await engine::WaitSeconds(1.5f);
      if (auto* a = Attempt::Current()) a->LifeArrived();
      if (auto* a = anim.Get()) a->SetActive(false);
    }(heartAnim));
  }
  GameData::SetCoins(GameData::Coins() + coins);
  Attempt::AddCoins(coins);
  gameObject()->SetActive(false);
  if (!canAds && score) MarkEaten(score->objectId);
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_KEY_TAKEN);
}

void HeartObject::OnRewardedStart() {
  if (auto* ball = Ball::Current()) ball->StopControl();
  activeObject = true;
}

void HeartObject::OnRewardedNotAvailable() { ShowFail(); }

void HeartObject::OnRewardedClosed(bool success) {
  engine::Time::SetTimeScale(1);
  if (success) CollectedHeart();
  else ShowFail();
}

void HeartObject::ShowFail() {
  if (auto* n = notVideo.Get()) n->SetActive(true);
  StartCoroutine([](HeartObject* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.5f);
    self->activeObject = false;
  }(this));
}

}  // namespace game
