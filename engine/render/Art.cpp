#include "engine/render/Art.h"

#include <cmath>

#include "engine/render/BallSkin.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using P = Painter;
const Color SHADOW = Color{0.05f, 0.03f, 0.12f, 0.35f};

ArtRecipe Recipe(int size, float artHalfExtent, float worldSize, std::function<void(Painter&)> fn) {
  ArtRecipe r;
  r.width = r.height = size;
  r.unit = size / (2 * artHalfExtent);
  r.pixelsPerUnit = size / worldSize;
  r.paint = std::move(fn);
  return r;
}

// A filled shape with a darker outline and a soft shadow under it: the house style.
void Styled(P& p, const std::vector<Vec2>& pts, Color fill, Color fill2, float outline = 0.08f) {
  std::vector<Vec2> sh;
  for (Vec2 v : pts) sh.push_back(v + Vec2{0.03f, -0.07f});
  p.FillPolygon(sh, Paint::Solid(SHADOW).Soft(0.06f));
  p.FillPolygon(pts, Paint::Solid(Darker(fill, 0.45f)));
  std::vector<Vec2> inner;
  Vec2 c{};
  for (Vec2 v : pts) c += v;
  c = c / static_cast<float>(pts.size());
  for (Vec2 v : pts) {
    Vec2 d = v - c;
    float l = d.Length();
    inner.push_back(l > 0 ? c + d * ((l - outline) / l) : v);
  }
  p.FillPolygon(inner, Paint::Linear(fill, fill2, {0, 0.8f}, {0, -0.8f}));
}

void Coin(P& p) {
  p.FillCircle({0.04f, -0.08f}, 0.86f, Paint::Solid(SHADOW).Soft(0.08f));
  p.FillCircle({}, 0.86f, Paint::Solid(Color::Rgb(0xB86E12)));
  p.FillCircle({}, 0.77f, Paint::Linear(Color::Rgb(0xFFE17A), Color::Rgb(0xF5A623), {0, 0.8f}, {0, -0.8f}));
  p.StrokeCircle({}, 0.56f, 0.07f, Paint::Solid(Color::Rgb(0xD88A17)));
  p.FillRoundRect({0, 0}, {0.1f, 0.34f}, 0.08f, Paint::Solid(Color::Rgb(0xD88A17)));
  p.FillEllipse({-0.3f, 0.38f}, {0.2f, 0.1f}, Paint::Solid(Color{1, 1, 1, 0.7f}));
}

void Heart(P& p) {
  Styled(p, Art::HeartPoints({0, 0.02f}, 0.85f), Color::Rgb(0xFF6B81), Color::Rgb(0xE0314B));
  p.FillEllipse({-0.38f, 0.3f}, {0.16f, 0.1f}, Paint::Solid(Color{1, 1, 1, 0.65f}));
}

void Star(P& p) {
  Styled(p, Art::StarPoints({0, 0}, 0.92f, 0.42f), Color::Rgb(0xFFE45C), Color::Rgb(0xF7A81B), 0.1f);
  p.FillEllipse({-0.2f, 0.3f}, {0.14f, 0.08f}, Paint::Solid(Color{1, 1, 1, 0.7f}));
}

void StarEmpty(P& p) {
  Styled(p, Art::StarPoints({0, 0}, 0.92f, 0.42f), Color::Rgb(0xB9B4C7), Color::Rgb(0x8E88A0), 0.1f);
}

void Gem(P& p) {
  auto pts = Art::GemPoints({0, 0}, 0.9f);
  Styled(p, pts, Color::Rgb(0x7FE7FF), Color::Rgb(0x2E86DE));
  p.FillPolygon({{-0.45f, 0.42f}, {0, 0.42f}, {-0.18f, -0.3f}}, Paint::Solid(Color{1, 1, 1, 0.35f}));
  p.FillPolygon({{0.0f, 0.42f}, {0.45f, 0.42f}, {0.15f, -0.3f}}, Paint::Solid(Color{0, 0.2f, 0.5f, 0.18f}));
}

void Key(P& p) {
  Color dark = Color::Rgb(0xA5660E), fill = Color::Rgb(0xFFCC3D);
  p.FillCircle({-0.36f, 0.02f}, 0.5f, Paint::Solid(SHADOW).Soft(0.06f));
  p.FillCircle({-0.42f, 0.1f}, 0.42f, Paint::Solid(dark));
  p.FillCircle({-0.42f, 0.1f}, 0.34f, Paint::Linear(Color::Rgb(0xFFE27A), fill, {0, 0.5f}, {0, -0.3f}));
  p.FillCircle({-0.42f, 0.1f}, 0.15f, Paint::Solid(dark));
  p.FillRoundRect({0.28f, 0.1f}, {0.5f, 0.12f}, 0.06f, Paint::Solid(dark));
  p.FillRoundRect({0.28f, 0.1f}, {0.44f, 0.06f}, 0.04f, Paint::Solid(fill));
  p.FillRoundRect({0.58f, -0.1f}, {0.08f, 0.16f}, 0.04f, Paint::Solid(dark));
  p.FillRoundRect({0.36f, -0.06f}, {0.07f, 0.12f}, 0.04f, Paint::Solid(dark));
}

void Life(P& p) { Heart(p); }

// --- tiles -------------------------------------------------------------------

void Tile(P& p, Color top, Color body, Color speck, bool grassLip) {
  p.FillRoundRect({0, 0}, {1, 1}, 0.0f, Paint::Linear(body, Darker(body, 0.18f), {0, 1}, {0, -1}));
  for (int i = 0; i < 7; ++i) {
    float x = -0.75f + 0.25f * ((i * 37) % 7), y = -0.7f + 0.22f * ((i * 53) % 6);
    p.FillEllipse({x, y}, {0.1f, 0.06f}, Paint::Solid(WithAlpha(speck, 0.55f)));
  }
  if (grassLip) {
    p.FillRoundRect({0, 0.78f}, {1, 0.24f}, 0.0f, Paint::Linear(Lighter(top, 0.15f), top, {0, 1}, {0, 0.55f}));
    for (int i = 0; i < 8; ++i) p.FillCircle({-0.875f + 0.25f * i, 0.56f}, 0.13f, Paint::Solid(top));
  }
  p.StrokeRoundRect({0, 0}, {0.98f, 0.98f}, 0.0f, 0.04f, Paint::Solid(WithAlpha(Darker(body, 0.4f), 0.6f)));
}

void Bricks(P& p, Color body, Color mortar) {
  p.FillRoundRect({0, 0}, {1, 1}, 0, Paint::Solid(mortar));
  for (int row = 0; row < 4; ++row)
    for (int col = -1; col < 3; ++col) {
      float off = (row % 2) * 0.5f;
      Vec2 c{-0.5f + col * 1.0f + off, -0.75f + row * 0.5f};
      p.FillRoundRect(c, {0.46f, 0.21f}, 0.05f, Paint::Linear(Lighter(body, 0.1f), Darker(body, 0.12f), c + Vec2{0, 0.2f}, c - Vec2{0, 0.2f}));
    }
}

void Metal(P& p) {
  p.FillRoundRect({0, 0}, {1, 1}, 0, Paint::Linear(Color::Rgb(0x9AA5B1), Color::Rgb(0x5D6874), {0, 1}, {0, -1}));
  p.StrokeRoundRect({0, 0}, {0.9f, 0.9f}, 0.08f, 0.05f, Paint::Solid(Color::Rgb(0x46505B)));
  for (Vec2 c : {Vec2{-0.72f, -0.72f}, Vec2{0.72f, -0.72f}, Vec2{-0.72f, 0.72f}, Vec2{0.72f, 0.72f}}) {
    p.FillCircle(c, 0.09f, Paint::Solid(Color::Rgb(0x3B434C)));
    p.FillCircle(c + Vec2{-0.02f, 0.02f}, 0.05f, Paint::Solid(Color::Rgb(0xC8D0D8)));
  }
  p.FillPolygon({{-0.9f, 0.6f}, {-0.6f, 0.9f}, {0.9f, -0.6f}, {0.6f, -0.9f}}, Paint::Solid(Color{1, 1, 1, 0.08f}));
}

void Ice(P& p) {
  p.FillRoundRect({0, 0}, {1, 1}, 0, Paint::Linear(Color::Rgb(0xD8F6FF), Color::Rgb(0x7CC8EC), {0, 1}, {0, -1}));
  p.Line({-0.6f, 0.7f}, {-0.1f, 0.1f}, 0.05f, Paint::Solid(Color{1, 1, 1, 0.7f}));
  p.Line({-0.1f, 0.1f}, {0.1f, -0.4f}, 0.04f, Paint::Solid(Color{1, 1, 1, 0.55f}));
  p.Line({0.3f, 0.8f}, {0.7f, 0.3f}, 0.04f, Paint::Solid(Color{1, 1, 1, 0.5f}));
  p.StrokeRoundRect({0, 0}, {0.97f, 0.97f}, 0, 0.05f, Paint::Solid(Color::Rgb(0x5AA9D6)));
}

// --- hazards -----------------------------------------------------------------

void Saw(P& p) {
  p.FillCircle({}, 1.0f, Paint::Radial(Color{1, 0.15f, 0.1f, 0.5f}, Color{1, 0.1f, 0.1f, 0}, {}, 1.0f));
  std::vector<Vec2> teeth;
  const int n = 16;
  for (int i = 0; i < n; ++i) {
    float a0 = 2 * PI * i / n, a1 = 2 * PI * (i + 0.55f) / n;
    teeth.push_back(Vec2{std::cos(a0), std::sin(a0)} * 0.66f);
    teeth.push_back(Vec2{std::cos(a1), std::sin(a1)} * 0.88f);
  }
  p.FillPolygon(teeth, Paint::Solid(Color::Rgb(0x3A3F47)));
  std::vector<Vec2> inner;
  for (Vec2 v : teeth) inner.push_back(v * 0.92f);
  p.FillPolygon(inner, Paint::Linear(Color::Rgb(0xE3E8EE), Color::Rgb(0x8F99A5), {-0.6f, 0.6f}, {0.6f, -0.6f}));
  p.StrokeCircle({}, 0.42f, 0.05f, Paint::Solid(Color::Rgb(0x6B7480)));
  p.FillCircle({}, 0.16f, Paint::Solid(Color::Rgb(0x3A3F47)));
  p.FillCircle({}, 0.08f, Paint::Solid(Color::Rgb(0xC0392B)));
}

void Spikes(P& p) {
  p.FillRoundRect({0, -0.82f}, {1, 0.18f}, 0.05f, Paint::Solid(Color::Rgb(0x4A4F57)));
  for (int i = 0; i < 4; ++i) {
    float x = -0.75f + 0.5f * i;
    std::vector<Vec2> t = {{x - 0.24f, -0.66f}, {x + 0.24f, -0.66f}, {x, 0.9f}};
    p.FillPolygon({{x - 0.2f, -0.7f}, {x + 0.2f, -0.7f}, {x, 0.5f}}, Paint::Solid(Color{1, 0.1f, 0.05f, 0.35f}).Soft(0.15f));
    p.FillPolygon(t, Paint::Solid(Color::Rgb(0x30343A)));
    p.FillPolygon({{x - 0.17f, -0.62f}, {x + 0.17f, -0.62f}, {x, 0.72f}},
                  Paint::Linear(Color::Rgb(0xF2F4F7), Color::Rgb(0x9AA3AD), {x - 0.2f, 0}, {x + 0.2f, 0}));
    p.FillPolygon({{x - 0.05f, 0.35f}, {x + 0.05f, 0.35f}, {x, 0.72f}}, Paint::Solid(Color::Rgb(0xD63031)));
  }
}

void Glow(P& p, Color c) { p.FillCircle({}, 1.0f, Paint::Radial(c, WithAlpha(c, 0), {}, 1.0f)); }

// --- particles -----------------------------------------------------------------

void Sparkle(P& p) {
  p.FillCircle({}, 0.5f, Paint::Radial(Color{1, 1, 1, 0.8f}, Color{1, 1, 1, 0}, {}, 0.5f));
  p.FillPolygon(Art::StarPoints({}, 1.0f, 0.18f, 4, 90), Paint::Solid(Color::White()));
}

// --- UI pieces -------------------------------------------------------------------

void Panel(P& p) {
  p.FillRoundRect({0, -0.04f}, {0.96f, 0.94f}, 0.42f, Paint::Solid(Color{0, 0, 0, 0.25f}).Soft(0.04f));
  p.FillRoundRect({0, 0}, {0.94f, 0.94f}, 0.4f, Paint::Solid(Color::Rgb(0xD9D4E6)));
  p.FillRoundRect({0, 0.02f}, {0.88f, 0.88f}, 0.35f, Paint::Solid(Color::White()));
}

void ButtonArt(P& p) {
  p.FillRoundRect({0, -0.05f}, {0.95f, 0.92f}, 0.42f, Paint::Solid(Color{0, 0, 0, 0.3f}).Soft(0.03f));
  p.FillRoundRect({0, -0.03f}, {0.94f, 0.9f}, 0.4f, Paint::Solid(Color{0.62f, 0.62f, 0.66f, 1}));
  p.FillRoundRect({0, 0.04f}, {0.92f, 0.84f}, 0.38f, Paint::Linear(Color::White(), Color{0.88f, 0.88f, 0.9f, 1}, {0, 0.8f}, {0, -0.8f}));
  p.FillRoundRect({0, 0.5f}, {0.8f, 0.22f}, 0.2f, Paint::Solid(Color{1, 1, 1, 0.45f}));
}

void Knob(P& p) {
  p.FillCircle({0.03f, -0.08f}, 0.9f, Paint::Solid(Color{0, 0, 0, 0.3f}).Soft(0.06f));
  p.FillCircle({}, 0.9f, Paint::Solid(Color::Rgb(0x9C95AE)));
  p.FillCircle({}, 0.8f, Paint::Linear(Color::White(), Color::Rgb(0xE4E1EC), {0, 0.8f}, {0, -0.8f}));
}

void Check(P& p) { p.StrokePolyline({{-0.6f, 0.0f}, {-0.18f, -0.45f}, {0.65f, 0.55f}}, 0.26f, false, Paint::Solid(Color::White())); }

void Cross(P& p) {
  p.Line({-0.55f, -0.55f}, {0.55f, 0.55f}, 0.24f, Paint::Solid(Color::White()));
  p.Line({-0.55f, 0.55f}, {0.55f, -0.55f}, 0.24f, Paint::Solid(Color::White()));
}

void Arrow(P& p, float deg) {
  std::vector<Vec2> pts = {{-0.45f, 0.55f}, {0.5f, 0.0f}, {-0.45f, -0.55f}};
  for (auto& v : pts) v = Rotate(v, deg);
  p.FillPolygon(pts, Paint::Solid(Color::White()));
}

void Pause(P& p) {
  p.FillRoundRect({-0.28f, 0}, {0.14f, 0.55f}, 0.07f, Paint::Solid(Color::White()));
  p.FillRoundRect({0.28f, 0}, {0.14f, 0.55f}, 0.07f, Paint::Solid(Color::White()));
}

void Flag(P& p) {
  p.FillRoundRect({-0.6f, 0}, {0.05f, 0.95f}, 0.03f, Paint::Solid(Color::Rgb(0x5B4636)));
  p.FillPolygon({{-0.55f, 0.9f}, {0.75f, 0.62f}, {-0.55f, 0.3f}}, Paint::Solid(Color::Rgb(0x9E1B1B)));
  p.FillPolygon({{-0.55f, 0.84f}, {0.62f, 0.62f}, {-0.55f, 0.38f}}, Paint::Linear(Color::Rgb(0xFF6B6B), Color::Rgb(0xE03131), {0, 0.9f}, {0, 0.3f}));
}

struct Builtin {
  const char* name;
  int size;
  float border;
  std::function<void(Painter&)> paint;
};

std::vector<Builtin>& Table() {
  static std::vector<Builtin> t = {
      {"coin", 128, 0, Coin},
      {"heart", 128, 0, Heart},
      {"star", 128, 0, Star},
      {"star_empty", 128, 0, StarEmpty},
      {"gem", 128, 0, Gem},
      {"key", 128, 0, Key},
      {"icon_coin", 128, 0, Coin},
      {"icon_gem", 128, 0, Gem},
      {"icon_key", 128, 0, Key},
      {"icon_life", 128, 0, Life},
      {"icon_star", 128, 0, Star},
      {"tile_grass", 128, 0, [](P& p) { Tile(p, Color::Rgb(0x6CC644), Color::Rgb(0xA9744F), Color::Rgb(0x7E5336), true); }},
      {"tile_dirt", 128, 0, [](P& p) { Tile(p, Color::Rgb(0x6CC644), Color::Rgb(0xA9744F), Color::Rgb(0x7E5336), false); }},
      {"tile_stone", 128, 0, [](P& p) { Tile(p, Color::Rgb(0x9C9C9C), Color::Rgb(0x8A8D93), Color::Rgb(0x6D7077), false); }},
      {"tile_temple", 128, 0, [](P& p) { Bricks(p, Color::Rgb(0xD9B26F), Color::Rgb(0x8C6A3C)); }},
      {"tile_metal", 128, 0, Metal},
      {"tile_ice", 128, 0, Ice},
      {"tile_snow", 128, 0, [](P& p) { Tile(p, Color::Rgb(0xFFFFFF), Color::Rgb(0x8FB7D6), Color::Rgb(0x6F97B8), true); }},
      {"saw", 192, 0, Saw},
      {"spikes", 128, 0, Spikes},
      {"hazard_glow", 128, 0, [](P& p) { Glow(p, Color{1, 0.15f, 0.1f, 0.7f}); }},
      {"flag", 128, 0, Flag},
      {"particle_soft", 64, 0, [](P& p) { Glow(p, Color::White()); }},
      {"particle_circle", 64, 0, [](P& p) { p.FillCircle({}, 0.9f, Paint::Solid(Color::White())); }},
      {"particle_star", 64, 0, Sparkle},
      {"ui_white", 16, 0, [](P& p) { p.FillRoundRect({}, {1.2f, 1.2f}, 0, Paint::Solid(Color::White())); }},
      {"ui_panel", 128, 52, Panel},
      {"ui_button", 128, 52, ButtonArt},
      {"ui_round", 128, 0, [](P& p) { p.FillCircle({}, 0.95f, Paint::Solid(Color::White())); }},
      {"ui_rounded", 64, 24, [](P& p) { p.FillRoundRect({}, {0.97f, 0.97f}, 0.8f, Paint::Solid(Color::White())); }},
      {"ui_knob", 96, 0, Knob},
      {"ui_check", 96, 0, Check},
      {"ui_close", 96, 0, Cross},
      {"ui_pause", 96, 0, Pause},
      {"ui_arrow_right", 96, 0, [](P& p) { Arrow(p, 0); }},
      {"ui_arrow_left", 96, 0, [](P& p) { Arrow(p, 180); }},
      {"ui_arrow_up", 96, 0, [](P& p) { Arrow(p, 90); }},
      {"ui_arrow_down", 96, 0, [](P& p) { Arrow(p, -90); }},
  };
  return t;
}

}  // namespace

std::vector<Vec2> Art::StarPoints(Vec2 c, float outer, float inner, int points, float rot) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = (rot + 180.f * i / points) * DEG2RAD;
    float r = i % 2 ? inner : outer;
    v.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return v;
}

std::vector<Vec2> Art::HeartPoints(Vec2 c, float s) {
  std::vector<Vec2> v;
  for (int i = 0; i < 64; ++i) {
    float t = 2 * PI * i / 64;
    float x = 16 * std::pow(std::sin(t), 3.f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    v.push_back(c + Vec2{x, y + 2} * (s / 17.f));
  }
  return v;
}

std::vector<Vec2> Art::BoltPoints(Vec2 c, float s) {
  std::vector<Vec2> v = {{0.15f, 1}, {-0.5f, -0.1f}, {-0.05f, -0.1f}, {-0.2f, -1}, {0.5f, 0.15f}, {0.05f, 0.15f}};
  for (auto& p : v) p = c + p * s;
  return v;
}

std::vector<Vec2> Art::GemPoints(Vec2 c, float s) {
  std::vector<Vec2> v = {{-0.55f, 0.55f}, {0.55f, 0.55f}, {0.9f, 0.12f}, {0, -0.85f}, {-0.9f, 0.12f}};
  for (auto& p : v) p = c + p * s;
  return v;
}

const std::vector<std::string>& Art::BuiltinNames() {
  static std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& b : Table()) n.push_back(b.name);
    return n;
  }();
  return names;
}

void Art::RegisterBuiltins() {
  for (auto& b : Table()) {
    ArtRecipe r = Recipe(b.size, 1.0f, 1.0f, b.paint);
    r.border = b.border;
    Sprites::RegisterArt(b.name, r);
  }
  BallSkins::RegisterArt();
}

}  // namespace engine
