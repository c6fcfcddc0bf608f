/*
 * Runs the effects as coroutines that start tweens and wait for them, so the wait lengths and
 * tween lengths must be changed together. Lifecycle hooks or outside callers start them, and
 * several finish by hiding their own object or their pieces. LedFx and LoadingSpinner wait in real
 * time, while the coins, the banner and the lightning use WaitSeconds. Child objects are kept as
 * handles and tested again after waits, since they may be destroyed in between.
 */
#include "ui/fx/UIEffects.h"

#include <random>

#include "hud/UIGameController.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "ui/kit/UIKit.h"

namespace game {

namespace {
// One generator, created on first use and shared by all Spread calls. Its fixed seed gives the
// same sequence of offsets in each run.
std::minstd_rand& CosmeticRandom() {
  static std::minstd_rand r(20261224);
  return r;
}
// A uniform offset between -s and s; s must not be negative.
float Spread(float s) { return std::uniform_real_distribution<float>(-s, s)(CosmeticRandom()); }

// Takes direct children only, in sibling order, which sets the order in which coins launch and
// lights swap.
std::vector<engine::Handle<engine::GameObject>> Children(engine::Component& c) {
  std::vector<engine::Handle<engine::GameObject>> out;
  for (auto* t : c.transform().children()) out.push_back(t->gameObject());
  return out;
}
}  // namespace

// --- FxCoins -----------------------------------------------------------------------

void FxCoins::Start() {
  if (coins.empty()) coins = Children(*this);
  startPos.clear();
  // A dead handle still gets an entry, so startPos[i] keeps belonging to coins[i].
  for (auto& c : coins) startPos.push_back(c ? c->transform().position() : engine::Vec2{});
}

void FxCoins::AnimCoins(engine::Vec2 posEnd) {
  // A coin list filled from outside before Start ran has no recorded positions yet; capturing them
  // here keeps startPos[i] in range.
  if (startPos.size() != coins.size()) Start();
  for (size_t i = 0; i < coins.size(); ++i)
    if (auto* c = coins[i].Get()) {
      c->SetActive(true);
      // A tween left from an earlier play would drag the coin away from the start position set
      // next.
      engine::Tween::KillTweensOf(&c->transform());
      c->transform().SetPosition(startPos[i]);
    }
  // The values go in as parameters because a coroutine keeps copies of those, whereas captures
  // would die with the temporary lambda.
  StartCoroutine([](FxCoins* self, engine::Vec2 end) -> engine::Routine {
    for (auto& h : self->coins) {
      if (auto* c = h.Get()) engine::Tween::Move(c->transform(), end, 1).SetEase(engine::Ease::OutQuad);
      co_await engine::WaitSeconds(0.08f);
    }
    // The last coin left 0.08 s ago and flies for 1 s, so it has landed before the coins are
    // hidden. With 8 coins that is about 1.64 s after the start.
    co_await engine::WaitSeconds(1);
    for (auto& h : self->coins)
      if (auto* c = h.Get()) c->SetActive(false);
  }(this, posEnd));
}

// --- ClaimCoinFx ---------------------------------------------------------------------

void ClaimCoinFx::PlayCoin(engine::Vec2 posEnd) {
  // The waits below run on scaled time and would stall in a paused game. The change is global and
  // is not undone afterwards.
  engine::Time::SetTimeScale(1);
  coins = Children(*this);
  StartCoroutine([](ClaimCoinFx* self, engine::Vec2 end) -> engine::Routine {
    engine::Vec2 at = self->transform().position();
    for (auto& h : self->coins) {
      if (auto* c = h.Get()) {
        c->SetActive(true);
        c->transform().SetPosition(at);
        engine::Tween::Move(c->transform(), at + engine::Vec2{Spread(self->spread), Spread(self->spread)}, 0.4f)
            .SetEase(engine::Ease::OutBack);
      }
      // One piece launches per frame, so ten pieces take ten frames to burst out.
      co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(0.25f);
    for (auto& h : self->coins)
      if (auto* c = h.Get()) {
        engine::Tween::Move(c->transform(), end, 1.2f);
        // The fade ends 0.2 s before the 1.2 s flight does, so a piece is already transparent when
        // it arrives.
        if (auto* img = c->GetComponent<engine::Image>()) engine::UITween::Color(*img, engine::Color{1, 1, 1, 0}, 1);
      }
    co_await engine::WaitSeconds(1.2f);
    // The caller must activate the object again before another PlayCoin.
    self->gameObject()->SetActive(false);
  }(this, posEnd));
}

// --- LedFx ---------------------------------------------------------------------------

void LedFx::Awake() {
  led = Children(*this);
  ledStart.clear();
  activeLed.clear();
  for (auto& h : led) {
    // The scale has to be read before it is zeroed, since StartLed grows each light back to this
    // value.
    ledStart.push_back(h->transform().localScale());
    h->transform().SetLocalScale({0, 0});
    auto& ch = h->transform().children();
    // 1 means the light began with its "off" child hidden, that is, lit. A light without children
    // counts as 0.
    activeLed.push_back(!ch.empty() && !ch[0]->gameObject()->activeSelf() ? 1 : 0);
  }
}

void LedFx::OnEnable() {
  // Clears a stop left by an earlier flash, so that OnOffLed can run again; the chase itself is
  // not started here.
  stopLed = false;
  StartLed();
}

void LedFx::OnDisable() { StopCoroutine(startRoutine_); }

void LedFx::StartLed() {
  startRoutine_ = StartCoroutine([](LedFx* self) -> engine::Routine {
    for (auto& h : self->led)
      if (h) h->transform().SetLocalScale({0, 0});
    co_await engine::WaitSecondsRealtime(0.8f);
    size_t n = self->led.size();
    // Reveals lights in pairs from both ends of the list towards the middle: with 16 entries 0 and
    // 15 come first, then 1 and 14, and 7 and 8 last.
    for (size_t i = 0; i < n / 2; ++i) {
      for (size_t k : {i, n - 1 - i})
        if (auto* l = self->led[k].Get())
          engine::Tween::Scale(l->transform(), self->ledStart[k], 0.1f).SetUpdate(true);
      co_await engine::WaitSecondsRealtime(0.1f);
    }
  }(this));
}

void LedFx::Swap(engine::GameObject* light) {
  auto& ch = light->transform().children();
  if (ch.size() < 2) return;
  // Child 1 takes over child 0's old state and child 0 gets the opposite, so exactly one of them
  // is active afterwards.
  bool zero = ch[0]->gameObject()->activeSelf();
  ch[1]->gameObject()->SetActive(zero);
  ch[0]->gameObject()->SetActive(!zero);
}

void LedFx::OnOffLed() {
  // Two chases at once would swap lights against each other, so the old one ends first.
  StopCoroutine(chase_);
  chase_ = StartCoroutine([](LedFx* self) -> engine::Routine {
    while (!self->stopLed) {
      for (auto& h : self->led) {
        // Tested before each light, so a stop takes effect within one 0.07 s step and not after a
        // full lap.
        if (self->stopLed) break;
        if (auto* l = h.Get()) self->Swap(l);
        co_await engine::WaitSecondsRealtime(0.07f);
      }
    }
  }(this));
}

void LedFx::OnOffAllLed(bool isOn) {
  for (auto& h : led) {
    if (!h) continue;
    auto& ch = h->transform().children();
    if (ch.size() < 2) continue;
    ch[0]->gameObject()->SetActive(!isOn);
    ch[1]->gameObject()->SetActive(isOn);
  }
}

void LedFx::OnOffAllLed() {
  // Ends the chase at its next step. The flag stays set after the flash, so it must be cleared
  // before OnOffLed is called again.
  stopLed = true;
  StopCoroutine(flash_);
  flash_ = StartCoroutine([](LedFx* self) -> engine::Routine {
    float timer = 0.25f;
    for (;;) {
      self->OnOffAllLed(false);
      co_await engine::WaitSecondsRealtime(0.1f);
      self->OnOffAllLed(true);
      co_await engine::WaitSecondsRealtime(0.1f);
      // The timer counts passes, not seconds: it climbs from 0.25 to 2 in seven steps, so the
      // eighth pass breaks out, after about 1.6 s.
      if (timer < 2) timer += 0.25f;
      else break;
    }
    // The flash leaves all lights lit, so the recorded start pattern is put back.
    self->ResetLed();
  }(this));
}

void LedFx::ResetLed() {
  for (size_t i = 0; i < led.size() && i < activeLed.size(); ++i) {
    auto* l = led[i].Get();
    if (!l) continue;
    auto& ch = l->transform().children();
    if (ch.size() < 2) continue;
    ch[0]->gameObject()->SetActive(activeLed[i] == 0);
    ch[1]->gameObject()->SetActive(activeLed[i] == 1);
  }
}

void LedFx::InActiveLed() {
  for (auto& h : led)
    if (h) h->transform().SetLocalScale({0, 0});
}

// --- PlayFxUI / FxAmazingGame ------------------------------------------------------------

void PlayFxUI::PlayFx(float x, float y) {
  transform().SetLocalPosition({x, y});
  engine::AudioManager::PlaySound("Yeah");
  // From the showcase's x of -1300 the banner slides to -650.
  engine::Tween::LocalMoveX(transform(), x + 650, 1).SetEase(engine::Ease::OutBack);
  StartCoroutine([](PlayFxUI* self, float x0) -> engine::Routine {
    co_await engine::WaitSeconds(0.2f);
    co_await engine::WaitSeconds(1.2f);
    // Keeps the slide-in tween from competing with the slide back.
    engine::Tween::KillTweensOf(&self->transform());
    // The callback fires after this coroutine has ended, when the banner may be gone; the handle
    // lets it check.
    engine::Handle<engine::GameObject> go = self->gameObject();
    engine::Tween::LocalMoveX(self->transform(), x0, 1).SetEase(engine::Ease::InBack).OnComplete([go] {
      if (go) go->SetActive(false);
    });
  }(this, x));
}

void FxAmazingGame::OnTriggerEnter2D(engine::Collider2D& other) {
  if (playAnim || other.gameObject()->layer() != 8) return;
  // Set before the HUD lookup and not cleared here, so later contacts return early even if no HUD
  // was found.
  playAnim = true;
  engine::GameObject* hud = UIGameController::instance ? UIGameController::instance->gameObject() : nullptr;
  // Prefers the HudCanvas child as parent and falls back to the HUD object itself.
  if (hud)
    if (auto* canvas = hud->transform().Find("HudCanvas")) hud = canvas->gameObject();
  Play(hud);
}

void FxAmazingGame::PlayBanner(const std::string& templatePath, engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* banner = engine::Instantiate(templatePath, parent);
  if (!banner) return;
  // The position is local to the parent. A template without PlayFxUI is created but not moved.
  if (auto* p = banner->GetComponent<PlayFxUI>()) p->PlayFx(at.x, at.y);
}

// --- LoadingSpinner ----------------------------------------------------------------------

void LoadingSpinner::Start() { startTime = static_cast<float>(engine::Time::unscaledTime()); }

void LoadingSpinner::Update() {
  float now = static_cast<float>(engine::Time::unscaledTime());
  // Turns at most one step per frame; a slow frame is not caught up, because startTime becomes
  // now. At -30 degrees every 0.08 s, a full turn takes 12 steps, about 0.96 s.
  if (now - startTime < timeStep) return;
  if (loadingSpinner) {
    engine::Transform& t = loadingSpinner->transform();
    t.SetLocalRotation(t.localRotation() + oneStepAngle);
  }
  startTime = now;
}

void LoadingSpinner::OnEnable() {
  StartCoroutine([](LoadingSpinner* self) -> engine::Routine {
    for (int n = 8; n >= 0; --n) {
      if (self->txtCountDown) self->txtCountDown->SetText(n > 0 ? std::to_string(n) : "");
      // Zero only blanks the text, about 8 s after enabling, and leaves without another wait.
      if (n == 0) break;
      co_await engine::WaitSecondsRealtime(1);
    }
  }(this));
}

// --- LightningVfx -----------------------------------------------------------------------

void LightningVfx::Init() {
  if (!lightningVfx) return;
  lightningVfx->SetActive(false);
  StartCoroutine([](LightningVfx* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.6f);
    // The handle is tested again because the lightning may have been destroyed during the wait.
    if (self->lightningVfx) self->lightningVfx->SetActive(true);
  }(this));
}

void RegisterUiEffects() {
  // Must run before PlayBanner asks for this path.
  engine::Resources::Register("Fx/AmazingGame", [](engine::GameObject* parent) -> engine::GameObject* {
    engine::GameObject* go = kit::Node("FxAmazingGame", parent, {0, 0}, {620, 170});
    auto* img = go->AddComponent<engine::Image>("kit_ribbon");
    img->type = engine::Image::Type::Sliced;
    // Lets clicks pass through the ribbon to what lies beneath.
    img->raycastTarget = false;
    kit::MakeText(go, "Text", "Amazing!", {0, 12}, {460, 110}, 80, engine::Color::White(), true, 5)->SetTerm("praise_amazing");
    go->AddComponent<PlayFxUI>();
    return go;
  });
}

}  // namespace game
