/*
 * Maps world units to screen pixels and picks the camera that draws. Cameras join a shared list on
 * enable and leave it on disable, which is where main() searches. ViewMatrix() combines position,
 * size and shake offset, and both point conversions go through it. CameraShake writes a fresh
 * offset after each Update and zeroes it when the time runs out.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace engine {

float Camera::aspect() {
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 16.f / 9.f;
}

namespace {
// Cameras between OnEnable and OnDisable (so on active objects), in that order.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

Camera* Camera::main() {
  static const std::string kMainTag = "MainCamera";
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (!c->isActiveAndEnabled() || c->gameObject()->IsDestroying()) continue;
    if (c->gameObject()->CompareTag(kMainTag)) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() {
  Graphics::EnsureRenderSystem();
  // Enabling twice must not list a camera twice.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Camera::OnDisable() { std::erase(Enabled(), this); }
// Also removed here, so that main() cannot meet a dangling pointer.
Camera::~Camera() { std::erase(Enabled(), this); }

float Camera::PixelsPerUnit() const {
  return orthographicSize > 0 ? Screen::height() / (2 * orthographicSize) : 1.f;
}

Affine Camera::ViewMatrix() const {
  float ppu = PixelsPerUnit();
  // At 1280x720, size 5 and position (2, 1), ppu is 72 and the translation (496, 432), which puts
  // (2, 1) at the centre (640, 360).
  Vec2 c = const_cast<Camera*>(this)->transform().position() + shakeOffset;
  // x' = (x - cx) * ppu + W/2, y' = H/2 - (y - cy) * ppu
  return {ppu, 0, 0, -ppu, Screen::width() / 2.f - c.x * ppu, Screen::height() / 2.f + c.y * ppu};
}

Affine Camera::DefaultView() {
  float ppu = Screen::height() / 10.f;
  return {ppu, 0, 0, -ppu, Screen::width() / 2.f, Screen::height() / 2.f};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const { return ViewMatrix().Apply(w); }
Vec2 Camera::ScreenToWorldPoint(Vec2 s) const { return ViewMatrix().Inverse().Apply(s); }

void CameraShake::Shake(float duration, float magnitude) {
  if (duration <= 0 || magnitude <= 0) return;
  // With decay 1, a shake of 1 that is half over counts as 0.5, so a new one of 0.6 replaces it.
  float current = duration_ > 0 ? magnitude_ * (decay > 0 ? remaining_ / duration_ : 1.f) : 0.f;
  if (remaining_ > 0 && current > magnitude) return;
  remaining_ = duration_ = duration;
  magnitude_ = magnitude;
}

void CameraShake::Stop() {
  remaining_ = 0;
  if (auto* cam = GetComponent<Camera>()) cam->shakeOffset = {};
}

void CameraShake::LateUpdate() {
  auto* cam = GetComponent<Camera>();
  if (!cam || remaining_ <= 0) return;
  remaining_ -= useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (remaining_ <= 0) {
    Stop();
    return;
  }
  float k = decay > 0 ? std::pow(remaining_ / duration_, decay) : 1.f;
  // Xorshift step; the low 24 bits are scaled to -1..1. The state must stay non-zero, or it would
  // yield zeros forever.
  auto next = [this] {
    rng_ ^= rng_ << 13; rng_ ^= rng_ >> 17; rng_ ^= rng_ << 5;
    return (rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2 - 1;
  };
  cam->shakeOffset = Vec2{next(), next()} * (magnitude_ * k);
}

}  // namespace engine
