/*
 * Draws the enemies, props, shots and boss parts from vector shapes and hands them to the sprite
 * registry under fixed names. Each painter works on a square canvas running from -1 to 1 on both
 * axes, y up, and stacks its shapes back to front, so the order of calls decides what covers what.
 * Register wraps the painters with SquareRecipe, binding colours in lambdas where one shape serves
 * several names. AttachBox runs Register before it uses a sprite name, then hangs the sprite on a
 * child called "Art", the name Find searches for.
 */
#include "art/ElementArt.h"

#include <cmath>

#include "engine/render/Art.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;

Color Rgb(unsigned v) { return Color::Rgb(v); }

// `w` is a half width, and the half height stays 0.12. Callers paint the shadow first so that the
// figure standing on it hides its upper part.
void Shadow(Painter& p, float y, float w) {
  p.FillEllipse({0, y}, {w, 0.12f}, Paint::Solid(Color{0, 0, 0, 0.25f}).Soft(0.08f));
}

// Two eyes looking a little to the left; `angry` slants brows over them.
void Eyes(Painter& p, Vec2 c, float spread, float r, bool angry) {
  for (float s : {-1.f, 1.f}) {
    Vec2 e{c.x + s * spread, c.y};
    p.FillCircle(e, r, Paint::Solid(Color::White()));
    // The pupil has half the eye's radius and sits 0.3 r left and 0.1 r down. Its far edge is then
    // about 0.82 r from the eye's centre, so it stays inside the white.
    p.FillCircle({e.x - r * 0.3f, e.y - r * 0.1f}, r * 0.5f, Paint::Solid(Rgb(0x1B1B24)));
    if (angry) p.Line({e.x - r * 1.1f * s, e.y + r * 1.5f}, {e.x + r * 0.9f * s, e.y + r * 0.9f}, r * 0.45f,
                      Paint::Solid(Rgb(0x1B1B24)));
  }
}

void Bomb(Painter& p, Color body, bool fuseLit) {
  Shadow(p, -0.9f, 0.7f);
  // A darker disc of radius 0.78 under the 0.72 body leaves a rim of 0.06. The other figures get
  // their outlines the same way, so a change to one radius needs the same change to its partner.
  p.FillCircle({0, -0.1f}, 0.78f, Paint::Solid(engine::Darker(body, 0.45f)));
  p.FillCircle({0, -0.1f}, 0.72f, Paint::Radial(engine::Lighter(body, 0.35f), body, {-0.25f, 0.15f}, 0.9f));
  p.FillRoundRect({0, 0.68f}, {0.2f, 0.12f}, 0.04f, Paint::Solid(Rgb(0x55575E)));
  // The fuse starts at y = 0.8, exactly the top edge of the cap (0.68 + 0.12), and ends where the
  // spark is painted when `fuseLit` is set.
  p.StrokePolyline({{0, 0.8f}, {0.15f, 0.92f}, {0.35f, 0.9f}}, 0.07f, false, Paint::Solid(Rgb(0x8B6A3E)));
  if (fuseLit) {
    p.FillCircle({0.38f, 0.9f}, 0.12f, Paint::Solid(Rgb(0xFFB020)).Soft(0.06f));
    p.FillCircle({0.38f, 0.9f}, 0.06f, Paint::Solid(Rgb(0xFFF3A0)));
  }
  Eyes(p, {0, 0}, 0.26f, 0.15f, true);
}

void RollBox(Painter& p, Color face, Color edge) {
  p.FillRoundRect({}, {0.95f, 0.95f}, 0.14f, Paint::Solid(edge));
  p.FillRoundRect({}, {0.85f, 0.85f}, 0.1f, Paint::Linear(engine::Lighter(face, 0.15f), face, {0, 0.9f}, {0, -0.9f}));
  for (float s : {-1.f, 1.f})
    for (float t : {-1.f, 1.f}) p.FillCircle({0.68f * s, 0.68f * t}, 0.08f, Paint::Solid(Rgb(0xB8BCC6)));
  Eyes(p, {0, 0.12f}, 0.3f, 0.17f, true);
  p.FillRoundRect({0, -0.38f}, {0.3f, 0.06f}, 0.05f, Paint::Solid(Rgb(0x1B1B24)));
}

void Snowman(Painter& p) {
  Shadow(p, -0.92f, 0.6f);
  // Gradient points are canvas coordinates, not offsets from the shape. This paint is therefore
  // good for the lower ball only, and the head below builds its own with a centre near y = 0.35.
  Paint snow = Paint::Radial(Color::White(), Rgb(0xCFE3F2), {-0.15f, -0.3f}, 0.8f);
  p.FillCircle({0, -0.45f}, 0.5f, Paint::Solid(Rgb(0x9BB7CC)));
  p.FillCircle({0, -0.45f}, 0.46f, snow);
  p.FillCircle({0, 0.28f}, 0.36f, Paint::Solid(Rgb(0x9BB7CC)));
  p.FillCircle({0, 0.28f}, 0.32f, Paint::Radial(Color::White(), Rgb(0xCFE3F2), {-0.1f, 0.35f}, 0.5f));
  p.FillRoundRect({0, 0.66f}, {0.3f, 0.05f}, 0.02f, Paint::Solid(Rgb(0x2A2A35)));
  p.FillRoundRect({0, 0.82f}, {0.18f, 0.16f}, 0.03f, Paint::Solid(Rgb(0x2A2A35)));
  // The nose points left, the same way the pupils are shifted.
  p.FillPolygon({{0, 0.22f}, {-0.38f, 0.16f}, {0, 0.12f}}, Paint::Solid(Rgb(0xF07A1A)));
  Eyes(p, {0.02f, 0.36f}, 0.12f, 0.07f, true);
  // The scarf covers y from -0.08 to 0.04, which hides the seam where the head overlaps the lower
  // ball.
  p.FillRoundRect({0, -0.02f}, {0.34f, 0.06f}, 0.03f, Paint::Solid(Rgb(0xD83A3A)));
  for (float y : {-0.3f, -0.55f}) p.FillCircle({0, y}, 0.05f, Paint::Solid(Rgb(0x2A2A35)));
}

void Caterpillar(Painter& p, Color body) {
  // Runs from the tail up: i = 3, 2, 1 gives y = -0.65, -0.33, -0.01. With a radius of 0.27 and
  // steps of 0.32 the segments overlap, and each one covers the top of the one below; the head,
  // painted afterwards, covers the last.
  for (int i = 3; i >= 1; --i) {
    float y = -0.65f + 0.32f * static_cast<float>(3 - i);
    p.FillCircle({0, y}, 0.27f, Paint::Solid(engine::Darker(body, 0.35f)));
    p.FillCircle({0, y}, 0.23f, Paint::Radial(engine::Lighter(body, 0.3f), body, {-0.08f, y + 0.08f}, 0.3f));
  }
  p.FillCircle({0, 0.45f}, 0.4f, Paint::Solid(engine::Darker(body, 0.35f)));
  p.FillCircle({0, 0.45f}, 0.36f, Paint::Radial(engine::Lighter(body, 0.3f), body, {-0.1f, 0.55f}, 0.45f));
  for (float s : {-1.f, 1.f}) {
    p.Line({0.15f * s, 0.78f}, {0.3f * s, 0.98f}, 0.05f, Paint::Solid(Rgb(0x3A2A1A)));
    p.FillCircle({0.3f * s, 0.98f}, 0.06f, Paint::Solid(Rgb(0x3A2A1A)));
  }
  Eyes(p, {0, 0.5f}, 0.15f, 0.1f, true);
  p.FillRoundRect({0, 0.27f}, {0.14f, 0.04f}, 0.03f, Paint::Solid(Rgb(0x7A1A1A)));
}

void Cage(Painter& p) {
  // The shading runs across the width only, so stretching the bar to a tall, narrow size keeps its
  // rounded look.
  p.FillRoundRect({}, {0.9f, 0.98f}, 0.35f, Paint::Linear(Rgb(0xC9CED8), Rgb(0x6E7482), {-0.9f, 0}, {0.9f, 0}));
}

void RescueBox(Painter& p) {
  p.FillRoundRect({}, {0.96f, 0.96f}, 0.1f, Paint::Solid(Rgb(0x7A4A22)));
  p.FillRoundRect({}, {0.86f, 0.86f}, 0.06f, Paint::Linear(Rgb(0xE0A35A), Rgb(0xB97A3A), {0, 0.9f}, {0, -0.9f}));
  for (float y : {-0.45f, 0.f, 0.45f}) p.FillRoundRect({0, y}, {0.86f, 0.04f}, 0, Paint::Solid(Rgb(0x9A5F2C)));
  p.Line({-0.8f, -0.8f}, {0.8f, 0.8f}, 0.14f, Paint::Solid(Rgb(0x9A5F2C)));
  // The white disc goes on after the planks and the diagonal brace, because it has to hide their
  // crossing to give the heart a plain background.
  p.FillCircle({0, 0}, 0.3f, Paint::Solid(Color::White()));
  p.FillPolygon(engine::Art::HeartPoints({0, 0}, 0.22f), Paint::Solid(Rgb(0xE2384A)));
}

void Door(Painter& p) {
  p.FillRoundRect({0, -0.05f}, {0.72f, 0.93f}, 0.5f, Paint::Solid(Rgb(0x4A3526)));
  // The lit opening leaves a frame of 0.12 at the sides and 0.13 above, but only 0.03 at the
  // bottom: the frame ends at -0.98 and the opening at -0.95.
  p.FillRoundRect({0, -0.1f}, {0.6f, 0.85f}, 0.45f, Paint::Radial(Rgb(0xFFF4B8), Rgb(0xF2B33D), {0, -0.2f}, 1.0f));
  p.FillPolygon(engine::Art::StarPoints({0, 0.1f}, 0.3f, 0.13f), Paint::Solid(Color::White()));
}

void Stand(Painter& p) {
  p.FillRoundRect({0, -0.8f}, {0.75f, 0.16f}, 0.08f, Paint::Solid(Rgb(0x5B3FA8)));
  // With an alpha of 0.35 the glow lets whatever is drawn behind the sprite show through; the base
  // and the badge are opaque.
  p.FillCircle({0, 0.1f}, 0.72f, Paint::Solid(Color{1, 0.85f, 0.3f, 0.35f}).Soft(0.15f));
  p.FillRoundRect({0.45f, 0.55f}, {0.38f, 0.22f}, 0.08f, Paint::Solid(Rgb(0xE2384A)));
  p.FillPolygon({{0.38f, 0.68f}, {0.38f, 0.42f}, {0.58f, 0.55f}}, Paint::Solid(Color::White()));
}

void Bubble(Painter& p) {
  // Opacity rises from 0.05 at the centre to 0.45 at the rim, so an object under the bubble stays
  // visible.
  p.FillCircle({}, 0.95f, Paint::Radial(Color{0.6f, 0.85f, 1, 0.05f}, Color{0.5f, 0.8f, 1, 0.45f}, {}, 0.95f));
  p.StrokeCircle({}, 0.93f, 0.06f, Paint::Solid(Color{0.75f, 0.92f, 1, 0.9f}));
  p.FillEllipse({-0.4f, 0.45f}, {0.22f, 0.12f}, Paint::Solid(Color{1, 1, 1, 0.7f}));
}

void Explosion(Painter& p) {
  // The two bursts have 10 and 8 spikes, so their points do not line up all the way round.
  p.FillPolygon(engine::Art::StarPoints({}, 0.98f, 0.55f, 10), Paint::Solid(Rgb(0xFF6A1A)));
  p.FillPolygon(engine::Art::StarPoints({}, 0.7f, 0.4f, 8, 60), Paint::Solid(Rgb(0xFFC21A)));
  p.FillCircle({}, 0.3f, Paint::Solid(Rgb(0xFFF6C0)));
}

void Sparkle(Painter& p) {
  p.FillPolygon(engine::Art::StarPoints({}, 0.9f, 0.22f, 4, 90), Paint::Solid(Rgb(0xFFE066)));
  p.FillCircle({}, 0.18f, Paint::Solid(Color::White()));
}


// The shooters: a turtle with its shell, a candy on a stick, a bamboo turret, and their shots.
void Turtle(Painter& p, Color shell) {
  Shadow(p, -0.85f, 0.75f);
  // Head and legs are painted before the shell so that it covers where they join. The head spans x
  // from -0.88 to -0.36 and the shell starts at -0.58, which leaves the face free on the left.
  p.FillEllipse({-0.62f, -0.15f}, {0.26f, 0.22f}, Paint::Solid(Rgb(0x8CC152)));
  for (float x : {-0.4f, 0.4f}) p.FillRoundRect({x, -0.62f}, {0.2f, 0.24f}, 0.08f, Paint::Solid(Rgb(0x6E9E3A)));
  p.FillEllipse({0.08f, -0.1f}, {0.66f, 0.5f}, Paint::Solid(engine::Darker(shell, 0.4f)));
  p.FillEllipse({0.08f, -0.08f}, {0.6f, 0.45f}, Paint::Radial(engine::Lighter(shell, 0.3f), shell, {-0.1f, 0.2f}, 0.7f));
  for (float x : {-0.18f, 0.12f, 0.42f}) p.FillCircle({x, 0.0f}, 0.09f, Paint::Solid(engine::Darker(shell, 0.25f)));
  Eyes(p, {-0.66f, -0.08f}, 0.07f, 0.06f, true);
}

void Candy(Painter& p) {
  Shadow(p, -0.92f, 0.4f);
  // The stick reaches up to y = -0.17, well inside the disc whose lower edge is at -0.47, so no
  // gap can show between them.
  p.FillRoundRect({0, -0.55f}, {0.06f, 0.38f}, 0.03f, Paint::Solid(Rgb(0xF4E6C8)));
  p.FillCircle({0, 0.15f}, 0.62f, Paint::Solid(Rgb(0xA8245A)));
  p.FillCircle({0, 0.15f}, 0.57f, Paint::Radial(Rgb(0xFF8FC0), Rgb(0xE8407F), {-0.15f, 0.3f}, 0.7f));
  p.StrokeCircle({0, 0.15f}, 0.34f, 0.1f, Paint::Solid(Color{1, 1, 1, 0.8f}));
  Eyes(p, {0, 0.22f}, 0.18f, 0.1f, true);
}

void Bamboo(Painter& p) {
  for (float y : {-0.6f, -0.15f, 0.3f}) {
    p.FillRoundRect({0, y}, {0.42f, 0.22f}, 0.05f, Paint::Linear(Rgb(0x9BD05A), Rgb(0x4E8A2A), {-0.4f, 0}, {0.4f, 0}));
    // Each knot sits on its segment's top edge and covers the joint. The first segment ends at
    // -0.38, the second begins at -0.37, and the knot spans -0.42 to -0.34.
    p.FillRoundRect({0, y + 0.22f}, {0.46f, 0.04f}, 0.02f, Paint::Solid(Rgb(0x3B6B20)));
  }
  p.FillCircle({0, 0.72f}, 0.2f, Paint::Solid(Rgb(0x1F3A12)));
  p.FillCircle({0, 0.72f}, 0.12f, Paint::Solid(Rgb(0x0B1406)));
}

// `glow` should be translucent, as both callers pass it, since it fills a disc almost as large as
// the canvas behind the opaque core.
void Shot(Painter& p, Color core, Color glow) {
  p.FillCircle({}, 0.95f, Paint::Solid(glow).Soft(0.3f));
  p.FillCircle({}, 0.6f, Paint::Radial(Color::White(), core, {-0.2f, 0.2f}, 0.6f));
}


// The factory boss: a riveted steel ball with a grin; its hammer columns and health bar.
void FactoryBoss(Painter& p) {
  p.FillCircle({}, 0.98f, Paint::Solid(Rgb(0x2B2F3A)));
  p.FillCircle({}, 0.9f, Paint::Radial(Rgb(0xB8C0CC), Rgb(0x59606E), {-0.3f, 0.35f}, 1.1f));
  for (int i = 0; i < 8; ++i) {
    // 0.785398 is a quarter of pi, so the eight rivets are spaced evenly round the full circle.
    float a = i * 0.785398f;
    p.FillCircle({0.78f * std::cos(a), 0.78f * std::sin(a)}, 0.06f, Paint::Solid(Rgb(0x3A3F4B)));
  }
  Eyes(p, {0, 0.2f}, 0.3f, 0.17f, true);
  p.FillRoundRect({0, -0.35f}, {0.45f, 0.1f}, 0.08f, Paint::Solid(Rgb(0xD8343A)));
}

void HammerColumn(Painter& p) {
  // A steel piston rod and a wide press head with warning stripes on its face.
  p.FillRoundRect({0, 0.1f}, {0.16f, 0.92f}, 0.04f, Paint::Linear(Rgb(0x9AA0AA), Rgb(0x4A4F59), {-0.2f, 0}, {0.2f, 0}));
  // The press head fills the canvas down to y = -1 (-0.883 - 0.117), so the lower edge of the
  // sprite is also the striking face.
  p.FillRoundRect({0, -0.883f}, {0.99f, 0.117f}, 0.03f, Paint::Solid(Rgb(0x2B2F3A)));
  p.FillRoundRect({0, -0.875f}, {0.95f, 0.1f}, 0.025f, Paint::Linear(Rgb(0xF2C230), Rgb(0xC98A12), {0, 0}, {0, -1}));
  for (int i = -4; i <= 4; ++i) {
    float x = i * 0.21f;
    // Each stripe's lower edge is shifted 0.08 left to make it slant. Its y range, -0.96 to -0.79,
    // lies within the yellow plate's -0.975 to -0.775.
    p.FillPolygon({{x - 0.05f, -0.79f}, {x + 0.05f, -0.79f}, {x - 0.03f, -0.96f}, {x - 0.13f, -0.96f}}, Paint::Solid(Rgb(0x1B1B24)));
  }
}


}  // namespace

// The three numbers belong together: 128 px / 64 gives a canvas two art units wide, and 128 px /
// 128 gives one world unit. AttachBox depends on that last result, because it passes a size
// directly as a scale.
engine::ArtRecipe ElementArt::SquareRecipe(std::function<void(Painter&)> paint) {
  engine::ArtRecipe r;
  r.width = r.height = 128;
  r.unit = 64;
  r.pixelsPerUnit = 128;
  r.paint = std::move(paint);
  return r;
}

void ElementArt::Register() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so every later call returns at once. AttachBox can therefore
  // call Register for each element at little cost.
  done = true;
  // Names are plain keys: the string given here must match the one passed to AttachBox exactly.
  auto reg = [](const char* name, std::function<void(Painter&)> f) { engine::Sprites::RegisterArt(name, SquareRecipe(f)); };
  reg("enemy_black_roll", [](Painter& p) { RollBox(p, Rgb(0x3A3D48), Rgb(0x17181E)); });
  reg("enemy_black_roll2", [](Painter& p) { RollBox(p, Rgb(0x7A2F3A), Rgb(0x2A0F14)); });
  reg("enemy_bomb_guy", [](Painter& p) { Bomb(p, Rgb(0x2B2E3A), false); });
  reg("enemy_bomb_gold", [](Painter& p) { Bomb(p, Rgb(0xE9B52A), false); });
  reg("enemy_boom_guy", [](Painter& p) { Bomb(p, Rgb(0xC0392B), true); });
  reg("enemy_snowman", Snowman);
  reg("enemy_caterpillar", [](Painter& p) { Caterpillar(p, Rgb(0x6CC644)); });
  reg("enemy_caterpillar_lv1", [](Painter& p) { Caterpillar(p, Rgb(0xE0B22E)); });
  reg("caterpillar_silk", [](Painter& p) { p.FillRoundRect({}, {0.06f, 0.98f}, 0.03f, Paint::Solid(Color{1, 1, 1, 0.8f})); });
  reg("cage_bar", Cage);
  reg("rescue_box", RescueBox);
  reg("rescue_sparkle", Sparkle);
  reg("door_exit", Door);
  reg("try_free_stand", Stand);
  reg("shield_bubble", Bubble);
  reg("fx_explosion", Explosion);
  reg("fx_coins", Sparkle);
  reg("enemy_turtle", [](Painter& p) { Turtle(p, Rgb(0x3D9A4A)); });
  reg("enemy_turtle_lv2", [](Painter& p) { Turtle(p, Rgb(0xD9A21E)); });
  reg("enemy_turtle_lv1", [](Painter& p) { Turtle(p, Rgb(0xC2412D)); });
  reg("enemy_candy", Candy);
  reg("enemy_boss_factory", FactoryBoss);
  reg("boss_hammer_collum", HammerColumn);
  // Back and fill use the same rectangle, so at equal size and position the fill covers the back
  // completely.
  reg("boss_health_back", [](Painter& p) { p.FillRoundRect({}, {0.98f, 0.98f}, 0.1f, Paint::Solid(Rgb(0x1B1B24))); });
  reg("boss_health_fill", [](Painter& p) { p.FillRoundRect({}, {0.98f, 0.98f}, 0.1f, Paint::Linear(Rgb(0xFF6A5A), Rgb(0xC8262E), {0, 1}, {0, -1})); });
  reg("boss_warning", [](Painter& p) {
    p.FillPolygon({{0, 0.9f}, {-0.95f, -0.8f}, {0.95f, -0.8f}}, Paint::Solid(Rgb(0xFFC21A)));
    p.FillRoundRect({0, 0.0f}, {0.08f, 0.4f}, 0.04f, Paint::Solid(Rgb(0x1B1B24)));
    // The dot's top is at -0.46 and the bar ends at -0.4, which leaves a gap of 0.06 in the
    // exclamation mark.
    p.FillCircle({0, -0.55f}, 0.09f, Paint::Solid(Rgb(0x1B1B24)));
  });
  reg("enemy_bamboo_gun", Bamboo);
  reg("bullet_enemy", [](Painter& p) { Shot(p, Rgb(0xFF4A2A), Color{1, 0.55f, 0.1f, 0.5f}); });
  reg("bullet_candy", [](Painter& p) { Shot(p, Rgb(0xE8407F), Color{1, 0.6f, 0.85f, 0.5f}); });
}

engine::SpriteRenderer* ElementArt::AttachBox(engine::GameObject& owner, const std::string& sprite, engine::Vec2 size,
                                              int sortingOrder) {
  Register();
  engine::GameObject* art = engine::GameObject::Create("Art", &owner);
  // Scaling the child leaves the owner's own scale alone. Since the sprite is one unit square, a
  // size of {2, 0.5} draws it 2 wide and 0.5 high.
  art->transform().SetLocalScale(size);
  auto* r = art->AddComponent<engine::SpriteRenderer>(sprite);
  r->sortingOrder = sortingOrder;
  return r;
}

// Returns null when the owner has no "Art" child, so callers must check. Renaming the child in
// AttachBox would break this lookup.
engine::SpriteRenderer* ElementArt::Find(engine::GameObject& owner) {
  if (engine::Transform* t = owner.transform().Find("Art")) return t->gameObject()->GetComponent<engine::SpriteRenderer>();
  return nullptr;
}

}  // namespace game
