/*
 * Carries an enemy from hit to death. Hurt takes off health and either opens a short immunity or
 * calls the virtual Die, which shows the effect, records the score, drops the coin and deactivates
 * the object. Subclasses extend Die and may call ShowExplore again to move the effect or change
 * its trigger.
 */
#include "level/enemies/EnemyBase.h"

#include "core/Constants.h"
#include "level/Attempt.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "art/ElementArt.h"
#include "level/ScoreObject.h"
#include "level/enemies/ElementEnemy.h"

namespace game {

bool EnemyBase::LevelStopped() {
  auto* a = Attempt::Current();
  return a && a->Over();
}

void EnemyBase::Awake() {
  if (elements.empty()) elements = gameObject()->GetComponentsInChildren<ElementEnemy>(true);
  // The back link is what lets a stomp, touch or blast on a collider reach this enemy.
  for (ElementEnemy* e : elements) e->Init(this);
  if (!scoresObject) scoresObject = GetComponent<ScoreObject>();
  if (!explore.Get()) {
    // Beside the enemy, not under it: the enemy deactivates as the effect starts.
    engine::GameObject* fx = engine::GameObject::Create(gameObject()->name() + "_Explore",
                                                        transform().parent() ? transform().parent()->gameObject() : nullptr);
    ElementArt::AttachBox(*fx, "fx_explosion", {1.6f, 1.6f}, 10);
    fx->SetActive(false);
    explore = fx;
  }
  if (!skin.empty()) SetSkin(skin);
}

void EnemyBase::PlayAnimation(const std::string& name, bool loop) {
  animation = name;
  animationLoops = loop;
}

void EnemyBase::SetSkin(const std::string& name) {
  skin = name;
  if (auto* r = ElementArt::Find(*gameObject())) r->SetSprite(SpriteForSkin(name));
}

float EnemyBase::BodyTop() const {
  float top = -1e30f;
  for (auto* c : gameObject()->GetComponents<engine::Collider2D>())
    if (!c->isTrigger()) top = std::max(top, c->bounds().max().y);
  // The top is still at the sentinel when there is no solid collider, so the object's own height
  // is used.
  return top > -1e29f ? top : transform().position().y;
}

void EnemyBase::Hurt(int dame) {
  if (hurt) return;
  totalHealth -= dame;
  hurt = true;
  if (totalHealth <= 0) {
    // Set before the call so that overrides already see a dying enemy. Die therefore cannot use
    // this flag to detect a repeat and has deathDone_ for that.
    die = true;
    Die();
  } else {
    StartCoroutine([](EnemyBase* self) -> engine::Routine {
      co_await engine::WaitSeconds(HURT_SECONDS);
      if (!self->die) self->hurt = false;
    }(this));
  }
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOSS_DAMAGE);
}

void EnemyBase::ShowExplore(engine::Vec2 at, const std::string& trigger) {
  engine::GameObject* fx = explore.Get();
  if (!fx) return;
  fx->transform().SetPosition(at);
  fx->SetActive(true);
  exploreTrigger = trigger;
  // Run globally because the enemy is deactivated right after its death effect starts. The handle
  // is looked up again after the wait, as the effect may be gone by then.
  engine::Routines::StartGlobal([](engine::Handle<engine::GameObject> h) -> engine::Routine {
    co_await engine::WaitSeconds(0.6f);
    if (auto* g = h.Get()) g->SetActive(false);
  }(explore));
}

void EnemyBase::Die() {
  if (deathDone_) return;
  deathDone_ = true;
  die = true;
  engine::GameObject* at = posBody.Get() ? posBody.Get() : gameObject();
  ShowExplore(at->transform().position(), "");
  if (scoresObject) scoresObject->SetScore();
  if (!coin.empty() && engine::Resources::Exists(coin)) {
    // The drop goes beside the enemy; as its child it would be deactivated along with it.
    engine::GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
    if (auto* drop = engine::Instantiate(coin, parent)) {
      engine::Vec2 p = transform().position();
      drop->transform().SetPosition({p.x, p.y + 0.5f});
    }
  }
  gameObject()->SetActive(false);
}

}  // namespace game
