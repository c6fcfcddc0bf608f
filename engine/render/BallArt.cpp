/*
 * Turns a ball's look into sprites appended to a draw list from back to front, so the order of the
 * calls is the layering. A first switch on the face picks the body's offset, squash and tint; a
 * second picks eyes and mouth. All motion is computed from the look's time, and no animation state
 * is kept between calls. Separate transforms decide what rolls, tilts, flaps or stays put.
 */
#include "engine/render/BallArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/render/BallSkin.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"

namespace engine {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The rectangle is centred on the local origin, so rot, in degrees, turns the sprite about its own
// centre.
void Put(DrawList& l, const std::string& sprite, const Affine& m, Vec2 centre, Vec2 half, Color c, float rot = 0) {
  Affine local = m * Affine::Pose(centre, rot, {1, 1});
  SpriteDraw::Simple(l, *Sprites::Get(sprite), local, {-half.x, -half.y, half.x * 2, half.y * 2}, c);
}

}  // namespace

// Tests substrings of the lowercased name, and the first match wins: "dieWater" contains "die" and
// gives Die, while a name holding both "hurt" and "fly" gives Hurt. Reordering the tests changes
// such mixed names.
BallFace BallArt::FaceFor(const std::string& name) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (n.find("bewilder") != std::string::npos || n.find("dizzy") != std::string::npos) return BallFace::Bewildered;
  if (n.find("die") != std::string::npos || n.find("dead") != std::string::npos) return BallFace::Die;
  if (n.find("hurt") != std::string::npos || n.find("hit") != std::string::npos) return BallFace::Hurt;
  if (n.find("win") != std::string::npos || n.find("happy") != std::string::npos) return BallFace::Win;
  if (n.find("fly") != std::string::npos) return BallFace::Fly;
  if (n.find("lose") != std::string::npos || n.find("sad") != std::string::npos) return BallFace::Lose;
  return BallFace::Idle;
}

void BallArt::Draw(DrawList& l, const Affine& toScreen, const BallLook& b) {
  const float t = b.time;
  Vec2 offset{}, squash{1, 1};
  float faceTilt = 0;
  Color tint = b.tint;
  switch (b.face) {
    case BallFace::Idle: squash = {1 + 0.015f * std::sin(t * 3), 1 - 0.015f * std::sin(t * 3)}; break;
    case BallFace::Win: offset.y = std::fabs(std::sin(t * 6)) * 0.18f; break;
    case BallFace::Hurt:
      // The shake fades to nothing at 0.5 s, and the clamp to zero stops it growing again
      // afterwards. The red tint is gone a little earlier, at 1 / 2.5 = 0.4 s.
      offset.x = std::sin(t * 55) * 0.06f * std::max(0.f, 1 - t * 2);
      tint = Mul(tint, Color::Lerp(Color{1, 0.55f, 0.55f, 1}, Color::White(), Mathf::Clamp01(t * 2.5f)));
      break;
    case BallFace::Die: squash = {1.08f, 0.9f}; tint = Mul(tint, Color{0.8f, 0.8f, 0.85f, 1}); break;
    case BallFace::Fly: squash = {0.94f, 1.06f}; offset.y = std::sin(t * 8) * 0.05f; break;
    case BallFace::Bewildered: faceTilt = std::sin(t * 5) * 10; break;
    case BallFace::Lose: squash = {1.03f, 0.97f}; break;
  }
  BallSkin skin = BallSkins::Get(b.skin);
  // Placed with toScreen rather than m, so the shadow stays on the ground while the body bounces
  // or squashes.
  if (b.shadow) Put(l, "face_shadow", toScreen, {0.08f, -0.98f}, {0.95f, 0.3f}, Color{1, 1, 1, tint.a});
  Affine m = toScreen * Affine::Pose(offset, 0, squash);

  Affine wingFlap = m;
  if (b.face == BallFace::Fly) wingFlap = m * Affine::Scale({1 + 0.18f * std::sin(t * 22), 1});
  SpriteDraw::Simple(l, *Sprites::Get(b.skin + "_back"), wingFlap, {-1.5f, -1.5f, 3, 3}, tint);
  // The roll is applied to the body sprite alone; gloss, face and accessories use transforms
  // without it and stay upright.
  SpriteDraw::Simple(l, *Sprites::Get(b.skin), m * Affine::Rotate(b.rotation), {-1, -1, 2, 2}, tint);
  Put(l, "face_gloss", m, {}, {1, 1}, tint);

  Affine face = m * Affine::Rotate(faceTilt);
  // Directions shorter than 1 keep their length, so a zero look stays centred; (3, 4) becomes
  // (0.6, 0.8).
  Vec2 look = b.look.Length() > 1 ? b.look.Normalized() : b.look;
  Vec2 eyeL{-0.33f, 0.2f}, eyeR{0.33f, 0.2f};
  Vec2 gaze = look * 0.07f;  // the whole face leans a little towards the motion
  eyeL += gaze;
  eyeR += gaze;
  Color ink = Mul(skin.eyes, tint);
  // Draws eye, pupil and glint under one transform per eye, so a blink squeezes all three to 15%
  // height. Blinks last the final 0.12 s of each 3.4 s of Idle. With no shift the pupil reaches at
  // most 0.45r + 0.5r = 0.95r from the eye's centre, so it stays inside.
  auto normalEyes = [&](float r, Vec2 pupilShift) {
    // Blink briefly every few seconds while idle.
    float blink = (b.face == BallFace::Idle && std::fmod(t, 3.4f) > 3.28f) ? 0.15f : 1.f;
    for (Vec2 e : {eyeL, eyeR}) {
      Affine em = face * Affine::Pose(e, 0, {1, blink});
      SpriteDraw::Simple(l, *Sprites::Get("face_eye"), em, {-r, -r, 2 * r, 2 * r}, tint);
      Vec2 pc = look * (r * 0.45f) + pupilShift;
      float pr = r * 0.5f;
      SpriteDraw::Simple(l, *Sprites::Get("face_pupil"), em, {pc.x - pr, pc.y - pr, 2 * pr, 2 * pr}, ink);
      SpriteDraw::Simple(l, *Sprites::Get("face_glint"), em, {pc.x + pr * 0.2f, pc.y + pr * 0.2f, pr * 0.6f, pr * 0.6f},
                         Color{1, 1, 1, tint.a});
    }
  };
  // With mirror set, the right eye is flipped by a negative x scale, so squinting eyes both point
  // at the nose.
  auto pair = [&](const char* sprite, float r, bool mirror) {
    Put(l, sprite, face, eyeL, {r, r}, tint);
    Affine right = face * Affine::Pose(eyeR, 0, {mirror ? -1.f : 1.f, 1});
    SpriteDraw::Simple(l, *Sprites::Get(sprite), right, {-r, -r, 2 * r, 2 * r}, tint);
  };
  const char* mouth = "face_mouth_smile";
  Vec2 mouthAt = Vec2{0, -0.28f} + gaze;
  Vec2 mouthHalf{0.26f, 0.13f};
  switch (b.face) {
    case BallFace::Idle: normalEyes(0.21f, {}); break;
    case BallFace::Win: pair("face_eye_happy", 0.2f, false); mouth = "face_mouth_grin"; mouthHalf = {0.3f, 0.16f}; break;
    case BallFace::Hurt: pair("face_eye_squint", 0.18f, true); mouth = "face_mouth_wavy"; break;
    case BallFace::Die: pair("face_eye_x", 0.18f, false); mouth = "face_mouth_o"; mouthHalf = {0.2f, 0.11f}; break;
    case BallFace::Fly: normalEyes(0.25f, {0, 0.03f}); mouth = "face_mouth_o"; mouthHalf = {0.2f, 0.12f}; break;
    case BallFace::Bewildered: pair("face_eye_spiral", 0.21f, true); mouth = "face_mouth_wavy"; break;
    case BallFace::Lose: normalEyes(0.2f, {0, -0.05f}); mouth = "face_mouth_frown"; break;
  }
  if (b.face == BallFace::Idle || b.face == BallFace::Win) {
    Put(l, "face_blush", face, Vec2{-0.55f, -0.08f} + gaze, {0.14f, 0.14f}, tint);
    Put(l, "face_blush", face, Vec2{0.55f, -0.08f} + gaze, {0.14f, 0.14f}, tint);
  }
  Put(l, mouth, face, mouthAt, mouthHalf, tint);
  // Drawn after the face so accessories cover it, and with m so they don't sway with a tilted
  // face.
  SpriteDraw::Simple(l, *Sprites::Get(b.skin + "_front"), m, {-1.5f, -1.5f, 3, 3}, tint);
  if (b.face == BallFace::Bewildered) {
    for (int i = 0; i < 3; ++i) {
      // Three stars 120 degrees apart circle a flat ellipse above the head, one lap in about 2 *
      // PI / 4 = 1.57 s, each also spinning by its orbit angle.
      float a = t * 4 + i * 2 * PI / 3;
      Vec2 c{std::cos(a) * 0.7f, 1.05f + std::sin(a) * 0.18f};
      Put(l, "star", m, c, {0.16f, 0.16f}, tint, a * RAD2DEG);
    }
  }
}

}  // namespace engine
