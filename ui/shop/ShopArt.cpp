/*
 * Paints the shop's pictures in code and registers each one under a sprite name. Register pairs
 * names with paint functions, then turns every pair into a square art recipe. The painters share
 * small helpers, and Pile repeats one coin or gem at fixed spots. Shapes are laid from back to
 * front, so the order of the paint calls decides what covers what, and they keep within one unit
 * of the centre on both axes.
 */
#include "ui/shop/ShopArt.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Art.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using engine::Color;
using engine::Paint;
using engine::Vec2;
using P = engine::Painter;

const Color SHADOW{0.05f, 0.03f, 0.12f, 0.35f};
Color Hex(unsigned v) { return Color::Rgb(v); }

// A rounded rectangle by its full size (the painter takes half sizes).
void Box(P& p, Vec2 centre, Vec2 size, float radius, const Paint& paint) {
  p.FillRoundRect(centre, size * 0.5f, radius, paint);
}

// Layers a coin from shadow to highlight. Apart from the shadow's offset and blur, every measure
// is a share of r, and the gradient runs from r above c to r below it, so each coin of a pile gets
// its full shading wherever it sits.
void Coin(P& p, Vec2 c, float r) {
  p.FillCircle(c + Vec2{0.02f, -0.04f}, r, Paint::Solid(SHADOW).Soft(0.03f));
  p.FillCircle(c, r, Paint::Solid(Hex(0xB86E12)));
  p.FillCircle(c, r * 0.88f, Paint::Linear(Hex(0xFFE17A), Hex(0xF5A623), c + Vec2{0, r}, c - Vec2{0, r}));
  p.StrokeCircle(c, r * 0.6f, r * 0.09f, Paint::Solid(Hex(0xD88A17)));
  p.FillEllipse(c + Vec2{-r * 0.3f, r * 0.4f}, {r * 0.22f, r * 0.12f}, Paint::Solid(Color{1, 1, 1, 0.6f}));
}

// The outline reaches from 0.8 r above c to r below it. It is painted whole in a dark colour and
// the lighter body is set inside it, which leaves the dark edge showing as a rim.
void Gem(P& p, Vec2 c, float r) {
  std::vector<Vec2> outline = {c + Vec2{-r, r * 0.3f}, c + Vec2{-r * 0.55f, r * 0.8f}, c + Vec2{r * 0.55f, r * 0.8f},
                               c + Vec2{r, r * 0.3f}, c + Vec2{0, -r}};
  std::vector<Vec2> shadow;
  for (auto v : outline) shadow.push_back(v + Vec2{0.03f, -0.05f});
  p.FillPolygon(shadow, Paint::Solid(SHADOW).Soft(0.03f));
  p.FillPolygon(outline, Paint::Solid(Hex(0x1B6FB8)));
  p.FillPolygon({c + Vec2{-r * 0.82f, r * 0.3f}, c + Vec2{-r * 0.48f, r * 0.68f}, c + Vec2{r * 0.48f, r * 0.68f},
                 c + Vec2{r * 0.82f, r * 0.3f}, c + Vec2{0, -r * 0.8f}},
                Paint::Linear(Hex(0x9BE8FF), Hex(0x2E9BEB), c + Vec2{0, r}, c - Vec2{0, r}));
  p.FillPolygon({c + Vec2{-r * 0.82f, r * 0.3f}, c + Vec2{r * 0.82f, r * 0.3f}, c + Vec2{0, -r * 0.8f}},
                Paint::Solid(Color{0.1f, 0.4f, 0.8f, 0.35f}));
  p.FillPolygon({c + Vec2{-r * 0.4f, r * 0.62f}, c + Vec2{-r * 0.1f, r * 0.62f}, c + Vec2{-r * 0.45f, r * 0.34f}},
                Paint::Solid(Color{1, 1, 1, 0.7f}));
}

// Piles grow from one piece to a heap.
const std::vector<std::vector<Vec2>>& PileSpots() {
  // The lists hold 1, 3, 6 and 10 spots and run from the bottom row up, so pieces higher in the
  // heap are painted over those below them.
  static const std::vector<std::vector<Vec2>> spots = {
      {{0, 0}},
      {{-0.3f, -0.2f}, {0.3f, -0.2f}, {0, 0.25f}},
      {{-0.45f, -0.35f}, {0, -0.35f}, {0.45f, -0.35f}, {-0.22f, 0.05f}, {0.22f, 0.05f}, {0, 0.45f}},
      {{-0.6f, -0.45f}, {-0.2f, -0.45f}, {0.2f, -0.45f}, {0.6f, -0.45f}, {-0.4f, -0.05f}, {0, -0.05f}, {0.4f, -0.05f},
       {-0.2f, 0.35f}, {0.2f, 0.35f}, {0, 0.7f}},
  };
  return spots;
}

void Pile(P& p, int size, bool gems) {
  // The radius shrinks as the count grows so that the heap stays in the picture: at size 3 the top
  // coin is centred at 0.7 with radius 0.27 and ends at 0.97. The size must be 0 to 3, as it also
  // indexes PileSpots.
  const float r = size == 0 ? 0.7f : size == 1 ? 0.42f : size == 2 ? 0.33f : 0.27f;
  for (Vec2 c : PileSpots()[static_cast<size_t>(size)]) gems ? Gem(p, c, r) : Coin(p, c, r);
}

void GiftBox(P& p) {
  Box(p, {0.03f, -0.3f}, {1.5f, 1.05f}, 0.1f, Paint::Solid(SHADOW).Soft(0.05f));
  Box(p, {0, -0.25f}, {1.4f, 1.0f}, 0.08f, Paint::Linear(Hex(0xFF6B8A), Hex(0xD12E5A), {0, 0.3f}, {0, -0.8f}));
  Box(p, {0, 0.36f}, {1.62f, 0.34f}, 0.08f, Paint::Linear(Hex(0xFF8FA6), Hex(0xE8456E), {0, 0.55f}, {0, 0.2f}));
  Box(p, {0, -0.22f}, {0.26f, 1.0f}, 0, Paint::Solid(Hex(0xFFD36B)));
  Box(p, {0, 0.36f}, {0.28f, 0.34f}, 0, Paint::Solid(Hex(0xFFE17A)));
  for (float s : {-1.f, 1.f}) {
    p.FillPolygon({{0, 0.55f}, {s * 0.5f, 0.9f}, {s * 0.55f, 0.62f}}, Paint::Solid(Hex(0xF5A623)));
    p.FillPolygon({{0, 0.55f}, {s * 0.42f, 0.84f}, {s * 0.46f, 0.66f}}, Paint::Solid(Hex(0xFFE17A)));
  }
  p.FillCircle({0, 0.56f}, 0.1f, Paint::Solid(Hex(0xF5A623)));
}

void Chest(P& p, bool open) {
  Box(p, {0.03f, -0.42f}, {1.6f, 0.9f}, 0.12f, Paint::Solid(SHADOW).Soft(0.05f));
  if (open) {
    // The lid stands up behind, gold spills out.
    Box(p, {0, 0.5f}, {1.5f, 0.55f}, 0.12f, Paint::Linear(Hex(0x9A5A2A), Hex(0x6B3A16), {0, 0.8f}, {0, 0.2f}));
    p.FillEllipse({0, 0.08f}, {0.7f, 0.22f}, Paint::Solid(Hex(0x3A1E0A)));
    p.FillCircle({0, 0.12f}, 0.5f, Paint::Solid(Color{1, 0.9f, 0.4f, 0.55f}).Soft(0.2f));
  }
  // The body covers the lower part of the opening and the glow, so the gold seems to rise from
  // inside. Its top edge is at -0.36 + 0.41 = 0.05.
  Box(p, {0, -0.36f}, {1.5f, 0.82f}, 0.1f, Paint::Linear(Hex(0xC07A3A), Hex(0x7A4418), {0, 0.1f}, {0, -0.8f}));
  for (float x : {-0.52f, 0.52f}) Box(p, {x, -0.36f}, {0.14f, 0.82f}, 0, Paint::Solid(Hex(0xE8B030)));
  if (!open) {
    Box(p, {0, 0.22f}, {1.56f, 0.5f}, 0.2f, Paint::Linear(Hex(0xD88A4A), Hex(0x8E5020), {0, 0.5f}, {0, 0}));
    for (float x : {-0.52f, 0.52f}) Box(p, {x, 0.22f}, {0.14f, 0.5f}, 0, Paint::Solid(Hex(0xF5C040)));
    Box(p, {0, 0.0f}, {1.56f, 0.08f}, 0, Paint::Solid(Hex(0x5A300E)));
  }
  Box(p, {0, -0.05f}, {0.26f, 0.32f}, 0.06f, Paint::Solid(Hex(0xFFD36B)));
  p.FillCircle({0, -0.04f}, 0.05f, Paint::Solid(Hex(0x5A300E)));
}

struct Recipe {
  std::string name;
  std::function<void(P&)> paint;
};

}  // namespace

void ShopArt::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  std::vector<Recipe> recipes = {
      {"icon_gift", GiftBox},
      {"chest_closed", [](P& p) { Chest(p, false); }},
      {"chest_open", [](P& p) { Chest(p, true); }},
  };
  for (int i = 0; i < 4; ++i) {
    // i is captured by value because the painters are kept beyond the loop. Names count from 1 and
    // sizes from 0, so coin_pile_1 is Pile size 0, a single coin.
    recipes.push_back({"coin_pile_" + std::to_string(i + 1), [i](P& p) { Pile(p, i, false); }});
    recipes.push_back({"gem_pile_" + std::to_string(i + 1), [i](P& p) { Pile(p, i, true); }});
  }
  for (auto& r : recipes) {
    engine::ArtRecipe a;
    a.width = a.height = 192;
    a.unit = 96;
    a.pixelsPerUnit = 192;
    a.paint = r.paint;
    engine::Sprites::RegisterArt(r.name, a);
  }
}

}  // namespace game
