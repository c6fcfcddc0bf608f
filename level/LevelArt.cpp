#include "level/LevelArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "level/GroundArt.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

using engine::Color;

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


engine::GameObject* Child(engine::GameObject& g, const char* name, engine::Vec2 at) {
  engine::GameObject* c = engine::GameObject::Create(name, &g);
  c->transform().SetLocalPosition(at);
  return c;
}

engine::ShapeRenderer* Box(engine::GameObject& g, const char* name, engine::Vec2 centre, engine::Vec2 size, Color c,
                           int order) {
  auto* r = Child(g, name, centre)->AddComponent<engine::ShapeRenderer>();
  r->size = size;
  r->color = c;
  r->sortingOrder = order;
  return r;
}

// A soft red halo: hazards read at a glance against any ground.
void Glow(engine::GameObject& g, engine::Vec2 centre, engine::Vec2 size, int order) {
  engine::GameObject* c = Child(g, "Glow", centre);
  auto* s = c->AddComponent<engine::SpriteRenderer>("hazard_glow");
  s->drawMode = engine::SpriteDrawMode::Sliced;
  s->size = size;
  s->color = Color{1, 1, 1, 0.6f};
  s->sortingOrder = order;
}

// A row of whole spikes `h` tall standing on local y `bottom`.
void SpikeRow(engine::GameObject& g, float width, float h, float bottom, int order) {
  engine::GameObject* c = Child(g, "Teeth", {0, bottom + h / 2});
  c->transform().SetLocalScale({h, h});  // one tile of the sprite is one row of teeth h tall
  auto* s = c->AddComponent<engine::SpriteRenderer>("spikes");
  s->drawMode = engine::SpriteDrawMode::Tiled;
  s->size = {std::max(width / h, 1.f), 1};
  s->sortingOrder = order;
}

// The ripple along a water surface: the wave runs along it in game time (so it
// stops with the game), moved in place, and only while something is drawn.
class WaterRipple : public engine::Component {
 public:
  engine::Handle<engine::LineRenderer> line;
  float top = 0;
  /// Every frame: the wave moves on.
  void Update() override {
    auto* l = line.Get();
    if (!l || !engine::Graphics::DrawingEnabled()) return;
    float t = static_cast<float>(engine::Time::time());
    for (engine::Vec2& p : l->positions) p.y = top - 0.03f + 0.05f * std::sin(p.x * 5.f - t * 3.f);
  }
};

// A flat-coloured rectangle drawn as a sprite (no allocation per frame).
engine::SpriteRenderer* Panel(engine::GameObject& g, const char* name, engine::Vec2 centre, engine::Vec2 size,
                              Color c, int order, const char* sprite = "ui_white") {
  auto* s = Child(g, name, centre)->AddComponent<engine::SpriteRenderer>(sprite);
  s->drawMode = engine::SpriteDrawMode::Sliced;
  s->size = size;
  s->color = c;
  s->sortingOrder = order;
  return s;
}

// Water: a clear body deepening downwards, a bright rippled surface and foam.
void Water(engine::GameObject& g, engine::Vec2 size) {
  float top = size.y / 2;
  Panel(g, "Body", {0, 0}, size, Color{0.2f, 0.6f, 0.98f, 0.62f}, 20);  // in front of the ball, which sinks behind it
  Panel(g, "Deep", {0, -size.y * 0.2f}, {size.x, size.y * 0.6f}, Color{0.05f, 0.25f, 0.7f, 0.35f}, 20);
  Panel(g, "Sheen", {0, top - 0.14f}, {size.x, 0.16f}, Color{1, 1, 1, 0.28f}, 21);
  auto* line = Child(g, "Surface", {0, 0})->AddComponent<engine::LineRenderer>();
  line->useWorldSpace = false;
  int n = std::max(2, static_cast<int>(size.x / 0.25f) + 1);
  for (int i = 0; i < n; ++i) {
    float x = -size.x / 2 + size.x * static_cast<float>(i) / static_cast<float>(n - 1);
    line->positions.push_back({x, top - 0.03f + 0.05f * std::sin(x * 5.f)});
  }
  line->SetWidth(0.1f);
  line->SetColors(Color{0.85f, 0.97f, 1, 0.95f}, Color{0.85f, 0.97f, 1, 0.95f});
  line->sortingOrder = 22;
  auto* ripple = line->gameObject()->AddComponent<WaterRipple>();
  ripple->line = line;
  ripple->top = top;
}

// A sprite repeated along x (or y) at `tile` metres a repeat.
void Strip(engine::GameObject& g, const char* name, const char* sprite, engine::Vec2 centre, engine::Vec2 size,
           float scale, int order) {
  engine::GameObject* c = Child(g, name, centre);
  c->transform().SetLocalScale({scale, scale});
  auto* s = c->AddComponent<engine::SpriteRenderer>(sprite);
  s->drawMode = engine::SpriteDrawMode::Tiled;
  s->size = size / scale;
  s->sortingOrder = order;
}

// The finish: a gate with striped posts and a chequered banner, unlike any
// checkpoint flag, around the sensor (a door inside it when the end is a door).
void FinishGate(engine::GameObject& g, engine::Vec2 size, bool door) {
  float w = std::max(size.x + 0.6f, 1.8f), h = std::max(size.y + 0.6f, 2.6f);
  float bottom = -size.y / 2;
  Panel(g, "Light", {0, bottom + h / 2}, {w, h}, Color{1, 0.9f, 0.4f, 0.22f}, 0);
  if (door) {
    auto* d = Box(g, "Door", {0, bottom + size.y / 2}, size, Color::Rgb(0x6B3F1F), 1);
    d->outlined = true;
    d->outlineColor = Color::Rgb(0xE8C15A);
    d->cornerRadius = std::min(size.x, size.y) * 0.3f;
  }
  for (float side : {-1.f, 1.f}) Strip(g, "Post", "finish_post", {side * w / 2, bottom + h / 2}, {0.25f, h}, 1.f, 2);
  float bannerY = bottom + h - 0.1f, bw = w + 0.25f;
  Strip(g, "Banner", "finish_banner", {0, bannerY}, {bw, 0.5f}, 1.f, 3);
  engine::GameObject* star = Child(g, "Star", {0, bannerY + 0.7f});
  star->transform().SetLocalScale({0.8f, 0.8f});
  star->AddComponent<engine::SpriteRenderer>("star")->sortingOrder = 4;
}

}  // namespace

void LevelArt::Decorate(engine::GameObject& g, const TiledObject& o, bool ground, const std::string& tag, int world) {
  using S = TiledObject::Shape;
  if (ground && o.shape != S::Point) {
    // Terrain: the world's tiles, an edge, and a lip on every top.
    std::vector<engine::Vec2> outline;
    if (o.shape == S::Polygon || o.shape == S::Polyline) {
      outline = o.points;
    } else if (o.size.x > 0 && o.size.y > 0) {
      engine::Vec2 h = o.size * 0.5f;
      if (o.shape == S::Ellipse)
        for (int i = 0; i < 32; ++i) {
          float a = 2 * engine::PI * static_cast<float>(i) / 32;
          outline.push_back({std::cos(a) * h.x, std::sin(a) * h.y});
        }
      else
        outline = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
    if (outline.size() < 2) return;
    auto* art = g.AddComponent<GroundArt>();
    art->SetWorld(world);
    art->SetOutline(std::move(outline), o.shape != S::Polyline);
    art->sortingOrder = -10;
    return;
  }
  if (o.shape == S::Point || o.shape == S::Polyline) return;
  if (o.shape != S::Polygon && (o.size.x <= 0 || o.size.y <= 0)) return;
  if (!o.className.empty()) return;
  float bottom = -o.size.y / 2;
  if (tag == "Trap" || tag == "Cactus") {
    // Whole teeth, never cut off, a little taller than the sensor, on a red glow.
    float h = std::max(o.size.y, 0.55f);
    Glow(g, {0, bottom + h / 2}, {o.size.x + 0.7f, h * 2.2f}, 4);
    SpikeRow(g, o.size.x, h, bottom, 5);
  } else if (tag == "Die") {
    // A deadly pit or sensor: a bed of spikes along its floor, glowing.
    float h = std::clamp(o.size.y * 0.6f, 0.45f, 0.8f);
    Glow(g, {0, bottom + h / 2}, {o.size.x + 0.8f, h * 2.4f}, 4);
    SpikeRow(g, o.size.x, h, bottom, 5);
  } else if (tag == "Water") {
    Water(g, o.size);
  } else if (tag == "CheckPoint") {
    auto* s = g.AddComponent<engine::SpriteRenderer>("flag");
    s->drawMode = engine::SpriteDrawMode::Sliced;
    s->size = {std::min(o.size.x, 1.2f), std::min(o.size.y, 2.0f)};
    s->color = Color{1, 0.85f, 0.3f, 1};
    s->sortingOrder = 2;
  } else if (tag == "Complete" || tag == "Door") {
    FinishGate(g, o.size, tag == "Door");
  } else if (tag.empty() || tag == "Untagged") {
    auto* r = Shape(g, o);  // a plain solid: a crate or a ledge
    r->color = Color::Rgb(0xB07D48);
    r->outlined = true;
    r->outlineColor = Color::Rgb(0x5A3A1C);
  }
}

}  // namespace game
