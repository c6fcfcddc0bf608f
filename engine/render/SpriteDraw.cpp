/*
 * Turns a sprite and a rectangle in local units into textured quads or triangles in a DrawList.
 * Simple draws one stretched quad, and the other modes fall back on it when they have nothing
 * special to do or would produce too much. Local y runs up while texture v runs down, so each mode
 * flips v when it pairs positions with texture coordinates. A sprite still without its image adds
 * nothing.
 */
#include "engine/render/SpriteDraw.h"

#include <algorithm>
#include <cmath>

namespace engine::SpriteDraw {
namespace {

// Local point -> texture coordinate inside the sprite's rect (v down).
struct UvMap {
  Rect local;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Vec2 At(Vec2 p) const {
    float tx = local.w != 0 ? (p.x - local.x) / local.w : 0;
    float ty = local.h != 0 ? (p.y - local.y) / local.h : 0;
    // For a rect from (-1,-1) to (1,1), the upper-left point (-1,1) gives (0,0) and the
    // lower-right point (1,-1) gives (1,1).
    return {u0 + (u1 - u0) * tx, v1 + (v0 - v1) * ty};
  }
};

// Corners go in the order top-left, top-right, bottom-right, bottom-left, starting where uv has
// its origin.
void Quad(DrawList& list, ImageId img, const Affine& m, Rect r, Rect uv, Color c) {
  // uv: x,y = top-left texcoord, w,h extents
  Vec2 q[4] = {m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y})};
  list.AddQuad(img, q, uv, c);
}

}  // namespace

void Simple(DrawList& list, const Sprite& s, const Affine& m, Rect r, Color c, bool flipX, bool flipY) {
  if (s.unpainted) return;  // still being painted: nothing rather than a blank box
  // A flip starts at the far edge and walks back with a negative extent, so the rectangle itself
  // stays put.
  Rect uv{flipX ? 1.f : 0.f, flipY ? 1.f : 0.f, flipX ? -1.f : 1.f, flipY ? -1.f : 1.f};
  Quad(list, s.image, m, r, uv, c);
}

void Sliced(DrawList& list, const Sprite& s, const Affine& m, Rect r, Color c, float upp) {
  if (s.unpainted) return;  // still being painted: nothing rather than a blank box
  if (!s.HasBorder()) return Simple(list, s, m, r, c);
  float bl = s.borderL * upp, br = s.borderR * upp, bb = s.borderB * upp, bt = s.borderT * upp;
  // Shrink the borders proportionally when the rect is smaller than them.
  float kx = bl + br > r.w && bl + br > 0 ? r.w / (bl + br) : 1.f;
  float ky = bb + bt > r.h && bb + bt > 0 ? r.h / (bb + bt) : 1.f;
  // Borders of 3 and 1 in a rect 2 wide are halved to 1.5 and 0.5, which leaves no middle column.
  bl *= kx; br *= kx; bb *= ky; bt *= ky;
  float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
  float ys[4] = {r.y, r.y + bb, r.y + r.h - bt, r.y + r.h};
  // The texture cuts use the unshrunk borders, so a squeezed corner still shows all its art. With
  // height 64 and a bottom border of 16, the lower cut is at v 0.75.
  float us[4] = {0, s.borderL / s.width, 1 - s.borderR / s.width, 1};
  float vs[4] = {1, 1 - s.borderB / s.height, s.borderT / s.height, 0};  // v down
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Skips the columns and rows that a zero border or the shrinking above leaves empty.
      if (cell.w <= 0 || cell.h <= 0) continue;
      Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      Quad(list, s.image, m, cell, uv, c);
    }
}

void Tiled(DrawList& list, const Sprite& s, const Affine& m, Rect r, Vec2 tile, Color c) {
  if (s.unpainted) return;  // still being painted: nothing rather than a blank box
  if (tile.x <= 0 || tile.y <= 0) return Simple(list, s, m, r, c);
  // The small tolerance keeps a rounding error from adding a sliver: a quotient of 3.00001 gives 3
  // tiles, 3.5 gives 4.
  int nx = static_cast<int>(std::ceil(r.w / tile.x - 1e-4f)), ny = static_cast<int>(std::ceil(r.h / tile.y - 1e-4f));
  if (nx * ny > 4096) return Simple(list, s, m, r, c);  // absurd tiling: keep it bounded
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float w = std::min(tile.x, r.w - i * tile.x), h = std::min(tile.y, r.h - j * tile.y);
      Rect cell{r.x + i * tile.x, r.y + j * tile.y, w, h};
      // Tiles at the right and top edges are cropped, not squeezed. With tiles 1 high and 0.5
      // left, v starts at 0.5, which shows the lower half of the sprite.
      Rect uv{0, 1 - h / tile.y, w / tile.x, h / tile.y};
      Quad(list, s.image, m, cell, uv, c);
    }
}

void Filled(DrawList& list, const Sprite& s, const Affine& m, Rect r, Color c, FillMethod method, FillOrigin origin,
            float amount, bool clockwise) {
  if (s.unpainted) return;  // still being painted: nothing rather than a blank box
  amount = Mathf::Clamp01(amount);
  if (amount <= 0) return;
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    Rect part = r;
    Rect uv{0, 0, 1, 1};
    if (method == FillMethod::Horizontal) {
      part.w = r.w * amount;
      uv.w = amount;
      // The texture is cut along with the rect. A quarter of a rect 4 wide filled from the right
      // starts at x + 3 with u from 0.75 to 1.
      if (origin == 1) {
        part.x = r.x + r.w - part.w;
        uv.x = 1 - amount;
      }
    } else {
      part.h = r.h * amount;
      uv.h = amount;
      if (origin == 1) uv.y = 0;  // from the top
      else {
        uv.y = 1 - amount;
      }
      if (origin == 1) part.y = r.y + r.h - part.h;
    }
    Quad(list, s.image, m, part, uv, c);
    return;
  }
  if (amount >= 1) return Simple(list, s, m, r, c);
  // Radial: a fan from the centre along the rect's outline.
  static const float startDeg[4] = {-90, 0, 90, 180};
  float start = startDeg[std::clamp(origin, 0, 3)];
  float sweep = 360.f * amount * (clockwise ? -1.f : 1.f);
  Vec2 centre = r.Center();
  UvMap map{r};
  auto boundary = [&](float deg) {
    float a = deg * DEG2RAD;
    Vec2 d{std::cos(a), std::sin(a)};
    // The ray from the centre leaves the rect at the nearer of its vertical and horizontal edges;
    // the huge value stands in for an edge the ray runs parallel to. In a 4 by 2 rect at 0 degrees
    // the distance is 2.
    float tx = std::fabs(d.x) > 1e-6f ? (r.w / 2) / std::fabs(d.x) : 1e9f;
    float ty = std::fabs(d.y) > 1e-6f ? (r.h / 2) / std::fabs(d.y) : 1e9f;
    return centre + d * std::min(tx, ty);
  };
  // About one step per 3 degrees: a quarter fill sweeps 90 degrees in 31 steps, giving 33 vertices
  // and 31 triangles that share the centre.
  int steps = std::max(2, static_cast<int>(std::fabs(sweep) / 3.f) + 1);
  std::vector<Vertex> v;
  std::vector<uint32_t> ix;
  auto push = [&](Vec2 p) {
    Vec2 uv = map.At(p);
    v.push_back(DrawList::MakeVertex(m.Apply(p), c, uv.x, uv.y));
  };
  push(centre);
  for (int i = 0; i <= steps; ++i) push(boundary(start + sweep * i / steps));
  for (uint32_t i = 1; i + 1 < v.size(); ++i) ix.insert(ix.end(), {0, i, i + 1});
  list.AddTriangles(s.image, v.data(), v.size(), ix.data(), ix.size());
}

}  // namespace engine::SpriteDraw
