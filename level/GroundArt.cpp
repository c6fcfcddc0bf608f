#include "level/GroundArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/render/Graphics.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float CHUNK = 8.f;     // metres of ground per culled chunk
constexpr float LIP_TILE = 1.f;  // metres of lip one lip sprite covers
constexpr float EDGE_WIDTH = 0.1f;

float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
  return a / 2;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Strictly inside: a vertex on an ear's edge (collinear runs) must not block it.
  float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
  return d1 > 1e-6f && d2 > 1e-6f && d3 > 1e-6f;
}

// Drops repeated points, then points in a straight run: both only make slivers.
std::vector<Vec2> WithoutSlivers(const std::vector<Vec2>& in) {
  std::vector<Vec2> unique;
  for (Vec2 v : in)
    if (unique.empty() || (v - unique.back()).Length() > 1e-5f) unique.push_back(v);
  while (unique.size() > 1 && (unique.front() - unique.back()).Length() <= 1e-5f) unique.pop_back();
  std::vector<Vec2> out;
  for (size_t i = 0; i < unique.size(); ++i) {
    Vec2 a = unique[(i + unique.size() - 1) % unique.size()], b = unique[i], c = unique[(i + 1) % unique.size()];
    if (std::fabs(Vec2::Cross(b - a, c - b)) > 1e-7f) out.push_back(b);
  }
  return out;
}

// Ear clipping of a simple counter-clockwise polygon into triangles.
std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& input) {
  std::vector<std::array<Vec2, 3>> out;
  std::vector<Vec2> poly = WithoutSlivers(input);
  if (poly.size() < 3) return out;
  std::vector<size_t> left(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) left[i] = i;
  size_t guard = 0;
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      size_t ip = left[(i + left.size() - 1) % left.size()], ic = left[i], in = left[(i + 1) % left.size()];
      Vec2 a = poly[ip], b = poly[ic], c = poly[in];
      if (Vec2::Cross(b - a, c - b) <= 1e-7f) continue;  // reflex or flat
      bool empty = true;
      for (size_t k : left)
        if (k != ip && k != ic && k != in && InTriangle(poly[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({a, b, c});
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: fan the rest rather than lose it
  }
  for (size_t i = 1; i + 1 < left.size(); ++i) out.push_back({poly[left[0]], poly[left[i]], poly[left[i + 1]]});
  return out;
}

// Sutherland-Hodgman: the part of a convex polygon inside an axis-aligned cell.
std::vector<Vec2> ClipToCell(std::vector<Vec2> p, float x0, float y0, float x1, float y1) {
  auto clip = [&](auto inside, auto cut) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[i], b = p[(i + 1) % p.size()];
      bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cut(a, b));
    }
    p = std::move(out);
  };
  auto atX = [](float x) { return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; }; };
  auto atY = [](float y) { return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; }; };
  clip([x0](Vec2 v) { return v.x >= x0; }, atX(x0));
  if (p.size() >= 3) clip([x1](Vec2 v) { return v.x <= x1; }, atX(x1));
  if (p.size() >= 3) clip([y0](Vec2 v) { return v.y >= y0; }, atY(y0));
  if (p.size() >= 3) clip([y1](Vec2 v) { return v.y <= y1; }, atY(y1));
  return WithoutSlivers(p);
}

struct Palette {
  const char* body;
  const char* lip;
  Color edge, lip_colour;
};

const Palette& PaletteOf(int world) {
  static const Palette palettes[] = {
      {"tile_dirt", "lip_grass", Color::Rgb(0x4A2E16), Color::Rgb(0x5DBB3F)},    // spring
      {"tile_temple", "lip_sand", Color::Rgb(0x6B4E26), Color::Rgb(0xE9CF8A)},   // temple
      {"tile_metal", "lip_hazard", Color::Rgb(0x2F363D), Color::Rgb(0xF2B33D)},  // factory
      {"tile_ice", "lip_frost", Color::Rgb(0x3C7FAE), Color::Rgb(0xF4FBFF)},     // ice
      {"tile_stone", "lip_snow", Color::Rgb(0x3F4650), Color::Rgb(0xF4F8FF)},    // Christmas
  };
  return palettes[std::clamp(world, 0, 4)];
}

}  // namespace

void GroundArt::SetOutline(std::vector<Vec2> points, bool closed) {
  outline_ = std::move(points);
  closed_ = closed;
  built_ = false;
}

void GroundArt::SetWorld(int world) {
  const Palette& p = PaletteOf(world);
  bodySprite = p.body;
  lipSprite = p.lip;
  edgeColor = p.edge;
  lipColor = p.lip_colour;
  built_ = false;
}

size_t GroundArt::TriangleCount() {
  if (!built_) Build();
  size_t n = 0;
  for (auto* meshes : {&body_, &lip_})
    for (auto& m : *meshes) n += m.index.size() / 3;
  return n;
}

float GroundArt::BodyArea() {
  if (!built_) Build();
  float area = 0;
  for (auto& m : body_)
    for (size_t i = 0; i + 2 < m.index.size(); i += 3)
      area += std::fabs(Vec2::Cross(m.pos[m.index[i + 1]] - m.pos[m.index[i]], m.pos[m.index[i + 2]] - m.pos[m.index[i]])) / 2;
  return area;
}

float GroundArt::LipLength() {
  if (!built_) Build();
  float length = 0;
  for (auto& m : lip_)  // two triangles a piece: top left, top right, bottom right; ...
    for (size_t i = 0; i + 5 < m.pos.size(); i += 6) length += m.pos[i + 1].x - m.pos[i].x;
  return length;
}

bool GroundArt::TexturesInside() {
  if (!built_) Build();
  for (auto* meshes : {&body_, &lip_})
    for (auto& m : *meshes)
      for (Vec2 uv : m.uv)
        if (uv.x < -1e-4f || uv.x > 1 + 1e-4f || uv.y < -1e-4f || uv.y > 1 + 1e-4f) return false;
  return true;
}

void GroundArt::Build() {
  built_ = true;
  body_.clear();
  lip_.clear();
  caps_.clear();
  if (outline_.size() < 2 || (closed_ && outline_.size() < 3)) return;

  // The body: the polygon, or a band below the line.
  std::vector<Vec2> poly = outline_;
  if (!closed_) {
    for (size_t i = outline_.size(); i-- > 0;) poly.push_back(outline_[i] - Vec2{0, bandDepth});
  }
  if (Area(poly) < 0) std::reverse(poly.begin(), poly.end());
  std::map<int, Mesh> body;
  // Each triangle gets vertices of its own: SDL's software renderer (screenshots)
  // reads two triangles sharing indices as a rectangle and can drop one.
  auto add = [](Mesh& m, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs) {
    for (size_t i = 0; i < pts.size(); ++i) {
      m.minX = std::min(m.minX, pts[i].x), m.maxX = std::max(m.maxX, pts[i].x);
      m.minY = std::min(m.minY, pts[i].y), m.maxY = std::max(m.maxY, pts[i].y);
    }
    for (size_t i = 1; i + 1 < pts.size(); ++i)
      for (size_t k : {size_t{0}, i, i + 1}) {
        m.index.push_back(static_cast<uint32_t>(m.pos.size()));
        m.pos.push_back(pts[k]);
        m.uv.push_back(uvs[k]);
      }
  };
  for (auto& t : Triangulate(poly)) {
    float minX = std::min({t[0].x, t[1].x, t[2].x}), maxX = std::max({t[0].x, t[1].x, t[2].x});
    float minY = std::min({t[0].y, t[1].y, t[2].y}), maxY = std::max({t[0].y, t[1].y, t[2].y});
    for (int cx = static_cast<int>(std::floor(minX / tile)); cx * tile < maxX; ++cx)
      for (int cy = static_cast<int>(std::floor(minY / tile)); cy * tile < maxY; ++cy) {
        float x0 = cx * tile, y0 = cy * tile;
        std::vector<Vec2> piece = ClipToCell({t[0], t[1], t[2]}, x0, y0, x0 + tile, y0 + tile);
        if (piece.size() < 3) continue;
        std::vector<Vec2> uvs;
        for (Vec2 p : piece) uvs.push_back({(p.x - x0) / tile, 1 - (p.y - y0) / tile});
        add(body[static_cast<int>(std::floor((x0 + tile / 2) / CHUNK))], piece, uvs);
      }
  }
  for (auto& [k, m] : body) body_.push_back(std::move(m));

  // The lip along every edge that faces up, in pieces of one lip tile.
  std::vector<std::pair<Vec2, Vec2>> tops;
  float side = closed_ ? (Area(outline_) >= 0 ? 1.f : -1.f) : 0.f;
  size_t edges = closed_ ? outline_.size() : outline_.size() - 1;
  for (size_t i = 0; i < edges; ++i) {
    Vec2 a = outline_[i], b = outline_[(i + 1) % outline_.size()];
    Vec2 d = b - a;
    if (d.Length() < 1e-4f) continue;
    bool up = closed_ ? Vec2{d.y, -d.x}.Normalized().y * side > 0.5f : std::fabs(d.y) < std::fabs(d.x) * 1.7f;
    if (up) tops.push_back(a.x <= b.x ? std::make_pair(a, b) : std::make_pair(b, a));
  }
  std::map<int, Mesh> lip;
  for (auto& top : tops) {
    Vec2 a = top.first, b = top.second;
    float x = a.x;
    while (x < b.x - 1e-4f) {
      float cell = std::floor(x / LIP_TILE + 1e-4f) * LIP_TILE;
      float xe = std::min(b.x, cell + LIP_TILE);
      auto yAt = [&](float px) { return b.x - a.x < 1e-5f ? a.y : a.y + (b.y - a.y) * (px - a.x) / (b.x - a.x); };
      float ys = yAt(x), ye = yAt(xe);
      float u0 = (x - cell) / LIP_TILE, u1 = (xe - cell) / LIP_TILE;
      add(lip[static_cast<int>(std::floor(x / CHUNK))],
          {{x, ys + lipRise}, {xe, ye + lipRise}, {xe, ye - lipDepth}, {x, ys - lipDepth}},
          {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
      x = xe;
    }
  }
  for (auto& [k, m] : lip) lip_.push_back(std::move(m));
  // Rounded ends where a top does not continue into another top.
  auto continues = [&](Vec2 p) {
    int n = 0;
    for (auto& [a, b] : tops) n += (a - p).Length() < 1e-3f || (b - p).Length() < 1e-3f;
    return n > 1;
  };
  for (auto& [a, b] : tops)
    for (Vec2 p : {a, b})
      if (!continues(p)) caps_.push_back(p);
}

void GroundArt::DrawMeshes(engine::RenderContext& ctx, const std::vector<Mesh>& meshes, const engine::Sprite& sprite,
                           float minX, float maxX, float minY, float maxY) {
  engine::Affine m = ctx.ToScreen();
  std::vector<engine::Vertex>& verts = scratch_;  // kept between frames: a steady frame allocates nothing
  for (const Mesh& mesh : meshes) {
    if (mesh.maxX < minX || mesh.minX > maxX || mesh.maxY < minY || mesh.minY > maxY) continue;
    verts.clear();
    verts.reserve(mesh.pos.size());
    for (size_t i = 0; i < mesh.pos.size(); ++i)
      verts.push_back(engine::DrawList::MakeVertex(m.Apply(mesh.pos[i]), color, mesh.uv[i].x, mesh.uv[i].y));
    ctx.list.AddTriangles(sprite.image, verts.data(), verts.size(), mesh.index.data(), mesh.index.size());
  }
}

void GroundArt::Draw(engine::RenderContext& ctx) {
  if (!built_) Build();
  if (outline_.size() < 2) return;
  // Asked again while unpainted: a sprite first asked for while nothing was drawn is painted then.
  if (!body_sprite_ || body_sprite_->name != bodySprite || body_sprite_->unpainted)
    body_sprite_ = engine::Sprites::Get(bodySprite);
  if (!lip_sprite_ || lip_sprite_->name != lipSprite || lip_sprite_->unpainted) lip_sprite_ = engine::Sprites::Get(lipSprite);
  engine::Affine m = ctx.ToScreen();
  // What of the ground the screen shows, in local units.
  engine::Affine inv = m.Inverse();
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (Vec2 s : {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}}) {
    Vec2 p = inv.Apply(s);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  float margin = lipRise + EDGE_WIDTH;
  minX -= margin, maxX += margin, minY -= margin, maxY += margin;

  // Body (a flat colour while its tile is still being painted), then its edge.
  if (!body_sprite_->unpainted) {
    DrawMeshes(ctx, body_, *body_sprite_, minX, maxX, minY, maxY);
  } else {
    engine::Sprite flat;  // no image: the vertices' colour alone
    Color keep = color;
    color = Color::Lerp(edgeColor, Color::White(), 0.35f);
    DrawMeshes(ctx, body_, flat, minX, maxX, minY, maxY);
    color = keep;
  }
  float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  std::vector<Vec2>& screen = screen_;
  screen.clear();
  for (Vec2 p : outline_) screen.push_back(m.Apply(p));
  if (!closed_)
    for (size_t i = outline_.size(); i-- > 0;) screen.push_back(m.Apply(outline_[i] - Vec2{0, bandDepth}));
  ctx.list.StrokePolyline(screen, EDGE_WIDTH * scale, edgeColor, true);

  // The lip on top, its rounded ends, then a thin highlight keeps it crisp.
  if (!lip_sprite_->unpainted) DrawMeshes(ctx, lip_, *lip_sprite_, minX, maxX, minY, maxY);
  // A small round end over the corner, not a ball beside it.
  float r = (lipRise + lipDepth) * 0.32f;
  for (Vec2 c : caps_) {
    Vec2 centre{c.x, c.y - lipDepth * 0.1f};
    if (centre.x + r < minX || centre.x - r > maxX || centre.y + r < minY || centre.y - r > maxY) continue;
    ctx.list.FillCircle(m.Apply(centre), r * scale, lipColor, 16);
  }
}

}  // namespace game
