/*
 * Draws the sprites of platforms, force elements and hazards from simple shapes. Small helper
 * functions paint one picture each, or a part shared by several, and Register ties each picture to
 * a sprite name. The drawing square runs from about -1 to 1 on both axes with y upwards, and
 * rectangles are given by centre and half-size. Later shapes cover earlier ones, so the order of
 * calls within a recipe is part of the picture.
 */
#include "level/elements/MechanismArt.h"

#include <cmath>
#include <functional>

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

// Shortens the colour calls below; the argument is a 0xRRGGBB value.
Color Rgb(unsigned v) { return Color::Rgb(v); }
constexpr float PI = 3.14159265f;

// A wooden or metal slab: dark rim, lit top, bolts at the ends.
void Slab(Painter& p, Color face, Color rim, bool bolts) {
  // The rim fills nearly the whole square and the face is laid over it slightly raised: the face
  // spans -0.75 to 0.85 in height against the rim's -0.96 to 0.96, which leaves a thicker dark
  // edge below than above.
  p.FillRoundRect({}, {0.98f, 0.96f}, 0.25f, Paint::Solid(rim));
  p.FillRoundRect({0, 0.05f}, {0.92f, 0.8f}, 0.2f, Paint::Linear(engine::Lighter(face, 0.25f), face, {0, 0.9f}, {0, -0.9f}));
  p.FillRoundRect({0, 0.62f}, {0.86f, 0.12f}, 0.1f, Paint::Solid(engine::Lighter(face, 0.45f)));
  if (bolts)
    for (float s : {-1.f, 1.f}) p.FillCircle({0.78f * s, 0}, 0.12f, Paint::Solid(Rgb(0xC9CED8)));
}

// Shared by the lift pulley, the cart wheel and the big wheel, which differ in colours and spoke
// count.
void Wheel(Painter& p, Color rim, Color hub, int spokes) {
  p.FillCircle({}, 0.96f, Paint::Solid(engine::Darker(rim, 0.4f)));
  p.FillCircle({}, 0.86f, Paint::Solid(rim));
  // This dark disc turns the rim disc into a ring from 0.7 to 0.86; the spokes reach 0.72 so that
  // their ends overlap the ring without a gap.
  p.FillCircle({}, 0.7f, Paint::Solid(engine::Darker(rim, 0.55f)));
  for (int i = 0; i < spokes; ++i) {
    // Spokes are spread evenly over the full turn: with 6 of them they stand 60 degrees apart.
    float a = 2 * PI * static_cast<float>(i) / static_cast<float>(spokes);
    p.Line({}, {0.72f * std::cos(a), 0.72f * std::sin(a)}, 0.12f, Paint::Solid(rim));
  }
  p.FillCircle({}, 0.22f, Paint::Solid(hub));
  p.FillCircle({-0.05f, 0.05f}, 0.08f, Paint::Solid(engine::Lighter(hub, 0.5f)));
}

void Gear(Painter& p) {
  // The inner radius 0.78 is close to the outer 0.98, which makes the ten star points read as
  // short gear teeth.
  p.FillPolygon(engine::Art::StarPoints({}, 0.98f, 0.78f, 10, 0), Paint::Solid(Rgb(0x6E7482)));
  p.FillCircle({}, 0.62f, Paint::Solid(Rgb(0x9AA1AE)));
  p.FillCircle({}, 0.25f, Paint::Solid(Rgb(0x3A3D48)));
}

void Spring(Painter& p) {
  p.FillRoundRect({0, -0.82f}, {0.9f, 0.16f}, 0.08f, Paint::Solid(Rgb(0x55575E)));
  std::vector<Vec2> coil;
  // Nine points zigzag between x -0.55 and 0.55 while y climbs from -0.66, the top edge of the
  // base plate, to 0.54, just inside the cap whose lower edge is 0.52.
  for (int i = 0; i <= 8; ++i) coil.push_back({i % 2 ? 0.55f : -0.55f, -0.66f + 1.2f * static_cast<float>(i) / 8});
  // The same path is stroked twice, wide and dark and then narrow and light, which gives the wire
  // a shaded edge.
  p.StrokePolyline(coil, 0.16f, false, Paint::Solid(Rgb(0x8A8F9A)));
  p.StrokePolyline(coil, 0.07f, false, Paint::Solid(Rgb(0xE3E7EE)));
  // The cap comes last so that it hides the end of the coil.
  p.FillRoundRect({0, 0.72f}, {0.95f, 0.2f}, 0.12f, Paint::Linear(Rgb(0xFF6B5A), Rgb(0xC0392B), {0, 0.9f}, {0, 0.5f}));
}

void PortalRing(Painter& p, Color c) {
  // The tint is faint in the middle and full at the edge, so the ellipse reads as a ring; only the
  // components of c are reused, its own alpha is replaced at the centre.
  p.FillEllipse({}, {0.7f, 0.98f}, Paint::Radial(Color{c.r, c.g, c.b, 0.15f}, c, {}, 1.0f));
  p.FillEllipse({}, {0.5f, 0.78f}, Paint::Radial(Color{1, 1, 1, 0.9f}, Color{c.r, c.g, c.b, 0.4f}, {}, 0.8f));
  for (int i = 0; i < 3; ++i) {
    float a = 2 * PI * static_cast<float>(i) / 3;
    // Three swirl strokes start 120 degrees apart. Each ends 0.9 radians, about 52 degrees,
    // further round, and the larger y factors follow the upright ellipse.
    p.Line({0.15f * std::cos(a), 0.2f * std::sin(a)}, {0.45f * std::cos(a + 0.9f), 0.7f * std::sin(a + 0.9f)}, 0.07f,
           Paint::Solid(Color{1, 1, 1, 0.8f}));
  }
}

void Boat(Painter& p) {
  // Hull across the lower part, side walls rising at both ends.
  p.FillPolygon({{-0.98f, -0.1f}, {0.98f, -0.1f}, {0.75f, -0.98f}, {-0.75f, -0.98f}}, Paint::Solid(Rgb(0x7A4A22)));
  // The planks repeat the hull's outline a little smaller, which leaves the darker polygon visible
  // as a border.
  p.FillPolygon({{-0.9f, -0.18f}, {0.9f, -0.18f}, {0.7f, -0.88f}, {-0.7f, -0.88f}},
                Paint::Linear(Rgb(0xC98A4A), Rgb(0x9A5F2C), {0, -0.1f}, {0, -0.9f}));
  for (float y : {-0.45f, -0.7f}) p.Line({-0.8f, y}, {0.8f, y}, 0.04f, Paint::Solid(Rgb(0x7A4A22)));
  // The walls span -0.25 to 0.95 in height, so they start inside the hull and show no gap at its
  // top edge.
  for (float s : {-1.f, 1.f}) p.FillRoundRect({0.9f * s, 0.35f}, {0.08f, 0.6f}, 0.05f, Paint::Solid(Rgb(0x7A4A22)));
  p.FillRoundRect({0, -0.12f}, {0.98f, 0.06f}, 0.05f, Paint::Solid(Rgb(0xE0A35A)));
}

void Tnt(Painter& p) {
  p.FillRoundRect({}, {0.96f, 0.96f}, 0.08f, Paint::Solid(Rgb(0x5A1A10)));
  p.FillRoundRect({}, {0.86f, 0.86f}, 0.05f, Paint::Linear(Rgb(0xE84A2A), Rgb(0xA82A1A), {0, 0.9f}, {0, -0.9f}));
  for (float y : {-0.55f, 0.55f}) p.FillRoundRect({0, y}, {0.86f, 0.07f}, 0, Paint::Solid(Rgb(0x5A1A10)));
  // The label is 0.62 by 0.26 in half-size; the letter strokes below must stay inside it, and they
  // reach 0.52 sideways and -0.16 downwards.
  p.FillRoundRect({0, 0}, {0.62f, 0.26f}, 0.06f, Paint::Solid(Rgb(0xF6E7C8)));
  // "TNT" in blocky strokes.
  Paint ink = Paint::Solid(Rgb(0x2A0F0A));
  // The first T is a bar with its stem at the bar's middle, x -0.37.
  p.Line({-0.52f, 0.14f}, {-0.22f, 0.14f}, 0.08f, ink);
  p.Line({-0.37f, 0.14f}, {-0.37f, -0.16f}, 0.08f, ink);
  // The N is two uprights joined by a diagonal from top left to bottom right.
  p.Line({-0.12f, -0.16f}, {-0.12f, 0.14f}, 0.08f, ink);
  p.Line({-0.12f, 0.14f}, {0.12f, -0.16f}, 0.08f, ink);
  p.Line({0.12f, -0.16f}, {0.12f, 0.14f}, 0.08f, ink);
  // The second T mirrors the first about the label's centre.
  p.Line({0.22f, 0.14f}, {0.52f, 0.14f}, 0.08f, ink);
  p.Line({0.37f, 0.14f}, {0.37f, -0.16f}, 0.08f, ink);
  // The lit fuse on top.
  p.StrokePolyline({{0.3f, 0.86f}, {0.45f, 0.95f}, {0.6f, 0.9f}}, 0.06f, false, Paint::Solid(Rgb(0x3A2A1A)));
  // A soft, larger glow goes under the small bright core to make the spark at the fuse's end.
  p.FillCircle({0.62f, 0.9f}, 0.12f, Paint::Solid(Rgb(0xFFB020)).Soft(0.06f));
  p.FillCircle({0.62f, 0.9f}, 0.05f, Paint::Solid(Rgb(0xFFF3A0)));
}

void Balloon(Painter& p, Color c) {
  // The highlight centre is moved up and to the left, so the balloon looks round and lit from that
  // side.
  p.FillEllipse({0, 0.12f}, {0.72f, 0.84f}, Paint::Radial(engine::Lighter(c, 0.4f), c, {-0.25f, 0.4f}, 1.0f));
  // The knot's tip reaches y -0.66, inside the body whose lowest point is -0.72, so the two join
  // up.
  p.FillPolygon({{-0.12f, -0.78f}, {0.12f, -0.78f}, {0, -0.66f}}, Paint::Solid(engine::Darker(c, 0.3f)));
  p.FillEllipse({-0.28f, 0.45f}, {0.14f, 0.22f}, Paint::Solid(Color{1, 1, 1, 0.55f}));
}

void HangingBomb(Painter& p) {
  p.FillCircle({0, -0.1f}, 0.8f, Paint::Solid(Rgb(0x15161C)));
  // The body is a little smaller than the black disc beneath it, which leaves an outline of 0.06.
  p.FillCircle({0, -0.1f}, 0.74f, Paint::Radial(Rgb(0x5A5E6C), Rgb(0x24262E), {-0.25f, 0.15f}, 0.9f));
  p.FillRoundRect({0, 0.72f}, {0.22f, 0.14f}, 0.04f, Paint::Solid(Rgb(0x8A8F9A)));
  p.FillEllipse({-0.3f, 0.2f}, {0.16f, 0.1f}, Paint::Solid(Color{1, 1, 1, 0.4f}));
}

void HammerColumn(Painter& p) {
  // The gradient runs across the column instead of down it, from light to dark, which makes it
  // look round.
  p.FillRoundRect({0, 0.1f}, {0.5f, 0.9f}, 0.1f, Paint::Linear(Rgb(0x9AA1AE), Rgb(0x5B606C), {-0.5f, 0}, {0.5f, 0}));
  for (float y : {0.6f, 0.2f, -0.2f}) p.FillRoundRect({0, y}, {0.5f, 0.05f}, 0, Paint::Solid(Rgb(0x3A3D48)));
  // The heavy striking head at the bottom, with a warning stripe.
  p.FillRoundRect({0, -0.78f}, {0.98f, 0.2f}, 0.06f, Paint::Solid(Rgb(0x2A2C34)));
  // Seven stripes stand 0.28 apart. Each leans 0.12 to the left on its way from y -0.6 to -0.96,
  // inside the head's height of -0.58 to -0.98.
  for (int i = -3; i <= 3; ++i) {
    float x = static_cast<float>(i) * 0.28f;
    p.FillPolygon({{x - 0.08f, -0.6f}, {x + 0.06f, -0.6f}, {x - 0.06f, -0.96f}, {x - 0.2f, -0.96f}}, Paint::Solid(Rgb(0xF2C230)));
  }
}

void IronBallArt(Painter& p) {
  // The spikes reach 0.98 and the notches between them go in to 0.62, where the ball of radius
  // 0.66 drawn next covers them; only the tips stick out.
  p.FillPolygon(engine::Art::StarPoints({}, 0.98f, 0.62f, 10), Paint::Solid(Rgb(0x3A3D48)));
  p.FillCircle({}, 0.66f, Paint::Radial(Rgb(0x8A8F9A), Rgb(0x2A2C34), {-0.22f, 0.22f}, 0.8f));
  p.FillEllipse({-0.25f, 0.28f}, {0.16f, 0.1f}, Paint::Solid(Color{1, 1, 1, 0.45f}));
}

void WireArt(Painter& p) {
  p.FillRoundRect({}, {0.98f, 0.18f}, 0.1f, Paint::Solid(Rgb(0x2A2C34)));
  std::vector<Vec2> bolt;
  // Thirteen points cross the square from x -0.95 to 0.95 and alternate in height to form the
  // jagged spark.
  for (int i = 0; i <= 12; ++i) bolt.push_back({-0.95f + 1.9f * static_cast<float>(i) / 12, i % 2 ? 0.55f : -0.55f});
  // The wide, half-transparent glow must be drawn before the thin bright core, or it would tint
  // the core.
  p.StrokePolyline(bolt, 0.16f, false, Paint::Solid(Color{0.4f, 0.85f, 1, 0.5f}).Soft(0.08f));
  p.StrokePolyline(bolt, 0.06f, false, Paint::Solid(Rgb(0xE8FBFF)));
}

void Log(Painter& p) {
  p.FillCircle({}, 0.97f, Paint::Solid(Rgb(0x5A3518)));
  p.FillCircle({}, 0.86f, Paint::Solid(Rgb(0xC98A4A)));
  for (float r : {0.64f, 0.42f, 0.2f}) p.StrokeCircle({}, r, 0.05f, Paint::Solid(Rgb(0x8A5A2A)));
  // The single off-centre crack breaks the symmetry of the rings, so the log's turning can be
  // seen.
  p.Line({0, 0}, {0.7f, 0.3f}, 0.05f, Paint::Solid(Rgb(0x8A5A2A)));
}

void Lever(Painter& p) {
  // The stick is centred in the square, with its knob near the top.
  p.FillRoundRect({0, 0.05f}, {0.12f, 0.92f}, 0.08f, Paint::Solid(Rgb(0x6E7482)));
  p.FillCircle({0, 0.82f}, 0.2f, Paint::Solid(Rgb(0xE2384A)));
  p.FillCircle({-0.05f, 0.87f}, 0.07f, Paint::Solid(Color{1, 1, 1, 0.6f}));
}


}  // namespace

// The static flag makes repeated calls cheap, which matters because the Art helper in
// RegisterMechanisms.cpp calls this for each object it dresses.
void MechanismArt::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  // Wraps a painter function as a square recipe and files it under its name. The names are the
  // link to the elements: they must match the strings handed to Art and ElementArt::AttachBox, so
  // rename both together.
  auto reg = [](const char* name, std::function<void(Painter&)> f) { engine::Sprites::RegisterArt(name, ElementArt::SquareRecipe(f)); };
  reg("platform_plank", [](Painter& p) { Slab(p, Rgb(0xB97A3A), Rgb(0x5A3518), true); });
  reg("lift_cabin", [](Painter& p) {
    Slab(p, Rgb(0x8A94A6), Rgb(0x3A3D48), true);
    // Three small triangles pointing down are laid over the slab to tell the cabin from a plain
    // plank.
    for (float x : {-0.5f, 0.f, 0.5f}) p.FillPolygon({{x - 0.12f, -0.3f}, {x + 0.12f, -0.3f}, {x, -0.6f}}, Paint::Solid(Rgb(0xF2C230)));
  });
  reg("lift_wheel", [](Painter& p) { Wheel(p, Rgb(0x8A94A6), Rgb(0x3A3D48), 6); });
  reg("lever", Lever);
  reg("spinner_block", [](Painter& p) {
    Slab(p, Rgb(0x4A90D9), Rgb(0x1F4E85), false);
    p.StrokeCircle({}, 0.45f, 0.1f, Paint::Solid(Color{1, 1, 1, 0.7f}));
    // The arrowhead sits on the right of the ring, at its radius of 0.45, and points up, so the
    // mark reads as a counter-clockwise turn.
    p.FillPolygon({{0.45f, 0.2f}, {0.6f, -0.05f}, {0.3f, -0.05f}}, Paint::Solid(Color{1, 1, 1, 0.7f}));
  });
  reg("fight_box", [](Painter& p) {
    // A dark block with steel spikes all round it.
    p.FillPolygon(engine::Art::StarPoints({}, 0.99f, 0.62f, 12, 0), Paint::Solid(Rgb(0xB8BCC6)));
    // The block covers the inner part of the star, leaving the outer ends of its twelve spikes in
    // view.
    p.FillRoundRect({}, {0.64f, 0.64f}, 0.14f, Paint::Solid(Rgb(0x3A1418)));
    p.FillRoundRect({0, 0.03f}, {0.56f, 0.54f}, 0.1f, Paint::Linear(Rgb(0xB0505C), Rgb(0x8E3B46), {0, 0.6f}, {0, -0.6f}));
    // The two strokes slope down towards the middle like frowning brows.
    for (float s : {-1.f, 1.f}) p.Line({0.3f * s, 0.22f}, {0.1f * s, 0.1f}, 0.08f, Paint::Solid(Rgb(0x1B1B24)));
  });
  reg("balloon_platform", [](Painter& p) {
    Balloon(p, Rgb(0x4FC3F7));
    // The plank lies at -0.9, below the balloon's knot at -0.78.
    p.FillRoundRect({0, -0.9f}, {0.6f, 0.08f}, 0.04f, Paint::Solid(Rgb(0x7A4A22)));
  });
  reg("balloon_red", [](Painter& p) { Balloon(p, Rgb(0xE2384A)); });
  // The string fills a quarter of the square's width but nearly all its height, so it can be
  // stretched to the length needed.
  reg("balloon_string", [](Painter& p) { p.FillRoundRect({}, {0.25f, 0.99f}, 0.1f, Paint::Solid(Rgb(0xEDEDED))); });
  reg("conveyor_belt", [](Painter& p) {
    p.FillRoundRect({}, {0.99f, 0.95f}, 0.9f, Paint::Solid(Rgb(0x2A2C34)));
    p.FillRoundRect({}, {0.93f, 0.72f}, 0.7f, Paint::Solid(Rgb(0x4A4D58)));
  });
  // The six points form a chevron that points right, 0.5 wide along its whole height.
  reg("conveyor_stripe", [](Painter& p) { p.FillPolygon({{-0.4f, -0.9f}, {0.4f, 0.f}, {-0.4f, 0.9f}, {-0.9f, 0.9f}, {-0.1f, 0.f}, {-0.9f, -0.9f}}, Paint::Solid(Rgb(0xF2C230))); });
  reg("conveyor_gear", Gear);
  reg("spring", Spring);
  reg("spiral_tube", [](Painter& p) {
    p.FillCircle({}, 0.98f, Paint::Solid(Rgb(0x2E7D32)));
    p.FillCircle({}, 0.8f, Paint::Solid(Rgb(0x1B3A1D)));
    for (int i = 0; i < 4; ++i) {
      float a = PI * 0.5f * static_cast<float>(i);
      // Four arms start a quarter turn apart and end 0.8 radians, about 46 degrees, further round,
      // which gives the twist.
      p.Line({0.25f * std::cos(a), 0.25f * std::sin(a)}, {0.8f * std::cos(a + 0.8f), 0.8f * std::sin(a + 0.8f)}, 0.1f,
             Paint::Solid(Rgb(0x66BB6A)));
    }
  });
  reg("portal", [](Painter& p) { PortalRing(p, Rgb(0x7C4DFF)); });
  reg("boat_hull", Boat);
  reg("roller_cart", [](Painter& p) {
    // The body ends at y -0.35, leaving the lower part free; the wheels are separate sprites so
    // that they can turn.
    p.FillRoundRect({0, 0.2f}, {0.98f, 0.55f}, 0.15f, Paint::Solid(Rgb(0x5A3518)));
    p.FillRoundRect({0, 0.25f}, {0.9f, 0.45f}, 0.1f, Paint::Linear(Rgb(0xE0A35A), Rgb(0xB97A3A), {0, 0.7f}, {0, -0.2f}));
  });
  reg("cart_wheel", [](Painter& p) { Wheel(p, Rgb(0x3A3D48), Rgb(0xC9CED8), 4); });
  reg("wheel_big", [](Painter& p) { Wheel(p, Rgb(0xB97A3A), Rgb(0x5A3518), 8); });
  reg("tnt_crate", Tnt);
  reg("bomb_hanging", HangingBomb);
  reg("hammer_column", HammerColumn);
  reg("iron_ball", IronBallArt);
  reg("chain_link", [](Painter& p) { p.StrokeRoundRect({}, {0.6f, 0.85f}, 0.55f, 0.3f, Paint::Solid(Rgb(0x8A8F9A))); });
  reg("chain_pivot", [](Painter& p) {
    p.FillCircle({}, 0.95f, Paint::Solid(Rgb(0x3A3D48)));
    p.FillCircle({}, 0.5f, Paint::Solid(Rgb(0xC9CED8)));
  });
  reg("wire_electric", WireArt);
  reg("wood_log", Log);
}

}  // namespace game
