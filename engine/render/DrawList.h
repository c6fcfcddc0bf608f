#pragma once
// The backend-neutral list of what one frame draws: coloured, optionally
// textured triangles in screen pixels (origin top-left, y down), grouped into
// batches by image and clip rectangle. The window and the offscreen target
// both execute the same list, so a screenshot shows what the window shows.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;  // screen pixels; w < 0: no clip
  constexpr bool operator==(const ClipRect&) const = default;
};

struct DrawBatch {
  ImageId image;
  ClipRect clip{0, 0, -1, -1};
  uint32_t firstIndex = 0, indexCount = 0;
  uint32_t firstVertex = 0, vertexCount = 0;  // indices are relative to firstVertex
};

/// Screen-space 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  /// this ∘ o (o first).
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const;
  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine Rotate(float degrees);
  /// translate(pos) * rotate(deg) * scale(s), the pose of a transform.
  static Affine Pose(Vec2 pos, float degrees, Vec2 scale);
};

class DrawList {
 public:
  void Clear();
  Color clearColor = Color::Rgb(0x78BEEB);

  /// Adds triangles (indices relative to the given vertices).
  void AddTriangles(ImageId image, const Vertex* verts, size_t nVerts, const uint32_t* idx, size_t nIdx);
  /// A textured or plain quad from four corners (tl, tr, br, bl) with uv rect.
  void AddQuad(ImageId image, const Vec2 corners[4], Rect uv, Color c);
  void FillConvex(const std::vector<Vec2>& pts, Color c);
  /// Any simple polygon (ear clipping), for concave outlines.
  void FillPolygon(const std::vector<Vec2>& pts, Color c);
  void FillCircle(Vec2 centre, float radius, Color c, int segments = 0);
  void FillRoundRect(Vec2 topLeft, Vec2 size, float radius, Color c);
  /// Thick polyline with mitred joins; widths in pixels at start and end.
  void StrokePolyline(const std::vector<Vec2>& pts, float startWidth, float endWidth, Color startColor,
                      Color endColor, bool closed);
  void StrokePolyline(const std::vector<Vec2>& pts, float width, Color c, bool closed) {
    StrokePolyline(pts, width, width, c, c, closed);
  }

  /// Clipping nests: a pushed rect is intersected with the current one.
  void PushClip(ClipRect r);
  void PopClip();

  const std::vector<Vertex>& vertices() const { return verts_; }
  const std::vector<uint32_t>& indices() const { return idx_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  size_t triangleCount() const { return idx_.size() / 3; }

  static uint8_t ToByte(float f) { return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.f + 0.5f); }
  static Vertex MakeVertex(Vec2 p, Color c, float u = 0, float v = 0) {
    return {p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), u, v};
  }

 private:
  DrawBatch& BatchFor(ImageId image);
  std::vector<Vertex> verts_;
  std::vector<uint32_t> idx_;
  std::vector<DrawBatch> batches_;
  std::vector<ClipRect> clips_;
  // One shape's vertices and indices while it is built, kept so a frame of
  // shapes does not allocate.
  std::vector<Vertex> shapeVerts_;
  std::vector<uint32_t> shapeIdx_;
};

}  // namespace engine
