/*
 * Keeps a circle's radius non-negative and builds the circle around the offset.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
  radius_ = std::fabs(r);
  ShapeChanged();
}

void CircleCollider2D::BuildShape(ShapeBuilder& b) const { b.Circle(offset(), radius_); }

}  // namespace engine
