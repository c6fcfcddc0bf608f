#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A simple polygon (convex or not, either winding), shifted by `offset`.
/// Concave outlines are split into convex pieces.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  /// Number of convex pieces the outline was split into.
  int pieceCount() const { return static_cast<int>(pieces_.size()); }

 protected:
  void BuildShape(ShapeBuilder& b) const override;

 private:
  std::vector<Vec2> points_;
  std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
