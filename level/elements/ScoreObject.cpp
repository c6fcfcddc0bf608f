#include "level/elements/ScoreObject.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/MapLevel.h"
#include "core/UIGameController.h"
#include "engine/core/Routine.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {

void MarkEaten(int id) {
  std::string prefix = GameController::PlayedPrefix();
  int level = GameController::PlayedLevel();
  if (prefix.empty()) GameData::SetEatHeartLevel(id, level, 1);
  else engine::PlayerPrefs::SetInt(prefix + GameData::GetEatHeartKey(id, level), 1);
}

void ScoreObject::SetScore() {
  GameData::SetScores(GameData::Scores() + score);
  if (auto* gc = GameController::instance) {
    gc->curScore += score;
    if (auto* ui = UIGameController::instance) ui->SetProcess(gc->curScore);
  }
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
      if (auto* ui = UIGameController::instance) ui->SetTextKeyCollected(GameData::curKey);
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
      if (auto* ui = UIGameController::instance) ui->SetTextKeyCollected(GameData::curKey);
      if (auto* g = e.Get()) g->SetActive(false);
    }(h));
  }
  engine::Routines::StartGlobal([](engine::Handle<engine::GameObject> e) -> engine::Routine {
    co_await engine::WaitSeconds(2.0f);
    if (auto* g = e.Get()) g->SetActive(false);
  }(h));
}

}  // namespace game
