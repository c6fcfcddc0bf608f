#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// An open polyline, solid from both sides, shifted by `offset`. Seams between
/// its segments are smooth, so rolling bodies do not snag on them.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShape(ShapeBuilder& b) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
