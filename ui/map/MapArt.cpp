/*
 * Draws the world map's small sprites in code and registers each under the name that screens use
 * to ask for it. Table pairs a name and pixel size with a paint function, and Register turns each
 * row into an art recipe before registering the world themes as well. The paint functions share a
 * space with the origin in the middle and 1 as half the sprite's height. Shapes painted later
 * cover earlier ones, so the order of calls is part of each picture.
 */
#include "ui/map/MapArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "art/WorldArt.h"
#include "core/Constants.h"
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

Color Hex(unsigned v) { return Color::Rgb(v); }
Paint Solid(Color c) { return Paint::Solid(c); }

// --- level buttons ----------------------------------------------------------

void Face(P& p, Color top, Color bottom, Color rim) {
  // Shadow, rim, face and gloss, from back to front. The face is smaller than the rim and raised
  // by 0.03, so the rim shows 0.11 wide at the top and 0.17 at the bottom.
  p.FillCircle({0, -0.06f}, 0.92f, Solid(Color{0.05f, 0.03f, 0.12f, 0.35f}).Soft(0.06f));
  p.FillCircle({}, 0.9f, Solid(rim));
  p.FillCircle({0, 0.03f}, 0.76f, Paint::Linear(top, bottom, {0, 0.8f}, {0, -0.8f}));
  p.FillEllipse({0, 0.42f}, {0.5f, 0.2f}, Solid(Color{1, 1, 1, 0.35f}));
}

void LockFace(P& p) { Face(p, Hex(0xB8BCC8), Hex(0x7E8494), Hex(0x555A68)); }

void HardMarker(P& p, bool locked) {
  // A skull badge: red while the hard level is ahead, gold once behind.
  Color ring = locked ? Hex(0xB0202A) : Hex(0xC98A12), fill = locked ? Hex(0xFF5A4E) : Hex(0xFFD24A);
  p.FillCircle({}, 0.95f, Solid(Color::White()));
  p.FillCircle({}, 0.85f, Solid(ring));
  p.FillCircle({0, 0.03f}, 0.74f, Solid(fill));
  p.FillEllipse({0, 0.1f}, {0.42f, 0.38f}, Solid(Color::White()));
  p.FillRoundRect({0, -0.3f}, {0.24f, 0.14f}, 0.05f, Solid(Color::White()));
  // The eyes take the ring colour, so they turn from red to gold with the badge.
  p.FillCircle({-0.17f, 0.1f}, 0.11f, Solid(ring));
  p.FillCircle({0.17f, 0.1f}, 0.11f, Solid(ring));
}

void Boss(P& p, Color body, Color eye, int horns) {
  p.FillCircle({}, 0.95f, Solid(Hex(0x2B1B4E)));
  p.FillCircle({0, -0.05f}, 0.78f, Paint::Linear(engine::Lighter(body, 0.2f), body, {0, 0.8f}, {0, -0.8f}));
  for (int k = 0; k < horns; ++k) {
    // Spreads the horns evenly from -0.45 to 0.45: two stand at the ends, three at -0.45, 0 and
    // 0.45. A single horn is placed in the middle separately, because the formula would divide by
    // zero.
    float x = horns == 1 ? 0 : -0.45f + 0.9f * k / (horns - 1);
    p.FillPolygon({{x - 0.14f, 0.55f}, {x + 0.14f, 0.55f}, {x, 0.95f}}, Solid(Hex(0xF4E4C6)));
  }
  p.FillEllipse({-0.27f, 0.05f}, {0.16f, 0.12f}, Solid(eye));
  p.FillEllipse({0.27f, 0.05f}, {0.16f, 0.12f}, Solid(eye));
  p.FillCircle({-0.27f, 0.04f}, 0.05f, Solid(Hex(0x1A1030)));
  p.FillCircle({0.27f, 0.04f}, 0.05f, Solid(Hex(0x1A1030)));
  p.FillRoundRect({0, -0.38f}, {0.34f, 0.08f}, 0.05f, Solid(Hex(0x1A1030)));
  for (int k = 0; k < 4; ++k)
    p.FillPolygon({{-0.3f + k * 0.2f, -0.31f}, {-0.2f + k * 0.2f, -0.31f}, {-0.25f + k * 0.2f, -0.44f}}, Solid(Color::White()));
}

void Dot(P& p) {
  p.FillCircle({0, -0.08f}, 0.9f, Solid(Color{0.1f, 0.05f, 0.2f, 0.3f}));
  p.FillCircle({}, 0.82f, Solid(Hex(0xFFF6DA)));
}

void Marker(P& p) {  // a pin for the loading bar and the current world
  // The white disc and triangle form one outline, with its tip at -0.95; the red disc and white
  // centre go on top.
  p.FillCircle({0, 0.18f}, 0.7f, Solid(Hex(0xFFFFFF)));
  p.FillPolygon({{-0.45f, -0.2f}, {0.45f, -0.2f}, {0, -0.95f}}, Solid(Hex(0xFFFFFF)));
  p.FillCircle({0, 0.18f}, 0.56f, Solid(Hex(0xFF5A4E)));
  p.FillCircle({0, 0.18f}, 0.22f, Solid(Hex(0xFFFFFF)));
}

// One row of the table: the sprite's registered name, its size in pixels and the function that
// paints it.
struct Entry {
  const char* name;
  int width, height;
  std::function<void(Painter&)> paint;
};

// Built on the first call and kept. A new sprite needs just a row here, with a name no other row
// uses.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> t = {
      {"map_level_unlock", 128, 128, [](P& p) { Face(p, Hex(0xFFD95A), Hex(0xF29A1F), Hex(0xA2560E)); }},
      {"map_level_current", 128, 128, [](P& p) { Face(p, Hex(0x9BEA6E), Hex(0x45B52E), Hex(0x24701A)); }},
      {"map_level_hard", 128, 128, [](P& p) { Face(p, Hex(0xFF8A7A), Hex(0xD8343A), Hex(0x7E1620)); }},
      {"map_level_lock", 128, 128, LockFace},
      {"map_hard_lock", 96, 96, [](P& p) { HardMarker(p, true); }},
      {"map_hard_unlock", 96, 96, [](P& p) { HardMarker(p, false); }},
      {"map_boss1", 128, 128, [](P& p) { Boss(p, Hex(0x6FBF4A), Hex(0xFFE14A), 2); }},
      {"map_boss2", 128, 128, [](P& p) { Boss(p, Hex(0xB5652E), Hex(0xFFB14A), 3); }},
      {"map_boss3", 128, 128, [](P& p) { Boss(p, Hex(0xD9B36A), Hex(0x7CF0FF), 1); }},
      {"map_boss4", 128, 128, [](P& p) { Boss(p, Hex(0x7FB8F0), Hex(0xFFFFFF), 2); }},
      {"map_boss5", 128, 128, [](P& p) { Boss(p, Hex(0x8A7AB0), Hex(0xFF4A4A), 3); }},
      {"map_path_dot", 32, 32, Dot},
      {"map_marker", 96, 96, Marker},
  };
  return t;
}

}  // namespace

std::string MapArt::ThemeSprite(int themeIndex) { return WorldArt::ThemeSprite(themeIndex); }

// Safe to repeat: the flag lets the first call through and later ones return at once, so each
// screen builder can call it without knowing who came first.
void MapArt::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  for (auto& e : Table()) {
    engine::ArtRecipe r;
    r.width = e.width;
    r.height = e.height;
    // One paint unit is half the height, so on a 128-pixel button it is 64 pixels and a circle of
    // radius 0.9 reaches 57.6 pixels from the centre.
    r.unit = e.height / 2.f;
    // Dividing by the same 10.8 makes each sprite 10.8 world units tall whatever its pixel size;
    // 128 pixels give about 11.85 pixels per unit.
    r.pixelsPerUnit = e.height / 10.8f;  // the scale of the world themes
    r.paint = e.paint;
    engine::Sprites::RegisterArt(e.name, r);
  }
  WorldArt::Register();
}

}  // namespace game
