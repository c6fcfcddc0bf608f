#pragma once
// Simple particles: bursts and continuous emission from a point or circle,
// random lifetime, speed, size and spin, gravity and drag, and colour and size
// over life. Simulated in world space (particles stay behind when the emitter
// moves) with the component's own random source, so effects never disturb the
// gameplay random sequence.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct MinMax {
  float min = 1, max = 1;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts naturally
  MinMax(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Renderer {
 public:
  // main
  float duration = 1;           // seconds of one emission cycle
  bool loop = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  MinMax startLifetime{0.6f, 1.0f};
  MinMax startSpeed{2, 4};      // world units per second
  MinMax startSize{0.15f, 0.3f};
  MinMax startRotation{0, 360};
  MinMax angularVelocity{0, 0};  // degrees per second
  Color startColor = Color::White();
  /// Colour over life: the particle's colour is startColor times a blend from
  /// colorStart (birth) to colorEnd (death).
  Color colorStart = Color::White();
  Color colorEnd = Color{1, 1, 1, 0};
  float endSize = 1;            // size multiplier at death
  float gravityModifier = 0;    // times 9.81 downwards
  float drag = 0;               // 1/s
  // emission
  float rateOverTime = 0;       // particles per second while playing
  int burstCount = 0;           // emitted at the start of every cycle
  int maxParticles = 500;
  // shape
  float shapeRadius = 0;        // emit from a disc of this radius
  float direction = 90;         // degrees; 90 is up
  float spread = 360;           // cone width in degrees around the direction
  std::string spriteName = "particle_soft";

  void Play();
  /// Stops emitting; existing particles live out their lives unless `clear`.
  void Stop(bool clear = false);
  /// Emits `count` particles now (whether or not it is playing).
  void Emit(int count);
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void SetSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f, rotation = 0, spin = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  /// The colour a particle has at a fraction of its life (0..1).
  Color ColorAt(float lifeFraction) const;

  /// When first active: starts playing if playOnAwake.
  void Start() override;
  /// Every frame: emits and moves particles.
  void Update() override;
  void Draw(RenderContext& ctx) override;

  /// Advances the simulation by `dt` seconds (Update calls it with the frame's delta).
  void Simulate(float dt);

 private:
  float Rand01();
  float Range(MinMax r) { return r.min + (r.max - r.min) * Rand01(); }
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0, emitDebt_ = 0;
  uint32_t rng_ = 0;
  SpritePtr sprite_;
};

}  // namespace engine
