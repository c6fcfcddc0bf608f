#pragma once
// Splits a simple polygon into convex pieces of at most maxVertices points
// (ear clipping, then merging neighbours while they stay convex).
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

/// Pieces are counter-clockwise. Duplicate and collinear points are dropped;
/// a self-intersecting outline falls back to its convex hull. Empty when the
/// outline has no area.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices = 8);

}  // namespace engine::detail
