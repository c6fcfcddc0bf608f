#include "app/run/LookAheadWatch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "level/LevelLint.h"
#include "level/LevelLoader.h"
#include "level/MapLevel.h"
#include "play/GameController.h"
#include "play/PlayerMovement.h"

namespace game {
namespace {

// Beyond an object's own size, how far its colliders may stand from it.
constexpr float FAR_MARGIN = 6.f;

struct Watched {
  const TiledObject* object;
  LevelLint::Box local;  // the shape's box around its object's position
  double seen = -1, near = -1;
  // Found once the level is built, so a frame looks nothing up and allocates nothing.
  bool resolved = false;
  engine::Handle<engine::GameObject> built;
  std::vector<engine::Handle<engine::Collider2D>> colliders;
  bool fixed = false;  // nothing moves it: its box is worked out once
  LevelLint::Box box;
};

struct State {
  std::shared_ptr<const TiledMap> map;
  std::vector<Watched> hazards;
  const MapLevel* level = nullptr;
};

State& S() {
  static State s;
  return s;
}

void Gather(const std::vector<TiledLayer>& layers, bool parentGround) {
  for (auto& l : layers) {
    bool ground = parentGround || LevelLoader::IsGroundLayer(l);
    if (!ground)
      for (auto& o : l.objects)
        if (LevelLint::IsHazard(o)) {
          LevelLint::Box b = LevelLint::ShapeBox(o);
          b.minX -= o.position.x, b.maxX -= o.position.x, b.minY -= o.position.y, b.maxY -= o.position.y;
          S().hazards.push_back({&o, b});
        }
    Gather(l.layers, ground);
  }
}

LevelLint::Box LiveBox(engine::GameObject& g, const Watched& w);

void Resolve(Watched& w) {
  w.resolved = true;
  engine::GameObject* g = LevelLoader::BuiltObject(w.object->id);
  w.built = g;
  if (!g) return;
  // Only a plain tagged object (spikes, a pit, water) keeps still; an element
  // may move itself without a body (a saw on its path).
  bool moves = !w.object->className.empty() || g->GetComponentInParent<engine::Rigidbody2D>() != nullptr;
  for (auto* c : g->GetComponentsInChildren<engine::Collider2D>(true)) {
    // A child's sensor is a sight or foot range, not the body that hurts.
    if (c->gameObject() == g || !c->isTrigger()) w.colliders.push_back(c);
    moves |= c->attachedRigidbody() != nullptr;
  }
  if (!moves && !w.colliders.empty() && g->activeInHierarchy()) {
    w.box = LiveBox(*g, w);
    w.fixed = true;
  }
}

// Where the hazard is now: its colliders, else its shape where its object stands.
LevelLint::Box LiveBox(engine::GameObject& g, const Watched& w) {
  LevelLint::Box out;
  bool any = false;
  for (auto& h : w.colliders) {
    engine::Collider2D* c = h.Get();
    if (!c || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
    engine::Bounds2D b = c->bounds();
    if (b.size.x <= 0 && b.size.y <= 0) continue;
    LevelLint::Box box{b.min().x, b.min().y, b.max().x, b.max().y};
    if (!any) out = box;
    else out.Add(box);
    any = true;
  }
  if (any) return out;
  engine::Vec2 p = g.transform().position();
  return {p.x + w.local.minX, p.y + w.local.minY, p.x + w.local.maxX, p.y + w.local.maxY};
}

}  // namespace

void LookAheadWatch::Begin(std::shared_ptr<const TiledMap> map) {
  Reset();
  S().map = std::move(map);
  if (S().map) Gather(S().map->layers, false);
}

void LookAheadWatch::Reset() { S() = State{}; }

void LookAheadWatch::Frame() {
  engine::Camera* cam = engine::Camera::main();
  PlayerMovement* ball = PlayerMovement::instance;
  if (!MapLevel::instance || !cam || !ball || S().hazards.empty()) return;
  double now = static_cast<double>(GameController::StepsSinceStart()) * engine::Time::fixedDeltaTime();
  engine::Vec2 c = cam->transform().position();
  float halfH = cam->OrthographicSize(), halfW = halfH * engine::Camera::aspect();
  engine::Vec2 at = ball->transform().position();
  for (Watched& w : S().hazards) {
    if (w.seen >= 0 && w.near >= 0) continue;
    if (!w.resolved) Resolve(w);
    engine::GameObject* g = w.built.Get();
    if (!g || !g->activeInHierarchy()) continue;
    if (!w.fixed) {
      // Far from both the view and the ball it can be neither: skip the bounds.
      engine::Vec2 p = g->transform().position();
      float reach = std::max({std::fabs(w.local.minX), std::fabs(w.local.maxX), std::fabs(w.local.minY),
                              std::fabs(w.local.maxY)}) + FAR_MARGIN;
      bool nearView = std::fabs(p.x - c.x) < halfW + reach && std::fabs(p.y - c.y) < halfH + reach;
      bool nearBall = std::fabs(p.x - at.x) < reach && std::fabs(p.y - at.y) < reach;
      if (!(w.seen < 0 && nearView) && !(w.near < 0 && nearBall)) continue;
    }
    LevelLint::Box b = w.fixed ? w.box : LiveBox(*g, w);
    if (w.seen < 0 && b.maxX >= c.x - halfW && b.minX <= c.x + halfW && b.maxY >= c.y - halfH && b.minY <= c.y + halfH)
      w.seen = now;
    if (w.near < 0 && b.DistanceTo(at) <= LevelLint::BALL_RADIUS + LevelLint::TOUCH_MARGIN) w.near = now;
  }
}

engine::Json LookAheadWatch::Report() {
  engine::Json out = engine::Json::array();
  for (const Watched& w : S().hazards) {
    if (w.seen < 0 && w.near < 0) continue;
    std::string kind = !w.object->className.empty() ? w.object->className : LevelLint::TagOf(*w.object);
    out.push_back({{"id", w.object->id}, {"name", w.object->name}, {"kind", kind}, {"seen", w.seen}, {"near", w.near}});
  }
  return out;
}

}  // namespace game
