/*
 * Forwards the static 2D physics interface to the single PhysicsWorld, which holds the settings,
 * so nothing is cached here. Queries come in three forms over the same world call: one returns the
 * first result, one a new vector, and one fills the caller's span. The first and last collect into
 * shared scratch vectors, the vector form into its own.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {
detail::PhysicsWorld& W() { return detail::PhysicsWorld::Get(); }
// Reused by the single-result queries so they allocate nothing after warm-up.
std::vector<RaycastHit2D>& HitScratch() {
  // Reserved once and kept between calls; a larger result grows it and the capacity stays. It
  // still carries the last query's hits when handed out, so the world call has to replace them,
  // not append. Being shared, it must not be used by two queries at once.
  static std::vector<RaycastHit2D> v = [] {
    std::vector<RaycastHit2D> r;
    r.reserve(64);
    return r;
  }();
  return v;
}
std::vector<Collider2D*>& ColliderScratch() {
  static std::vector<Collider2D*> v = [] {
    std::vector<Collider2D*> r;
    r.reserve(64);
    return r;
  }();
  return v;
}
using OK = detail::PhysicsWorld::OverlapKind;
}  // namespace

Vec2 Physics2D::gravity() { return W().gravity(); }
void Physics2D::SetGravity(Vec2 g) { W().SetGravity(g); }
void Physics2D::Simulate(float step) { W().Simulate(step); }
void Physics2D::SyncTransforms() { W().SyncTransforms(); }
bool Physics2D::autoSyncTransforms() { return W().autoSync; }
void Physics2D::SetAutoSyncTransforms(bool on) { W().autoSync = on; }
int Physics2D::velocityIterations() { return W().velocityIterations; }
int Physics2D::positionIterations() { return W().positionIterations; }
void Physics2D::SetIterations(int velocity, int position) {
  // A count below 1 is raised to 1, so (0, 4) becomes 1 velocity and 4 position iterations.
  W().velocityIterations = std::max(1, velocity);
  W().positionIterations = std::max(1, position);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  // Starts from the current mask so that a's settings for other layers survive. Ignoring layer 5
  // on a full mask clears bit 0x20 and gives 0xFFFFFFDF; passing false sets the bit again.
  uint32_t ma = W().LayerMaskOf(a);
  W().SetLayerMaskOf(a, ignore ? ma & ~LayerMask::Bit(b) : ma | LayerMask::Bit(b));
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // An invalid layer reads as not ignored, matching IgnoreLayerCollision, which does nothing for
  // it.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !W().ShouldLayersCollide(a, b);
}
// An invalid layer collides with nothing: the mask is 0.
uint32_t Physics2D::GetLayerCollisionMask(int layer) { return layer < 0 || layer > 31 ? 0 : W().LayerMaskOf(layer); }
void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (layer >= 0 && layer <= 31) W().SetLayerMaskOf(layer, mask);
}

bool Physics2D::queriesHitTriggers() { return W().hitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { W().hitTriggers = on; }
bool Physics2D::queriesStartInColliders() { return W().startInColliders; }
void Physics2D::SetQueriesStartInColliders(bool on) { W().startInColliders = on; }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, QueryTriggers t) {
  auto& hits = HitScratch();
  // Passes false where RaycastAll and RaycastNonAlloc pass true, as only the front hit is used
  // here.
  W().Raycast(origin, direction, distance, mask, t, false, hits);
  // The hit is returned by value, so later use of the scratch vector can't change it. A miss gives
  // a default RaycastHit2D.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                                QueryTriggers t) {
  std::vector<RaycastHit2D> hits;
  W().Raycast(origin, direction, distance, mask, t, true, hits);
  return hits;
}

int Physics2D::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                               uint32_t mask, QueryTriggers t) {
  auto& hits = HitScratch();
  // Runs the full query whatever the size of results, so a small span saves copying but no search.
  W().Raycast(origin, direction, distance, mask, t, true, hits);
  // Hits beyond the span are dropped: 5 hits and room for 3 write and return 3. A return equal to
  // the span's size can therefore mean there were more.
  size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  return static_cast<int>(n);
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, uint32_t mask, QueryTriggers t) {
  // The direction is passed unnormalised with its length as the distance: from (1, 1) to (4, 5)
  // that is (3, 4) and 5. Equal points give a zero direction and distance 0.
  return Raycast(start, end - start, (end - start).Length(), mask, t);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 start, Vec2 end, uint32_t mask, QueryTriggers t) {
  return RaycastAll(start, end - start, (end - start).Length(), mask, t);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t mask, QueryTriggers t) {
  auto& out = ColliderScratch();
  // Overlap's fourth argument depends on the kind: the radius for a circle, the angle for a box
  // and an unused 0 for a point. A circle and a point leave the size empty.
  W().Overlap(OK::Circle, point, {}, radius, mask, t, out);
  // Takes the front of whatever order the world produced; no sorting by distance happens here.
  return out.empty() ? nullptr : out.front();
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t mask, QueryTriggers t) {
  std::vector<Collider2D*> out;
  W().Overlap(OK::Circle, point, {}, radius, mask, t, out);
  return out;
}
int Physics2D::OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results, uint32_t mask,
                                     QueryTriggers t) {
  auto& out = ColliderScratch();
  W().Overlap(OK::Circle, point, {}, radius, mask, t, out);
  // Limits the copy as RaycastNonAlloc does. Only the first n entries of results are written, so
  // the caller must not read older pointers past the returned count.
  size_t n = std::min(out.size(), results.size());
  std::copy_n(out.begin(), n, results.begin());
  return static_cast<int>(n);
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t mask, QueryTriggers t) {
  auto& out = ColliderScratch();
  // Size is the box's full width and height, followed by the angle in the slot a circle uses for
  // its radius.
  W().Overlap(OK::Box, point, size, angle, mask, t, out);
  return out.empty() ? nullptr : out.front();
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t mask,
                                                  QueryTriggers t) {
  std::vector<Collider2D*> out;
  W().Overlap(OK::Box, point, size, angle, mask, t, out);
  return out;
}
int Physics2D::OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle, std::span<Collider2D*> results, uint32_t mask,
                                  QueryTriggers t) {
  auto& out = ColliderScratch();
  W().Overlap(OK::Box, point, size, angle, mask, t, out);
  size_t n = std::min(out.size(), results.size());
  std::copy_n(out.begin(), n, results.begin());
  return static_cast<int>(n);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask, QueryTriggers t) {
  auto& out = ColliderScratch();
  W().Overlap(OK::Point, point, {}, 0, mask, t, out);
  return out.empty() ? nullptr : out.front();
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t mask, QueryTriggers t) {
  // A fresh vector, so the caller may keep it across later queries, though the colliders it points
  // to are not owned by it.
  std::vector<Collider2D*> out;
  W().Overlap(OK::Point, point, {}, 0, mask, t, out);
  return out;
}

bool Physics2D::debugDrawEnabled() { return W().debugDraw; }
void Physics2D::SetDebugDrawEnabled(bool on) { W().debugDraw = on; }
// Draws into the caller's sink whenever called; the debugDraw flag is not checked here.
void Physics2D::DebugDraw(DebugDrawSink& sink) { W().DebugDraw(sink); }

void Physics2D::ResetSettings() { W().ResetSettings(); }
int Physics2D::bodyCount() { return W().bodyCount(); }
int Physics2D::contactCount() { return W().contactCount(); }

}  // namespace engine
