#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle of `radius` around `offset`; the larger of the object's x and y
/// scales scales the radius.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void BuildShape(ShapeBuilder& b) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
