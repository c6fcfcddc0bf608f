/*
 * Paints the collectables, icons, terrain tiles, ground lips, finish gate and hazards, and
 * registers them as sprites. Square drawings are rows of Table and share one sizing rule; the
 * strips and the post have other proportions, so Lips stores complete recipes for them. Names and
 * Register both walk these two lists, which makes a new row enough to have a sprite both listed
 * and registered. Shapes are painted back to front, and the tileable ones are spaced so that their
 * pattern continues across the canvas edge.
 */
#include "art/SpriteArt.h"

#include <cmath>
#include <functional>

#include "engine/render/Art.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using namespace engine;
using P = Painter;
// Translucent, and shared by Styled, Coin and Key so that their shadows match.
const Color SHADOW = Color{0.05f, 0.03f, 0.12f, 0.35f};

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
    // Pulls the point towards the average by `outline`. A star tip 0.92 away with an outline of
    // 0.1 is scaled by 0.82 / 0.92 and ends at 0.82. The shift follows the ray to the centre, not
    // the edge's normal, so the visible rim is thinner than `outline` along slanted edges. A point
    // exactly on the centre is kept, which avoids a division by zero.
    inner.push_back(l > 0 ? c + d * ((l - outline) / l) : v);
  }
  p.FillPolygon(inner, Paint::Linear(fill, fill2, {0, 0.8f}, {0, -0.8f}));
}

void Coin(P& p) {
  p.FillCircle({0.04f, -0.08f}, 0.86f, Paint::Solid(SHADOW).Soft(0.08f));
  p.FillCircle({}, 0.86f, Paint::Solid(Color::Rgb(0xB86E12)));
  // The face is 0.09 smaller than the disc beneath it, and that difference is the coin's dark rim.
  p.FillCircle({}, 0.77f, Paint::Linear(Color::Rgb(0xFFE17A), Color::Rgb(0xF5A623), {0, 0.8f}, {0, -0.8f}));
  p.StrokeCircle({}, 0.56f, 0.07f, Paint::Solid(Color::Rgb(0xD88A17)));
  p.FillRoundRect({0, 0}, {0.1f, 0.34f}, 0.08f, Paint::Solid(Color::Rgb(0xD88A17)));
  p.FillEllipse({-0.3f, 0.38f}, {0.2f, 0.1f}, Paint::Solid(Color{1, 1, 1, 0.7f}));
}

void Heart(P& p) {
  Styled(p, engine::Art::HeartPoints({0, 0.02f}, 0.85f), Color::Rgb(0xFF6B81), Color::Rgb(0xE0314B));
  p.FillEllipse({-0.38f, 0.3f}, {0.16f, 0.1f}, Paint::Solid(Color{1, 1, 1, 0.65f}));
}

void Star(P& p) {
  Styled(p, engine::Art::StarPoints({0, 0}, 0.92f, 0.42f), Color::Rgb(0xFFE45C), Color::Rgb(0xF7A81B), 0.1f);
  p.FillEllipse({-0.2f, 0.3f}, {0.14f, 0.08f}, Paint::Solid(Color{1, 1, 1, 0.7f}));
}

void StarEmpty(P& p) {
  // Uses the same points and outline as Star, so exchanging one sprite for the other changes the
  // colours but not the silhouette.
  Styled(p, engine::Art::StarPoints({0, 0}, 0.92f, 0.42f), Color::Rgb(0xB9B4C7), Color::Rgb(0x8E88A0), 0.1f);
}

void Gem(P& p) {
  auto pts = engine::Art::GemPoints({0, 0}, 0.9f);
  Styled(p, pts, Color::Rgb(0x7FE7FF), Color::Rgb(0x2E86DE));
  // The two facets are translucent, so the gradient laid down by Styled still shows through. They
  // touch at {0, 0.42} and leave a plain wedge between them.
  p.FillPolygon({{-0.45f, 0.42f}, {0, 0.42f}, {-0.18f, -0.3f}}, Paint::Solid(Color{1, 1, 1, 0.35f}));
  p.FillPolygon({{0.0f, 0.42f}, {0.45f, 0.42f}, {0.15f, -0.3f}}, Paint::Solid(Color{0, 0.2f, 0.5f, 0.18f}));
}

void Key(P& p) {
  Color dark = Color::Rgb(0xA5660E), fill = Color::Rgb(0xFFCC3D);
  p.FillCircle({-0.36f, 0.02f}, 0.5f, Paint::Solid(SHADOW).Soft(0.06f));
  p.FillCircle({-0.42f, 0.1f}, 0.42f, Paint::Solid(dark));
  p.FillCircle({-0.42f, 0.1f}, 0.34f, Paint::Linear(Color::Rgb(0xFFE27A), fill, {0, 0.5f}, {0, -0.3f}));
  p.FillCircle({-0.42f, 0.1f}, 0.15f, Paint::Solid(dark));
  // The shaft starts at x = -0.22, to the right of the bow's hole, which ends at -0.42 + 0.15 =
  // -0.27. Moving it further left would cover the hole.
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
    // The remainders scatter the specks without a random source, so the tile looks the same on
    // every run. Multiplying by 37 modulo 7 visits each of the seven columns once; i = 1 gives
    // column 2 and row 5, which is x = -0.25, y = 0.4.
    float x = -0.75f + 0.25f * ((i * 37) % 7), y = -0.7f + 0.22f * ((i * 53) % 6);
    p.FillEllipse({x, y}, {0.1f, 0.06f}, Paint::Solid(WithAlpha(speck, 0.55f)));
  }
  if (grassLip) {
    p.FillRoundRect({0, 0.78f}, {1, 0.24f}, 0.0f, Paint::Linear(Lighter(top, 0.15f), top, {0, 1}, {0, 0.55f}));
    // Eight bumps 0.25 apart fill the width of 2, from -0.875 to 0.875. The next tile's first bump
    // is again 0.25 further on, so the fringe runs on across the seam.
    for (int i = 0; i < 8; ++i) p.FillCircle({-0.875f + 0.25f * i, 0.56f}, 0.13f, Paint::Solid(top));
  }
  p.StrokeRoundRect({0, 0}, {0.98f, 0.98f}, 0.0f, 0.04f, Paint::Solid(WithAlpha(Darker(body, 0.4f), 0.6f)));
}

void Bricks(P& p, Color body, Color mortar) {
  p.FillRoundRect({0, 0}, {1, 1}, 0, Paint::Solid(mortar));
  for (int row = 0; row < 4; ++row)
    for (int col = -1; col < 3; ++col) {
      // Odd rows move by half a brick. Their centres are then -1, 0, 1 and 2, so the bricks at -1
      // and 1 are cut in half by the canvas edge and completed by the neighbouring tile. Even rows
      // show whole bricks at -0.5 and 0.5.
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
  // A faint sheen laid last, over plate, border and screws, so it tints all of them.
  p.FillPolygon({{-0.9f, 0.6f}, {-0.6f, 0.9f}, {0.9f, -0.6f}, {0.6f, -0.9f}}, Paint::Solid(Color{1, 1, 1, 0.08f}));
}

void Ice(P& p) {
  p.FillRoundRect({0, 0}, {1, 1}, 0, Paint::Linear(Color::Rgb(0xD8F6FF), Color::Rgb(0x7CC8EC), {0, 1}, {0, -1}));
  // The first two strokes share the point {-0.1, 0.1} and read as one bent crack that gets thinner
  // and fainter.
  p.Line({-0.6f, 0.7f}, {-0.1f, 0.1f}, 0.05f, Paint::Solid(Color{1, 1, 1, 0.7f}));
  p.Line({-0.1f, 0.1f}, {0.1f, -0.4f}, 0.04f, Paint::Solid(Color{1, 1, 1, 0.55f}));
  p.Line({0.3f, 0.8f}, {0.7f, 0.3f}, 0.04f, Paint::Solid(Color{1, 1, 1, 0.5f}));
  p.StrokeRoundRect({0, 0}, {0.97f, 0.97f}, 0, 0.05f, Paint::Solid(Color::Rgb(0x5AA9D6)));
}

// --- ground lips: the band along a terrain's top, tileable left to right ------
// 2 x 1 art units; the ground's surface runs at y = 0.25, what stands above it
// (blades, lumps) sits over the surface, the band hangs below.

enum class LipKind { Blades, Lumps, Stripes, Icicles };

// The order matters: the hanging edge comes first so that the band covers its upper part, and the
// blades or lumps come last so that they stand over the highlight. `kind` selects both what hangs
// below and what grows above; Icicles also gets the lumps on top.
void Lip(P& p, Color top, Color bottom, LipKind kind) {
  const float surface = 0.25f;
  Color dark = Darker(bottom, 0.25f);
  // The hanging edge: scallops (or icicles) under the band.
  for (int i = 0; i < 8; ++i) {
    float x = -0.875f + 0.25f * static_cast<float>(i);
    if (kind == LipKind::Icicles) {
      // The remainder cycles through 0, 2, 1, giving lengths of 0.18, 0.42 and 0.30 in turn.
      float len = 0.18f + 0.12f * static_cast<float>((i * 5) % 3);
      p.FillPolygon({{x - 0.09f, -0.12f}, {x + 0.09f, -0.12f}, {x, -0.12f - len}}, Paint::Solid(Color{0.85f, 0.95f, 1, 0.95f}));
    } else if (kind != LipKind::Stripes) {
      // The dark scallop reaches down to -0.35 and the lighter one to -0.31, which leaves a shaded
      // edge of 0.04.
      p.FillCircle({x, -0.2f}, 0.15f, Paint::Solid(dark));
      p.FillCircle({x, -0.17f}, 0.14f, Paint::Solid(bottom));
    }
  }
  p.FillRoundRect({0, surface - 0.22f}, {1.02f, 0.24f}, 0, Paint::Linear(top, bottom, {0, surface}, {0, -0.2f}));
  if (kind == LipKind::Stripes) {
    for (int i = -1; i < 5; ++i) {
      float x = -1.0f + 0.5f * static_cast<float>(i);
      // A stripe extends from x to x + 0.5, exactly the spacing, so four of them fill the width
      // from -1 to 1 and the pattern meets itself at the seam.
      p.FillPolygon({{x, -0.21f}, {x + 0.22f, -0.21f}, {x + 0.5f, surface + 0.02f}, {x + 0.28f, surface + 0.02f}},
                    Paint::Solid(Color::Rgb(0x2B2B2B)));
    }
    p.FillRoundRect({0, -0.22f}, {1.02f, 0.03f}, 0, Paint::Solid(Color::Rgb(0x2B2B2B)));
  }
  // A highlight along the surface.
  p.FillRoundRect({0, surface - 0.03f}, {1.02f, 0.035f}, 0, Paint::Solid(WithAlpha(Lighter(top, 0.45f), 0.9f)));
  if (kind == LipKind::Blades) {
    for (int i = 0; i < 16; ++i) {
      // Sixteen blades, 0.12 wide and 0.125 apart, end at x = 0.9975, so none is cut by the edge.
      // Heights repeat as 0.12, 0.19, 0.26, and the two tints alternate with i.
      float x = -0.9375f + 0.125f * static_cast<float>(i), hgt = 0.12f + 0.07f * static_cast<float>((i * 7) % 3);
      p.FillPolygon({{x - 0.06f, surface - 0.02f}, {x + 0.06f, surface - 0.02f}, {x + 0.015f, surface + hgt}},
                    Paint::Solid(i % 2 ? top : Lighter(top, 0.12f)));
    }
  } else if (kind == LipKind::Lumps || kind == LipKind::Icicles) {
    for (int i = 0; i < 4; ++i) p.FillCircle({-0.75f + 0.5f * static_cast<float>(i), surface - 0.02f}, 0.16f, Paint::Solid(top));
  }
}

// At 64 px per art unit the default is a 2 x 1 canvas, and at 128 px per world unit it measures 1
// x 0.5. The post passes 32 x 128 instead, which gives a canvas of 0.5 x 2 units and 0.25 x 1 in
// the world.
ArtRecipe LipRecipe(std::function<void(P&)> paint, int width = 128, int height = 64) {
  ArtRecipe r;
  r.width = width;
  r.height = height;
  r.unit = 64;
  r.pixelsPerUnit = 128;
  r.paint = std::move(paint);
  return r;
}

// --- the finish gate: a chequered banner (1 m x 0.5 m, tileable left to right)
// and a striped post (0.25 m x 1 m, tileable upwards) --------------------------

void FinishBanner(P& p) {
  // The half width of 1.02 runs past the canvas edge at 1, so the fill reaches right up to the
  // seam between two banners. Four columns, an even number, keep the chequer alternating there
  // too.
  p.FillRoundRect({0, 0}, {1.02f, 0.5f}, 0, Paint::Solid(Color::Rgb(0x222222)));
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      if ((row + col) % 2 == 0)
        p.FillRoundRect({-0.75f + 0.5f * static_cast<float>(col), 0.2f - 0.4f * static_cast<float>(row)}, {0.25f, 0.2f}, 0,
                        Paint::Solid(Color::White()));
  p.FillRoundRect({0, 0.46f}, {1.02f, 0.04f}, 0, Paint::Solid(Color::Rgb(0x111111)));
  p.FillRoundRect({0, -0.46f}, {1.02f, 0.04f}, 0, Paint::Solid(Color::Rgb(0x111111)));
}

void FinishPost(P& p) {
  p.FillRoundRect({0, 0}, {0.25f, 1.02f}, 0, Paint::Solid(Color::Rgb(0xA93226)));
  p.FillRoundRect({0, 0}, {0.19f, 1.02f}, 0, Paint::Linear(Color::White(), Color::Rgb(0xE6E6E6), {-0.2f, 0}, {0.2f, 0}));
  // Each red band is 0.44 high and the bands are 1 apart. The white between them is 0.56, and so
  // is the white across the seam (0.28 at the top plus 0.28 at the bottom), which keeps stacked
  // posts regular.
  for (float y : {0.5f, -0.5f}) p.FillRoundRect({0, y}, {0.19f, 0.22f}, 0, Paint::Solid(Color::Rgb(0xE74C3C)));
}

// --- hazards -----------------------------------------------------------------

void Saw(P& p) {
  // The glow fades to zero alpha at radius 1, where the canvas ends, so no square border appears
  // around it.
  p.FillCircle({}, 1.0f, Paint::Radial(Color{1, 0.15f, 0.1f, 0.5f}, Color{1, 0.1f, 0.1f, 0}, {}, 1.0f));
  std::vector<Vec2> teeth;
  const int n = 16;
  for (int i = 0; i < n; ++i) {
    // Each tooth takes 22.5 degrees. The tip comes 0.55 of the way through, about 12.4 degrees
    // after the root, so the rising side is slightly longer than the falling one.
    float a0 = 2 * PI * i / n, a1 = 2 * PI * (i + 0.55f) / n;
    teeth.push_back(Vec2{std::cos(a0), std::sin(a0)} * 0.66f);
    teeth.push_back(Vec2{std::cos(a1), std::sin(a1)} * 0.88f);
  }
  p.FillPolygon(teeth, Paint::Solid(Color::Rgb(0x3A3F47)));
  std::vector<Vec2> inner;
  // Scaling about the origin works because the blade is centred there; it leaves a dark edge of
  // about 0.07 at the tips and 0.05 at the roots.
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
    // The feet at -0.66 lie just below the base plate's top edge at -0.64, so the spikes appear to
    // grow out of it.
    std::vector<Vec2> t = {{x - 0.24f, -0.66f}, {x + 0.24f, -0.66f}, {x, 0.9f}};
    p.FillPolygon({{x - 0.2f, -0.7f}, {x + 0.2f, -0.7f}, {x, 0.5f}}, Paint::Solid(Color{1, 0.1f, 0.05f, 0.35f}).Soft(0.15f));
    p.FillPolygon(t, Paint::Solid(Color::Rgb(0x30343A)));
    p.FillPolygon({{x - 0.17f, -0.62f}, {x + 0.17f, -0.62f}, {x, 0.72f}},
                  Paint::Linear(Color::Rgb(0xF2F4F7), Color::Rgb(0x9AA3AD), {x - 0.2f, 0}, {x + 0.2f, 0}));
    // The red tip shares its apex with the light blade, and its half width of 0.05 is about the
    // blade's own at y = 0.35 (0.047), so it looks like a painted end.
    p.FillPolygon({{x - 0.05f, 0.35f}, {x + 0.05f, 0.35f}, {x, 0.72f}}, Paint::Solid(Color::Rgb(0xD63031)));
  }
}

void Flag(P& p) {
  p.FillRoundRect({-0.6f, 0}, {0.05f, 0.95f}, 0.03f, Paint::Solid(Color::Rgb(0x5B4636)));
  // The cloth starts at x = -0.55, the pole's right edge (-0.6 + 0.05).
  p.FillPolygon({{-0.55f, 0.9f}, {0.75f, 0.62f}, {-0.55f, 0.3f}}, Paint::Solid(Color::Rgb(0x9E1B1B)));
  p.FillPolygon({{-0.55f, 0.84f}, {0.62f, 0.62f}, {-0.55f, 0.38f}}, Paint::Linear(Color::Rgb(0xFF6B6B), Color::Rgb(0xE03131), {0, 0.9f}, {0, 0.3f}));
}

// One square sprite: `size` is its side in pixels and sets only the sharpness, since Register
// derives the canvas and world scale from it.
struct Recipe {
  const char* name;
  int size;
  std::function<void(Painter&)> paint;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid. One
// painter may serve several names, as Coin does for "coin" and "icon_coin".
const std::vector<Recipe>& Table() {
  static const std::vector<Recipe> t = {
      {"coin", 128, Coin},
      {"heart", 128, Heart},
      {"star", 128, Star},
      {"star_empty", 128, StarEmpty},
      {"gem", 128, Gem},
      {"key", 128, Key},
      {"icon_coin", 128, Coin},
      {"icon_gem", 128, Gem},
      {"icon_key", 128, Key},
      {"icon_life", 128, Life},
      {"icon_star", 128, Star},
      {"tile_grass", 128, [](P& p) { Tile(p, Color::Rgb(0x6CC644), Color::Rgb(0xA9744F), Color::Rgb(0x7E5336), true); }},
      {"tile_dirt", 128, [](P& p) { Tile(p, Color::Rgb(0x6CC644), Color::Rgb(0xA9744F), Color::Rgb(0x7E5336), false); }},
      {"tile_stone", 128, [](P& p) { Tile(p, Color::Rgb(0x9C9C9C), Color::Rgb(0x8A8D93), Color::Rgb(0x6D7077), false); }},
      {"tile_temple", 128, [](P& p) { Bricks(p, Color::Rgb(0xD9B26F), Color::Rgb(0x8C6A3C)); }},
      {"tile_metal", 128, Metal},
      {"tile_ice", 128, Ice},
      {"tile_snow", 128, [](P& p) { Tile(p, Color::Rgb(0xFFFFFF), Color::Rgb(0x8FB7D6), Color::Rgb(0x6F97B8), true); }},
      {"saw", 192, Saw},
      {"spikes", 128, Spikes},
      {"hazard_glow", 128, [](P& p) { p.FillCircle({}, 1.0f, Paint::Radial(Color{1, 0.15f, 0.1f, 0.7f}, WithAlpha(Color{1, 0.15f, 0.1f, 0.7f}, 0), {}, 1.0f)); }},
      {"flag", 128, Flag},
  };
  return t;
}

const std::vector<std::pair<std::string, ArtRecipe>>& Lips() {
  static const std::vector<std::pair<std::string, ArtRecipe>> lips = {
      {"lip_grass", LipRecipe([](P& p) { Lip(p, Color::Rgb(0x7BD64B), Color::Rgb(0x3E9A2C), LipKind::Blades); })},
      {"lip_sand", LipRecipe([](P& p) { Lip(p, Color::Rgb(0xF4DFA0), Color::Rgb(0xCFA65A), LipKind::Lumps); })},
      {"lip_hazard", LipRecipe([](P& p) { Lip(p, Color::Rgb(0xFFD23F), Color::Rgb(0xF2A81D), LipKind::Stripes); })},
      {"lip_frost", LipRecipe([](P& p) { Lip(p, Color::Rgb(0xFFFFFF), Color::Rgb(0xBFE6FF), LipKind::Icicles); })},
      {"lip_snow", LipRecipe([](P& p) { Lip(p, Color::Rgb(0xFFFFFF), Color::Rgb(0xDCE8F5), LipKind::Lumps); })},
      {"finish_banner", LipRecipe(FinishBanner)},
      {"finish_post", LipRecipe(FinishPost, 32, 128)},
  };
  return lips;
}

}  // namespace

// Lists the square sprites first, then the lips and gate parts, each in table order. The list is
// built once from the tables themselves, so it does not depend on Register having run.
const std::vector<std::string>& SpriteArt::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& r : Table()) n.push_back(r.name);
    for (const auto& [name, recipe] : Lips()) n.push_back(name);
    return n;
  }();
  return names;
}

void SpriteArt::Register() {
  for (const auto& r : Table()) {
    ArtRecipe recipe;
    recipe.width = recipe.height = r.size;
    // Half the side as the unit keeps every canvas at -1 to 1, and the full side as pixels per
    // unit keeps every sprite one world unit wide. The saw, at 192 px, gets a unit of 96 and so
    // has more detail at the same size.
    recipe.unit = r.size / 2.0f;
    recipe.pixelsPerUnit = static_cast<float>(r.size);
    recipe.paint = r.paint;
    Sprites::RegisterArt(r.name, recipe);
  }
  // These recipes already carry their own width, height and scale, so they are passed on
  // unchanged.
  for (const auto& [name, recipe] : Lips()) Sprites::RegisterArt(name, recipe);
}

}  // namespace game
