/*
 * Turns a polygon outline into convex pieces with a limited number of points. The outline is
 * cleaned and made counter-clockwise first, because the later tests read a positive cross product
 * as a left turn. A convex outline is only cut to size; others are ear-clipped into triangles,
 * which are then merged greedily across shared edges. If no ear can be found, the convex hull is
 * used instead. Fewer than three usable points or almost no area gives an empty result.
 */
#include "engine/physics/detail/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Tolerance for cross products, which are twice a triangle's area, and for the area of the whole
// outline.
constexpr float AREA_EPS = 1e-7f;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  // Shoelace sum: counter-clockwise outlines come out positive, and a unit square gives 1 after
  // halving.
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Removes repeated points and points on a straight line between their neighbours.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
  std::vector<Vec2> p;
  for (Vec2 v : in)
    if (p.empty() || (v - p.back()).SqrLength() > 1e-8f) p.push_back(v);
  while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= 1e-8f) p.pop_back();
  bool changed = true;
  // Removing a point gives its neighbours new neighbours, and the loop steps past the point that
  // moves into the gap, so passes repeat until one removes nothing.
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float len = (c - a).Length();
      // The cross product divided by len is b's distance from the line a-c, so the limit scales
      // with len; max keeps it from vanishing when a and c are close.
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(len, 1.f)) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
  return p;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Expects a counter-clockwise triangle. Points on an edge count as inside, so an ear touching
  // another vertex is rejected.
  return Cross(a, b, p) >= -AREA_EPS && Cross(b, c, p) >= -AREA_EPS && Cross(c, a, p) >= -AREA_EPS;
}

// Monotone chain: the sorted points build the lower side, then the reverse pass builds the upper
// one, giving a counter-clockwise hull without collinear points.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // t keeps the upper pass from popping points of the finished lower side.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The last point written repeats the first, so it is dropped.
  h.resize(k - 1);
  return h;
}

bool IsConvex(const std::vector<Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -AREA_EPS) return false;
  return true;
}

// Splits a convex polygon with too many points into a fan of pieces.
void PushConvex(std::vector<Vec2> poly, int maxV, std::vector<std::vector<Vec2>>& out) {
  while (static_cast<int>(poly.size()) > maxV) {
    std::vector<Vec2> piece(poly.begin(), poly.begin() + maxV);
    out.push_back(std::move(piece));
    // Keeps the first point and the piece's last one as the next shared edge. Ten points with maxV
    // 8 give points 0 to 7, then 0, 7, 8, 9.
    poly.erase(poly.begin() + 1, poly.begin() + maxV - 1);
  }
  if (poly.size() >= 3) out.push_back(std::move(poly));
}

}  // namespace

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices) {
  std::vector<std::vector<Vec2>> out;
  // With a limit below three PushConvex would erase nothing and never finish.
  maxVertices = std::max(3, maxVertices);
  std::vector<Vec2> p = Clean(outline);
  if (p.size() < 3) return out;
  float area = SignedArea(p);
  if (std::fabs(area) <= AREA_EPS) return out;
  if (area < 0) std::reverse(p.begin(), p.end());
  if (IsConvex(p)) {
    PushConvex(p, maxVertices, out);
    return out;
  }

  // Ear clipping into triangles (as index triples).
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  std::vector<std::vector<int>> polys;
  int guard = 0;
  while (idx.size() > 3 && guard < 10000) {
    bool clipped = false;
    size_t n = idx.size();
    // An ear is a left-turning corner whose triangle holds no other remaining point; cutting it
    // off leaves a smaller polygon.
    for (size_t i = 0; i < n; ++i) {
      int a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
      if (Cross(p[a], p[b], p[c]) <= AREA_EPS) continue;  // reflex or flat
      bool empty = true;
      for (int j : idx) {
        if (j == a || j == b || j == c) continue;
        if (InTriangle(p[j], p[a], p[b], p[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      polys.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    ++guard;
    if (!clipped) {
      // Not a simple polygon: use the hull rather than a wrong partial shape.
      out.clear();
      PushConvex(Hull(p), maxVertices, out);
      return out;
    }
  }
  if (idx.size() == 3 && Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > AREA_EPS) polys.push_back(idx);

  // Merge neighbours across shared diagonals while the result stays convex.
  auto convexIdx = [&](const std::vector<int>& q) {
    for (size_t i = 0, n = q.size(); i < n; ++i)
      if (Cross(p[q[i]], p[q[(i + 1) % n]], p[q[(i + 2) % n]]) < -AREA_EPS) return false;
    return true;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t x = 0; x < polys.size() && !merged; ++x) {
      for (size_t y = x + 1; y < polys.size() && !merged; ++y) {
        auto& A = polys[x];
        auto& B = polys[y];
        // The two shared points count once, so two triangles make 3 + 3 - 2 = 4 points.
        if (static_cast<int>(A.size() + B.size()) - 2 > maxVertices) continue;
        for (size_t i = 0; i < A.size() && !merged; ++i) {
          int u = A[i], v = A[(i + 1) % A.size()];
          for (size_t j = 0; j < B.size(); ++j) {
            // Both pieces are counter-clockwise, so a shared edge runs in opposite directions in
            // them.
            if (B[j] != v || B[(j + 1) % B.size()] != u) continue;
            // A: ... u v ...; B: ... v u ...; splice B's other points between u and v.
            std::vector<int> m;
            // For A = 0 1 2 and B = 0 2 3 the shared edge is 2-0, and the result is 0 1 2 3.
            for (size_t k = 0; k <= i; ++k) m.push_back(A[k]);
            for (size_t k = 2; k < B.size(); ++k) m.push_back(B[(j + k) % B.size()]);
            for (size_t k = i + 1; k < A.size(); ++k) m.push_back(A[k]);
            if (convexIdx(m)) {
              A = std::move(m);
              polys.erase(polys.begin() + static_cast<long>(y));
              // Ends the inner loops, since the erase shifted the indices; the outer loop then
              // rescans from the start.
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
  for (auto& q : polys) {
    std::vector<Vec2> piece;
    for (int i : q) piece.push_back(p[i]);
    out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace engine::detail
