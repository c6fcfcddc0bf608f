/*
 * Steps along waypoints and keeps bodies in place on a moving platform. Riders join and leave
 * through the collision calls, and Carry then applies each platform step to them. The platform
 * velocity it remembers between calls gives crates their change of speed and helps tell a jump
 * from a platform slowing down.
 */
#include "level/elements/platforms/PathWalk.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/Constants.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/BallAccess.h"

namespace game {

std::vector<engine::Vec2> ParseWaypoints(const std::string& text, engine::Vec2 origin) {
  std::vector<engine::Vec2> out;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) {
    float x = 0, y = 0;
    // Malformed pairs are dropped, and a space after the comma splits a pair: "1, 2 3,4" yields
    // only (3, 4).
    if (std::sscanf(pair.c_str(), "%f,%f", &x, &y) == 2) out.push_back(origin + engine::Vec2{x, y});
  }
  return out;
}

void PingPong(int& index, bool& up, int count) {
  if (count <= 1) {
    index = 0;
    return;
  }
  // With 3 points, index 2 fails this test and turns down to 1, then 0, where the walk turns up
  // again.
  if ((up || index == 0) && index < count - 1) {
    ++index;
    up = true;
  } else if (index > 0) {
    up = false;
    --index;
  }
}

engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float step) {
  engine::Vec2 d = to - from;
  float len = d.Length();
  if (len <= step || len < 1e-6f) return to;
  return from + d * (step / len);
}

void Riders::Enter(engine::Collision2D& c, float platformY, bool ballOnly) {
  engine::GameObject* o = c.gameObject;
  engine::Rigidbody2D* body = c.rigidbody;
  if (!o || !body || body->bodyType() != engine::RigidbodyType2D::Dynamic) return;
  bool ball = BallAccess::Is(o);
  if (!ball && (ballOnly || o->layer() != Constants::LAYER::BOX)) return;
  // A second entry for the same body would carry it twice per step.
  if (o->transform().position().y <= platformY || Has(o)) return;
  bodies_.emplace_back(body);
}

void Riders::Exit(engine::Collision2D& c) {
  std::erase_if(bodies_, [&](const engine::Handle<engine::Rigidbody2D>& h) {
    return !h.Get() || h.Get() == c.rigidbody || h->gameObject() == c.gameObject;
  });
}

void Riders::Carry(engine::Vec2 delta, engine::Vec2 velocity) {
  engine::Vec2 change = velocity - lastVelocity_;
  float was = lastVelocity_.y;
  lastVelocity_ = velocity;
  for (auto& h : bodies_) {
    engine::Rigidbody2D* b = h.Get();
    if (!b) continue;
    engine::Vec2 v = b->velocity();
    // The larger of the old and new speeds keeps a rider when the platform brakes: from 3 to 0, a
    // rider still rising at 3 counts as resting, one at 6 does not.
    bool resting = v.y <= std::max(was, velocity.y) + LEAVING;
    if (BallAccess::Is(b->gameObject())) {
      if (delta.x != 0) b->SetPosition(b->position() + engine::Vec2{delta.x, 0});
      if (resting) b->SetVelocity({v.x, velocity.y});
    } else {
      b->SetVelocity({v.x + change.x, resting ? velocity.y : v.y});
    }
  }
}

bool Riders::Has(const engine::GameObject* o) const {
  return std::any_of(bodies_.begin(), bodies_.end(), [&](auto& h) { return h.Get() && h->gameObject() == o; });
}

}  // namespace game
