/*
 * Pays out a coin when the player touches it. A plain coin goes straight to AddCoins; a video coin
 * first asks for a rewarded video, whose callbacks lead to AddCoins on success or to
 * ResetActiveObject otherwise. While `activeObject` is set, further touches are ignored.
 */
#include "level/elements/CoinObject.h"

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

void CoinObject::Awake() {
  // A record assigned beforehand is kept.
  if (!score) score = GetComponent<ScoreObject>();
}

void CoinObject::OnEnable() {
  // Re-enabling must not double the value again.
  if (!doubled_ && GameData::IsDoubleCoin() && !canAds) {
    coins *= 2;
    doubled_ = true;
  }
}

void CoinObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(Constants::TAG_PLAYER) || activeObject) return;
  if (canAds) {
    // The callbacks hold handles, not a raw pointer, because the coin may be gone by the time they
    // run.
    RewardedVideo::Show("in_game_coin", {[h = engine::Handle<CoinObject>(this)] {
                                           if (auto* c = h.Get()) c->OnRewardedAdsNotAvailable();
                                         },
                                         [h = engine::Handle<CoinObject>(this)] {
                                           if (auto* c = h.Get()) c->OnRewardedAdsStart();
                                         },
                                         [h = engine::Handle<CoinObject>(this)](bool ok) {
                                           if (auto* c = h.Get()) c->OnRewardedClosed(ok);
                                         }});
    return;
  }
  AddCoins();
  if (itemCoins && score) MarkEaten(score->objectId);
}

void CoinObject::AddCoins() {
  GameData::Transaction pickup;  // the coins and the score land together
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_COINS);
  // A video coin adds nothing to the balance here; a score record of kind CoinsAds pays its 50
  // coins later.
  if (!canAds) GameData::SetCoins(GameData::Coins() + coins);
  Attempt::AddCoins(coins);
  if (score) score->SetScore();
  gameObject()->SetActive(false);
}

void CoinObject::OnRewardedAdsStart() {
  if (auto* ball = Ball::Current()) ball->StopControl();
  activeObject = true;
}

void CoinObject::OnRewardedAdsNotAvailable() {
  if (auto* n = notVideo.Get()) n->SetActive(true);
  ResetActiveObject();
}

void CoinObject::OnRewardedClosed(bool success) {
  engine::Time::SetTimeScale(1);
  if (success) AddCoins();
  else ResetActiveObject();
}

void CoinObject::ResetActiveObject() {
  // The coin is passed as a parameter because the coroutine keeps its own copy, whereas a capture
  // would die with the temporary lambda.
  StartCoroutine([](CoinObject* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.5f);
    self->activeObject = false;
  }(this));
}

}  // namespace game
