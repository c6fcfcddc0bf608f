#include "level/ScoreObject.h"

#include "core/GameData.h"
#include "level/Attempt.h"
#include "level/LevelRef.h"
#include "level/MapLevel.h"
#include "engine/core/Routine.h"

namespace game {

void MarkEaten(int id) {
  LevelRef::Selected().MarkEaten(id);
}

void ScoreObject::SetScore() {
  GameData::SetScores(GameData::Scores() + score);
  if (auto* a = Attempt::Current()) a->AddScore(score);
  // The payouts do not depend on the effect: an empty pool only costs the flight.
  // They run as owner-less routines because the pickup deactivates right after.
  if (typeObject == TypeObject::CoinsAds) {
    // The coins and their received count land together, when the coins reach the counter.
    engine::Routines::StartGlobal([]() -> engine::Routine {
      co_await engine::WaitSeconds(0.4f);
      GameData::Transaction payout;
      GameData::SetCoinReceived(GameData::CoinReceived() + COINS_ADS_REWARD);
      GameData::SetCoins(GameData::Coins() + COINS_ADS_REWARD);
    }());
  }
  if (!efCoins.Get() && MapLevel::instance) efCoins = MapLevel::instance->GetPoolFxCoins();
  engine::GameObject* fx = efCoins.Get();
  if (!fx) {
    if (typeObject == TypeObject::Key)
      if (auto* a = Attempt::Current()) a->ShowKeys();
    return;
  }
  fx->SetActive(true);
  engine::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : &transform();
  fx->transform().SetPosition(first->position());
  engine::Handle<engine::GameObject> h(fx);
  if (typeObject == TypeObject::Key) {
    // The key flies to the HUD counter; the counter shows the running total when it lands.
    engine::Routines::StartGlobal([](engine::Handle<engine::GameObject> e) -> engine::Routine {
      co_await engine::WaitSeconds(1.5f);
      if (auto* a = Attempt::Current()) a->ShowKeys();
      if (auto* g = e.Get()) g->SetActive(false);
    }(h));
  }
  engine::Routines::StartGlobal([](engine::Handle<engine::GameObject> e) -> engine::Routine {
    co_await engine::WaitSeconds(2.0f);
    if (auto* g = e.Get()) g->SetActive(false);
  }(h));
}

}  // namespace game
