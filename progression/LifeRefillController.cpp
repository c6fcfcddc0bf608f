#include "progression/LifeRefillController.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/Constants.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Localization.h"
#include "services/RemoteConfigManager.h"

namespace game {

LifeRefillController* LifeRefillController::Ensure() {
  if (auto* live = instance.Get(); live && !live->gameObject()->IsDestroying()) return live;
  engine::GameObject* go = engine::GameObject::Create("LifeRefillController");
  engine::DontDestroyOnLoad(go);
  return go->AddComponent<LifeRefillController>();
}

int64_t LifeRefillController::RefillSeconds() {
  int64_t s = RemoteConfigManager::GetLong(RemoteConfigManager::TIME_REFILL_LIFE_SECONDS);
  return s > 0 ? s : 900;
}

void LifeRefillController::Awake() {
  // Exactly one runs: a second one (a scene that brings its own) removes itself.
  if (auto* live = instance.Get(); live && live != this && !live->gameObject()->IsDestroying()) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void LifeRefillController::Start() {
  if (instance.Get() != this) return;
  lifeSub_ = GameData::RegisterResourceListener(ResourceType::Life, [this](ResourceType) { OnLifeChanged(); });
  // Lives already at 0 (the game was closed while waiting): the stored moment stands.
  if (GameData::Life() <= 0) StartCountdown();
}

void LifeRefillController::OnDestroy() {
  lifeSub_.Reset();
  if (instance.Get() == this) instance = {};
}

void LifeRefillController::OnLifeChanged() {
  engine::Routines::Stop(countdown_);
  countdown_ = {};
  if (GameData::Life() != 0) return;
  GameData::SetNextRefillTime(engine::GameClock::Now().AddSeconds(static_cast<double>(RefillSeconds())));
  StartCountdown();
}

void LifeRefillController::StartCountdown() { countdown_ = StartCoroutine(IECountdownToFillLife()); }

engine::Routine LifeRefillController::IECountdownToFillLife() {
  for (;;) {
    // Whole seconds, the fraction dropped; a millisecond of slack keeps the
    // one-second steps of the wait from losing a second to rounding.
    timeleft = static_cast<int64_t>(std::floor(GameData::NextRefillTime().SecondsSince(engine::GameClock::Now()) + 0.001));
    if (timeleft <= 0) {
      countdown_ = {};
      GameData::SetLife(GameData::Life() + Constants::LIFE_REFILL);
      co_return;
    }
    EventDispatcherExtension::PostEvent(this, EventID::LifeRefillCountdown, timeleft);
    co_await engine::WaitSecondsRealtime(1);
  }
}


}  // namespace game
