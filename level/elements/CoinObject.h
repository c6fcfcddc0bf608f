#pragma once
// CoinObject: a coin the ball collects by touching it. Worth double while the
// player holds the double-coin booster; a video coin pays only after a watched
// rewarded video; an item coin, once taken, stays gone in later runs.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ScoreObject;

class CoinObject : public engine::Component {
 public:
  int coins = 1;
  ScoreObject* score = nullptr;
  bool canAds = false;
  engine::Handle<engine::GameObject> notVideo;
  bool itemCoins = false;
  bool activeObject = false;

  /// At creation: takes the score record on its own object.
  void Awake() override;
  /// When enabled: doubles the value under the double-coin booster (once).
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void AddCoins();
  void OnRewardedAdsStart();
  void OnRewardedAdsNotAvailable();
  void OnRewardedClosed(bool success);
  void ResetActiveObject();

 private:
  bool doubled_ = false;
};

}  // namespace game
