/*
 * Computes a level's score totals, hides items taken in earlier play and keeps pools of effect
 * objects. Awake publishes the instance and runs SetTotalScore, so totals and item ids exist
 * before Start announces the star limits and the level and fills the pools. Later, StarLevel rates
 * scores against those totals, and the pool getters hand out idle effects or make more.
 * RegisterLevelElements exposes the settings that a map may change.
 */
#include "level/MapLevel.h"

#include <algorithm>

#include "core/GameData.h"
#include "level/Attempt.h"
#include "level/ElementRegistry.h"
#include "level/LevelRef.h"
#include "level/ScoringObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace game {

void MapLevel::Awake() {
  instance = this;
  SetTotalScore();
}

engine::Event<MapLevel&>& MapLevel::started() {
  static engine::Event<MapLevel&> e;
  return e;
}

void MapLevel::OnDestroy() {
  // Clears the pointer only if it is still this level's, so a newer level that has already run
  // Awake keeps its own.
  if (instance == this) instance = nullptr;
}

void MapLevel::SetTotalScore() {
  // Starts from zero so that a repeated call does not add to the old sum.
  totalScore = 0;
  for (ScoringObject* s : engine::FindObjectsOfType<ScoringObject>()) totalScore += s->ScorePoints();
  if (auto* container = items.Get()) {
    int i = 0;
    for (engine::Transform* child : container->transform().children()) {
      auto* s = child->gameObject()->GetComponentInChildren<ScoringObject>(true);
      // Children without a scoring object use up no id: coin, decoration, key gives 0, none, 1.
      // Eaten marks and taken keys are saved by this id, so reordering items in a map shifts which
      // ones they refer to.
      if (!s) continue;
      s->AssignObjectId(i);
      // A key also hides when its id is in the current GameData list; other items hide only by
      // their saved eaten mark.
      bool hide = (s->ObjectType() == ScoringObject::TypeObject::Key && CollectedObject(i)) ||
                  LevelRef::Selected().EatenBefore(i);
      if (hide) child->gameObject()->SetActive(false);
      ++i;
    }
  }
  // The goal's bonus is the share above the three-star threshold. With threeStar 0.75 and objects
  // worth 400, the bonus is 100, the total 500 and the progress total 375. The casts drop
  // fractions.
  int b = static_cast<int>((1 - threeStar) * static_cast<float>(totalScore));
  totalScore += b;
  scoreComplete = b;
  totalScoreForProgress = static_cast<int>(threeStar * static_cast<float>(totalScore));
}

void MapLevel::Start() {
  Attempt::starLimits().Invoke(oneStar, twoStar, threeStar);
  started().Invoke(*this);
  if (engine::Resources::Exists("Fx/fxCoins"))
    for (int i = 0; i < pool; ++i)
      if (auto* fx = engine::Instantiate("Fx/fxCoins", gameObject())) {
        fx->SetActive(false);
        poolFxCoins.emplace_back(fx);
      }
  // Without breakIce this pool starts empty, and GetPoolBroken makes its effects on demand.
  if (breakIce && engine::Resources::Exists("Fx/Broken"))
    for (int i = 0; i < pool; ++i)
      if (auto* fx = engine::Instantiate("Fx/Broken", gameObject())) {
        fx->SetActive(false);
        poolBreakIce.emplace_back(fx);
      }
}

int MapLevel::StarsFor(int s, int total, float one, float two, float three) {
  float score = static_cast<float>(s), t = static_cast<float>(total);
  // Tested from the highest threshold down, so the shares must rise from one to three. A score
  // equal to a threshold earns it: with total 500 and two at 0.5, 250 gives two stars.
  if (score >= three * t) return 3;
  if (score >= two * t) return 2;
  if (score >= one * t) return 1;
  return 0;
}

int MapLevel::StarLevel(int scores) const { return StarsFor(scores, totalScore, oneStar, twoStar, threeStar); }

bool MapLevel::CollectedObject(int id) const {
  if (LevelRef::Selected().KeyTakenBefore(id)) return true;
  return std::find(GameData::objectsId.begin(), GameData::objectsId.end(), id) != GameData::objectsId.end();
}

namespace {
engine::GameObject* FromPool(std::vector<engine::Handle<engine::GameObject>>& pool, const char* path,
                             engine::GameObject* parent) {
  // An effect counts as free while inactive, so a caller must activate what it gets or the next
  // call may return the same one. Handles to destroyed objects are skipped. With none free the
  // pool grows by one, beyond its starting size if need be; the result is null if the effect
  // cannot be made.
  for (auto& h : pool)
    if (auto* g = h.Get(); g && !g->activeSelf()) return g;
  auto* g = engine::Instantiate(path, parent);
  if (g) pool.emplace_back(g);
  return g;
}
}  // namespace

engine::GameObject* MapLevel::GetPoolFxCoins() { return FromPool(poolFxCoins, "Fx/fxCoins", gameObject()); }
engine::GameObject* MapLevel::GetPoolBroken() { return FromPool(poolBreakIce, "Fx/Broken", gameObject()); }

engine::Vec2 MapLevel::StartPosition() const {
  if (auto* g = posStartPlayer.Get()) return g->transform().position();
  // With no start marker, or one already destroyed, the level root's own position serves.
  return transform().position();
}

// The level's own element: set as the map's class; its fields are map properties.
void RegisterLevelElements() {
  // The quoted names are the property names maps use, so renaming one cuts off maps that set it.
  // The score totals are not listed, since SetTotalScore computes them.
  ElementRegistry::Register(
      ElementBuilder<MapLevel>("MapLevel", "The level itself: set as the map's class; its fields are map properties.")
          .MapClass()
          .Field("posStartPlayer", &MapLevel::posStartPlayer, "point where the ball starts")
          .Field("oneStar", &MapLevel::oneStar, "share of the total score for one star")
          .Field("twoStar", &MapLevel::twoStar, "share of the total score for two stars")
          .Field("threeStar", &MapLevel::threeStar, "share of the total score for three stars")
          .Field("objects", &MapLevel::objects, "container of the level's props")
          .Field("items", &MapLevel::items, "container of the scoring objects, in id order (default: the layer \"items\")")
          .Field("posMin", &MapLevel::posMin, "rectangle at the left camera bound")
          .Field("posMax", &MapLevel::posMax, "rectangle at the right camera bound")
          .Field("levelBoss", &MapLevel::levelBoss, "a boss arena: the camera stands still, the bounds are walls")
          .Field("hardLevel", &MapLevel::hardLevel, "shows the hard-level popup before play")
          .Field("levelBonus", &MapLevel::levelBonus, "a bonus level")
          .Field("pool", &MapLevel::pool, "size of the effect pools")
          .Field("breakIce", &MapLevel::breakIce, "the level has breaking ice")
          .Field("idea", &MapLevel::idea, "the level's one idea in a few words, e.g. \"lifts over spikes\"")
          .Build());
}

}  // namespace game
