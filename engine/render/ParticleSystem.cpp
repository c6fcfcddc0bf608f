/*
 * Update hands one frame's delta to Simulate, which while playing turns elapsed time into new
 * particles through Emit, then ages and moves the live ones and erases the expired. Draw reads the
 * same vector and works out size and colour from age over lifetime. Stopping ends emission only:
 * simulation and drawing go on until the vector is empty.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteDraw.h"

namespace engine {
namespace {
uint32_t g_seedCounter = 0x1234567u;
}

float ParticleSystem::Rand01() {
  // Xorshift can never leave zero, so the seed is forced odd. Stepping the shared counter gives
  // each unseeded emitter its own sequence.
  if (rng_ == 0) rng_ = (g_seedCounter = g_seedCounter * 1664525u + 1013904223u) | 1u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly, so the result stays below 1.
  return (rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleSystem::Start() {
  // The whole buffer now, so emitting in a later frame never allocates.
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (!playing_) {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
  }
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  Vec2 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float a = (direction + (Rand01() - 0.5f) * spread) * DEG2RAD;
    Vec2 dir{std::cos(a), std::sin(a)};
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of it.
    float rr = shapeRadius * std::sqrt(Rand01());
    float ra = Rand01() * 2 * PI;
    p.position = origin + Vec2{std::cos(ra), std::sin(ra)} * rr;
    p.velocity = dir * Range(startSpeed);
    // The floor keeps Draw from dividing age by zero.
    p.lifetime = std::max(0.01f, Range(startLifetime));
    p.size = Range(startSize);
    p.rotation = Range(startRotation);
    p.spin = Range(angularVelocity);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (playing_) {
    cycleTime_ += dt;
    if (rateOverTime > 0) {
      // Fractions carry over between frames: 20 per second at 0.02 s adds 0.4 a frame, so the
      // third frame reaches 1.2, emits one and keeps 0.2.
      emitDebt_ += rateOverTime * dt;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
    if (cycleTime_ >= duration) {
      if (loop) {
        // The remainder keeps cycles in step with time, and the floor covers a zero duration.
        cycleTime_ = std::fmod(cycleTime_, std::max(1e-3f, duration));
        if (burstCount > 0) Emit(burstCount);
      } else {
        playing_ = false;
      }
    }
  }
  float g = -9.81f * gravityModifier;
  // Exponential decay composes: two half steps slow a particle as much as one full step.
  float damp = drag > 0 ? std::exp(-drag * dt) : 1.f;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y += g * dt;
    p.velocity *= damp;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Color ParticleSystem::ColorAt(float t) const {
  Color over = Color::Lerp(colorStart, colorEnd, Mathf::Clamp01(t));
  return {startColor.r * over.r * color.r, startColor.g * over.g * color.g, startColor.b * over.b * color.b,
          startColor.a * over.a * color.a};
}

void ParticleSystem::Draw(RenderContext& ctx) {
  if (particles_.empty()) return;
  if (!sprite_ || sprite_->name != spriteName) sprite_ = Sprites::Get(spriteName);
  for (const auto& p : particles_) {
    float t = p.age / p.lifetime;
    float size = p.size * (1 + (endSize - 1) * t);
    Affine m = ctx.view * Affine::Pose(p.position, p.rotation, {size, size});
    SpriteDraw::Simple(ctx.list, *sprite_, m, {-0.5f, -0.5f, 1, 1}, ColorAt(t));
  }
}

}  // namespace engine
