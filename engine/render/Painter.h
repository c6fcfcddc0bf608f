#pragma once
// A small anti-aliased vector painter for art made by code. Shapes are
// evaluated as signed distances per pixel, so edges are smooth at any size and
// a `softness` turns any shape into a blurred shadow or glow.
//
// Coordinates are art units: the origin is the image centre, y points up and
// one unit is `unit` pixels (set at construction).
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color a = Color::White(), b = Color::White();
  Vec2 p0{}, p1{};  // linear: from p0 (colour a) to p1 (colour b); radial: centre p0, radius p1.x
  float softness = 0;  // extra blur of the edge in art units (shadows, glows)

  static Paint Solid(Color c) { Paint p; p.a = p.b = c; return p; }
  static Paint Linear(Color top, Color bottom, Vec2 from, Vec2 to) {
    Paint p; p.kind = Kind::Linear; p.a = top; p.b = bottom; p.p0 = from; p.p1 = to; return p;
  }
  static Paint Radial(Color inner, Color outer, Vec2 centre, float radius) {
    Paint p; p.kind = Kind::Radial; p.a = inner; p.b = outer; p.p0 = centre; p.p1 = {radius, 0}; return p;
  }
  Paint Soft(float s) const { Paint p = *this; p.softness = s; return p; }
};

class Painter {
 public:
  Painter(int width, int height, float unit);

  void FillCircle(Vec2 c, float r, const Paint& p);
  void StrokeCircle(Vec2 c, float r, float width, const Paint& p);
  void FillEllipse(Vec2 c, Vec2 radii, const Paint& p);
  void FillRoundRect(Vec2 centre, Vec2 halfSize, float radius, const Paint& p);
  void StrokeRoundRect(Vec2 centre, Vec2 halfSize, float radius, float width, const Paint& p);
  void FillPolygon(const std::vector<Vec2>& pts, const Paint& p);
  void StrokePolyline(const std::vector<Vec2>& pts, float width, bool closed, const Paint& p);
  void Line(Vec2 a, Vec2 b, float width, const Paint& p) { StrokePolyline({a, b}, width, false, p); }
  /// Keeps only what lies inside the circle for following calls (nullptr-free: call ClearClip to end).
  void ClipCircle(Vec2 c, float r) { clip_ = true; clipC_ = c; clipR_ = r; }
  void ClearClip() { clip_ = false; }

  float unit() const { return unit_; }
  int width() const { return w_; }
  int height() const { return h_; }
  ImageData Finish() const;

 private:
  template <typename Sdf> void Fill(float minX, float minY, float maxX, float maxY, const Paint& p, Sdf sdf);
  Vec2 ToArt(int px, int py) const;
  void Blend(int px, int py, Color c, float coverage);
  Color Shade(const Paint& p, Vec2 at) const;

  int w_, h_;
  float unit_;
  std::vector<float> px_;  // straight RGBA
  bool clip_ = false;
  Vec2 clipC_{};
  float clipR_ = 0;
};

/// Colour helpers for palettes.
Color Darker(Color c, float amount);
Color Lighter(Color c, float amount);
Color WithAlpha(Color c, float a);

}  // namespace engine
