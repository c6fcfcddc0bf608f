#include "level/LevelArt.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

using engine::Color;

struct Palette {
  Color ground, edge;
};

const Palette& PaletteOf(int world) {
  static const Palette palettes[] = {
      {Color::Rgb(0x8B5A2B), Color::Rgb(0x5DBB3F)},  // spring: dirt and grass
      {Color::Rgb(0xC9A55C), Color::Rgb(0x8E6B2F)},  // temple: sandstone
      {Color::Rgb(0x6E7781), Color::Rgb(0xF2B33D)},  // factory: steel, hazard yellow
      {Color::Rgb(0xA9D6F5), Color::Rgb(0xFFFFFF)},  // ice
      {Color::Rgb(0x7A4B3A), Color::Rgb(0xF4F8FF)},  // Christmas: snow on earth
  };
  return palettes[std::clamp(world, 0, 4)];
}

engine::ShapeRenderer* Shape(engine::GameObject& g, const TiledObject& o) {
  auto* r = g.AddComponent<engine::ShapeRenderer>();
  switch (o.shape) {
    case TiledObject::Shape::Ellipse:
      r->shape = engine::ShapeType::Circle;
      r->radius = (o.size.x + o.size.y) / 4;
      break;
    case TiledObject::Shape::Polygon:
      r->shape = engine::ShapeType::Polygon;
      r->points = o.points;
      break;
    default:
      r->shape = engine::ShapeType::Rectangle;
      r->size = o.size;
      break;
  }
  return r;
}

// The surface the ball rolls on gets the world's top colour (grass, sand,
// hazard stripes, frost, snow): a band along every edge that faces upwards.
void TopEdges(engine::GameObject& g, const engine::ShapeRenderer& shape, Color top) {
  std::vector<engine::Vec2> pts = shape.LocalOutline();
  if (pts.size() < 3) return;
  float area = 0;
  for (size_t i = 0; i < pts.size(); ++i) area += engine::Vec2::Cross(pts[i], pts[(i + 1) % pts.size()]);
  float side = area >= 0 ? 1.f : -1.f;  // outward normals point right of each edge when the outline turns left
  std::vector<engine::Vec2> run;
  auto flush = [&] {
    if (run.size() >= 2) {
      auto* line = engine::GameObject::Create("Surface", &g)->AddComponent<engine::LineRenderer>();
      line->useWorldSpace = false;
      line->positions = run;
      line->SetWidth(0.26f);
      line->SetColors(top, top);
      line->sortingOrder = -9;
    }
    run.clear();
  };
  for (size_t i = 0; i < pts.size(); ++i) {
    engine::Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    engine::Vec2 n = engine::Vec2{b.y - a.y, a.x - b.x}.Normalized() * side;
    if (n.y > 0.5f) {
      if (run.empty()) run.push_back(a);
      run.push_back(b);
    } else {
      flush();
    }
  }
  flush();
}

}  // namespace

void LevelArt::Decorate(engine::GameObject& g, const TiledObject& o, bool ground, const std::string& tag, int world) {
  using S = TiledObject::Shape;
  if (o.shape == S::Point || o.shape == S::Polyline) return;
  if (o.shape != S::Polygon && (o.size.x <= 0 || o.size.y <= 0)) return;
  const Palette& p = PaletteOf(world);
  if (ground) {
    auto* r = Shape(g, o);
    r->color = p.ground;
    r->outlined = true;
    r->outlineColor = Color::Lerp(p.ground, Color::Black(), 0.35f);
    r->outlineWidth = 0.12f;
    r->sortingOrder = -10;
    TopEdges(g, *r, p.edge);
    return;
  }
  if (!o.className.empty()) return;
  if (tag == "Trap" || tag == "Cactus") {
    auto* s = g.AddComponent<engine::SpriteRenderer>("spikes");
    s->drawMode = engine::SpriteDrawMode::Tiled;
    s->size = o.size;
    s->sortingOrder = 5;
  } else if (tag == "Die") {
    auto* s = g.AddComponent<engine::SpriteRenderer>("saw");
    s->drawMode = engine::SpriteDrawMode::Sliced;
    float d = std::min(o.size.x, o.size.y) * 1.4f;
    s->size = {d, d};
    s->sortingOrder = 5;
  } else if (tag == "Water") {
    auto* r = Shape(g, o);
    r->color = Color{0.2f, 0.55f, 0.95f, 0.7f};
    r->sortingOrder = 20;  // in front of the ball, which sinks behind it
  } else if (tag == "Complete" || tag == "CheckPoint") {
    auto* s = g.AddComponent<engine::SpriteRenderer>("flag");
    s->drawMode = engine::SpriteDrawMode::Sliced;
    s->size = {std::min(o.size.x, 1.2f), std::min(o.size.y, 2.0f)};
    s->color = tag == "Complete" ? Color::White() : Color{1, 0.85f, 0.3f, 1};
    s->sortingOrder = 2;
  } else if (tag == "Door") {
    auto* r = Shape(g, o);
    r->color = Color::Rgb(0x6B3F1F);
    r->outlined = true;
    r->outlineColor = Color::Rgb(0xE8C15A);
    r->cornerRadius = std::min(o.size.x, o.size.y) * 0.3f;
    r->sortingOrder = 1;
  } else if (tag.empty() || tag == "Untagged") {
    auto* r = Shape(g, o);  // a plain solid: a crate or a ledge
    r->color = Color::Rgb(0xB07D48);
    r->outlined = true;
    r->outlineColor = Color::Rgb(0x5A3A1C);
  }
}

}  // namespace game
