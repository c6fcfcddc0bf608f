#include "app/run/LookAheadWatch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "level/LevelLint.h"
#include "level/LevelLoader.h"
#include "level/MapLevel.h"
#include "play/GameController.h"
#include "play/PlayerMovement.h"

namespace game {
namespace {

struct Watched {
  const TiledObject* object;
  LevelLint::Box local;  // the shape's box around its object's position
  double seen = -1, near = -1;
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

// Where the hazard is now: its colliders, else its shape where its object stands.
bool LiveBox(engine::GameObject& g, const LevelLint::Box& local, LevelLint::Box& out) {
  bool any = false;
  for (auto* c : g.GetComponentsInChildren<engine::Collider2D>()) {
    // A child's sensor is a sight or foot range, not the body that hurts.
    if (!c->enabled() || (c->gameObject() != &g && c->isTrigger())) continue;
    engine::Bounds2D b = c->bounds();
    if (b.size.x <= 0 && b.size.y <= 0) continue;
    LevelLint::Box box{b.min().x, b.min().y, b.max().x, b.max().y};
    if (!any) out = box;
    else out.Add(box);
    any = true;
  }
  if (any) return true;
  engine::Vec2 p = g.transform().position();
  out = {p.x + local.minX, p.y + local.minY, p.x + local.maxX, p.y + local.maxY};
  return true;
}

}  // namespace

void LookAheadWatch::Begin(std::shared_ptr<const TiledMap> map) {
  Reset();
  S().map = std::move(map);
  if (S().map) Gather(S().map->layers, false);
}

void LookAheadWatch::Reset() { S() = State{}; }

void LookAheadWatch::Frame() {
  const MapLevel* level = MapLevel::instance;
  engine::Camera* cam = engine::Camera::main();
  PlayerMovement* ball = PlayerMovement::instance;
  if (!level || !cam || !ball || S().hazards.empty()) return;
  double now = static_cast<double>(GameController::StepsSinceStart()) * engine::Time::fixedDeltaTime();
  engine::Vec2 c = cam->transform().position();
  float halfH = cam->OrthographicSize(), halfW = halfH * engine::Camera::aspect();
  engine::Vec2 at = ball->transform().position();
  for (Watched& w : S().hazards) {
    if (w.seen >= 0 && w.near >= 0) continue;
    engine::GameObject* g = LevelLoader::BuiltObject(w.object->id);
    if (!g || !g->activeInHierarchy()) continue;
    LevelLint::Box b;
    if (!LiveBox(*g, w.local, b)) continue;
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
