#pragma once
// ScoreObject: the score record of one scoring object (coin, key, heart,
// enemy). Pays its points into the level score when the object is taken or
// killed, shows the pooled "+coins" effect, and carries the id the level map
// gives it so taken keys and eaten hearts are remembered.
#include "level/ScoringObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ScoreObject : public engine::Component, public ScoringObject {
 public:
  int score = 10;
  int objectId = -1;
  engine::Handle<engine::GameObject> efCoins;
  TypeObject typeObject = TypeObject::Coin;

  void SetScore();

  /// Points toward the level's total. A heart pays a life, and scores only
  /// when the lives are full, so it never counts into the total: otherwise a
  /// level with hearts could not reach three stars.
  int ScorePoints() const override { return typeObject == TypeObject::Heart ? 0 : score; }
  TypeObject ObjectType() const override { return typeObject; }
  void AssignObjectId(int id) override { objectId = id; }

  /// Coins paid 0.4 s after a video-coin pickup.
  static constexpr int COINS_ADS_REWARD = 50;
};

/// Marks collectible `id` of the level being played as eaten, under the
/// level's own kind (main, bonus, Christmas) so the level map hides it next time.
void MarkEaten(int id);

}  // namespace game
