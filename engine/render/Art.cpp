/*
 * Describes the built-in sprites as paint functions and hands them to the sprite system under
 * fixed names. One table pairs each name with a pixel size, a border and a painter;
 * RegisterBuiltins turns its rows into recipes, then lets the ball skins add theirs. Painters work
 * in art units with the image spanning -1 to 1 and layer shapes from back to front. The outline
 * functions at the end compute points for painters here and in the ball art.
 */
#include "engine/render/Art.h"

#include <cmath>

#include "engine/render/BallSkin.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using P = Painter;

// unit is pixels per art unit, pixelsPerUnit is pixels per world unit. A 64 px image with half
// extent 1 and world size 1 gets 64 / 2 = 32 and 64 / 1 = 64. Both extents are divisors, so they
// must not be zero.
ArtRecipe Recipe(int size, float artHalfExtent, float worldSize, std::function<void(Painter&)> fn) {
  ArtRecipe r;
  r.width = r.height = size;
  r.unit = size / (2 * artHalfExtent);
  r.pixelsPerUnit = size / worldSize;
  r.paint = std::move(fn);
  return r;
}

// The rim keeps the centre's colour at zero alpha, so the glow fades without shifting in hue and
// is gone where the image ends.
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
  // The face sits higher than the grey slab: its bottom edge is at 0.04 - 0.84 = -0.80 against
  // -0.93, so a 0.13 strip of grey shows as the button's thickness.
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

struct Builtin {
  const char* name;
  int size;
  float border;
  std::function<void(Painter&)> paint;
};

// Built on the first call, so a caller running during static initialisation still finds it filled.
std::vector<Builtin>& Table() {
  static std::vector<Builtin> t = {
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

// Alternates outer and inner vertices every 180 / points degrees. Five points from 90 give a tip
// at 90, an inner corner at 126, the next tip at 162, and so on for ten vertices. Zero points
// gives an empty outline.
std::vector<Vec2> Art::StarPoints(Vec2 c, float outer, float inner, int points, float rot) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = (rot + 180.f * i / points) * DEG2RAD;
    float r = i % 2 ? inner : outer;
    v.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return v;
}

// Samples the classic heart curve, whose x spans -16 to 16 and whose lowest y is -17. Adding 2
// roughly centres it vertically, and dividing by 17 makes s about the half size.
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
