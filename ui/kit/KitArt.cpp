#include "ui/kit/KitArt.h"

#include <cmath>
#include <functional>

#include "engine/render/Art.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using P = Painter;

const Color SHADOW{0.05f, 0.03f, 0.12f, 0.35f};
Color Hex(unsigned v) { return Color::Rgb(v); }

// A chunky rounded slab: dark lip under a gradient face with a gloss band, the
// look of every button of the kit.
void Slab(P& p, Color top, Color bottom, Color lip) {
  p.FillRoundRect({0, -0.06f}, {0.96f, 0.9f}, 0.45f, Paint::Solid(SHADOW).Soft(0.04f));
  p.FillRoundRect({0, -0.04f}, {0.94f, 0.88f}, 0.42f, Paint::Solid(lip));
  p.FillRoundRect({0, 0.06f}, {0.9f, 0.78f}, 0.38f, Paint::Linear(top, bottom, {0, 0.8f}, {0, -0.7f}));
  p.FillRoundRect({0, 0.46f}, {0.74f, 0.2f}, 0.18f, Paint::Solid(Color{1, 1, 1, 0.35f}));
}

void Panel(P& p) {
  p.FillRoundRect({0, -0.05f}, {0.97f, 0.93f}, 0.4f, Paint::Solid(Color{0, 0, 0, 0.35f}).Soft(0.05f));
  p.FillRoundRect({0, 0}, {0.95f, 0.93f}, 0.38f, Paint::Solid(Hex(0x3B2A6B)));
  p.FillRoundRect({0, 0}, {0.88f, 0.86f}, 0.32f, Paint::Linear(Hex(0x8E6CE0), Hex(0x6A48C4), {0, 0.9f}, {0, -0.9f}));
  p.FillRoundRect({0, -0.02f}, {0.8f, 0.78f}, 0.26f, Paint::Linear(Hex(0xFFF9EE), Hex(0xF4E4C6), {0, 0.8f}, {0, -0.8f}));
}

// 512x160: the band fills the height so it keeps its thickness when sliced.
void Ribbon(P& p) {
  for (float sx : {-1.f, 1.f}) {
    std::vector<Vec2> tail = {{sx * 2.45f, 0.55f}, {sx * 3.15f, 0.55f}, {sx * 2.85f, -0.05f}, {sx * 3.15f, -0.75f}, {sx * 2.45f, -0.75f}};
    p.FillPolygon(tail, Paint::Solid(Hex(0xB7372B)));
    p.FillPolygon({{sx * 2.45f, -0.75f}, {sx * 2.75f, -0.75f}, {sx * 2.75f, -0.98f}}, Paint::Solid(Hex(0x7A1F17)));
  }
  p.FillRoundRect({0, -0.02f}, {2.78f, 0.9f}, 0.2f, Paint::Solid(Color{0, 0, 0, 0.25f}).Soft(0.06f));
  p.FillRoundRect({0, 0.04f}, {2.75f, 0.86f}, 0.18f, Paint::Solid(Hex(0x9E2A20)));
  p.FillRoundRect({0, 0.1f}, {2.66f, 0.74f}, 0.14f, Paint::Linear(Hex(0xFF8A5C), Hex(0xE8483A), {0, 0.8f}, {0, -0.6f}));
  p.FillRoundRect({0, 0.66f}, {2.5f, 0.1f}, 0.08f, Paint::Solid(Color{1, 1, 1, 0.3f}));
}

void Close(P& p) {
  p.FillCircle({0.02f, -0.08f}, 0.9f, Paint::Solid(SHADOW).Soft(0.06f));
  p.FillCircle({}, 0.9f, Paint::Solid(Hex(0xFFFFFF)));
  p.FillCircle({}, 0.8f, Paint::Solid(Hex(0x8E1E1E)));
  p.FillCircle({0, 0.04f}, 0.72f, Paint::Linear(Hex(0xFF7A6B), Hex(0xD62F2F), {0, 0.7f}, {0, -0.7f}));
  p.Line({-0.3f, -0.26f}, {0.3f, 0.34f}, 0.2f, Paint::Solid(Color::White()));
  p.Line({-0.3f, 0.34f}, {0.3f, -0.26f}, 0.2f, Paint::Solid(Color::White()));
}

void Inset(P& p) {
  p.FillRoundRect({}, {0.95f, 0.9f}, 0.7f, Paint::Solid(Color{0.16f, 0.08f, 0.3f, 0.55f}));
  p.FillRoundRect({0, -0.08f}, {0.88f, 0.78f}, 0.62f, Paint::Solid(Color{0.16f, 0.08f, 0.3f, 0.25f}));
}

void Tab(P& p, bool on) {
  Color top = on ? Hex(0xFFF9EE) : Hex(0xA58BE6), bottom = on ? Hex(0xF4E4C6) : Hex(0x7C5CCF);
  p.FillRoundRect({0, -0.04f}, {0.94f, 0.9f}, 0.4f, Paint::Solid(Hex(0x3B2A6B)));
  p.FillRoundRect({0, 0}, {0.86f, 0.82f}, 0.34f, Paint::Linear(top, bottom, {0, 0.8f}, {0, -0.8f}));
}

void Track(P& p, bool on) {
  p.FillRoundRect({}, {0.96f, 0.9f}, 0.88f, Paint::Solid(Hex(0x3B2A6B)));
  p.FillRoundRect({0, -0.02f}, {0.86f, 0.76f}, 0.74f,
                  on ? Paint::Linear(Hex(0x8EE86A), Hex(0x47B530), {0, 0.7f}, {0, -0.7f})
                     : Paint::Linear(Hex(0xB9BDC6), Hex(0x8C919C), {0, 0.7f}, {0, -0.7f}));
}

// --- icons -------------------------------------------------------------------

void HeartShape(P& p, Vec2 c, float s, Color a, Color b) {
  auto pts = engine::Art::HeartPoints(c, s);
  std::vector<Vec2> sh;
  for (Vec2 v : pts) sh.push_back(v + Vec2{0.03f, -0.07f});
  p.FillPolygon(sh, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillPolygon(pts, Paint::Solid(Hex(0x9E1B33)));
  p.FillPolygon(engine::Art::HeartPoints(c + Vec2{0, 0.01f}, s * 0.86f), Paint::Linear(a, b, c + Vec2{0, s}, c - Vec2{0, s}));
  p.FillEllipse(c + Vec2{-0.36f * s, 0.32f * s}, Vec2{0.18f, 0.1f} * s, Paint::Solid(Color{1, 1, 1, 0.6f}));
}

void PlusBadge(P& p, Vec2 c, float r) {
  p.FillCircle(c, r, Paint::Solid(Hex(0x1F7A1F)));
  p.FillCircle(c, r * 0.82f, Paint::Linear(Hex(0x8EE86A), Hex(0x3FAE2A), c + Vec2{0, r}, c - Vec2{0, r}));
  p.FillRoundRect(c, {r * 0.5f, r * 0.14f}, r * 0.06f, Paint::Solid(Color::White()));
  p.FillRoundRect(c, {r * 0.14f, r * 0.5f}, r * 0.06f, Paint::Solid(Color::White()));
}

void HeartItem(P& p) {
  HeartShape(p, {0, 0.02f}, 0.82f, Hex(0xFF7A90), Hex(0xE0314B));
  PlusBadge(p, {0.55f, -0.5f}, 0.34f);
}

std::vector<Vec2> ShieldPoints(Vec2 c, float s) {
  std::vector<Vec2> v;
  for (int i = 0; i <= 16; ++i) {
    float t = i / 16.f;
    float x = -0.8f + 1.6f * t;
    v.push_back(c + Vec2{x, 0.72f + 0.12f * std::cos((t - 0.5f) * 3.1416f)} * s);
  }
  for (int i = 0; i <= 20; ++i) {
    float t = i / 20.f;
    float a = t * 3.1416f;
    v.push_back(c + Vec2{0.8f * std::cos(a), -0.15f - 0.8f * std::sin(a) * (0.6f + 0.4f * std::sin(a))} * s);
  }
  return v;
}

void ShieldItem(P& p) {
  auto outer = ShieldPoints({0, 0.04f}, 1.0f);
  std::vector<Vec2> sh;
  for (Vec2 v : outer) sh.push_back(v + Vec2{0.03f, -0.07f});
  p.FillPolygon(sh, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillPolygon(outer, Paint::Solid(Hex(0xB8860B)));
  p.FillPolygon(ShieldPoints({0, 0.05f}, 0.86f), Paint::Linear(Hex(0xFFE17A), Hex(0xE8A820), {0, 0.8f}, {0, -0.9f}));
  p.FillPolygon(ShieldPoints({0, 0.06f}, 0.7f), Paint::Linear(Hex(0x6FC3FF), Hex(0x2A6FD6), {0, 0.7f}, {0, -0.8f}));
  p.FillPolygon(engine::Art::StarPoints({0, 0.02f}, 0.3f, 0.13f), Paint::Solid(Color::White()));
}

void Video(P& p) {
  p.FillRoundRect({0.03f, -0.07f}, {0.86f, 0.66f}, 0.22f, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillRoundRect({}, {0.86f, 0.66f}, 0.22f, Paint::Solid(Hex(0x5A2A8C)));
  p.FillRoundRect({0, 0.02f}, {0.76f, 0.56f}, 0.16f, Paint::Linear(Hex(0xC47DFF), Hex(0x8A3FD6), {0, 0.6f}, {0, -0.6f}));
  p.FillPolygon({{-0.2f, 0.32f}, {0.34f, 0.02f}, {-0.2f, -0.28f}}, Paint::Solid(Color::White()));
}

void Lock(P& p) {
  p.StrokePolyline({{-0.36f, 0.05f}, {-0.36f, 0.42f}, {-0.22f, 0.66f}, {0, 0.74f}, {0.22f, 0.66f}, {0.36f, 0.42f}, {0.36f, 0.05f}},
                   0.16f, false, Paint::Solid(Hex(0x8A95A5)));
  p.FillRoundRect({0.03f, -0.39f}, {0.62f, 0.48f}, 0.14f, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillRoundRect({0, -0.32f}, {0.62f, 0.48f}, 0.14f, Paint::Solid(Hex(0xB8860B)));
  p.FillRoundRect({0, -0.3f}, {0.54f, 0.4f}, 0.1f, Paint::Linear(Hex(0xFFE17A), Hex(0xE8A820), {0, 0.1f}, {0, -0.7f}));
  p.FillCircle({0, -0.24f}, 0.1f, Paint::Solid(Hex(0x5B3A0A)));
  p.FillRoundRect({0, -0.4f}, {0.04f, 0.12f}, 0.03f, Paint::Solid(Hex(0x5B3A0A)));
}

void CoinAt(P& p, Vec2 c, float r) {
  p.FillCircle(c, r, Paint::Solid(Hex(0xB86E12)));
  p.FillCircle(c, r * 0.88f, Paint::Linear(Hex(0xFFE17A), Hex(0xF5A623), c + Vec2{0, r}, c - Vec2{0, r}));
  p.StrokeCircle(c, r * 0.62f, r * 0.08f, Paint::Solid(Hex(0xD88A17)));
}

void DoubleCoin(P& p) {
  CoinAt(p, {-0.28f, -0.12f}, 0.6f);
  CoinAt(p, {0.28f, 0.16f}, 0.6f);
  PlusBadge(p, {0.58f, -0.56f}, 0.32f);
}

void Unlimited(P& p) {
  HeartShape(p, {0, 0.06f}, 0.84f, Hex(0xFFD36B), Hex(0xF08A1C));
  p.StrokeCircle({-0.16f, 0.02f}, 0.15f, 0.08f, Paint::Solid(Color::White()));
  p.StrokeCircle({0.16f, 0.02f}, 0.15f, 0.08f, Paint::Solid(Color::White()));
}

void Wheel(P& p) {
  p.FillCircle({0.03f, -0.07f}, 0.86f, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillCircle({}, 0.86f, Paint::Solid(Hex(0x5A2A8C)));
  const unsigned cols[] = {0xFF6B6B, 0xFFD36B, 0x6FD86B, 0x6BB8FF, 0xC47DFF, 0xFF9E5C};
  for (int i = 0; i < 6; ++i) {
    float a0 = i * 60.f * 3.1416f / 180, a1 = (i + 1) * 60.f * 3.1416f / 180;
    p.FillPolygon({{0, 0}, Vec2{std::cos(a0), std::sin(a0)} * 0.74f, Vec2{std::cos((a0 + a1) / 2), std::sin((a0 + a1) / 2)} * 0.76f,
                   Vec2{std::cos(a1), std::sin(a1)} * 0.74f},
                  Paint::Solid(Hex(cols[i])));
  }
  p.FillCircle({}, 0.16f, Paint::Solid(Color::White()));
}

void Bolt(P& p) {
  auto pts = engine::Art::BoltPoints({0, 0}, 0.9f);
  std::vector<Vec2> sh;
  for (Vec2 v : pts) sh.push_back(v + Vec2{0.03f, -0.07f});
  p.FillPolygon(sh, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillPolygon(pts, Paint::Solid(Hex(0x9E2A20)));
  p.FillPolygon(engine::Art::BoltPoints({0, 0.01f}, 0.74f), Paint::Linear(Hex(0xFFB25C), Hex(0xE8483A), {0, 0.8f}, {0, -0.8f}));
}

void DoubleHealth(P& p) {
  HeartShape(p, {-0.24f, -0.1f}, 0.6f, Hex(0xFF7A90), Hex(0xE0314B));
  HeartShape(p, {0.26f, 0.18f}, 0.6f, Hex(0xFF7A90), Hex(0xE0314B));
}

void Character(P& p) {
  p.FillCircle({0.03f, -0.07f}, 0.8f, Paint::Solid(SHADOW).Soft(0.05f));
  p.FillCircle({}, 0.8f, Paint::Solid(Hex(0x1F5FA8)));
  p.FillCircle({0, 0.02f}, 0.72f, Paint::Linear(Hex(0x6FC3FF), Hex(0x2A8CEB), {0, 0.7f}, {0, -0.7f}));
  for (float x : {-0.24f, 0.24f}) {
    p.FillEllipse({x, 0.14f}, {0.15f, 0.2f}, Paint::Solid(Color::White()));
    p.FillCircle({x + 0.03f, 0.12f}, 0.08f, Paint::Solid(Hex(0x1A1A2E)));
  }
}

struct Entry {
  const char* name;
  int size;
  float border;
  std::function<void(Painter&)> paint;
  int height = 0;  // 0: square
};

const std::vector<Entry>& Table() {
  static const std::vector<Entry> t = {
      {"kit_panel", 192, 80, Panel},
      {"kit_ribbon", 512, 64, Ribbon, 160},
      {"kit_button_primary", 160, 64, [](P& p) { Slab(p, Hex(0x9BEA6E), Hex(0x45B52E), Hex(0x2A7A1C)); }},
      {"kit_button_secondary", 160, 64, [](P& p) { Slab(p, Hex(0x7FD6FF), Hex(0x2A8CEB), Hex(0x1B5A9E)); }},
      {"kit_button_disabled", 160, 64, [](P& p) { Slab(p, Hex(0xD3D6DC), Hex(0xA4A9B3), Hex(0x717681)); }},
      {"kit_button_gold", 160, 64, [](P& p) { Slab(p, Hex(0xFFE27A), Hex(0xF5A623), Hex(0xA9650E)); }},
      {"kit_close", 128, 0, Close},
      {"kit_inset", 96, 44, Inset},
      {"kit_tab_on", 128, 48, [](P& p) { Tab(p, true); }},
      {"kit_tab_off", 128, 48, [](P& p) { Tab(p, false); }},
      {"kit_toggle_on", 128, 58, [](P& p) { Track(p, true); }},
      {"kit_toggle_off", 128, 58, [](P& p) { Track(p, false); }},
      {"icon_item_heart", 128, 0, HeartItem},
      {"icon_item_shield", 128, 0, ShieldItem},
      {"icon_video", 128, 0, Video},
      {"icon_watch_ads", 128, 0, Video},
      {"icon_lock", 128, 0, Lock},
      {"icon_double_coin", 128, 0, DoubleCoin},
      {"icon_unlimited_life", 128, 0, Unlimited},
      {"icon_free_spin", 128, 0, Wheel},
      {"icon_double_damage", 128, 0, Bolt},
      {"icon_double_health", 128, 0, DoubleHealth},
      {"icon_health", 128, 0, [](P& p) { HeartShape(p, {0, 0.02f}, 0.84f, Hex(0xFF7A90), Hex(0xE0314B)); }},
      {"icon_character", 128, 0, Character},
  };
  return t;
}

}  // namespace

void KitArt::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  for (auto& e : Table()) {
    engine::ArtRecipe r;
    r.width = e.size;
    r.height = e.height > 0 ? e.height : e.size;
    r.unit = r.height / 2.f;
    r.pixelsPerUnit = static_cast<float>(r.height);
    r.border = e.border;
    r.paint = e.paint;
    engine::Sprites::RegisterArt(e.name, r);
  }
}

const std::vector<std::string>& KitArt::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& e : Table()) n.push_back(e.name);
    return n;
  }();
  return names;
}

}  // namespace game
