/*
 * Stores an open polyline and passes it to the shape builder as a chain that never closes.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShape(ShapeBuilder& b) const {
  if (offset() == Vec2{}) {
    b.Chain(points_, false);
    return;
  }
  // The shift goes into a copy, leaving points_ free of the offset.
  std::vector<Vec2> p(points_);
  for (auto& v : p) v += offset();
  b.Chain(p, false);
}

}  // namespace engine
