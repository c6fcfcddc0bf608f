/*
 * Paints the world backdrops and weather pieces from plain shapes, then registers them as sprite
 * recipes and as templates that build game objects. The landscape painters work back to front, so
 * a later shape covers an earlier one and the order of their calls is part of the picture.
 * Register goes through the recipe table and then adds the templates, which refer to their sprites
 * by name alone. Painters measure in halves of the canvas height: y runs from -1 at the bottom to
 * 1 at the top and, on an 800 by 450 canvas, x from about -1.78 to 1.78.
 */
#include "art/WorldArt.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Art.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using P = Painter;

Color Hex(unsigned v) { return Color::Rgb(v); }
Paint Solid(Color c) { return Paint::Solid(c); }
Paint Solid(unsigned v) { return Paint::Solid(Hex(v)); }

// A ridge of hills: the ground below y = base + amp * (a sum of sines), drawn
// as thin overlapping columns (a many-sided polygon costs far more to paint).
void Ridge(P& p, float base, float amp, float freq, float phase, Paint paint, float w = 1.8f) {
  const int columns = 400;
  // With w = 1.8 a column is 3.6 / 400 = 0.009 wide, and the columns end just past the picture's
  // edge at 1.78.
  const float dx = 2 * w / columns;
  for (int i = 0; i < columns; ++i) {
    float x = -w + (static_cast<float>(i) + 0.5f) * dx;
    // The weights 0.7 and 0.3 add up to 1, so the crest stays within base plus or minus amp. The
    // second wave's odd factor 2.3 keeps the hills from repeating evenly.
    float y = base + amp * (std::sin(x * freq + phase) * 0.7f + std::sin(x * freq * 2.3f + phase * 1.7f) * 0.3f);
    // Each column reaches from -1.05, just under the picture, up to y. The extra 0.003 on both
    // sides makes neighbours overlap by 0.006 and closes the seams; a translucent paint would show
    // those overlaps as stripes.
    p.FillRoundRect({x, (y - 1.05f) / 2}, {dx * 0.5f + 0.003f, (y + 1.05f) / 2}, 0, paint);
  }
}

// The bluish underside goes first and 0.02 lower, so just its lower rim shows once the puffs and
// the flat base cover it. With an alpha below 1 the overlapping puffs build up to a denser middle.
void Cloud(P& p, Vec2 c, float s, Color col) {
  p.FillEllipse(c + Vec2{0, -0.02f * s}, Vec2{0.32f, 0.08f} * s, Solid(Color{col.r * 0.85f, col.g * 0.88f, col.b * 0.95f, col.a}));
  p.FillCircle(c + Vec2{-0.14f, 0.02f} * s, 0.1f * s, Solid(col));
  p.FillCircle(c + Vec2{0.0f, 0.06f} * s, 0.14f * s, Solid(col));
  p.FillCircle(c + Vec2{0.15f, 0.02f} * s, 0.1f * s, Solid(col));
  p.FillEllipse(c, Vec2{0.3f, 0.07f} * s, Solid(col));
}

// `base` is the foot of the trunk. The trunk ends at half of h, inside the crown, which starts at
// 0.34 h; the crown tops out at 0.9 h, so a tree is drawn a little lower than its h.
void Tree(P& p, Vec2 base, float h, Color leaf, Color trunk) {
  p.FillRoundRect(base + Vec2{0, h * 0.25f}, {h * 0.05f, h * 0.25f}, h * 0.02f, Solid(trunk));
  p.FillCircle(base + Vec2{0, h * 0.62f}, h * 0.28f, Solid(engine::Darker(leaf, 0.15f)));
  p.FillCircle(base + Vec2{-h * 0.05f, h * 0.68f}, h * 0.22f, Solid(leaf));
  p.FillCircle(base + Vec2{h * 0.08f, h * 0.74f}, h * 0.1f, Solid(engine::Lighter(leaf, 0.25f)));
}

void Pine(P& p, Vec2 base, float h, Color leaf, Color snow) {
  p.FillRoundRect(base + Vec2{0, h * 0.08f}, {h * 0.04f, h * 0.1f}, 0, Solid(0x6B4A2E));
  for (int k = 0; k < 3; ++k) {
    // Tiers start at 0.15, 0.40 and 0.65 of h and get narrower: half widths of 0.32, 0.24 and 0.16
    // h. Each is 0.38 h tall but the next starts 0.25 h higher, so they overlap.
    float y = base.y + h * (0.15f + k * 0.25f), w = h * (0.32f - k * 0.08f);
    p.FillPolygon({{base.x - w, y}, {base.x + w, y}, {base.x, y + h * 0.38f}}, Solid(leaf));
    // The cap takes the top 0.13 of the tier's 0.38 h. The tier is about 0.34 w wide to each side
    // there, so 0.35 w covers its edges.
    p.FillPolygon({{base.x - w * 0.35f, y + h * 0.25f}, {base.x + w * 0.35f, y + h * 0.25f}, {base.x, y + h * 0.38f}},
                  Solid(snow));
  }
}

// Larger than the canvas in both directions so that no edge shows. It covers everything already
// painted, so a landscape has to call it first.
void Sky(P& p, unsigned top, unsigned bottom) { p.FillRoundRect({}, {2, 1.1f}, 0, Paint::Linear(Hex(top), Hex(bottom), {0, 1}, {0, -0.3f})); }

void Meadow(P& p) {
  Sky(p, 0x4FB3F0, 0xCDEFFF);
  // The glow fades to the same colour with zero alpha, so its rim blends into the sky. The
  // gradient has its own centre and radius, which must be changed along with the circle's.
  p.FillCircle({1.25f, 0.68f}, 0.34f, Paint::Radial(Color{1, 0.98f, 0.8f, 0.8f}, Color{1, 0.98f, 0.8f, 0}, {1.25f, 0.68f}, 0.34f));
  p.FillCircle({1.25f, 0.68f}, 0.13f, Solid(0xFFF4B8));
  Cloud(p, {-1.1f, 0.62f}, 1.2f, Color{1, 1, 1, 0.95f});
  Cloud(p, {0.2f, 0.78f}, 0.9f, Color{1, 1, 1, 0.9f});
  Cloud(p, {0.95f, 0.35f}, 0.7f, Color{1, 1, 1, 0.85f});
  Ridge(p, -0.05f, 0.12f, 1.6f, 0.4f, Solid(0x9AD7A0));
  Ridge(p, -0.3f, 0.1f, 2.2f, 1.9f, Solid(0x6CC259));
  for (float x : {-1.5f, -0.9f, 0.4f, 1.1f, 1.6f}) Tree(p, {x, -0.32f + 0.05f * std::sin(x * 3)}, 0.34f, Hex(0x3FA34D), Hex(0x7A5330));
  Ridge(p, -0.6f, 0.08f, 2.8f, 0.7f, Paint::Linear(Hex(0x7FD35A), Hex(0x3E9B35), {0, -0.5f}, {0, -1}));
  for (int i = 0; i < 26; ++i) {
    // Sines of the index stand in for random numbers, so the flowers land in the same places each
    // time the recipe is painted. They span x from -1.7 to 1.675 and y from -0.87 to -0.63.
    float x = -1.7f + i * 0.135f, y = -0.75f - 0.12f * std::sin(i * 1.7f);
    // Every third flower, starting with the first, is pink; the others are yellow.
    p.FillCircle({x, y}, 0.018f, Solid(i % 3 ? 0xFFF06A : 0xFF8FB1));
  }
}

void Autumn(P& p) {
  Sky(p, 0xF08A4B, 0xFFE2A8);
  p.FillCircle({-1.1f, 0.45f}, 0.2f, Solid(Color{1, 0.95f, 0.75f, 0.9f}));
  Cloud(p, {0.6f, 0.7f}, 1.1f, Color{1, 0.9f, 0.8f, 0.8f});
  Ridge(p, 0.0f, 0.14f, 1.4f, 2.2f, Solid(0xC98A5A));
  Ridge(p, -0.28f, 0.1f, 2.0f, 0.3f, Solid(0xA35F3A));
  const unsigned leaves[] = {0xE8642C, 0xF2A03D, 0xC9402A, 0xF5C542};
  for (int i = 0; i < 7; ++i) {
    float x = -1.6f + i * 0.52f;
    // Leaf colours cycle through the four entries, so the fifth tree has the first one's colour
    // again, while heights alternate between 0.38 and 0.44.
    Tree(p, {x, -0.36f + 0.04f * std::sin(i * 2.f)}, 0.38f + 0.06f * (i % 2), Hex(leaves[i % 4]), Hex(0x5E3B22));
  }
  Ridge(p, -0.62f, 0.07f, 2.6f, 1.2f, Paint::Linear(Hex(0xB9773E), Hex(0x7E4A25), {0, -0.5f}, {0, -1}));
}

void Desert(P& p) {
  Sky(p, 0x57B8E8, 0xFFE9B0);
  p.FillCircle({1.0f, 0.62f}, 0.4f, Paint::Radial(Color{1, 1, 0.85f, 0.9f}, Color{1, 1, 0.85f, 0}, {1.0f, 0.62f}, 0.4f));
  p.FillCircle({1.0f, 0.62f}, 0.15f, Solid(0xFFF7D0));
  // Pyramids far away.
  for (auto [x, s] : {std::pair{-0.9f, 0.55f}, std::pair{-0.35f, 0.4f}, std::pair{0.55f, 0.48f}}) {
    p.FillPolygon({{x - s, -0.15f}, {x + s, -0.15f}, {x, -0.15f + s * 0.9f}}, Solid(0xE0B26A));
    // The right half is painted again in a darker tone over the full triangle, which gives the
    // pyramid a lit and a shaded face.
    p.FillPolygon({{x, -0.15f}, {x + s, -0.15f}, {x, -0.15f + s * 0.9f}}, Solid(0xC48E4C));
  }
  Ridge(p, -0.25f, 0.08f, 1.8f, 0.9f, Solid(0xF1C77E));
  Ridge(p, -0.5f, 0.1f, 1.3f, 2.6f, Paint::Linear(Hex(0xF6D08A), Hex(0xD9A45A), {0, -0.4f}, {0, -1}));
  for (float x : {-1.4f, 0.15f, 1.35f}) {  // cacti
    p.FillRoundRect({x, -0.42f}, {0.035f, 0.14f}, 0.03f, Solid(0x4E9A4A));
    p.FillRoundRect({x - 0.07f, -0.38f}, {0.022f, 0.06f}, 0.02f, Solid(0x4E9A4A));
    p.FillRoundRect({x + 0.07f, -0.36f}, {0.022f, 0.07f}, 0.02f, Solid(0x4E9A4A));
  }
}

void Ice(P& p) {
  Sky(p, 0x6D8FD6, 0xDDEBFF);
  // The bands are 1.8 wide but 0.7 apart, so their faint 0.18 alpha adds up where they overlap.
  // Painted before the peaks, they stay behind them.
  for (int i = 0; i < 3; ++i)  // aurora bands
    p.FillEllipse({-0.6f + i * 0.7f, 0.62f + 0.06f * i}, {0.9f, 0.06f}, Solid(Color{0.55f, 1, 0.82f, 0.18f}).Soft(0.05f));
  // Peaks with snow caps.
  for (auto [x, h] : {std::pair{-1.3f, 0.75f}, std::pair{-0.5f, 0.95f}, std::pair{0.4f, 0.8f}, std::pair{1.3f, 0.9f}}) {
    p.FillPolygon({{x - 0.65f, -0.3f}, {x + 0.65f, -0.3f}, {x, -0.3f + h}}, Solid(0x8AA6D6));
    p.FillPolygon({{x, -0.3f}, {x + 0.65f, -0.3f}, {x, -0.3f + h}}, Solid(0x7390C7));
    // The cap is the top 30% of the peak and goes over both faces. For h = 0.95, c is 0.285: the
    // snow runs from y = 0.365 to the tip at 0.65 and is 0.205 wide to each side, against 0.195
    // for the slope.
    float c = h * 0.3f;
    p.FillPolygon({{x - c * 0.72f, -0.3f + h - c}, {x + c * 0.72f, -0.3f + h - c}, {x, -0.3f + h}}, Solid(0xF4F8FF));
  }
  Ridge(p, -0.4f, 0.06f, 2.0f, 0.5f, Solid(0xD5E4FA));
  for (float x : {-1.55f, -1.1f, 0.9f, 1.5f}) Pine(p, {x, -0.48f}, 0.42f, Hex(0x2F6E6A), Hex(0xF4F8FF));
  Ridge(p, -0.65f, 0.05f, 2.4f, 1.4f, Paint::Linear(Hex(0xFFFFFF), Hex(0xC9DAF4), {0, -0.55f}, {0, -1}));
}

void Factory(P& p) {
  Sky(p, 0x231A4A, 0x7A4F9E);
  for (int i = 0; i < 40; ++i) {
    // The remainders wrap a steady step into the sky area, which scatters the stars the same way
    // each time. Star 10 has 3.77 mod 3.5 = 0.27 and 6.13 mod 0.8 = 0.53, so it sits at (-1.48,
    // 0.73).
    float x = -1.75f + std::fmod(i * 0.377f, 3.5f), y = 0.2f + std::fmod(i * 0.613f, 0.8f);
    p.FillCircle({x, y}, 0.008f + 0.006f * (i % 3), Solid(Color{1, 1, 0.9f, 0.8f}));
  }
  p.FillCircle({-1.2f, 0.66f}, 0.13f, Solid(0xFFF3C4));
  // A second disc close to the sky's colour at this height leaves a crescent of the first. Change
  // it together with the sky gradient or the moon's position, or the disc will show.
  p.FillCircle({-1.15f, 0.7f}, 0.11f, Solid(0x2E2260));
  // Chimneys and halls.
  for (int i = 0; i < 8; ++i) {
    // (i * 7) % 3 cycles through 0, 1, 2, so the halls are 0.25, 0.37 and 0.49 high in turn.
    float x = -1.65f + i * 0.47f, h = 0.25f + 0.12f * ((i * 7) % 3);
    p.FillRoundRect({x, -0.3f + h / 2}, {0.2f, h / 2}, 0.01f, Solid(0x3A2D66));
    // The chimney starts 0.02 below the roof, so no gap shows, and ends 0.26 above it, where the
    // smoke puff begins.
    p.FillRoundRect({x + 0.1f, -0.3f + h + 0.12f}, {0.035f, 0.14f}, 0, Solid(0x3A2D66));
    p.FillCircle({x + 0.1f, -0.3f + h + 0.32f}, 0.06f, Solid(Color{0.8f, 0.75f, 0.9f, 0.25f}));
    for (int w = 0; w < 3; ++w)
      p.FillRoundRect({x - 0.1f + w * 0.1f, -0.3f + h * 0.6f}, {0.025f, 0.03f}, 0.005f, Solid(Color{1, 0.8f, 0.35f, 0.9f}));
  }
  Ridge(p, -0.55f, 0.03f, 3.f, 0.3f, Paint::Linear(Hex(0x4B3C7A), Hex(0x231A40), {0, -0.5f}, {0, -1}));
  // Gears.
  for (auto [c, r] : {std::pair{Vec2{1.35f, -0.72f}, 0.16f}, std::pair{Vec2{-1.4f, -0.8f}, 0.12f}}) {
    // Ten points between the radii r and 1.25 r make the teeth. The hub is a dark disc painted on
    // top, not a hole.
    p.FillPolygon(engine::Art::StarPoints(c, r * 1.25f, r, 10, 0), Solid(0x6B5BA0));
    p.FillCircle(c, r * 0.4f, Solid(0x231A40));
  }
}

// Clear at the top and nearly opaque at the bottom: the head points down, and the rain's start
// rotation counts on that.
void Drop(P& p) { p.FillRoundRect({}, {0.12f, 0.9f}, 0.12f, Paint::Linear(Color{1, 1, 1, 0}, Color{0.85f, 0.92f, 1, 0.9f}, {0, 0.9f}, {0, -0.9f})); }
void Leaf(P& p) {
  p.FillEllipse({}, {0.8f, 0.42f}, Solid(Hex(0xE8742C)));
  p.Line({-0.7f, 0}, {0.7f, 0}, 0.06f, Solid(Hex(0x9E3E17)));
}
void Flake(P& p) {
  for (int k = 0; k < 3; ++k) {
    // Three strokes through the centre, 60 degrees apart, give six arms.
    float a = k * 3.14159f / 3;
    p.Line({-0.85f * std::cos(a), -0.85f * std::sin(a)}, {0.85f * std::cos(a), 0.85f * std::sin(a)}, 0.14f, Solid(Color::White()));
  }
  p.FillCircle({}, 0.22f, Solid(Color::White()));
}

// One picture to register: canvas size in pixels and its painter. The height alone sets the
// painter's unit, so the same painter on a wider canvas keeps its shape and gains empty margins.
struct Entry {
  const char* name;
  int width, height;
  std::function<void(Painter&)> paint;
};

// The first five names must match what ThemeSprite builds for indices 0 to THEMES - 1, since the
// theme templates look for those.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> t = {
      {"bg_theme1", 800, 450, Meadow},
      {"bg_theme2", 800, 450, Autumn},
      {"bg_theme3", 800, 450, Desert},
      {"bg_theme4", 800, 450, Ice},
      {"bg_theme5", 800, 450, Factory},
      {"fx_rain_drop", 16, 64, Drop},
      {"fx_leaf", 64, 32, Leaf},
      {"fx_snowflake", 48, 48, Flake},
      // Particles are drawn square: the same pieces on square canvases keep their shape.
      {"fx_rain_particle", 64, 64, Drop},
      {"fx_leaf_particle", 64, 64, Leaf},
  };
  return t;
}

// A weather effect for the gameplay camera: a wide emitter above the view.
// `life` is long enough for the slowest piece to cross the whole view. The
// particles live in one buffer reserved up front, so weather allocates nothing
// per frame.
void RegisterWeather(const char* path, const char* sprite, float rate, float speed, float size, float gravity, float life,
                     float spin, Color c) {
  // The function runs later, once for each object made from the template. It copies the pointers
  // `path` and `sprite`, not their text, so callers must pass strings that live as long as the
  // program, such as literals.
  engine::Resources::Register(path, [=](engine::GameObject* parent) {
    // Drops the leading "Fx/" to name the object: "Fx/Rain2D" becomes "Rain2D".
    auto* go = engine::GameObject::Create(std::string(path).substr(3), parent);
    go->transform().SetLocalPosition({0, 6});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = rate;
    // The longest life is 1.2 times `life`, so 1.3 leaves some room. Rain has 130 * 1.8 * 1.3, cut
    // to 304 places, for about 281 live drops.
    ps->maxParticles = static_cast<int>(rate * life * 1.3f);
    // Degrees: 10 off straight down, so the weather slants. A streak is then turned by -10, which
    // lines the downward drop up with its path.
    ps->direction = -100;
    ps->startLifetime = {life * 0.8f, life * 1.2f};
    ps->angularVelocity = {-spin, spin};
    // Pieces that do not spin are streaks: they lie along the way they fall.
    if (spin == 0) ps->startRotation = ps->direction + 90;
    ps->startSpeed = {speed * 0.8f, speed * 1.2f};
    ps->startSize = {size * 0.7f, size * 1.3f};
    ps->startColor = c;
    ps->gravityModifier = gravity;
    ps->spread = 20;
    ps->shapeRadius = 10;
    ps->spriteName = sprite;
    ps->sortingLayerName = "Foreground";
    return go;
  });
}

}  // namespace

// The index is not checked: 5 gives "bg_theme6", a name the table does not have.
std::string WorldArt::ThemeSprite(int themeIndex) { return "bg_theme" + std::to_string(themeIndex + 1); }

std::string WorldArt::ThemeTemplate(int themeIndex) { return "BG/Theme" + std::to_string(themeIndex + 1); }

// Any index without a case, including one out of range, gives the empty string, so callers must
// test for it before using the result as a template path.
std::string WorldArt::WeatherOf(int world) {
  switch (world) {
    case 0: return RAIN;
    case 1: return LEAVES;
    case 3: return SNOW;
    default: return "";
  }
}

void WorldArt::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  for (auto& e : Table()) {
    engine::ArtRecipe r;
    r.width = e.width;
    r.height = e.height;
    r.unit = e.height / 2.f;
    // For a landscape this is 450 / 10.8, about 41.7 pixels per world unit, which makes 800 pixels
    // 19.2 units wide, equal to THEME_WIDTH.
    r.pixelsPerUnit = e.height / THEME_HEIGHT;
    r.paint = e.paint;
    engine::Sprites::RegisterArt(e.name, r);
  }
  for (int i = 0; i < THEMES; ++i) {
    std::string sprite = ThemeSprite(i);
    // The name is captured as a copy because `sprite` ends with this turn of the loop and the
    // template is used later.
    engine::Resources::Register(ThemeTemplate(i), [sprite](engine::GameObject* parent) {
      auto* go = engine::GameObject::Create("Theme", parent);
      auto* sr = go->AddComponent<engine::SpriteRenderer>(sprite);
      sr->sortingLayerName = "Background";
      sr->sortingOrder = -100;  // behind every layer a level draws
      return go;
    });
  }
  // The numbers are rate, speed, size, gravity, life and spin. Rain's spin of exactly 0 selects
  // the streak branch; the other two tumble.
  RegisterWeather(RAIN, "fx_rain_particle", 130, 9, 0.8f, 1.5f, 1.8f, 0, Color{0.85f, 0.9f, 1, 0.75f});
  RegisterWeather(LEAVES, "fx_leaf_particle", 25, 2.5f, 0.45f, 0.1f, 4.0f, 180, Color::White());
  RegisterWeather(SNOW, "fx_snowflake", 50, 1.5f, 0.22f, 0.05f, 6.0f, 90, Color::White());
}

}  // namespace game
