#pragma once
// MapLevel: the root of every level map. Carries the level's scoring rules
// (total score, star thresholds, the goal's bonus), its kind (boss, hard,
// bonus), its start marker and camera bounds, and the effect pools.
#include <string>
#include <vector>

#include "core/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace game {

class MapLevel : public engine::Component {
 public:
  static inline MapLevel* instance = nullptr;
  /// Heard when a level's root starts (its first frame): the camera takes its bounds.
  static engine::Event<MapLevel&>& started();

  engine::Handle<engine::GameObject> posStartPlayer;
  float oneStar = 0.3f;
  float twoStar = 0.6f;
  float threeStar = 0.9f;
  int totalScore = 0;
  int totalScoreForProgress = 0;
  int scoreComplete = 0;
  engine::Handle<engine::GameObject> objects;
  engine::Handle<engine::GameObject> items;
  engine::Handle<engine::GameObject> posMin;
  engine::Handle<engine::GameObject> posMax;
  /// World y of the map's lower edge (set by the loader): a ball that falls
  /// this far below it has left the map and dies.
  float bottom = -1e9f;
  static constexpr float kFallOutDepth = 2.0f;
  bool levelBoss = false;
  bool hardLevel = false;
  bool levelBonus = false;
  ResourceDetail rescueCharacter = ResourceDetail::None;
  int pool = 5;
  bool breakIce = false;
  /// What the level is about, in a few words (a designer's note; play ignores it).
  std::string idea;
  std::vector<engine::Handle<engine::GameObject>> poolFxCoins;
  std::vector<engine::Handle<engine::GameObject>> poolBreakIce;

  /// At creation (before the level controller's first frame): totals and hidden keys.
  void Awake() override;
  /// First frame: star markers, camera bounds, effect pools.
  void Start() override;
  void OnDestroy() override;

  /// Stars for a score: 3, 2, 1 or 0 against the thresholds.
  int StarLevel(int scores) const;
  static int StarsFor(int scores, int total, float one, float two, float three);
  /// Whether key object `id` was already taken (in a won attempt or before a revive).
  bool CollectedObject(int id) const;
  engine::GameObject* GetPoolFxCoins();
  engine::GameObject* GetPoolBroken();
  void SetTotalScore();
  /// The start position in world units.
  engine::Vec2 StartPosition() const;
};

}  // namespace game
