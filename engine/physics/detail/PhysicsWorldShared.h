#pragma once
// Small helpers shared by the PhysicsWorld sources (one per section of the
// world: lifetime, colliders and bodies, stepping and contacts, queries).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

inline constexpr float MAX_RAY_LENGTH = 5000.f;  // "infinite" casts stop here
inline constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline float MaxAbs(Vec2 s) { return std::max(std::fabs(s.x), std::fabs(s.y)); }

// Every fixture whose box overlaps the query's, once each.
struct AabbCollector final : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    if (std::find(out->begin(), out->end(), f) == out->end()) out->push_back(f);
    return true;
  }
};

// Collects a collider's world-space bounds from its shape.
class BoundsBuilder final : public Collider2D::ShapeBuilder {
 public:
  explicit BoundsBuilder(const Transform& t) : t_(t), scale_(t.lossyScale()) {}
  void Circle(Vec2 center, float radius) override {
    Vec2 c = t_.TransformPoint(center);
    float r = radius * MaxAbs(scale_);
    Add({c.x - r, c.y - r});
    Add({c.x + r, c.y + r});
  }
  void Polygon(std::span<const Vec2> points) override {
    for (Vec2 p : points) Add(t_.TransformPoint(p));
  }
  void Chain(std::span<const Vec2> points, bool) override { Polygon(points); }
  bool any = false;
  Vec2 lo, hi;

 private:
  void Add(Vec2 p) {
    if (!any) lo = hi = p, any = true;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Transform& t_;
  Vec2 scale_;
};

}  // namespace engine::detail
