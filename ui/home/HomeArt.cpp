/*
 * Paints the six home-screen icons as vector shapes and registers each painter under a sprite
 * name, so that images built later can ask for it by that name. The painters work in a square of
 * about -1 to 1 around the origin, with y pointing up, and later shapes cover earlier ones.
 * Register hands each painter to ElementArt::SquareRecipe and has to run before a screen relies on
 * the names.
 */
#include "ui/home/HomeArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "art/ElementArt.h"
#include "engine/render/Art.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;

const Color SHADOW{0.05f, 0.03f, 0.12f, 0.35f};
Color Hex(unsigned v) { return Color::Rgb(v); }

// Walks the outline in 32 points, four to a tooth: points 0 and 1 lie at radius 0.86, points 2 and
// 3 at 0.66, which gives a tip and a gap every 45 degrees.
void Gear(Painter& p) {
  std::vector<Vec2> pts;
  const int teeth = 8;
  for (int i = 0; i < teeth * 4; ++i) {
    float a = static_cast<float>(i) / (teeth * 4) * 6.2832f;
    float r = (i % 4 == 0 || i % 4 == 1) ? 0.86f : 0.66f;
    pts.push_back(Vec2{std::cos(a), std::sin(a)} * r);
  }
  std::vector<Vec2> shadow;
  for (Vec2 v : pts) shadow.push_back(v + Vec2{0.03f, -0.07f});
  p.FillPolygon(shadow, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillPolygon(pts, Paint::Solid(Hex(0x4A5568)));
  std::vector<Vec2> inner;
  for (Vec2 v : pts) inner.push_back(v * 0.9f);
  p.FillPolygon(inner, Paint::Linear(Hex(0xE2E8F0), Hex(0x94A3B8), {0, 0.8f}, {0, -0.8f}));
  p.FillCircle({}, 0.3f, Paint::Solid(Hex(0x4A5568)));
  p.FillCircle({}, 0.2f, Paint::Solid(Hex(0xF8FAFC)));
}

void Person(Painter& p) {
  p.FillCircle({0.03f, -0.07f}, 0.86f, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillCircle({}, 0.86f, Paint::Linear(Hex(0xFFD9A8), Hex(0xF5A962), {0, 0.86f}, {0, -0.86f}));
  // Cuts the shoulders to the disc, since the ellipse reaches below it. The clip must be cleared
  // at the end, or it would also cut whatever is painted next.
  p.ClipCircle({}, 0.8f);
  p.FillEllipse({0, -0.78f}, {0.62f, 0.5f}, Paint::Solid(Hex(0x2A8CEB)));
  p.FillCircle({0, 0.16f}, 0.34f, Paint::Solid(Hex(0x8B5A2B)));
  p.FillCircle({0, 0.12f}, 0.3f, Paint::Solid(Hex(0xFFE3C4)));
  p.ClearClip();
}

void House(Painter& p) {
  p.FillPolygon({{-0.8f, 0.02f}, {0, 0.8f}, {0.8f, 0.02f}}, Paint::Solid(Hex(0xC0392B)));
  p.FillRoundRect({0, -0.36f}, {0.58f, 0.42f}, 0.06f, Paint::Linear(Hex(0xFFF4DC), Hex(0xF1D9A7), {0, 0}, {0, -0.8f}));
  p.FillRoundRect({0, -0.5f}, {0.16f, 0.28f}, 0.05f, Paint::Solid(Hex(0x8B5A2B)));
  p.FillRoundRect({0.34f, -0.24f}, {0.12f, 0.12f}, 0.03f, Paint::Solid(Hex(0x6BB8FF)));
}

void Calendar(Painter& p) {
  p.FillRoundRect({0.03f, -0.07f}, {0.78f, 0.78f}, 0.16f, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillRoundRect({}, {0.78f, 0.78f}, 0.16f, Paint::Solid(Hex(0xF8FAFC)));
  p.FillRoundRect({0, 0.52f}, {0.78f, 0.26f}, 0.14f, Paint::Solid(Hex(0xE8483A)));
  for (float x : {-0.36f, 0.36f}) p.FillRoundRect({x, 0.8f}, {0.07f, 0.16f}, 0.05f, Paint::Solid(Hex(0x4A5568)));
  // A star on the day's square.
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Starts at 90 degrees and steps by 36, so the first tip points straight up, at y = 0.4 - 0.2
    // = 0.2.
    float a = 1.5708f + i * 3.1416f / 5;
    float r = i % 2 == 0 ? 0.4f : 0.17f;
    star.push_back(Vec2{std::cos(a) * r, std::sin(a) * r - 0.2f});
  }
  p.FillPolygon(star, Paint::Solid(Hex(0xF5A623)));
}

void KeyCap(Painter& p) {
  p.FillRoundRect({0.03f, -0.09f}, {0.8f, 0.7f}, 0.2f, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillRoundRect({0, -0.06f}, {0.8f, 0.7f}, 0.2f, Paint::Solid(Hex(0x475569)));
  p.FillRoundRect({0, 0.04f}, {0.66f, 0.56f}, 0.16f, Paint::Linear(Hex(0xF1F5F9), Hex(0xCBD5E1), {0, 0.6f}, {0, -0.6f}));
}

void Placeholder(Painter& p) {
  p.FillCircle({}, 0.98f, Paint::Solid(Hex(0xCBD5E1)));
  p.ClipCircle({}, 0.98f);
  p.FillEllipse({0, -0.9f}, {0.7f, 0.55f}, Paint::Solid(Hex(0x94A3B8)));
  p.FillCircle({0, 0.18f}, 0.38f, Paint::Solid(Hex(0x94A3B8)));
  p.ClearClip();
}

}  // namespace

// Both the home screen and the settings panel call this, in either order; the static flag lets the
// first call do the work and makes the later ones return at once.
void HomeArt::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::vector<std::pair<const char*, std::function<void(Painter&)>>> table = {
      {"icon_settings", Gear}, {"icon_profile", Person}, {"icon_home", House},
      {"icon_daily", Calendar}, {"icon_keyboard", KeyCap}, {"avatar_placeholder", Placeholder},
  };
  for (auto& [name, paint] : table) engine::Sprites::RegisterArt(name, ElementArt::SquareRecipe(paint));
}

}  // namespace game
