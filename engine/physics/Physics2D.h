#pragma once
// Physics2D: the world settings (gravity, layer collision matrix, query
// options), the queries (ray casts, line casts, overlaps) and the debug draw.
// The world steps itself once per engine physics step; see README.md.
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// A ray or line cast result; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vec2 point;
  /// Surface normal at the hit, facing the ray (opposite the ray when it starts inside).
  Vec2 normal;
  float distance = 0;
  /// distance divided by the cast's length.
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

/// Whether a query sees trigger colliders.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

/// Receives the debug drawing of the physics world, in world units.
class DebugDrawSink {
 public:
  virtual ~DebugDrawSink() = default;
  virtual void DrawSegment(Vec2 a, Vec2 b, Color color) = 0;
  /// A closed outline through the points.
  virtual void DrawPolygon(std::span<const Vec2> points, Color color) = 0;
  virtual void DrawCircle(Vec2 center, float radius, Color color) = 0;
};

class Physics2D {
 public:
  // --- world ------------------------------------------------------------
  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  /// Steps the world by `step` seconds: syncs moved transforms into bodies,
  /// simulates, writes poses back and delivers the contact callbacks. The engine
  /// calls it once per physics step with Time::fixedDeltaTime(); call it yourself
  /// only from benchmarks and tools. Refused (logged) from inside a callback.
  static void Simulate(float step);
  /// Pushes transforms moved by code into their bodies now (queries do this
  /// themselves while autoSyncTransforms is on).
  static void SyncTransforms();
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
  static int velocityIterations();
  static int positionIterations();
  static void SetIterations(int velocity, int position);

  // --- layers -----------------------------------------------------------
  /// Makes colliders on layers a and b pass through each other (or collide
  /// again). Touching pairs get their exit after the next step.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Layers that `layer` collides with.
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, uint32_t mask);

  // --- queries ------------------------------------------------------------
  /// Whether queries see triggers by default (true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  /// Whether a ray starting inside a collider hits it at distance 0 (true).
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool on);

  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY,
                              uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// Every collider on the ray (one hit each, the nearest), nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                              uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// As RaycastAll into a caller's buffer; returns how many were written.
  static int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                             float distance = INFINITY, uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                             QueryTriggers triggers = QueryTriggers::UseGlobal);
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                               QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end,
                                               uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                               QueryTriggers triggers = QueryTriggers::UseGlobal);

  /// Overlap queries return colliders in creation order; the single forms
  /// return the first of them or null.
  static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results,
                                   uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// A box of `size` centred on `point`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle,
                                uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle, std::span<Collider2D*> results,
                                uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                QueryTriggers triggers = QueryTriggers::UseGlobal);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                  QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = LayerMask::DefaultRaycastLayers(),
                                                  QueryTriggers triggers = QueryTriggers::UseGlobal);

  // --- debug draw ---------------------------------------------------------
  /// The presentation layer's toggle (off by default); DebugDraw itself always draws.
  static bool debugDrawEnabled();
  static void SetDebugDrawEnabled(bool on);
  /// Draws every collider (colour by body type, triggers and sleep), joints and
  /// touching contact points.
  static void DebugDraw(DebugDrawSink& sink);

  // --- diagnostics and tests ----------------------------------------------
  /// Restores gravity, the collision matrix and the query options to their
  /// defaults (the engine's test reset does this).
  static void ResetSettings();
  static int bodyCount();
  static int contactCount();
};

}  // namespace engine
