/*
 * Moves the caterpillar up and down below its start point and stretches the thread to match.
 * FixedUpdate starts AttackLoop once, when the ball is near enough horizontally, and MoveY then
 * carries out each drop and climb. Start must have stored startPos before that, since the movement
 * and the thread are both measured from it.
 */
#include "level/enemies/Caterpillar.h"

#include <cmath>

#include "level/Ball.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "art/ElementArt.h"

namespace game {

Caterpillar::Caterpillar() { skin = "caterpiilar_lv2"; }

std::string Caterpillar::SpriteForSkin(const std::string& name) const {
  return name == "caterpiilar_lv1" ? "enemy_caterpillar_lv1" : "enemy_caterpillar";
}

void Caterpillar::Awake() {
  EnemyBase::Awake();
  rb_ = GetComponent<engine::Rigidbody2D>();
  if (!root.Get()) root = gameObject();
  if (!silk.Get()) {
    // The thread hangs from the anchor above; a world-upright sibling so it never scales with the body.
    engine::GameObject* s = engine::GameObject::Create(gameObject()->name() + "_Silk",
                                                       transform().parent() ? transform().parent()->gameObject() : nullptr);
    auto* r = ElementArt::AttachBox(*s, "caterpillar_silk", {0.3f, 1}, -1);
    silk = r;
  }
  // Hurt may change the skin later, but Die picks its effect by the skin worn at creation.
  initialSkin_ = skin;
  PlayAnimation(idle, true);
}

void Caterpillar::Start() {
  startPos = transform().position();
  y_ = startPos.y;
  heigh = 1;
  if (totalHealth >= 2) enemy2 = true;
}

void Caterpillar::FixedUpdate() {
  if (die) return;
  auto* p = Ball::Current();
  // canAttack is not cleared again, which keeps a second AttackLoop from moving the same body.
  if (!canAttack && p && std::fabs(p->Position().x - transform().position().x) <= distanceAttack) {
    canAttack = true;
    StartCoroutine(AttackLoop());
  }
  engine::GameObject* head = root.Get() ? root.Get() : gameObject();
  disHeadToAttack = startPos.y - head->transform().position().y;
  if (auto* r = silk.Get()) {
    engine::Transform& art = r->transform();
    engine::GameObject* holder = art.parent() ? art.parent()->gameObject() : r->gameObject();
    // The thread runs from the anchor (a little above the start) down to the head.
    float top = startPos.y + 0.9f, bottom = head->transform().position().y + 0.4f;
    // With the start at 0 and the head at -3, the thread spans 0.9 to -2.6, so it is 3.5 long and
    // centred at -0.85. The minimum of 0.05 keeps the scale from reaching zero or flipping.
    float len = top - bottom > 0.05f ? top - bottom : 0.05f;
    holder->transform().SetPosition({startPos.x, (top + bottom) / 2});
    art.SetLocalScale({0.3f, len / heigh});
  }
}

engine::Routine Caterpillar::MoveY(float to, float seconds) {
  float from = y_;
  for (float t = 0; t < seconds;) {
    co_await engine::WaitFixedUpdate();
    t += engine::Time::fixedDeltaTime();
    // The clamp makes the last step land exactly on the target. Dropping from 0 to -3 in 1 s, it
    // is at -1.5 after half a second.
    float k = t / seconds > 1 ? 1 : t / seconds;
    y_ = from + (to - from) * k;
    engine::Vec2 target{startPos.x, y_};
    if (rb_) rb_->MovePosition(target);
    else transform().SetPosition(target);
  }
}

engine::Routine Caterpillar::AttackLoop() {
  for (;;) {
    PlayAnimation(attack, false);
    co_await MoveY(startPos.y - distance, 1.0f);
    co_await engine::WaitSeconds(timeEndAttack);
    PlayAnimation(end, false);
    co_await MoveY(startPos.y, timeAttack);
    co_await engine::WaitSeconds(timeAttack);
  }
}

void Caterpillar::Hurt(int dame) {
  // The base runs first so that die is known: at 2 health a hit of 1 changes the look, a hit of 2
  // does not.
  EnemyBase::Hurt(dame);
  if (enemy2 && !die) SetSkin("caterpiilar_lv1");
}

void Caterpillar::Die() {
  if (Dead()) return;
  engine::Vec2 p = transform().position();
  EnemyBase::Die();
  // The thread is a sibling of the body, so deactivating the body does not hide it.
  if (auto* r = silk.Get()) {
    engine::Transform* holder = r->transform().parent();
    (holder ? holder->gameObject() : r->gameObject())->SetActive(false);
  }
  auto special = [&](engine::Handle<engine::GameObject>& fx, const char* trigger) {
    if (auto* g = fx.Get()) {
      g->transform().SetPosition(p);
      g->SetActive(true);
      exploreTrigger = trigger;
      if (auto* e = explore.Get()) e->SetActive(false);
      return true;
    }
    return false;
  };
  // These run after the base death because that sets exploreTrigger and shows the common effect,
  // which a special one replaces. With no special effect assigned, the common one stays.
  if (initialSkin_ == "caterpiilar_lv3" && special(animDieFactory, "explore6")) return;
  if (initialSkin_ == "caterpiilar02_lv1" && special(animDieIce, "explore5")) return;
  exploreTrigger = "explore1";
}

}  // namespace game
