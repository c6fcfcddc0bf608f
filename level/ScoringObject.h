#pragma once
// What a scoring object (coin, key, heart, enemy) offers the level map: its
// points, its kind, and the id it is remembered under. The pickups' score
// record implements it; MapLevel finds every implementer among the scene's
// components.
namespace game {

class ScoringObject {
 public:
  enum class TypeObject { Coin = 0, Enemy = 1, Key = 2, Heart = 3, CoinsAds = 4 };
  virtual ~ScoringObject() = default;
  virtual int ScorePoints() const = 0;
  virtual TypeObject ObjectType() const = 0;
  virtual void AssignObjectId(int id) = 0;
};

}  // namespace game
