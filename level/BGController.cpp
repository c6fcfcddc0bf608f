#include "level/BGController.h"

#include <algorithm>

#include "art/WorldArt.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

BGController* g_current = nullptr;

// Seconds of weather simulated before the first frame, so the view starts full
// of rain or snow instead of waiting for the first pieces to fall in.
constexpr float WEATHER_PREWARM = 3;

}  // namespace

BGController::Look BGController::LookFor(bool christmas, bool bonus, int selectedLevel, int draw) {
  if (christmas) return {WorldArt::THEMES - 1, WorldArt::SNOW, false};
  int w = std::clamp((std::max(selectedLevel, 1) - 1) / Constants::LEVEL_PER_WORLD, 0, WorldArt::THEMES - 1);
  Look look{w, "", false};
  if (bonus || draw > WEATHER_ODDS) return look;
  look.weather = WorldArt::WeatherOf(w);
  look.tinted = w == 0 || w == 3;
  return look;
}

BGController* BGController::Current() { return g_current; }

void BGController::Awake() { g_current = this; }

void BGController::OnDestroy() {
  if (g_current == this) g_current = nullptr;
}

void BGController::Start() {
  WorldArt::Register();
  bool christmas = GameData::eventNoel;
  bool bonus = !christmas && GameData::selectedLevelBonus != 0;
  // Christmas and bonus levels never draw: their look does not depend on luck.
  int draw = christmas || bonus ? WEATHER_DRAWS : engine::Random::Range(1, WEATHER_DRAWS + 1);
  Build(LookFor(christmas, bonus, GameData::selectedLevel, draw));
}

void BGController::Build(const Look& look) {
  world = look.theme;
  engine::Log::Info("gameplay background: ", WorldArt::ThemeTemplate(look.theme), look.weather.empty() ? "" : " with ", look.weather);
  if (engine::GameObject* theme = engine::Instantiate(WorldArt::ThemeTemplate(look.theme), gameObject())) {
    spritesBg = theme->GetComponent<engine::SpriteRenderer>();
    if (auto* sr = spritesBg.Get(); sr && look.tinted) sr->color = WEATHER_TINT;
  } else {
    engine::Log::Warn("BGController: no landscape for world " + std::to_string(look.theme) + "; the level's sky shows alone");
  }
  if (!look.weather.empty()) {
    engine::Camera* cam = engine::Camera::main();
    engine::GameObject* fx = cam ? engine::Instantiate(look.weather, cam->gameObject()) : nullptr;
    if (fx) {
      fx->SetActive(true);
      weather = fx;
      if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) {
        ps->Play();
        ps->Simulate(WEATHER_PREWARM);
      }
    }
  }
  LateUpdate();
}

void BGController::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Held to the camera: the farthest layer, it does not move against the view.
  transform().SetPosition(cam->transform().position());
  float viewH = 2 * cam->OrthographicSize(), viewW = viewH * engine::Camera::aspect();
  float s = std::max(viewH / WorldArt::THEME_HEIGHT, viewW / WorldArt::THEME_WIDTH);
  transform().SetLocalScale({s, s});
}

}  // namespace game
