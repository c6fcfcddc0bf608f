/*
 * Answers ray, overlap, point and bounds queries about colliders and draws the world for
 * debugging. World-wide queries sync moved transforms first if autoSync is set, collect fixtures
 * from Box2D, filter them through Passes, and reduce them to one result per collider in a
 * repeatable order. They share queryFixtures_ as scratch space, so one query must finish with it
 * before another starts. The tests on a single collider neither sync nor filter.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorldShared.h"

namespace engine::detail {

// ------------------------------------------------------------------ queries

bool PhysicsWorld::Passes(const b2Fixture* f, uint32_t mask, QueryTriggers t) const {
  Collider2D* c = ColliderOf(f);
  if (!c || !f->GetBody()->IsEnabled()) return false;
  if (!LayerMask(mask).Contains(c->gameObject()->layer())) return false;
  // A query can include or leave out triggers itself, or defer to the world's hitTriggers setting.
  bool triggers = t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && hitTriggers);
  return triggers || !f->IsSensor();
}

namespace {
struct RayCollector final : b2RayCastCallback {
  const PhysicsWorld* world;
  uint32_t mask;
  QueryTriggers triggers;
  bool all;
  float length;
  std::vector<RaycastHit2D>* out;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // Returning -1 tells Box2D to ignore this fixture and leave the ray's length alone.
    if (!world->Passes(f, mask, triggers)) return -1;
    RaycastHit2D h;
    h.collider = ColliderOf(f);
    h.point = FromB2(point);
    h.normal = FromB2(normal);
    h.distance = fraction * length;
    out->push_back(h);
    // Returning 1 keeps the full ray, while the fraction clips it so that farther fixtures are
    // skipped. Box2D does not report hits in distance order: one at 0.8 may be stored before one
    // at 0.3, so even a single-hit query needs the sort below.
    return all ? 1.f : fraction;
  }
};
}  // namespace

int PhysicsWorld::Raycast(Vec2 origin, Vec2 dir, float distance, uint32_t mask, QueryTriggers t, bool all,
                          std::vector<RaycastHit2D>& out) {
  out.clear();
  if (!world_) return 0;
  if (autoSync) SyncTransforms();
  Vec2 d = dir.Normalized();
  // The negated test also turns away a NaN distance. The result is already empty here.
  if (d == Vec2{} || !(distance >= 0)) return 0;
  // The end point must be finite, so an infinite ray is cut to a fixed length, and hit fractions
  // are relative to that.
  float len = std::isfinite(distance) ? distance : MAX_RAY_LENGTH;
  auto passes = [&](const b2Fixture* f) { return Passes(f, mask, t); };
  // A Box2D ray does not report a circle or polygon it starts inside, so those are found with a
  // point test. The tiny box only gathers candidates.
  if (startInColliders) {
    AabbCollector ac;
    queryFixtures_.clear();
    ac.out = &queryFixtures_;
    b2AABB box;
    box.lowerBound = ToB2(origin) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(origin) + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&ac, box);
    for (b2Fixture* f : queryFixtures_) {
      if (!passes(f) || !f->TestPoint(ToB2(origin))) continue;
      RaycastHit2D h;
      h.collider = ColliderOf(f);
      h.point = origin;
      // No surface was crossed, so the normal simply faces back along the ray.
      h.normal = -d;
      h.distance = 0;
      out.push_back(h);
    }
  }
  // Box2D asserts on a ray of zero length. With distance 0, the colliders around the origin are
  // the only possible hits.
  if (len > 0) {
    RayCollector rc;
    rc.world = this;
    rc.mask = mask;
    rc.triggers = t;
    rc.all = all;
    rc.length = len;
    rc.out = &out;
    world_->RayCast(&rc, ToB2(origin), ToB2(origin + d * len));
  }
  // One hit per collider (the nearest), nearest first, ties in creation order.
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->state_->serial < b.collider->state_->serial;
  });
  // Compacts in place, with w as the write position. As hits are sorted, the first one of a
  // collider is its nearest: A at 2, B at 3, A at 5 becomes A at 2, B at 3.
  size_t w = 0;
  for (size_t r = 0; r < out.size(); ++r) {
    bool seen = false;
    for (size_t k = 0; k < w && !seen; ++k) seen = out[k].collider == out[r].collider;
    if (!seen) out[w++] = out[r];
  }
  out.resize(w);
  if (!all && out.size() > 1) out.resize(1);
  // Filled in last, so only hits that survive pay for these lookups.
  for (auto& h : out) {
    h.fraction = len > 0 ? h.distance / len : 0;
    h.rigidbody = h.collider->attachedRigidbody();
    h.transform = &h.collider->transform();
  }
  return static_cast<int>(out.size());
}

void PhysicsWorld::Overlap(OverlapKind kind, Vec2 point, Vec2 size, float angleOrRadius, uint32_t mask,
                           QueryTriggers t, std::vector<Collider2D*>& out) {
  out.clear();
  if (!world_) return;
  if (autoSync) SyncTransforms();
  b2CircleShape circle;
  b2PolygonShape poly;
  const b2Shape* shape = nullptr;
  b2Transform xf;
  xf.SetIdentity();
  b2AABB box;
  if (kind == OverlapKind::Circle) {
    circle.m_p = ToB2(point);
    circle.m_radius = std::max(angleOrRadius, 0.f);
    shape = &circle;
    circle.ComputeAABB(&box, xf, 0);
  } else if (kind == OverlapKind::Box) {
    // Sizes may be negative or zero: (0, -2) gives half extents of the linear slop and 1, which is
    // still a valid polygon.
    float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    poly.SetAsBox(hx, hy, ToB2(point), angleOrRadius * DEG2RAD);
    // Box2D polygons carry a thin skin; without it the query box does not reach past its own
    // edges.
    poly.m_radius = 0;
    shape = &poly;
    poly.ComputeAABB(&box, xf, 0);
  } else {
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  }
  AabbCollector ac;
  queryFixtures_.clear();
  ac.out = &queryFixtures_;
  world_->QueryAABB(&ac, box);
  for (b2Fixture* f : queryFixtures_) {
    if (!Passes(f, mask, t)) continue;
    Collider2D* c = ColliderOf(f);
    // A collider with several fixtures is listed once, and its remaining fixtures need no test
    // once one has hit.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    bool hit = false;
    if (kind == OverlapKind::Point) {
      // Chains and edges enclose no area in Box2D, so a point query does not find them.
      hit = f->TestPoint(ToB2(point));
    } else {
      const b2Shape* fs = f->GetShape();
      // Each child is checked by bounding box first, which spares most distant edges of a chain
      // the exact test.
      for (int child = 0; child < fs->GetChildCount() && !hit; ++child)
        hit = b2TestOverlap(box, f->GetAABB(child)) && b2TestOverlap(shape, 0, fs, child, xf, f->GetBody()->GetTransform());
    }
    if (hit) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->state_->serial < b->state_->serial; });
}

bool PhysicsWorld::ColliderOverlapPoint(const Collider2D* c, Vec2 p) const {
  // Tests the fixtures as last synced, so a transform moved since then is not taken into account.
  for (b2Fixture* f : c->state_->fixtures)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

Bounds2D PhysicsWorld::ColliderBounds(const Collider2D* c) const {
  if (!c->state_->registered) return {};
  // Measures the collider's shape directly instead of its fixtures, so the result follows the
  // current transform without a sync. A shape that emits nothing gives an empty box at the
  // transform's position.
  BoundsBuilder b(c->transform());
  c->BuildShape(b);
  if (!b.any) return {c->transform().position(), {}};
  return {(b.lo + b.hi) * 0.5f, b.hi - b.lo};
}

// --------------------------------------------------------------- debug draw

void PhysicsWorld::DebugDraw(DebugDrawSink& sink) {
  if (!world_) return;
  const Color trigger{1.f, 0.85f, 0.2f, 1}, statics{0.5f, 0.9f, 0.5f, 1}, kinematic{0.5f, 0.6f, 1.f, 1},
      dynamic{1.f, 0.6f, 0.6f, 1}, asleep{0.6f, 0.6f, 0.6f, 1}, joint{0.4f, 0.9f, 0.9f, 1}, contact{1.f, 0.2f, 0.2f, 1};
  Vec2 poly[b2_maxPolygonVertices];
  for (Collider2D* c : colliders_) {
    for (b2Fixture* f : c->state_->fixtures) {
      b2Body* b = f->GetBody();
      const b2Transform& xf = b->GetTransform();
      // The sensor colour wins over the body type, and only dynamic bodies show whether they
      // sleep.
      Color col = f->IsSensor() ? trigger
                  : b->GetType() == b2_staticBody ? statics
                  : b->GetType() == b2_kinematicBody ? kinematic
                  : b->IsAwake() ? dynamic : asleep;
      const b2Shape* s = f->GetShape();
      switch (s->GetType()) {
        case b2Shape::e_circle: {
          auto* cs = static_cast<const b2CircleShape*>(s);
          Vec2 center = FromB2(b2Mul(xf, cs->m_p));
          sink.DrawCircle(center, cs->m_radius, col);
          // A line from the centre to the rim makes the circle's rotation visible.
          sink.DrawSegment(center, center + FromB2(b2Mul(xf.q, b2Vec2(cs->m_radius, 0))), col);
          break;
        }
        case b2Shape::e_polygon: {
          auto* ps = static_cast<const b2PolygonShape*>(s);
          for (int i = 0; i < ps->m_count; ++i) poly[i] = FromB2(b2Mul(xf, ps->m_vertices[i]));
          sink.DrawPolygon(std::span<const Vec2>(poly, static_cast<size_t>(ps->m_count)), col);
          break;
        }
        case b2Shape::e_chain: {
          auto* ch = static_cast<const b2ChainShape*>(s);
          // A loop stores its first vertex again at the end, so this also draws the closing edge.
          for (int i = 0; i + 1 < ch->m_count; ++i)
            sink.DrawSegment(FromB2(b2Mul(xf, ch->m_vertices[i])), FromB2(b2Mul(xf, ch->m_vertices[i + 1])), col);
          break;
        }
        case b2Shape::e_edge: {
          auto* e = static_cast<const b2EdgeShape*>(s);
          sink.DrawSegment(FromB2(b2Mul(xf, e->m_vertex1)), FromB2(b2Mul(xf, e->m_vertex2)), col);
          break;
        }
        default:
          break;
      }
    }
  }
  for (HingeJoint2D* j : joints_) {
    b2Joint* k = j->state_->joint;
    // A joint still waiting for its bodies has nothing to draw.
    if (!k) continue;
    Vec2 a = FromB2(k->GetAnchorA()), b = FromB2(k->GetAnchorB());
    sink.DrawSegment(FromB2(k->GetBodyA()->GetPosition()), a, joint);
    sink.DrawSegment(a, b, joint);
    sink.DrawSegment(b, FromB2(k->GetBodyB()->GetPosition()), joint);
  }
  for (const Pair& p : pairs_) {
    if (!p.alive || p.kind != KIND_COLLISION) continue;
    // Pairs refer to points_ by index, so the range is checked against its size before each read.
    for (int i = 0; i < p.pointCount && static_cast<size_t>(p.pointStart + i) < points_.size(); ++i) {
      const ContactPoint2D& cp = points_[static_cast<size_t>(p.pointStart + i)];
      sink.DrawSegment(cp.point, cp.point + cp.normal * 0.3f, contact);
    }
  }
}

}  // namespace engine::detail
