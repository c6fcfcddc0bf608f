/*
 * Turns damage into lost points, a spent life and a death, and animates the bar to match. The
 * points and the attempt's lives live in the GameController, the stored lives in GameData; this
 * class keeps only what is displayed. LoseHealth changes the counters first and then calls
 * SetHealth, whose tween ends in ResetHealth.
 */
#include "play/Health.h"

#include "level/Attempt.h"

#include "play/GameController.h"
#include "core/GameData.h"
#include "play/PlayerMovement.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace game {
namespace {
GameController* GC() { return GameController::instance; }
}  // namespace

void Health::Awake() {
  if (!instance) instance = this;
  // A heart's flight reached the bar: count the life.
  lifeArrived_ = Attempt::lifeArrived().Subscribe([this] {
    // A second Health also subscribes, but only the instance reacts.
    if (instance == this) UpdateHealth();
  });
}

void Health::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Health::UpdateHealth() {
  auto* gc = GC();
  if (!gc) return;
  gc->realLife = GameData::Life();
  txtLife = std::to_string(gc->realLife);
  // The bar shows the share of the life's points left, so a 6-point life shows half at 3.
  int per = GameData::healthPerLife > 0 ? GameData::healthPerLife : 3;
  processHealth = static_cast<float>(gc->realHealth) / static_cast<float>(per);
  if (processHealth < 0) processHealth = 0;
  if (processHealth > 1) processHealth = 1;
  SetImageHealth();
}

void Health::LoseHealth(int dame) {
  auto* gc = GC();
  if (!gc || gc->realHealth <= 0) return;
  gc->realHealth -= dame;
  if (gc->realHealth <= 0) {
    // The attempt's count drops even with unlimited lives; only the stored count is spared.
    if (gc->realLife > 0) gc->realLife -= 1;
    if (!GameData::UnlimitedLife()) GameData::SetLife(GameData::Life() - 1);
    if (auto* p = PlayerMovement::instance) p->Die();
    // Refilled after Die, and surplus damage is not carried over: 1 point hit for 2 still restarts
    // at a full life.
    if (gc->realLife > 0) gc->realHealth = GameData::healthPerLife;
  }
  SetHealth();
}

void Health::SetHealth() {
  auto* gc = GC();
  if (!gc) return;
  StopCoroutine(barTween_);
  int per = GameData::healthPerLife > 0 ? GameData::healthPerLife : 3;
  int rem = gc->realHealth % per;  // remainder with the sign of realHealth
  // With 3 points per life, 2 left give h 1 and a target of 2/3; a full 3 gives h 3 and target 0,
  // which ResetHealth then turns into a full bar.
  int h = per - rem;
  float target = 1.0f - static_cast<float>(h) / static_cast<float>(per);
  // Values go in as parameters because the coroutine frame copies them, while captures would die
  // with the temporary lambda.
  barTween_ = StartCoroutine([](Health* self, float to, int hp) -> engine::Routine {
    float from = self->processHealth;
    for (float t = 0; t < 0.2f;) {
      co_await engine::NextFrame();
      t += engine::Time::deltaTime();
      float k = t / 0.2f > 1 ? 1 : t / 0.2f;
      self->processHealth = from + (to - from) * k;
    }
    self->processHealth = to;
    self->ResetHealth(hp);
  }(this, target, h));
}

void Health::ResetHealth(int healthInLife) {
  auto* gc = GC();
  if (!gc || healthInLife != GameData::healthPerLife) return;
  txtLife = std::to_string(gc->realLife);
  if (gc->realHealth > 0) processHealth = 1;
}

void Health::SetImageHealth() {
  auto* gc = GC();
  hexaSprites = gc && gc->realHealth == 6;
}

}  // namespace game
