/*
 * Registers the pickups, the caged friend, the rescue box and the character stand, and starts off
 * the registration of all the elements here. RegisterContent hands the catalogue one registrar
 * that calls the three Register...Elements functions, then registers the art and the object
 * templates. A pickup's add step puts art and a score record on the placed object and the
 * component after them. A coin can come from the catalogue or from the "Item/Coin" template, and
 * both take their size and score from the same values.
 */
#include "level/elements/RegisterElements.h"

#include "core/Constants.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "level/ElementRegistry.h"
#include "level/elements/CoinObject.h"
#include "art/ElementArt.h"
#include "level/elements/HeartObject.h"
#include "level/elements/HelpBall.h"
#include "level/elements/KeyObject.h"
#include "level/elements/RegisterMechanisms.h"
#include "level/elements/RescueBoxV2.h"
#include "level/ScoreFields.h"
#include "level/elements/TryFreeCharacter.h"

namespace game {
namespace {

using TO = ScoringObject::TypeObject;

// Each value is used both for the record made in the add step and for the score fields, so the two
// cannot drift apart.
constexpr int COIN_SCORE = 10, HEART_SCORE = 20, KEY_SCORE = 30;

// Builds the element type and replaces its add step with the given one. The type is built here, so
// fields declared on the builder after this call would not be in it.
template <typename C>
ElementType WithAdd(ElementBuilder<C>& b, std::function<engine::Component*(engine::GameObject&)> add) {
  ElementType t = b.Build();
  t.add = std::move(add);
  return t;
}

engine::GameObject* BuildCoin(engine::GameObject* parent) {
  engine::GameObject* g = engine::GameObject::Create("Coin", parent);
  g->SetLayer(Constants::LAYER::ITEM);
  auto* c = g->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(0.3f);
  c->SetIsTrigger(true);
  ElementArt::AttachBox(*g, "coin", {0.6f, 0.6f}, 5);
  // The score record goes on before the component, in the same order as in the catalogue's add
  // steps.
  AddScoreRecord(*g, COIN_SCORE, TO::Coin);
  g->AddComponent<CoinObject>();
  return g;
}

}  // namespace

void RegisterPickupElements() {
  {
    ElementBuilder<CoinObject> b("CoinObject", "Coin: the ball takes it by touch.");
    b.Field("coins", &CoinObject::coins, "coins paid (doubled under the double-coin booster)")
        .Field("canAds", &CoinObject::canAds, "paid only after a watched rewarded video")
        .Field("itemCoins", &CoinObject::itemCoins, "once taken, gone in later runs of the level")
        .Field("notVideo", &CoinObject::notVideo, "message shown when no video is available");
    ElementType t = WithAdd(b, [](engine::GameObject& o) -> engine::Component* {
      ElementArt::AttachBox(o, "coin", {0.6f, 0.6f}, 5);
      AddScoreRecord(o, COIN_SCORE, TO::Coin);
      return o.AddComponent<CoinObject>();
    });
    // Adds the score settings to the type itself, so it has to come before the type is moved into
    // the registry.
    AddScoreFields(t, COIN_SCORE, TO::Coin);
    ElementRegistry::Register(std::move(t));
  }
  {
    ElementBuilder<HeartObject> b("HeartObject", "Heart: an extra life; ten times its coins when lives are full.");
    b.Field("coins", &HeartObject::coins, "coins paid with the life")
        .Field("canAds", &HeartObject::canAds, "taken only after a watched rewarded video")
        .Field("notVideo", &HeartObject::notVideo, "message shown when no video is available")
        .Field("heartAnim", &HeartObject::heartAnim, "heart that flies into the health bar");
    ElementType t = WithAdd(b, [](engine::GameObject& o) -> engine::Component* {
      ElementArt::AttachBox(o, "heart", {0.75f, 0.75f}, 5);
      // HeartObject looks for its score record once, in Awake, so the record must already be there
      // when the component is added.
      AddScoreRecord(o, HEART_SCORE, TO::Heart);
      return o.AddComponent<HeartObject>();
    });
    AddScoreFields(t, HEART_SCORE, TO::Heart);
    ElementRegistry::Register(std::move(t));
  }
  {
    ElementBuilder<KeyObject> b("KeyObject", "Key: counted for the level and remembered once the level is won.");
    ElementType t = WithAdd(b, [](engine::GameObject& o) -> engine::Component* {
      ElementArt::AttachBox(o, "key", {0.8f, 0.8f}, 5);
      // The order matters here as for the heart: without a record at Awake, the key would be
      // reported with id -1.
      AddScoreRecord(o, KEY_SCORE, TO::Key);
      return o.AddComponent<KeyObject>();
    });
    AddScoreFields(t, KEY_SCORE, TO::Key);
    ElementRegistry::Register(std::move(t));
  }
  {
    ElementBuilder<TryFreeCharacter> b("TryFreeCharacter", "Stand lending a character for the level after a rewarded video.");
    b.Field("character", &TryFreeCharacter::character, "the character lent, e.g. CharacterChuckBolt");
    ElementRegistry::Register(WithAdd(b, [](engine::GameObject& o) -> engine::Component* {
      // The stand is drawn at order 4, one below the pickups' 5.
      ElementArt::AttachBox(o, "try_free_stand", {1.2f, 1.2f}, 4);
      return o.AddComponent<TryFreeCharacter>();
    }));
  }
  {
    ElementBuilder<HelpBall> b("HelpBall", "Caged friend: stomp the cage (the trigger drawn over it) to free them.");
    b.Field("friendSkin", &HelpBall::friendSkin, "ball skin of the friend inside");
    // No add step is given because HelpBall makes its own bars and friend in Awake.
    ElementRegistry::Register(b.Build());
  }
  {
    ElementBuilder<RescueBoxV2> b("RescueBoxV2", "Box with the rescued character; breaking it opens the exit door.");
    b.Field("doorOpen", &RescueBoxV2::doorOpen, "the exit door (hidden until the box breaks)").Solid();
    ElementRegistry::Register(b.Build());
  }
}

// The registrar is added once per process, while the art and templates are registered on each
// call, so they come back after an engine reset.
void RegisterContent() {
  static bool catalogued = false;
  if (!catalogued) {
    catalogued = true;
    // The lambda only names the three groups; the catalogue decides when to run it.
    ElementRegistry::AddRegistrar([] {
      RegisterPickupElements();
      RegisterMarkerElements();
      RegisterMechanismElements();
    });
  }
  ElementArt::Register();
  engine::Resources::Register("Item/Coin", BuildCoin);
  // An effect template that already exists under this name is kept, whereas "Item/Coin" is
  // registered without a check.
  if (!engine::Resources::Exists("Fx/fxCoins"))
    engine::Resources::Register("Fx/fxCoins", [](engine::GameObject* parent) {
      engine::GameObject* g = engine::GameObject::Create("fxCoins", parent);
      ElementArt::AttachBox(*g, "fx_coins", {0.8f, 0.8f}, 12);
      return g;
    });
}

}  // namespace game
