#include "hud/HudView.h"

#include "play/Health.h"
#include "hud/UIGameController.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* Widget(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Set(anchor, anchor, pivot, pos, size);
  return o;
}

engine::Text* Label(GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                    engine::TextAnchor align) {
  GameObject* o = Widget(name, parent, anchor, pivot, pos, size);
  auto* t = o->AddComponent<engine::Text>("");
  t->fontSize = 54;
  t->bold = true;
  t->alignment = align;
  t->outlineWidth = 4;
  // Counters stay on one line and shrink to fit: a 7-digit coin count must not
  // wrap over the row below.
  t->wrap = false;
  t->bestFit = true;
  t->minSize = 24;
  return t;
}

}  // namespace

void HudView::Awake() {
  // Both star faces made now, so reaching a star mid-level only looks them up.
  engine::Sprites::Get("star");
  engine::Sprites::Get("star_empty");
  GameObject* root = GameObject::Create("HudCanvas", gameObject());
  root->AddComponent<engine::Canvas>()->sortingOrder = 10;

  // Move and jump: large round buttons that hold their action while pressed.
  struct Button { const char* name; const char* action; const char* icon; Vec2 anchor; Vec2 pos; float size; };
  const Button buttons[] = {{"BtnMoveL", engine::InputActions::LEFT, "ui_arrow_left", {0, 0}, {150, 150}, 210},
                            {"BtnMoveR", engine::InputActions::RIGHT, "ui_arrow_right", {0, 0}, {400, 150}, 210},
                            {"BtnJump", engine::InputActions::JUMP, "ui_arrow_up", {1, 0}, {-170, 160}, 240}};
  for (const Button& b : buttons) {
    GameObject* o = Widget(b.name, root, b.anchor, {0.5f, 0.5f}, b.pos, {b.size, b.size});
    o->AddComponent<engine::Image>("ui_round")->color = Color{0.1f, 0.08f, 0.2f, 0.35f};
    o->AddComponent<engine::OnScreenButton>()->action = b.action;
    Widget("Icon", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {b.size * 0.45f, b.size * 0.45f})
        ->AddComponent<engine::Image>(b.icon);
    if (std::string(b.name) == "BtnMoveL") left_ = o;
    if (std::string(b.name) == "BtnMoveR") right_ = o;
  }

  // The star bar, top centre: a filled bar and three markers.
  GameObject* bar = Widget("ProcessStar", root, {0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 44});
  starBar_ = bar;
  auto* back = bar->AddComponent<engine::Image>("ui_rounded");
  back->type = engine::Image::Type::Sliced;
  back->color = Color{0, 0, 0, 0.35f};
  GameObject* fill = Widget("Process", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {590, 34});
  barFill_ = fill->AddComponent<engine::Image>("ui_white");
  barFill_->type = engine::Image::Type::Filled;
  barFill_->fillMethod = engine::FillMethod::Horizontal;
  barFill_->color = Color::Rgb(0xFFD23F);
  for (int i = 0; i < 3; ++i) {
    GameObject* s = Widget("Star", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {70, 70});
    stars_[static_cast<size_t>(i)] = s->AddComponent<engine::Image>("star_empty");
    starRects_[static_cast<size_t>(i)] = s->GetComponent<engine::RectTransform>();
  }

  // Coins and keys top left, lives and hit points top right.
  GameObject* coinIcon = Widget("IconCoin", root, {0, 1}, {0, 1}, {30, -30}, {80, 80});
  coinIcon->AddComponent<engine::Image>("icon_coin");
  coins_ = Label(root, "TxtCoins", {0, 1}, {0, 1}, {120, -34}, {260, 72}, engine::TextAnchor::MiddleLeft);
  GameObject* keyBox = Widget("KeyCollected", root, {0, 1}, {0, 1}, {30, -120}, {80, 80});
  keyBox_ = keyBox;
  keyBox->AddComponent<engine::Image>("icon_key");
  keys_ = Label(keyBox, "TxtKeyCollected", {1, 0.5f}, {0, 0.5f}, {10, 0}, {160, 72}, engine::TextAnchor::MiddleLeft);
  GameObject* lifeIcon = Widget("IconLife", root, {1, 1}, {1, 1}, {-220, -30}, {80, 80});
  lifeIcon->AddComponent<engine::Image>("icon_life");
  lives_ = Label(root, "TextLife", {1, 1}, {1, 1}, {-100, -34}, {110, 72}, engine::TextAnchor::MiddleLeft);
  GameObject* badge = Widget("ImgUnlimited", root, {1, 1}, {1, 1}, {-110, -40}, {90, 60});
  badge->AddComponent<engine::Text>("\xE2\x88\x9E")->fontSize = 60;  // the infinity sign
  unlimited_ = badge;
  GameObject* hp = Widget("ProcessHealth", root, {1, 1}, {1, 1}, {-30, -125}, {280, 30});
  auto* hpBack = hp->AddComponent<engine::Image>("ui_rounded");
  hpBack->type = engine::Image::Type::Sliced;
  hpBack->color = Color{0, 0, 0, 0.35f};
  GameObject* hpFill = Widget("Fill", hp, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {270, 22});
  healthFill_ = hpFill->AddComponent<engine::Image>("ui_white");
  healthFill_->type = engine::Image::Type::Filled;
  healthFill_->fillMethod = engine::FillMethod::Horizontal;
  healthFill_->color = Color::Rgb(0xE84855);
}

void HudView::LateUpdate() {
  auto* ui = UIGameController::instance;
  if (!ui) return;
  if (auto* l = left_.Get(); l && l->activeSelf() != ui->btnMoveLVisible) l->SetActive(ui->btnMoveLVisible);
  if (auto* r = right_.Get(); r && r->activeSelf() != ui->btnMoveRVisible) r->SetActive(ui->btnMoveRVisible);
  if (auto* b = starBar_.Get(); b && b->activeSelf() != ui->starBarVisible) b->SetActive(ui->starBarVisible);
  if (barFill_) barFill_->SetFillAmount(ui->process);
  for (size_t i = 0; i < 3; ++i) {
    if (stars_[i]) stars_[i]->SetSprite(engine::Sprites::Get(ui->star[i].reached ? "star" : "star_empty"));
    // Marker positions are kept relative to the bar's centre, in bar units.
    if (starRects_[i]) starRects_[i]->SetAnchoredPosition({ui->star[i].x - ui->processStarX, 0});
  }
  if (coins_) coins_->SetText(ui->txtCoins);
  if (auto* k = keyBox_.Get(); k && k->activeSelf() != ui->keyCollectedShown) k->SetActive(ui->keyCollectedShown);
  if (keys_) keys_->SetText(ui->txtKeyCollected);
  if (lives_) {
    auto* h = Health::instance;
    lives_->SetText(ui->imgUnlimtedVisible ? "" : (h ? h->txtLife : ui->textLife));
  }
  if (auto* u = unlimited_.Get(); u && u->activeSelf() != ui->imgUnlimtedVisible) u->SetActive(ui->imgUnlimtedVisible);
  if (healthFill_ && Health::instance) healthFill_->SetFillAmount(Health::instance->processHealth);
}

}  // namespace game
