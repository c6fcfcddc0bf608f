/*
 * Paints shapes into a float RGBA buffer and converts it to an 8-bit image at the end. Each shape
 * method supplies bounds and a signed distance, negative inside, to the shared Fill. Fill turns
 * the distance into coverage per pixel, applies the circular clip, picks the paint's colour there
 * and blends it over what is already painted. Call order therefore decides what lies on top, and a
 * clip affects only the calls made while it is set.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// `k` is a share, not an offset: 0.25 takes a channel of 0.8 to 0.6 here and to 0.85 in Lighter.
Color Darker(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Painter::Painter(int width, int height, float unit)
    : w_(width), h_(height), unit_(unit), px_(static_cast<size_t>(width) * height * 4, 0.f) {}

// Samples the pixel's centre and flips y. In a 100 by 100 image with unit 10, pixel (0, 0) is at
// (-4.95, 4.95).
Vec2 Painter::ToArt(int px, int py) const {
  return {(px + 0.5f - w_ * 0.5f) / unit_, (h_ * 0.5f - py - 0.5f) / unit_};
}

Color Painter::Shade(const Paint& p, Vec2 at) const {
  switch (p.kind) {
    case Paint::Kind::Solid: return p.a;
    case Paint::Kind::Linear: {
      Vec2 d = p.p1 - p.p0;
      float len2 = d.SqrLength();
      // Projects the point onto the gradient line. From (0, 1) to (0, -1), a point at y = 0.5 gets
      // t = 0.25; a gradient of zero length gives colour a.
      float t = len2 > 0 ? Vec2::Dot(at - p.p0, d) / len2 : 0;
      return Color::Lerp(p.a, p.b, Mathf::Clamp01(t));
    }
    case Paint::Kind::Radial: {
      float t = p.p1.x > 0 ? Vec2::Distance(at, p.p0) / p.p1.x : 0;
      return Color::Lerp(p.a, p.b, Mathf::Clamp01(t));
    }
  }
  return p.a;
}

// Source-over for straight alpha, hence the division by the resulting alpha. White at 0.5 over
// black at 0.5 gives alpha 0.75 and a grey of about 0.67. Does no bounds check; Fill clamps x and
// y first.
void Painter::Blend(int x, int y, Color c, float coverage) {
  float sa = c.a * coverage;
  if (sa <= 0) return;
  float* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  float da = d[3];
  float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  d[0] = (c.r * sa + d[0] * da * (1 - sa)) / oa;
  d[1] = (c.g * sa + d[1] * da * (1 - sa)) / oa;
  d[2] = (c.b * sa + d[2] * da * (1 - sa)) / oa;
  d[3] = oa;
}

template <typename Sdf>
void Painter::Fill(float minX, float minY, float maxX, float maxY, const Paint& p, Sdf sdf) {
  // Widens the bounds so the soft edge outside the shape is not cut off.
  float pad = p.softness + 2.f / unit_;
  int x0 = std::max(0, static_cast<int>(std::floor((minX - pad) * unit_ + w_ * 0.5f)));
  int x1 = std::min(w_ - 1, static_cast<int>(std::ceil((maxX + pad) * unit_ + w_ * 0.5f)));
  // Image rows run downwards, so the top row comes from maxY.
  int y0 = std::max(0, static_cast<int>(std::floor(h_ * 0.5f - (maxY + pad) * unit_)));
  int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(h_ * 0.5f - (minY - pad) * unit_)));
  // Edge width: one pixel of anti-aliasing plus the requested blur.
  float edge = 1.f / unit_ + p.softness;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Vec2 a = ToArt(x, y);
      float d = sdf(a);
      // Coverage is half on the outline and fades over `edge`. With unit 10 and no softness,
      // distances of -0.05, 0 and 0.05 give 1, 0.5 and 0.
      float cov = Mathf::Clamp01(0.5f - d / edge);
      // Eases both ends of a blurred edge: 0.25 becomes about 0.16, while 0.5 stays.
      if (p.softness > 0) cov = cov * cov * (3 - 2 * cov);
      if (clip_) cov *= Mathf::Clamp01(0.5f - (Vec2::Distance(a, clipC_) - clipR_) * unit_);
      if (cov > 0) Blend(x, y, Shade(p, a), cov);
    }
}

void Painter::FillCircle(Vec2 c, float r, const Paint& p) {
  Fill(c.x - r, c.y - r, c.x + r, c.y + r, p, [&](Vec2 a) { return Vec2::Distance(a, c) - r; });
}

void Painter::StrokeCircle(Vec2 c, float r, float width, const Paint& p) {
  float h = width / 2;
  Fill(c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h, p,
       [&](Vec2 a) { return std::fabs(Vec2::Distance(a, c) - r) - h; });
}

void Painter::FillEllipse(Vec2 c, Vec2 rr, const Paint& p) {
  // Scaled-circle distance: exact enough for art at these sizes.
  float m = std::min(rr.x, rr.y);
  Fill(c.x - rr.x, c.y - rr.y, c.x + rr.x, c.y + rr.y, p, [&](Vec2 a) {
    Vec2 q{(a.x - c.x) / rr.x, (a.y - c.y) / rr.y};
    // Scaling by the smaller radius understates distance along the longer axis: with radii (2, 1),
    // the point (3, 0) reads 0.5 instead of 1. Both radii must be above 0.
    return (q.Length() - 1) * m;
  });
}

namespace {
float RoundBox(Vec2 a, Vec2 c, Vec2 half, float r) {
  // Caps the radius at the shorter half side, so a larger value gives a pill shape. For half size
  // (2, 1) and radius 0.5, a point 3 to the right of the centre gets distance 1.
  r = std::min({r, half.x, half.y});
  Vec2 q{std::fabs(a.x - c.x) - half.x + r, std::fabs(a.y - c.y) - half.y + r};
  Vec2 mq{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return mq.Length() + std::min(std::max(q.x, q.y), 0.f) - r;
}
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrLength();
  // A segment of zero length counts as the point `a`, which avoids dividing by zero.
  float t = len2 > 0 ? Mathf::Clamp01(Vec2::Dot(p - a, ab) / len2) : 0;
  return Vec2::Distance(p, a + ab * t);
}
}  // namespace

void Painter::FillRoundRect(Vec2 c, Vec2 half, float radius, const Paint& p) {
  Fill(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y, p, [&](Vec2 a) { return RoundBox(a, c, half, radius); });
}

void Painter::StrokeRoundRect(Vec2 c, Vec2 half, float radius, float width, const Paint& p) {
  float h = width / 2;
  Fill(c.x - half.x - h, c.y - half.y - h, c.x + half.x + h, c.y + half.y + h, p,
       [&](Vec2 a) { return std::fabs(RoundBox(a, c, half, radius)) - h; });
}

void Painter::FillPolygon(const std::vector<Vec2>& pts, const Paint& p) {
  if (pts.size() < 3) return;
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (auto v : pts) {
    minX = std::min(minX, v.x); maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y); maxY = std::max(maxY, v.y);
  }
  Fill(minX, minY, maxX, maxY, p, [&](Vec2 a) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      d = std::min(d, SegmentDistance(a, pts[j], pts[i]));
      // Counts edges crossed by a ray to the right; an odd count is inside, so doubly covered
      // areas are holes. The first test also skips horizontal edges, whose division would be by
      // zero.
      if ((pts[i].y > a.y) != (pts[j].y > a.y) &&
          a.x < (pts[j].x - pts[i].x) * (a.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  });
}

void Painter::StrokePolyline(const std::vector<Vec2>& pts, float width, bool closed, const Paint& p) {
  if (pts.size() < 2) return;
  float h = width / 2;
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (auto v : pts) {
    minX = std::min(minX, v.x); maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y); maxY = std::max(maxY, v.y);
  }
  Fill(minX - h, minY - h, maxX + h, maxY + h, p, [&](Vec2 a) {
    float d = 1e9f;
    // Taking the nearest segment makes the stroke one shape with round ends and joints, so a
    // translucent paint does not darken where segments meet.
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(a, pts[i - 1], pts[i]));
    if (closed) d = std::min(d, SegmentDistance(a, pts.back(), pts.front()));
    return d - h;
  });
}

ImageData Painter::Finish() const {
  ImageData out(w_, h_);
  for (size_t i = 0; i < px_.size(); ++i)
    out.rgba[i] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(px_[i]) * 255.f));
  // Give fully transparent pixels the colour of their painted neighbours, so
  // filtering when scaled does not pull dark fringes into the edges.
  ImageData src = out;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Reads from the copy so that filled colours do not spread further: only transparent pixels
      // touching painted ones change, and their alpha stays 0.
      if (src.Pixel(x, y)[3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
          const uint8_t* q = src.Pixel(nx, ny);
          if (q[3] == 0) continue;
          for (int k = 0; k < 3; ++k) sum[k] += q[k];
          ++n;
        }
      if (n)
        for (int k = 0; k < 3; ++k) out.Pixel(x, y)[k] = static_cast<uint8_t>(sum[k] / n);
    }
  return out;
}

}  // namespace engine
