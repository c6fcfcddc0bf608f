/*
 * Stores a polyline and hands it to the shape builder, rebuilding a registered shape when the
 * points or the loop flag change.
 */
#include "engine/physics/ChainCollider2D.h"

namespace engine {

void ChainCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void ChainCollider2D::SetLoop(bool l) {
  loop_ = l;
  ShapeChanged();
}

void ChainCollider2D::BuildShape(ShapeBuilder& b) const {
  if (offset() == Vec2{}) {
    b.Chain(points_, loop_);
    return;
  }
  // Shifts a copy, so points() keeps returning the values without the offset.
  std::vector<Vec2> p(points_);
  for (auto& v : p) v += offset();
  b.Chain(p, loop_);
}

}  // namespace engine
