#include "level/LevelBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "level/BGController.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

constexpr int MAX_PIECES_PER_LAYER = 4000;  // far beyond any level (the widest has about 150)
constexpr float FOOT_DEPTH = 200;          // metres of land under a ridge: deeper than any map


using engine::Color;
using engine::GameObject;
using engine::ShapeRenderer;
using engine::ShapeType;
using engine::Vec2;

struct Theme {
  Color sky, sun, sunEdge, far, near, cloud;
  bool moon;
};

const Theme& ThemeOf(int world) {
  static const Theme themes[] = {
      {Color::Rgb(0x8FD3FF), Color::Rgb(0xFFE066), Color::Rgb(0xF5A623), Color::Rgb(0x9EDB9A), Color::Rgb(0x6CC57A),
       Color{1, 1, 1, 0.95f}, false},  // spring
      {Color::Rgb(0xF6D7A0), Color::Rgb(0xFFF1B8), Color::Rgb(0xF0B04A), Color::Rgb(0xE3B873), Color::Rgb(0xCF9A55),
       Color{1, 0.97f, 0.9f, 0.8f}, false},  // temple
      {Color::Rgb(0xB9C4CF), Color::Rgb(0xFFD27F), Color::Rgb(0xE08A2E), Color::Rgb(0x8D98A5), Color::Rgb(0x6B7683),
       Color{0.93f, 0.94f, 0.96f, 0.85f}, false},  // factory
      {Color::Rgb(0xCFEFFF), Color::Rgb(0xFFFFFF), Color::Rgb(0xBFE6FF), Color::Rgb(0xBFDDF2), Color::Rgb(0x95C6E6),
       Color{1, 1, 1, 0.9f}, false},  // ice
      {Color::Rgb(0x23305E), Color::Rgb(0xF4F1D0), Color::Rgb(0xC9C39A), Color::Rgb(0x3E5C8A), Color::Rgb(0xEAF2FF),
       Color{0.85f, 0.9f, 1, 0.35f}, true},  // Christmas night
  };
  return themes[std::clamp(world, 0, 4)];
}

ShapeRenderer* Shape(GameObject* parent, const char* name, Vec2 at, int order) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(at);
  auto* s = g->AddComponent<ShapeRenderer>();
  s->sortingLayerName = "Background";
  s->sortingOrder = order;
  return s;
}

// A deterministic wobble so repeated shapes differ without touching the game's random source.
float Wobble(int i, float amount) { return std::sin(static_cast<float>(i) * 2.3999f) * amount; }

void Cloud(GameObject* layer, Vec2 at, float scale, Color c, int order) {
  for (Vec2 puff : {Vec2{-0.7f, 0}, Vec2{0, 0.35f}, Vec2{0.7f, 0}, Vec2{0.25f, -0.1f}}) {
    auto* s = Shape(layer, "Puff", at + puff * scale, order);
    s->shape = ShapeType::Circle;
    s->radius = 0.6f * scale;
    s->color = c;
  }
}

void Ridge(GameObject* layer, int world, float x, float baseY, float size, Color c, int order, int i) {
  switch (world) {
    case 1: {  // temple: dunes and a pyramid now and then
      auto* s = Shape(layer, "Dune", {x, baseY}, order);
      s->shape = ShapeType::Circle;
      s->radius = size;
      s->color = c;
      if (i % 3 == 1) {
        auto* p = Shape(layer, "Pyramid", {x, baseY + size * 0.55f}, order - 1);
        p->shape = ShapeType::Polygon;
        p->points = {{-size * 0.9f, 0}, {size * 0.9f, 0}, {0, size * 1.1f}};
        p->color = Color::Lerp(c, Color::Black(), 0.12f);
      }
      break;
    }
    case 2: {  // factory: roofs with chimneys
      auto* s = Shape(layer, "Hall", {x, baseY + size * 0.5f}, order);
      s->size = {size * 1.6f, size * (1.2f + 0.3f * std::fabs(Wobble(i, 1)))};
      s->color = c;
      auto* ch = Shape(layer, "Chimney", {x + size * 0.45f, baseY + size * 1.3f}, order);
      ch->size = {size * 0.22f, size * 1.1f};
      ch->color = c;
      break;
    }
    case 3:
    case 4: {  // ice peaks, or snowy pines on a hill
      if (world == 3 || i % 2 == 0) {
        auto* p = Shape(layer, "Peak", {x, baseY}, order);
        p->shape = ShapeType::Polygon;
        p->points = {{-size * 1.2f, 0}, {size * 1.2f, 0}, {0, size * 1.5f}};
        p->color = c;
        auto* cap = Shape(layer, "Snowcap", {x, baseY + size * 1.05f}, order + 1);
        cap->shape = ShapeType::Polygon;
        cap->points = {{-size * 0.36f, 0}, {size * 0.36f, 0}, {0, size * 0.45f}};
        cap->color = Color{1, 1, 1, 0.95f};
      } else {
        for (float dx : {-0.5f, 0.5f}) {
          auto* pine = Shape(layer, "Pine", {x + dx * size, baseY}, order);
          pine->shape = ShapeType::Polygon;
          pine->points = {{-size * 0.35f, 0}, {size * 0.35f, 0}, {0, size * 1.3f}};
          pine->color = Color::Rgb(0x2F6B4F);
        }
      }
      break;
    }
    default: {  // spring: round hills
      auto* s = Shape(layer, "Hill", {x, baseY}, order);
      s->shape = ShapeType::Circle;
      s->radius = size;
      s->color = c;
    }
  }
}

}  // namespace

GameObject* LevelBackdrop::AddLayer(const char* name, float depth) {
  GameObject* g = GameObject::Create(name, gameObject());
  layers_.push_back({g, depth});
  return g;
}

void LevelBackdrop::Start() {
  const Theme& t = ThemeOf(world);
  engine::Camera* cam = engine::Camera::main();
  if (cam) cam->backgroundColor = t.sky;
  float halfWidth = cam ? cam->OrthographicSize() * std::max(engine::Camera::aspect(), 1.0f) + 4 : 14;

  // The sun stays with the camera; every other layer covers the span the camera can see at its depth.
  GameObject* sky = AddLayer("Sky", 1.0f);
  sun_ = GameObject::Create(t.moon ? "Moon" : "Sun", sky);
  auto* glow = Shape(sun_.Get(), "Glow", {-halfWidth * 0.45f, 2.6f}, 0);
  glow->shape = ShapeType::Circle;
  glow->radius = 1.5f;
  glow->color = Color{t.sun.r, t.sun.g, t.sun.b, 0.25f};
  auto* disc = Shape(sun_.Get(), "Disc", {-halfWidth * 0.45f, 2.6f}, 1);
  disc->shape = ShapeType::Circle;
  disc->radius = 0.9f;
  disc->color = t.sun;
  disc->outlined = true;
  disc->outlineColor = t.sunEdge;
  disc->outlineWidth = 0.08f;

  struct Spec { const char* name; float depth, spacing, size, yOffset; int order; bool clouds; };
  const Spec specs[] = {
      {"Clouds", 0.85f, 7.5f, 0.9f, 2.5f, 2, true},
      {"FarRidge", 0.7f, 4.6f, 2.0f, -0.2f, 3, false},
      {"NearRidge", 0.45f, 3.6f, 1.4f, -0.5f, 5, false},
  };
  for (const Spec& s : specs) {
    GameObject* layer = AddLayer(s.name, s.depth);
    // A layer's local x where a camera at x sees it: x - depth * x.
    float from = (1 - s.depth) * minX - halfWidth - s.spacing;
    float to = (1 - s.depth) * maxX + halfWidth + s.spacing;
    // Counted, not stepped: far from the origin x += spacing would stop advancing.
    int count = static_cast<int>(std::min((to - from) / s.spacing, static_cast<float>(MAX_PIECES_PER_LAYER)));
    if (!s.clouds) {
      // The ridge stands on land that reaches below anything the camera can
      // show, so a view down into a pit never finds hills floating in the sky.
      GameObject* land = GameObject::Create("Land", layer);
      land->transform().SetLocalPosition({(from + to) / 2, baseY + s.yOffset - FOOT_DEPTH / 2});
      auto* foot = land->AddComponent<engine::SpriteRenderer>("ui_white");  // a sprite: no allocation per frame
      foot->drawMode = engine::SpriteDrawMode::Sliced;
      foot->size = {to - from + 2 * s.spacing, FOOT_DEPTH};
      foot->color = s.depth > 0.6f ? t.far : t.near;
      foot->sortingLayerName = "Background";
      foot->sortingOrder = s.order;
    }
    for (int i = 0; i <= count; ++i) {
      float x = from + static_cast<float>(i) * s.spacing;
      float jx = x + Wobble(i, s.spacing * 0.2f);
      if (s.clouds) {
        Cloud(layer, {jx, s.yOffset + Wobble(i + 7, 0.8f)}, 0.8f + 0.25f * std::fabs(Wobble(i + 3, 1)), t.cloud, s.order);
      } else {
        Color c = s.depth > 0.6f ? t.far : t.near;
        Ridge(layer, world, jx, baseY + s.yOffset, s.size * (0.85f + 0.25f * std::fabs(Wobble(i + 5, 1))), c, s.order, i);
      }
    }
  }
  LateUpdate();
}

void LevelBackdrop::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  Vec2 c = cam->transform().position();
  // A world landscape behind the level is the sky and brings its own sun or moon.
  if (GameObject* sun = sun_.Get()) {
    BGController* bg = BGController::Current();
    bool own = !(bg && bg->spritesBg.Get());
    if (sun->activeSelf() != own) sun->SetActive(own);
  }
  for (auto& l : layers_)
    if (GameObject* g = l.object.Get())
      // Vertical parallax is gentler so the hills never lift off the ground line.
      g->transform().SetPosition({c.x * l.depth, l.depth >= 1 ? c.y : c.y * l.depth * 0.3f});
}

}  // namespace game
