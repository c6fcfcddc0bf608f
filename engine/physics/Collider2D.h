#pragma once
// Collider2D: the base of every 2D collider. A collider belongs to the nearest
// Rigidbody2D on its object or above it; without one it is static and follows
// its object's transform. Its shape follows the object's scale (a negative x
// scale mirrors it).
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Rigidbody2D;
namespace detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace detail

/// An axis-aligned box in world space.
struct Bounds2D {
  Vec2 center;
  Vec2 size;
  Vec2 extents() const { return size * 0.5f; }
  Vec2 min() const { return center - extents(); }
  Vec2 max() const { return center + extents(); }
  bool Contains(Vec2 p) const { return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y; }
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  /// A trigger reports overlaps (OnTrigger*) instead of colliding.
  void SetIsTrigger(bool t);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  /// Material: friction (0.4) and bounciness (0), mixed as sqrt(a·b) and max(a, b).
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);
  /// kg/m², used when the body's useAutoMass is on.
  float density() const { return density_; }
  void SetDensity(float d);

  /// The body this collider moves with, or null when it is static.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space box around the shape (zero size while disabled).
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  /// Whether this collider touched `other` (or a collider on one of the layers)
  /// in the last step, as its callbacks report it.
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;

  // --- hooks ------------------------------------------------------------------
  /// Adds the shape to the world.
  void OnEnable() override;
  /// Removes the shape; touching partners get their exit callbacks at once.
  void OnDisable() override;
  void OnDestroy() override;
  /// Refilters the shape against the layer collision matrix.
  void OnLayerChanged() override;

  /// Receives a collider's shape in the collider's local space.
  class ShapeBuilder {
   public:
    virtual ~ShapeBuilder() = default;
    virtual void Circle(Vec2 center, float radius) = 0;
    /// A convex polygon of at most 8 points.
    virtual void Polygon(std::span<const Vec2> points) = 0;
    /// A two-sided polyline (closed when loop).
    virtual void Chain(std::span<const Vec2> points, bool loop) = 0;
  };
 protected:
  virtual void BuildShape(ShapeBuilder& b) const = 0;
  /// Subclasses call this after changing their geometry.
  void ShapeChanged();

  Collider2D();

 private:
  friend class detail::PhysicsWorld;
  std::unique_ptr<detail::ColliderState> state_;
  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
};

}  // namespace engine
