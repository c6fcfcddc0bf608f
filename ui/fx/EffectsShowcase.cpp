/*
 * Builds a demo box out of small UI effects and then drives them in an endless round of about 4.2
 * seconds. Create lays out the nodes and attaches the effect components; OnStart looks nodes up
 * again by path under Panel/Body, so the names used in both methods must agree. The stopLed flag
 * links the two halves of a round: the flash sets it, and the loop clears it before the next
 * chase.
 */
#include "ui/fx/EffectsShowcase.h"

#include <cmath>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/fx/UIEffects.h"
#include "ui/kit/UIKit.h"

namespace game {

EffectsShowcase* EffectsShowcase::Create() {
  engine::BuildScope scope;
  auto f = kit::BuildBoxFrame("Effects", "Effects", {1700, 900});
  auto* box = f.root->AddComponent<EffectsShowcase>();
  box->isPopup = true;
  box->mainPanel = f.panel;
  // The button holds a handle rather than a raw pointer, so a click after the box is destroyed
  // does nothing.
  kit::Bind(f.close, [h = engine::Handle<EffectsShowcase>(box)] { if (h) h->Close(); });
  engine::GameObject* body = f.body;

  // Lights around a wheel: child 0 is the "off" look, child 1 the "on" look.
  engine::GameObject* ring = kit::Node("LedFx", body, {-520, 80}, {10, 10});
  const int n = 16;
  for (int i = 0; i < n; ++i) {
    // Even steps around the circle: light 0 sits at (230, 0) and light 4, a quarter turn on, at
    // about (0, 230).
    float a = 2 * 3.14159f * i / n;
    engine::GameObject* light = kit::Node("Led" + std::to_string(i), ring, {std::cos(a) * 230, std::sin(a) * 230}, {56, 56});
    kit::MakeImage(light, "Off", "ui_round", {0, 0}, {40, 40})->color = engine::Color::Rgb(0x8C6A3C);
    auto* on = kit::MakeImage(light, "On", "particle_soft", {0, 0}, {70, 70});
    on->color = engine::Color::Rgb(0xFFE45C);
    (i % 2 ? on->gameObject() : light->transform().GetChild(0)->gameObject())->SetActive(false);
  }
  kit::MakeIcon(ring, "Wheel", kit::IconKind::Star, {0, 0}, 300)->color = engine::Color{1, 1, 1, 0.9f};
  // The alternating look must be in place before LedFx::Awake runs, because Awake records it as
  // the pattern ResetLed restores: even lights start on, odd ones off.
  ring->AddComponent<LedFx>();

  // Coins that fly to the counter, and a burst of gems.
  engine::GameObject* coins = kit::Node("FxCoins", body, {60, -160}, {10, 10});
  for (int i = 0; i < 8; ++i) kit::MakeIcon(coins, "Coin" + std::to_string(i), kit::IconKind::Coin, {i * 26.f - 90, (i % 3) * 20.f}, 80);
  coins->AddComponent<FxCoins>();
  kit::MakeCounter(body, "CoinCounter", kit::IconKind::Coin, "1250", {520, 330}, 320);
  engine::GameObject* burst = kit::Node("ClaimCoinFx", body, {560, -150}, {10, 10});
  for (int i = 0; i < 10; ++i) kit::MakeIcon(burst, "Gem" + std::to_string(i), kit::IconKind::Gem, {0, 0}, 70);
  // The gems all start at the centre because PlayCoin scatters them itself, here by up to 180 on
  // each axis.
  burst->AddComponent<ClaimCoinFx>()->spread = 180;

  // The spinner with its countdown, and the lightning blink.
  engine::GameObject* spinnerRoot = kit::Node("LoadingSpinner", body, {60, 170}, {160, 160});
  auto* wheel = kit::MakeImage(spinnerRoot, "Spinner", "icon_free_spin", {0, 0}, {150, 150});
  auto* count = kit::MakeText(spinnerRoot, "TxtCountDown", "8", {0, -120}, {160, 70}, 56, kit::TextDark(), true);
  auto* spinner = spinnerRoot->AddComponent<LoadingSpinner>();
  spinner->loadingSpinner = wheel->rectTransform();
  spinner->txtCountDown = count;
  engine::GameObject* boltRoot = kit::Node("LightningVfx", body, {330, 170}, {10, 10});
  auto* bolt = kit::MakeImage(boltRoot, "Bolt", "icon_double_damage", {0, 0}, {150, 150});
  // The component hides the bolt, a child, and not its own object, so boltRoot stays active during
  // the blink.
  boltRoot->AddComponent<LightningVfx>()->lightningVfx = bolt->gameObject();
  f.root->SetActive(false);
  return box;
}

void EffectsShowcase::OnStart() {
  StartCoroutine([](EffectsShowcase* self) -> engine::Routine {
    engine::Transform& t = self->transform();
    auto find = [&](const char* path) { return t.Find(std::string("Panel/Body/") + path); };
    for (;;) {
      if (auto* ring = find("LedFx")) ring->gameObject()->GetComponent<LedFx>()->OnOffLed();
      if (auto* c = find("FxCoins"))
        c->gameObject()->GetComponent<FxCoins>()->PlayAnimCoin(find("CoinCounter")->position());
      if (auto* b = find("ClaimCoinFx")) {
        // PlayCoin ends by deactivating this object, so each round has to switch it on again
        // first.
        b->gameObject()->SetActive(true);
        b->gameObject()->GetComponent<ClaimCoinFx>()->PlayCoin(find("CoinCounter")->position());
      }
      FxAmazingGame::PlayBanner("Fx/AmazingGame", self->transform().Find("Panel")->gameObject(), {-1300, -330});
      co_await engine::WaitSecondsRealtime(2.2f);
      if (auto* ring = find("LedFx")) ring->gameObject()->GetComponent<LedFx>()->OnOffAllLed();
      if (auto* l = find("LightningVfx")) l->gameObject()->GetComponent<LightningVfx>()->Init();
      co_await engine::WaitSecondsRealtime(2.0f);
      // The flash lasts about 1.6 s and so fits in the 2 s wait. With the flag left set, the next
      // OnOffLed would end at once.
      if (auto* ring = find("LedFx")) ring->gameObject()->GetComponent<LedFx>()->stopLed = false;
    }
  }(this));
}

}  // namespace game
