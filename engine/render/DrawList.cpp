/*
 * Collects a frame's triangles into one vertex array, one index array and a list of batches. The
 * shape functions turn outlines into vertices and local indices and pass them to AddTriangles,
 * which copies them into the batch for the current image and clip. Clip rectangles form a stack
 * whose top applies to whatever is added next. Batches keep the order of the calls, so later
 * shapes cover earlier ones. The affine helpers at the top build and invert the maps used to reach
 * screen space.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A map that flattens the plane has no inverse; the all-zero result then sends every point to (0,
// 0). Otherwise the new translation is the old one passed through the inverted linear part and
// negated.
Affine Affine::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::Rotate(float degrees) {
  float r = degrees * DEG2RAD, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

// The product of translate, rotate and scale written out, which saves two matrix multiplications.
// Scale acts first, so it follows the object's own axes.
Affine Affine::Pose(Vec2 pos, float degrees, Vec2 s) {
  float r = degrees * DEG2RAD, cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, pos.x, pos.y};
}

// Also drops clips left on the stack, so an unmatched PushClip cannot carry over into the next
// frame. clearColor is kept.
void DrawList::Clear() {
  verts_.clear();
  idx_.clear();
  batches_.clear();
  clips_.clear();
}

// Only the last batch is a candidate for reuse, because joining an earlier one would change what
// covers what: images A, B, A make three batches. The returned reference holds until the next
// batch is added.
DrawBatch& DrawList::BatchFor(ImageId image) {
  ClipRect clip = clips_.empty() ? ClipRect{0, 0, -1, -1} : clips_.back();
  if (batches_.empty() || !(batches_.back().image == image) || !(batches_.back().clip == clip)) {
    DrawBatch b;
    b.image = image;
    b.clip = clip;
    b.firstIndex = static_cast<uint32_t>(idx_.size());
    b.firstVertex = static_cast<uint32_t>(verts_.size());
    batches_.push_back(b);
  }
  return batches_.back();
}

void DrawList::AddTriangles(ImageId image, const Vertex* v, size_t nv, const uint32_t* ix, size_t ni) {
  if (nv == 0 || ni == 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;  // clipped away
  DrawBatch& b = BatchFor(image);
  // Indices count from the batch's first vertex. A second quad in a batch that already holds 4
  // vertices gets base 4, so 0,1,2,0,2,3 is stored as 4,5,6,4,6,7.
  uint32_t base = static_cast<uint32_t>(verts_.size()) - b.firstVertex;
  size_t first = verts_.size();
  verts_.insert(verts_.end(), v, v + nv);
  // SDL refuses a whole batch when one texture coordinate strays out of 0..1,
  // which rounding in fills and slices can do by a hair.
  if (image)
    for (size_t i = first; i < verts_.size(); ++i) {
      verts_[i].u = Mathf::Clamp01(verts_[i].u);
      verts_[i].v = Mathf::Clamp01(verts_[i].v);
    }
  for (size_t i = 0; i < ni; ++i) idx_.push_back(base + ix[i]);
  b.indexCount += static_cast<uint32_t>(ni);
  b.vertexCount += static_cast<uint32_t>(nv);
}

void DrawList::AddQuad(ImageId image, const Vec2 in[4], Rect uv, Color c) {
  Vec2 q[4] = {in[0], in[1], in[2], in[3]};
  // Axis-aligned quads snap to whole pixels, so neighbouring pieces (nine-slice
  // cells, tiles) share exact edges instead of leaving hairline gaps.
  if (q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x)
    for (Vec2& p : q) p = {std::round(p.x), std::round(p.y)};
  Vertex v[4] = {MakeVertex(q[0], c, uv.x, uv.y), MakeVertex(q[1], c, uv.x + uv.w, uv.y),
                 MakeVertex(q[2], c, uv.x + uv.w, uv.y + uv.h), MakeVertex(q[3], c, uv.x, uv.y + uv.h)};
  static const uint32_t ix[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(image, v, 4, ix, 6);
}

// A triangle fan around the first point, n - 2 triangles for n points, which is right only for
// convex outlines. The scratch vectors can be reused by the next shape because AddTriangles copies
// their contents.
void DrawList::FillConvex(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  std::vector<Vertex>& v = shapeVerts_;
  std::vector<uint32_t>& ix = shapeIdx_;
  v.clear();
  ix.clear();
  for (auto p : pts) v.push_back(MakeVertex(p, c));
  for (uint32_t i = 1; i + 1 < pts.size(); ++i) ix.insert(ix.end(), {0, i, i + 1});
  AddTriangles({}, v.data(), v.size(), ix.data(), ix.size());
}

// Ear clipping: repeatedly cuts off a corner whose triangle contains no other remaining point,
// until three points are left. Each cut costs a scan over the remaining points, so FillConvex is
// much cheaper where the outline allows it.
void DrawList::FillPolygon(const std::vector<Vec2>& pts, Color c) {
  size_t n = pts.size();
  if (n < 3) return;
  float area = 0;
  // Twice the signed area; only its sign matters, as it tells the winding.
  for (size_t i = 0, j = n - 1; i < n; j = i++) area += Vec2::Cross(pts[j], pts[i]);
  std::vector<uint32_t> remaining(n);
  // Points of a negatively wound outline are listed backwards, so that in the tests below a convex
  // corner has a positive cross product either way.
  for (uint32_t i = 0; i < n; ++i) remaining[i] = area > 0 ? i : static_cast<uint32_t>(n - 1 - i);
  // Screen space has y down, so a counter-clockwise (positive) polygon in math
  // terms is clockwise on screen; the ear test below uses the same convention.
  std::vector<uint32_t> ix;
  size_t guard = 0;
  while (remaining.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < remaining.size(); ++i) {
      size_t ip = (i + remaining.size() - 1) % remaining.size(), in = (i + 1) % remaining.size();
      Vec2 a = pts[remaining[ip]], b = pts[remaining[i]], cc = pts[remaining[in]];
      // A reflex or straight corner cannot be an ear.
      if (Vec2::Cross(b - a, cc - b) <= 0) continue;
      bool inside = false;
      for (size_t k = 0; k < remaining.size() && !inside; ++k) {
        if (k == ip || k == i || k == in) continue;
        Vec2 p = pts[remaining[k]];
        // Strict comparisons: a point lying exactly on an edge does not block the ear.
        inside = Vec2::Cross(b - a, p - a) > 0 && Vec2::Cross(cc - b, p - b) > 0 && Vec2::Cross(a - cc, p - cc) > 0;
      }
      if (inside) continue;
      ix.insert(ix.end(), {remaining[ip], remaining[i], remaining[in]});
      remaining.erase(remaining.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate input: draw what was found
  }
  if (remaining.size() == 3) ix.insert(ix.end(), {remaining[0], remaining[1], remaining[2]});
  std::vector<Vertex> v;
  v.reserve(n);
  for (auto p : pts) v.push_back(MakeVertex(p, c));
  AddTriangles({}, v.data(), v.size(), ix.data(), ix.size());
}

void DrawList::FillCircle(Vec2 centre, float radius, Color c, int segments) {
  if (radius <= 0) return;
  // Larger circles get more segments: radius 50 gives 40, radii up to 15 give 12, and from 120
  // upwards it stays at 96.
  if (segments <= 0) segments = std::clamp(static_cast<int>(radius * 0.8f), 12, 96);
  std::vector<Vec2> pts(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float t = 2 * PI * i / segments;
    pts[static_cast<size_t>(i)] = {centre.x + std::cos(t) * radius, centre.y + std::sin(t) * radius};
  }
  FillConvex(pts, c);
}

void DrawList::FillRoundRect(Vec2 tl, Vec2 size, float radius, Color c) {
  // At most half the shorter side, or the corner arcs would overlap.
  radius = std::clamp(radius, 0.f, std::min(size.x, size.y) / 2);
  if (radius < 0.5f) {
    FillConvex({tl, {tl.x + size.x, tl.y}, tl + size, {tl.x, tl.y + size.y}}, c);
    return;
  }
  int seg = std::clamp(static_cast<int>(radius / 3), 3, 16);
  std::vector<Vec2> pts;
  // Order matters: top right, bottom right, bottom left, top left. With the arcs starting at -90
  // degrees (up on screen), the points run once around the outline, and the straight sides arise
  // between one arc's end and the next one's start.
  Vec2 centres[4] = {{tl.x + size.x - radius, tl.y + radius}, {tl.x + size.x - radius, tl.y + size.y - radius},
                     {tl.x + radius, tl.y + size.y - radius}, {tl.x + radius, tl.y + radius}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= seg; ++i) {
      float t = (-90.f + 90.f * k + 90.f * i / seg) * DEG2RAD;
      pts.push_back({centres[k].x + std::cos(t) * radius, centres[k].y + std::sin(t) * radius});
    }
  FillConvex(pts, c);
}

// Emits two vertices per point, one on each side of the line, and joins consecutive pairs with two
// triangles. Width and colour are interpolated by point index, not by length, so uneven spacing
// gives an uneven taper.
void DrawList::StrokePolyline(const std::vector<Vec2>& pts, float w0, float w1, Color c0, Color c1, bool closed) {
  size_t n = pts.size();
  if (n < 2) return;
  std::vector<Vertex>& v = shapeVerts_;
  std::vector<uint32_t>& ix = shapeIdx_;
  v.clear();
  ix.clear();
  // A closed line visits its first point again at the end, so the last segment gets its own
  // vertices with the end width and colour.
  size_t count = closed ? n + 1 : n;
  for (size_t i = 0; i < count; ++i) {
    size_t k = i % n;
    float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
    float hw = (w0 + (w1 - w0) * t) / 2;
    Color c = Color::Lerp(c0, c1, t);
    Vec2 prev = (i == 0) ? (closed ? pts[n - 1] : pts[0]) : pts[(i - 1) % n];
    Vec2 next = (i + 1 >= count) ? (closed ? pts[1 % n] : pts[k]) : pts[(i + 1) % n];
    Vec2 dIn = (pts[k] - prev).Normalized(), dOut = (next - pts[k]).Normalized();
    // End points of an open line and repeated points lack one direction; the other one stands in,
    // which gives a square end.
    if (dIn.SqrLength() == 0) dIn = dOut;
    if (dOut.SqrLength() == 0) dOut = dIn;
    Vec2 nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
    Vec2 miter = (nIn + nOut).Normalized();
    if (miter.SqrLength() == 0) miter = nIn;
    // The offset grows with the sharpness of the corner to keep the width constant: a right angle
    // needs about 1.41 times the half width. The floor of 0.25 caps it at 4 times.
    float len = hw / std::max(0.25f, Vec2::Dot(miter, nIn));  // limit spikes at sharp corners
    v.push_back(MakeVertex(pts[k] + miter * len, c));
    v.push_back(MakeVertex(pts[k] - miter * len, c));
    if (i > 0) {
      uint32_t b = static_cast<uint32_t>(2 * (i - 1));
      ix.insert(ix.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
  }
  AddTriangles({}, v.data(), v.size(), ix.data(), ix.size());
}

// Inside {0, 0, 100, 100}, pushing {80, 80, 50, 50} leaves {80, 80, 20, 20}. Rectangles that do
// not meet give a zero size, which AddTriangles takes as nothing to draw; a negative width would
// mean no clip at all.
void DrawList::PushClip(ClipRect r) {
  if (!clips_.empty() && clips_.back().w >= 0) {
    const ClipRect& o = clips_.back();
    int x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
    int x1 = std::min(o.x + o.w, r.x + r.w), y1 = std::min(o.y + o.h, r.y + r.h);
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  clips_.push_back(r);
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
