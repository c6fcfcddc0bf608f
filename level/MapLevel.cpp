#include "level/MapLevel.h"

#include <algorithm>

#include "play/CameraMove.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "level/ScoringObject.h"
#include "hud/UIGameController.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace game {

void MapLevel::Awake() {
  instance = this;
  SetTotalScore();
}

void MapLevel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MapLevel::SetTotalScore() {
  totalScore = 0;
  for (ScoringObject* s : engine::FindObjectsOfType<ScoringObject>()) totalScore += s->ScorePoints();
  if (auto* container = items.Get()) {
    int i = 0;
    for (engine::Transform* child : container->transform().children()) {
      auto* s = child->gameObject()->GetComponentInChildren<ScoringObject>(true);
      if (!s) continue;
      s->AssignObjectId(i);
      bool hide = (s->ObjectType() == ScoringObject::TypeObject::Key && CollectedObject(i)) ||
                  GameController::EatenBefore(i);
      if (hide) child->gameObject()->SetActive(false);
      ++i;
    }
  }
  int b = static_cast<int>((1 - threeStar) * static_cast<float>(totalScore));
  totalScore += b;
  scoreComplete = b;
  totalScoreForProgress = static_cast<int>(threeStar * static_cast<float>(totalScore));
}

void MapLevel::Start() {
  if (auto* ui = UIGameController::instance) ui->SetStar(oneStar, twoStar, threeStar);
  if (auto* cam = CameraMove::instance) {
    cam->posMin = posMin;
    cam->posMax = posMax;
    if (levelBoss && posMin && posMax) {
      // A boss arena is exactly one screen wide around the camera.
      float cx = cam->transform().position().x, half = cam->width / 2;
      posMin->transform().SetPosition({cx - half, posMin->transform().position().y});
      posMax->transform().SetPosition({cx + half, posMax->transform().position().y});
    }
  }
  if (engine::Resources::Exists("Fx/fxCoins"))
    for (int i = 0; i < pool; ++i)
      if (auto* fx = engine::Instantiate("Fx/fxCoins", gameObject())) {
        fx->SetActive(false);
        poolFxCoins.emplace_back(fx);
      }
  if (breakIce && engine::Resources::Exists("Fx/Broken"))
    for (int i = 0; i < pool; ++i)
      if (auto* fx = engine::Instantiate("Fx/Broken", gameObject())) {
        fx->SetActive(false);
        poolBreakIce.emplace_back(fx);
      }
}

int MapLevel::StarsFor(int s, int total, float one, float two, float three) {
  float score = static_cast<float>(s), t = static_cast<float>(total);
  if (score >= three * t) return 3;
  if (score >= two * t) return 2;
  if (score >= one * t) return 1;
  return 0;
}

int MapLevel::StarLevel(int scores) const { return StarsFor(scores, totalScore, oneStar, twoStar, threeStar); }

bool MapLevel::CollectedObject(int id) const {
  if (GameController::KeyTakenBefore(id)) return true;
  return std::find(GameData::objectsId.begin(), GameData::objectsId.end(), id) != GameData::objectsId.end();
}

namespace {
engine::GameObject* FromPool(std::vector<engine::Handle<engine::GameObject>>& pool, const char* path,
                             engine::GameObject* parent) {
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
  return transform().position();
}

}  // namespace game
