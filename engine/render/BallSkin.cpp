/*
 * Keeps the registered ball skins and paints the sprites a ball is assembled from. RegisterArt
 * adds fixed face parts, plus a "ball_" prefix handler that splits a sprite name into skin and
 * part, looks the skin up and returns a recipe holding a copy of it. A name nobody registered
 * still gets a look, derived from a hash of the name. Because recipes hold copies, Register also
 * drops sprites made from an earlier look. Body, front and back images share one scale so they
 * line up when drawn over each other.
 */
#include "engine/render/BallSkin.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Art.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

const Color INK = Color::Rgb(0x2B2340);

// The map sorts by name, so order separately remembers when each name was first registered. A name
// must be in both or in neither.
struct Registry {
  std::map<std::string, BallSkin> skins;
  std::vector<std::string> order;
};
Registry& R() {
  static Registry r;
  return r;
}

// 32-bit FNV-1a. Generated looks depend on it, so a different hash would restyle each unregistered
// skin. Reading the characters as unsigned gives the same result whether or not char is signed,
// and the multiplication wraps by design.
uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Whole turns of hue wrap, so callers may add an offset to a hue; it must not be negative, because
// fmod keeps the sign. Hue 1.25 with s 0.6 and v 0.95 wraps to 0.25, times 6 is 1.5, so case 1
// with f = 0.5 gives (0.665, 0.95, 0.38).
Color Hsv(float h, float s, float v) {
  h = std::fmod(h, 1.f) * 6;
  int i = static_cast<int>(h);
  float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

// --- body --------------------------------------------------------------------

void PaintPattern(Painter& p, const BallSkin& s) {
  // Slightly see-through, so the body's shading still shows under the pattern.
  Paint accent = Paint::Solid(WithAlpha(s.accent, 0.9f));
  switch (s.pattern) {
    case BallPattern::None: break;
    case BallPattern::Stripes:
      // Each stripe leans from x - 1 at the bottom to x + 1 at the top and overshoots the ball;
      // the clip set in PaintBody trims it.
      for (int i = -3; i <= 3; ++i) {
        float x = i * 0.5f;
        p.FillPolygon({{x - 0.12f - 1, -1.2f}, {x + 0.12f - 1, -1.2f}, {x + 0.12f + 1, 1.2f}, {x - 0.12f + 1, 1.2f}}, accent);
      }
      break;
    case BallPattern::Dots:
      for (Vec2 c : {Vec2{-0.45f, 0.45f}, Vec2{0.4f, 0.5f}, Vec2{0.55f, -0.3f}, Vec2{-0.5f, -0.4f}, Vec2{0, -0.7f}, Vec2{0.05f, 0.8f}})
        p.FillCircle(c, 0.15f, accent);
      break;
    case BallPattern::Bolt: p.FillPolygon(Art::BoltPoints({0, -0.05f}, 0.62f), accent); break;
    case BallPattern::Star: p.FillPolygon(Art::StarPoints({0, -0.05f}, 0.62f, 0.28f), accent); break;
    case BallPattern::Snowflake:
      // Three lines through the centre make six arms. The sign of k flips the twigs along with the
      // arm, so on both ends they branch outwards, starting 0.6 * 0.42 = 0.25 from the centre.
      for (int i = 0; i < 3; ++i) {
        Vec2 d = Rotate({0.6f, 0}, 60.f * i);
        p.Line(-d, d, 0.1f, accent);
        for (float k : {-0.6f, 0.6f}) {
          Vec2 b = d * k * 0.7f;
          p.Line(b, b + Rotate(d * 0.3f * (k > 0 ? 1.f : -1.f), 40), 0.07f, accent);
          p.Line(b, b + Rotate(d * 0.3f * (k > 0 ? 1.f : -1.f), -40), 0.07f, accent);
        }
      }
      break;
    case BallPattern::Hearts:
      for (Vec2 c : {Vec2{-0.42f, -0.45f}, Vec2{0.48f, -0.35f}, Vec2{0.0f, 0.62f}})
        p.FillPolygon(Art::HeartPoints(c, 0.2f), accent);
      break;
    case BallPattern::Band:
      p.FillPolygon({{-1.2f, -0.28f}, {1.2f, -0.28f}, {1.2f, 0.02f}, {-1.2f, 0.02f}}, accent);
      break;
    case BallPattern::Checker:
      // Six cells of 0.34 each way cover -1.02 to 1.02, just beyond the body's 0.89 radius. The
      // parity test also holds for negative sums, since it compares the remainder with 0 and not
      // with 1.
      for (int y = -3; y < 3; ++y)
        for (int x = -3; x < 3; ++x)
          if ((x + y) % 2 == 0)
            p.FillPolygon({{x * 0.34f, y * 0.34f}, {(x + 1) * 0.34f, y * 0.34f}, {(x + 1) * 0.34f, (y + 1) * 0.34f}, {x * 0.34f, (y + 1) * 0.34f}},
                          Paint::Solid(WithAlpha(s.accent, 0.5f)));
      break;
    case BallPattern::Spots:
      p.FillEllipse({-0.35f, 0.3f}, {0.28f, 0.2f}, accent);
      p.FillEllipse({0.45f, -0.25f}, {0.22f, 0.3f}, accent);
      p.FillEllipse({-0.2f, -0.6f}, {0.18f, 0.12f}, accent);
      break;
  }
}

void PaintBody(Painter& p, const BallSkin& s) {
  // The darker disc is larger by 0.08 and remains visible as the outline. Clipping to the inner
  // radius keeps the pattern off that outline, and the clip is cleared again so it can't affect
  // later painting.
  p.FillCircle({}, 0.97f, Paint::Solid(Darker(s.body, 0.5f)));
  p.FillCircle({}, 0.89f, Paint::Radial(Lighter(s.body, 0.2f), Darker(s.body, 0.12f), {-0.25f, 0.3f}, 1.3f));
  p.ClipCircle({}, 0.89f);
  PaintPattern(p, s);
  p.ClearClip();
}

// --- accessories (upright, in ball radii; the image spans [-1.5, 1.5]) ---------

void PaintAccessory(Painter& p, const BallSkin& s, BallAccessory a) {
  // Most shapes are painted twice, first in the dark shade d and then smaller in c, which leaves
  // an outline. Cat ears take the body colour instead, and the Santa hat and sprout have fixed
  // colours, so accessoryColor doesn't change those.
  Color c = s.accessoryColor, d = Darker(c, 0.45f);
  switch (a) {
    // Wings belong behind the body, so PaintBack draws them and nothing is painted here.
    case BallAccessory::None:
    case BallAccessory::Wings: break;
    case BallAccessory::Crown: {
      std::vector<Vec2> pts = {{-0.5f, 0.72f}, {0.5f, 0.72f}, {0.6f, 1.25f}, {0.3f, 1.0f}, {0, 1.35f}, {-0.3f, 1.0f}, {-0.6f, 1.25f}};
      p.FillPolygon(pts, Paint::Solid(d));
      // Shrinks the outline in place for the inner fill, scaling height from the base at 0.72 so
      // the crown stays seated. The tip at 1.35 moves to 0.72 + 0.63 * 0.84 + 0.03 = 1.28.
      for (auto& v : pts) v = Vec2{v.x * 0.86f, 0.72f + (v.y - 0.72f) * 0.84f + 0.03f};
      p.FillPolygon(pts, Paint::Linear(Lighter(c, 0.3f), c, {0, 1.3f}, {0, 0.7f}));
      p.FillCircle({0, 0.9f}, 0.07f, Paint::Solid(Color::Rgb(0xE53935)));
      break;
    }
    case BallAccessory::Tiara: {
      std::vector<Vec2> pts = {{-0.48f, 0.78f}, {-0.25f, 0.98f}, {0, 1.2f}, {0.25f, 0.98f}, {0.48f, 0.78f}, {0, 0.9f}};
      p.FillPolygon(pts, Paint::Solid(d));
      p.FillPolygon(Art::StarPoints({0, 1.02f}, 0.16f, 0.07f), Paint::Solid(Lighter(c, 0.5f)));
      p.FillCircle({-0.25f, 0.9f}, 0.05f, Paint::Solid(Color::White()));
      p.FillCircle({0.25f, 0.9f}, 0.05f, Paint::Solid(Color::White()));
      break;
    }
    case BallAccessory::Halo:
      // The ring's hole is a pale ellipse painted on top, not a cut-out, so what lies behind it
      // doesn't show through.
      p.StrokeCircle({0, 1.2f}, 0.36f, 0.14f, Paint::Solid(WithAlpha(c, 0.35f)).Soft(0.08f));
      p.FillEllipse({0, 1.22f}, {0.45f, 0.14f}, Paint::Solid(d));
      p.FillEllipse({0, 1.24f}, {0.4f, 0.1f}, Paint::Solid(c));
      p.FillEllipse({0, 1.24f}, {0.28f, 0.05f}, Paint::Solid(Lighter(c, 0.7f)));
      break;
    case BallAccessory::Headband:
      // The clip ends the band at the ball's edge. It has to be cleared before the two knot tails,
      // which reach out to x = -1.35 and would be cut off.
      p.ClipCircle({}, 0.97f);
      p.FillPolygon({{-1.1f, 0.42f}, {1.1f, 0.58f}, {1.1f, 0.82f}, {-1.1f, 0.66f}}, Paint::Solid(d));
      p.FillPolygon({{-1.1f, 0.47f}, {1.1f, 0.63f}, {1.1f, 0.77f}, {-1.1f, 0.61f}}, Paint::Solid(c));
      p.ClearClip();
      p.FillPolygon({{-0.9f, 0.52f}, {-1.3f, 0.3f}, {-1.25f, 0.62f}}, Paint::Solid(c));
      p.FillPolygon({{-0.9f, 0.6f}, {-1.35f, 0.72f}, {-1.2f, 0.9f}}, Paint::Solid(c));
      break;
    case BallAccessory::Horns:
      // sx mirrors one set of points to the left and right side.
      for (float sx : {-1.f, 1.f}) {
        std::vector<Vec2> h = {{0.35f * sx, 0.8f}, {0.62f * sx, 0.62f}, {0.75f * sx, 1.25f}};
        p.FillPolygon(h, Paint::Solid(d));
        std::vector<Vec2> hi = {{0.4f * sx, 0.8f}, {0.6f * sx, 0.68f}, {0.72f * sx, 1.12f}};
        p.FillPolygon(hi, Paint::Solid(c));
      }
      break;
    case BallAccessory::CatEars:
      for (float sx : {-1.f, 1.f}) {
        p.FillPolygon({{0.25f * sx, 0.88f}, {0.78f * sx, 0.6f}, {0.7f * sx, 1.2f}}, Paint::Solid(Darker(s.body, 0.5f)));
        p.FillPolygon({{0.32f * sx, 0.86f}, {0.72f * sx, 0.64f}, {0.66f * sx, 1.08f}}, Paint::Solid(s.body));
        p.FillPolygon({{0.42f * sx, 0.84f}, {0.66f * sx, 0.7f}, {0.62f * sx, 0.98f}}, Paint::Solid(Color::Rgb(0xFFB3C7)));
      }
      break;
    case BallAccessory::Antenna:
      p.Line({0, 0.85f}, {0.15f, 1.3f}, 0.06f, Paint::Solid(d));
      p.FillCircle({0.15f, 1.33f}, 0.12f, Paint::Solid(d));
      p.FillCircle({0.15f, 1.33f}, 0.08f, Paint::Solid(c));
      break;
    case BallAccessory::Cap:
      p.ClipCircle({0, 0}, 2);
      p.FillPolygon({{-0.8f, 0.52f}, {0.8f, 0.52f}, {0.7f, 0.95f}, {0, 1.12f}, {-0.7f, 0.95f}}, Paint::Solid(d));
      p.FillPolygon({{-0.72f, 0.58f}, {0.72f, 0.58f}, {0.64f, 0.92f}, {0, 1.06f}, {-0.64f, 0.92f}}, Paint::Solid(c));
      p.FillEllipse({0.75f, 0.56f}, {0.45f, 0.09f}, Paint::Solid(d));
      p.ClearClip();
      break;
    case BallAccessory::TopHat:
      p.FillRoundRect({0, 0.8f}, {0.62f, 0.08f}, 0.04f, Paint::Solid(d));
      p.FillRoundRect({0, 1.1f}, {0.38f, 0.3f}, 0.04f, Paint::Solid(d));
      p.FillRoundRect({0, 1.1f}, {0.32f, 0.26f}, 0.04f, Paint::Solid(c));
      p.FillRoundRect({0, 0.92f}, {0.33f, 0.06f}, 0.0f, Paint::Solid(s.accent));
      break;
    case BallAccessory::SantaHat:
      p.FillPolygon({{-0.7f, 0.7f}, {0.7f, 0.7f}, {0.55f, 1.25f}, {0.95f, 1.0f}}, Paint::Solid(Color::Rgb(0x9E1B1B)));
      p.FillPolygon({{-0.6f, 0.72f}, {0.6f, 0.72f}, {0.5f, 1.18f}, {0.88f, 1.0f}}, Paint::Solid(Color::Rgb(0xE53935)));
      p.FillRoundRect({0, 0.7f}, {0.75f, 0.12f}, 0.12f, Paint::Solid(Color::White()));
      p.FillCircle({0.95f, 1.0f}, 0.14f, Paint::Solid(Color::White()));
      break;
    case BallAccessory::Bow:
      p.FillPolygon({{0.45f, 0.75f}, {0.15f, 1.0f}, {0.15f, 0.55f}}, Paint::Solid(c));
      p.FillPolygon({{0.45f, 0.75f}, {0.8f, 1.0f}, {0.8f, 0.5f}}, Paint::Solid(c));
      p.FillCircle({0.45f, 0.75f}, 0.1f, Paint::Solid(d));
      break;
    case BallAccessory::Sprout:
      p.Line({0, 0.88f}, {0, 1.15f}, 0.06f, Paint::Solid(Color::Rgb(0x2E7D32)));
      p.FillEllipse({-0.2f, 1.2f}, {0.22f, 0.1f}, Paint::Solid(Color::Rgb(0x66BB6A)));
      p.FillEllipse({0.2f, 1.26f}, {0.22f, 0.1f}, Paint::Solid(Color::Rgb(0x43A047)));
      break;
  }
}

void PaintBack(Painter& p, const BallSkin& s) {
  // Without wings the image stays blank, but the recipe still exists, because BallArt::Draw asks
  // for the back sprite of every skin.
  if (std::find(s.accessories.begin(), s.accessories.end(), BallAccessory::Wings) == s.accessories.end()) return;
  for (float sx : {-1.f, 1.f}) {
    std::vector<Vec2> w;
    // The upper edge runs outwards from x = 0.6 to 1.4; the loop after it comes back from 1.3 to
    // 0.7 along a zigzag lower edge. Keeping these directions opposed stops the outline crossing
    // itself.
    for (int i = 0; i <= 12; ++i) {
      float t = i / 12.f;
      w.push_back({sx * (0.6f + 0.8f * t), 0.1f + 0.7f * std::sin(t * PI * 0.9f)});
    }
    for (int i = 3; i >= 0; --i) w.push_back({sx * (0.7f + 0.2f * i), -0.15f - 0.1f * (i % 2)});
    p.FillPolygon(w, Paint::Solid(Color::Rgb(0xB9B4C7)));
    std::vector<Vec2> inner;
    // Works on the distance from the centre line and then restores the side's sign, so both wings
    // shrink alike: 1.4 becomes 1.356.
    for (Vec2 v : w) inner.push_back({sx * (std::fabs(v.x) * 0.94f + 0.04f), v.y * 0.9f + 0.02f});
    p.FillPolygon(inner, Paint::Linear(Color::White(), Color::Rgb(0xEDE9F5), {0, 0.8f}, {0, -0.2f}));
  }
}

// --- face parts (64 px; the image spans [-1, 1]) --------------------------------

void RegisterFace() {
  // Scales by half the height, so every part spans -1 to 1 vertically. A 128 x 64 image has 32 px
  // per unit and therefore spans -2 to 2 across.
  auto reg = [](const char* name, int w, int h, std::function<void(Painter&)> fn) {
    ArtRecipe r;
    r.width = w;
    r.height = h;
    r.unit = h / 2.f;
    r.pixelsPerUnit = h / 2.f;
    r.paint = std::move(fn);
    Sprites::RegisterArt(name, r);
  };
  reg("face_eye", 64, 64, [](Painter& p) {
    p.FillCircle({}, 0.96f, Paint::Solid(INK));
    p.FillCircle({}, 0.8f, Paint::Linear(Color::White(), Color::Rgb(0xE8E6F0), {0, 0.8f}, {0, -0.8f}));
  });
  // Painted white so that the tint given at draw time, the skin's eye colour, decides the final
  // colour.
  reg("face_pupil", 64, 64, [](Painter& p) {
    p.FillCircle({}, 0.95f, Paint::Solid(Color::White()));
  });
  reg("face_glint", 32, 32, [](Painter& p) { p.FillCircle({}, 0.9f, Paint::Solid(Color::White())); });
  reg("face_eye_x", 64, 64, [](Painter& p) {
    p.Line({-0.6f, -0.6f}, {0.6f, 0.6f}, 0.34f, Paint::Solid(INK));
    p.Line({-0.6f, 0.6f}, {0.6f, -0.6f}, 0.34f, Paint::Solid(INK));
  });
  reg("face_eye_happy", 64, 64, [](Painter& p) {
    std::vector<Vec2> arc;
    for (int i = 0; i <= 12; ++i) {
      float a = PI * i / 12;
      arc.push_back({std::cos(a) * 0.6f, std::sin(a) * 0.6f - 0.25f});
    }
    p.StrokePolyline(arc, 0.3f, false, Paint::Solid(INK));
  });
  reg("face_eye_squint", 64, 64, [](Painter& p) {
    p.StrokePolyline({{-0.55f, 0.5f}, {0.5f, 0.0f}, {-0.55f, -0.5f}}, 0.3f, false, Paint::Solid(INK));
  });
  reg("face_eye_spiral", 64, 64, [](Painter& p) {
    p.FillCircle({}, 0.96f, Paint::Solid(INK));
    p.FillCircle({}, 0.8f, Paint::Solid(Color::White()));
    std::vector<Vec2> sp;
    // The angle makes two full turns while the radius grows evenly from 0 to 0.65, which keeps the
    // coils equally spaced.
    for (int i = 0; i <= 40; ++i) {
      float t = i / 40.f, a = t * 4 * PI;
      sp.push_back(Vec2{std::cos(a), std::sin(a)} * (0.65f * t));
    }
    p.StrokePolyline(sp, 0.12f, false, Paint::Solid(INK));
  });
  // Mouths are twice as wide as high, and BallArt draws them at about that ratio to avoid visible
  // stretching.
  auto mouth = [&](const char* name, std::function<void(Painter&)> fn) { reg(name, 128, 64, std::move(fn)); };
  mouth("face_mouth_smile", [](Painter& p) {
    std::vector<Vec2> arc;
    // Angles from PI to 2 * PI trace the lower half of an ellipse: the ends sit at y = 0.25 and
    // the middle dips to -0.30. The frown uses 0 to PI for the opposite bend.
    for (int i = 0; i <= 16; ++i) {
      float a = PI + PI * i / 16;
      arc.push_back({std::cos(a) * 0.9f, std::sin(a) * 0.55f + 0.25f});
    }
    p.StrokePolyline(arc, 0.24f, false, Paint::Solid(INK));
  });
  mouth("face_mouth_grin", [](Painter& p) {
    std::vector<Vec2> poly = {{1.0f, 0.35f}};
    for (int i = 0; i <= 16; ++i) {
      float a = PI * i / 16;
      poly.push_back({std::cos(a) * 1.0f, -std::sin(a) * 0.8f + 0.35f});
    }
    p.FillPolygon(poly, Paint::Solid(INK));
    // The tongue reaches down to -0.65 while the mouth ends at -0.45, so this clip cuts it at
    // -0.43, just inside the lip.
    p.ClipCircle({0, 0.35f}, 0.78f);
    p.FillEllipse({0, -0.35f}, {0.5f, 0.3f}, Paint::Solid(Color::Rgb(0xFF6B81)));
    p.ClearClip();
  });
  mouth("face_mouth_frown", [](Painter& p) {
    std::vector<Vec2> arc;
    for (int i = 0; i <= 16; ++i) {
      float a = PI * i / 16;
      arc.push_back({std::cos(a) * 0.7f, std::sin(a) * 0.45f - 0.35f});
    }
    p.StrokePolyline(arc, 0.24f, false, Paint::Solid(INK));
  });
  mouth("face_mouth_o", [](Painter& p) {
    p.FillEllipse({0, 0}, {0.42f, 0.58f}, Paint::Solid(INK));
    p.FillEllipse({0, -0.22f}, {0.26f, 0.2f}, Paint::Solid(Color::Rgb(0xFF6B81)));
  });
  mouth("face_mouth_wavy", [](Painter& p) {
    std::vector<Vec2> w;
    for (int i = 0; i <= 24; ++i) {
      // The sine covers one and a half waves and is zero at both ends, so the line looks the same
      // when mirrored.
      float t = i / 24.f;
      w.push_back({-0.9f + 1.8f * t, std::sin(t * 3 * PI) * 0.22f});
    }
    p.StrokePolyline(w, 0.2f, false, Paint::Solid(INK));
  });
  // Kept apart from the body image so that the highlight stays at the upper left while the ball
  // rolls.
  reg("face_gloss", 128, 128, [](Painter& p) {
    p.StrokeCircle({}, 0.86f, 0.12f, Paint::Solid(Color{0.1f, 0.05f, 0.2f, 0.22f}).Soft(0.08f));
    p.FillEllipse({-0.36f, 0.46f}, {0.3f, 0.17f}, Paint::Solid(Color{1, 1, 1, 0.6f}).Soft(0.03f));
    p.FillCircle({-0.6f, 0.18f}, 0.06f, Paint::Solid(Color{1, 1, 1, 0.45f}));
  });
  reg("face_shadow", 128, 64, [](Painter& p) {
    p.FillEllipse({}, {1.6f, 0.55f}, Paint::Solid(Color{0.05f, 0.02f, 0.12f, 0.35f}).Soft(0.35f));
  });
  reg("face_blush", 64, 64, [](Painter& p) {
    p.FillEllipse({}, {0.9f, 0.55f}, Paint::Solid(Color{1, 0.35f, 0.45f, 0.45f}).Soft(0.3f));
  });
}

}  // namespace

void BallSkins::Register(const BallSkin& skin) {
  // Must run before the assignment below, which would make the name look known already.
  // Registering a name again replaces its skin but keeps its place in the order.
  if (!R().skins.count(skin.name)) R().order.push_back(skin.name);
  R().skins[skin.name] = skin;
  // Art already made for the old look is dropped so the new one shows.
  for (const char* part : {"", "_front", "_back"}) Sprites::Forget(skin.name + part);
}

// False doesn't mean Get fails: it returns a generated skin for such a name.
bool BallSkins::IsRegistered(const std::string& name) {
  return R().skins.count(name) > 0;
}

std::vector<std::string> BallSkins::Names() {
  return R().order;
}

// A generated skin isn't stored, so it doesn't appear in Names, and registering the name later
// takes effect on the next call.
BallSkin BallSkins::Get(const std::string& name) {
  if (auto it = R().skins.find(name); it != R().skins.end()) return it->second;
  uint32_t h = Hash(name);
  BallSkin s;
  s.name = name;
  // Dividing 16 bits by 65536 keeps the hue below 1. For h = 0x12345678 the hue is 22136 / 65536 =
  // 0.338, the saturation bits are 0 and give 0.55, the pattern is 1 + 1165 % 9 = 5 and the
  // accessory 1 + 72 % 13 = 8.
  float hue = (h & 0xFFFF) / 65536.f;
  s.body = Hsv(hue, 0.55f + ((h >> 16) & 3) * 0.1f, 0.95f);
  s.accent = Hsv(hue + 0.45f, 0.6f, 0.95f);
  // Adding 1 skips value 0. The divisors 9 and 13 match the number of patterns and accessories,
  // None aside, that the painters handle, so they must change with those lists.
  s.pattern = static_cast<BallPattern>(1 + (h >> 18) % 9);
  s.accessories = {static_cast<BallAccessory>(1 + (h >> 22) % 13)};
  s.accessoryColor = Hsv(hue + 0.15f, 0.7f, 1.0f);
  return s;
}

void BallSkins::RegisterArt() {
  RegisterFace();
  Sprites::RegisterArtPrefix("ball_", [](const std::string& name) -> std::optional<ArtRecipe> {
    ArtRecipe r;
    std::string skin = name;
    int part = 0;  // 0 body, 1 front, 2 back
    // "ball_fire_front" becomes skin "ball_fire" and part 1. A skin's own name must therefore not
    // end in "_front" or "_back", or its body would be taken for a part.
    if (name.ends_with("_front")) { part = 1; skin = name.substr(0, name.size() - 6); }
    else if (name.ends_with("_back")) { part = 2; skin = name.substr(0, name.size() - 5); }
    // Looked up when the sprite's recipe is requested, so a skin may be registered after
    // RegisterArt has run.
    BallSkin s = BallSkins::Get(skin);
    if (part == 0) {
      r.width = r.height = 256;
      r.unit = 128;
      r.pixelsPerUnit = 256;
      // Captures the skin by value, because the local is gone by the time the recipe is painted.
      r.paint = [s](Painter& p) { PaintBody(p, s); };
    } else {
      // At 128 px per unit, 384 px spans -1.5 to 1.5, which leaves room for hats and wings around
      // the ball. Both densities equal the body's, so a ball radius is the same size in each
      // image.
      r.width = r.height = 384;
      r.unit = 128;
      r.pixelsPerUnit = 256;
      // Accessories are painted in list order, so a later one covers an earlier one where they
      // overlap.
      r.paint = [s, part](Painter& p) {
        if (part == 2) return PaintBack(p, s);
        for (BallAccessory a : s.accessories) PaintAccessory(p, s, a);
      };
    }
    return r;
  });
}

}  // namespace engine
