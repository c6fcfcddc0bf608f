/*
 * Builds the HUD's widgets in code once, then copies the game's state into them each frame. Awake
 * creates the canvas and its children and keeps a pointer or handle to those that change later.
 * LateUpdate reads UIGameController, Health, SkillUI and the two item buttons through their static
 * instances, any of which may be null, and writes to the widgets. Presses take another way: each
 * OnScreenButton carries the name of its input action, so no click is handled here.
 */
#include "hud/HudView.h"

#include "play/Health.h"
#include "hud/UIGameController.h"
#include "hud/UIItemButtons.h"
#include "play/AbilityHolder.h"
#include "play/SkillUI.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/Helper.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Anchors the widget to a single point, so it keeps a fixed size and pos is the offset from that
// point of the parent to the pivot. With anchor and pivot {1, 1} and pos {-220, -30}, the widget's
// top right corner lies 220 left of the parent's top right corner and 30 below it.
GameObject* Widget(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Set(anchor, anchor, pivot, pos, size);
  return o;
}

// The text starts empty; LateUpdate fills it in. The size starts at 54 and best fit may take it
// down to 24.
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
    // The icon's side is 45 percent of the button's, so a 210 button gets an icon of 94.5.
    Widget("Icon", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {b.size * 0.45f, b.size * 0.45f})
        ->AddComponent<engine::Image>(b.icon);
    // Just the move buttons are kept, since LateUpdate shows and hides them; the jump button stays
    // as built. The std::string makes the comparison one of text, not of addresses.
    if (std::string(b.name) == "BtnMoveL") left_ = o;
    if (std::string(b.name) == "BtnMoveR") right_ = o;
  }

  // The star bar, top centre: a filled bar and three markers.
  GameObject* bar = Widget("ProcessStar", root, {0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 44});
  starBar_ = bar;
  auto* back = bar->AddComponent<engine::Image>("ui_rounded");
  back->type = engine::Image::Type::Sliced;
  back->color = Color{0, 0, 0, 0.35f};
  // Smaller than the bar by 5 units on each side, so the dark back stays visible as a rim.
  GameObject* fill = Widget("Process", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {590, 34});
  barFill_ = fill->AddComponent<engine::Image>("ui_white");
  barFill_->type = engine::Image::Type::Filled;
  barFill_->fillMethod = engine::FillMethod::Horizontal;
  barFill_->color = Color::Rgb(0xFFD23F);
  for (int i = 0; i < 3; ++i) {
    // All three markers start at the bar's centre and wait for LateUpdate to spread them out.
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
  // A child of the key box, so hiding the box hides the count with it.
  keys_ = Label(keyBox, "TxtKeyCollected", {1, 0.5f}, {0, 0.5f}, {10, 0}, {160, 72}, engine::TextAnchor::MiddleLeft);
  GameObject* lifeIcon = Widget("IconLife", root, {1, 1}, {1, 1}, {-220, -30}, {80, 80});
  lifeIcon->AddComponent<engine::Image>("icon_life");
  lives_ = Label(root, "TextLife", {1, 1}, {1, 1}, {-100, -34}, {110, 72}, engine::TextAnchor::MiddleLeft);
  // The badge shares the place of the lives text: measured from the right edge it spans -200 to
  // -110, inside the text's -210 to -100. LateUpdate therefore blanks the text while the badge
  // shows.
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

  // The character playing, beside the lives.
  GameObject* portrait = Widget("Character", root, {1, 1}, {1, 1}, {-330, -14}, {120, 120});
  portrait_ = portrait->AddComponent<engine::SkeletonGraphic>();

  // The skill button above the jump: the character in a ring that fills with energy.
  GameObject* skill = Widget("BtnSkill", root, {1, 0}, {0.5f, 0.5f}, {-170, 430}, {200, 200});
  skill->AddComponent<engine::Image>("ui_round")->color = Color{0.1f, 0.08f, 0.2f, 0.35f};
  skill->AddComponent<engine::OnScreenButton>()->action = engine::InputActions::SKILL;
  GameObject* gauge = Widget("ProcessEnergy", skill, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
  gauge_ = gauge->AddComponent<engine::Image>("ui_round");
  gauge_->type = engine::Image::Type::Filled;
  gauge_->fillMethod = engine::FillMethod::Radial360;
  gauge_->fillOrigin = 2;  // from the top, as a clock
  // A disc of 160 over the gauge's 200 leaves a ring 20 units wide in view.
  GameObject* inner = Widget("Inner", skill, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {160, 160});
  inner->AddComponent<engine::Image>("ui_round")->color = Color{0.12f, 0.1f, 0.22f, 0.85f};
  skillPortrait_ = Widget("SkeletonGraphic", skill, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {130, 130})
                       ->AddComponent<engine::SkeletonGraphic>();
  skill_ = skill;

  // The item buttons left of the jump: the item, its count, the cool-down
  // shade, and a video mark while none is held.
  struct Item { const char* name; const char* action; const char* icon; Vec2 pos; };
  const Item items[] = {{"BtnItemHeart", engine::InputActions::ITEM1, "icon_item_heart", {-430, 110}},
                        {"BtnItemShield", engine::InputActions::ITEM2, "icon_item_shield", {-430, 300}}};
  // Index 0 is the heart and 1 the shield. LateUpdate pairs UIItemGP and UIItemShield with the
  // same indexes, so both lists must keep one order.
  for (size_t i = 0; i < 2; ++i) {
    const Item& it = items[i];
    GameObject* o = Widget(it.name, root, {1, 0}, {0.5f, 0.5f}, it.pos, {170, 170});
    o->AddComponent<engine::Image>("ui_round")->color = Color{0.1f, 0.08f, 0.2f, 0.35f};
    o->AddComponent<engine::OnScreenButton>()->action = it.action;
    ItemWidgets& w = items_[i];
    w.icon = Widget("ImageOn", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110, 110})->AddComponent<engine::Image>(it.icon);
    GameObject* shade = Widget("CircleLoading", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {170, 170});
    w.cooldown = shade->AddComponent<engine::Image>("ui_round");
    w.cooldown->type = engine::Image::Type::Filled;
    w.cooldown->fillMethod = engine::FillMethod::Radial360;
    w.cooldown->fillOrigin = 2;
    w.cooldown->color = Color{0.05f, 0.05f, 0.1f, 0.6f};
    w.count = Label(o, "TxtCount", {1, 0}, {1, 0}, {10, -6}, {90, 60}, engine::TextAnchor::MiddleRight);
    w.count->fontSize = 44;
    GameObject* video = Widget("BtnAdd", o, {1, 1}, {0.5f, 0.5f}, {-18, -18}, {70, 70});
    video->AddComponent<engine::Image>("icon_video");
    w.video = video;
  }
}

void HudView::LateUpdate() {
  auto* ui = UIGameController::instance;
  // Without a controller nothing below runs, not even the item buttons, and the widgets keep their
  // last look.
  if (!ui) return;
  // The current state is compared first here and for the other hidden parts, so SetActive is
  // called on a change and not every frame.
  if (auto* l = left_.Get(); l && l->activeSelf() != ui->btnMoveLVisible) l->SetActive(ui->btnMoveLVisible);
  if (auto* r = right_.Get(); r && r->activeSelf() != ui->btnMoveRVisible) r->SetActive(ui->btnMoveRVisible);
  if (auto* b = starBar_.Get(); b && b->activeSelf() != ui->starBarVisible) b->SetActive(ui->starBarVisible);
  if (barFill_) barFill_->SetFillAmount(ui->process);
  // star[i].x includes processStarX, which is taken off again. The third star is set to
  // processStarX plus half the bar's width, so it lands half a width right of the centre.
  for (size_t i = 0; i < 3; ++i) {
    if (stars_[i]) stars_[i]->SetSprite(engine::Sprites::Get(ui->star[i].reached ? "star" : "star_empty"));
    // Marker positions are kept relative to the bar's centre, in bar units.
    if (starRects_[i]) starRects_[i]->SetAnchoredPosition({ui->star[i].x - ui->processStarX, 0});
  }
  if (coins_) coins_->SetText(ui->txtCoins);
  if (auto* k = keyBox_.Get(); k && k->activeSelf() != ui->keyCollectedShown) k->SetActive(ui->keyCollectedShown);
  if (keys_) keys_->SetText(ui->txtKeyCollected);
  if (lives_) {
    // While a Health exists its own text is shown; the controller's textLife is the fallback.
    auto* h = Health::instance;
    lives_->SetText(ui->imgUnlimtedVisible ? "" : (h ? h->txtLife : ui->textLife));
  }
  if (auto* u = unlimited_.Get(); u && u->activeSelf() != ui->imgUnlimtedVisible) u->SetActive(ui->imgUnlimtedVisible);
  if (healthFill_ && Health::instance) healthFill_->SetFillAmount(Health::instance->processHealth);

  // SetSkin runs when the name differs from the one last applied, not every frame, and an empty
  // name keeps the old skin. This must come before the skill test below, which reads
  // portraitSkin_.
  if (portrait_ && !ui->character.empty() && ui->character != portraitSkin_) {
    portraitSkin_ = ui->character;
    for (auto* p : {portrait_, skillPortrait_})
      if (p) p->SetSkin(portraitSkin_);
  }
  // The skill button shows for the characters with a skill; the ring for those whose skill charges.
  auto* gauge = SkillUI::instance;
  bool charging = gauge && (gauge->chuckBolt || gauge->frozenPrincess);
  // The angel's skill does not charge, so it is known by its skin and gets the button even without
  // a SkillUI.
  bool hasSkill = charging || portraitSkin_ == AbilityHolder::SKIN_LITTLE_ANGEL;
  if (auto* s = skill_.Get(); s && s->activeSelf() != hasSkill) s->SetActive(hasSkill);
  if (gauge_) {
    // charging is true only when SkillUI exists, so gauge needs no further null check where
    // charging holds. Otherwise the ring is drawn full.
    gauge_->SetFillAmount(charging ? gauge->processEnergy : 1);
    // The ring brightens through the gauge's steps and glows gold when full.
    const Color steps[4] = {Color::Rgb(0x6C8EBF), Color::Rgb(0x4FC3F7), Color::Rgb(0x81E6FF), Color::Rgb(0xFFD23F)};
    int step = 0;
    if (charging) {
      // The highest flag that is set decides the colour: with the first two set, step ends at 1,
      // and with none set it stays 0.
      const auto& set = gauge->chuckBolt ? gauge->imageChuck : gauge->imageFrozen;
      for (int k = 0; k < 4; ++k)
        if (set[static_cast<size_t>(k)]) step = k;
    } else {
      step = 3;  // the flight needs no charge
    }
    gauge_->color = steps[step];
  }
  UIItemButton* buttons[2] = {UIItemGP::instance, UIItemShield::instance};
  for (size_t i = 0; i < 2; ++i) {
    ItemWidgets& w = items_[i];
    UIItemButton* b = buttons[i];
    // A missing item button is skipped by itself, so the other one still updates.
    if (!b) continue;
    if (w.icon) w.icon->color = b->imageOn ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.45f};
    if (w.cooldown) w.cooldown->SetFillAmount(b->circleLoading);
    // With a count of 3 the number shows and the video mark is hidden; at zero or below the text
    // is blank and the mark appears.
    if (w.count) w.count->SetText(b->count > 0 ? Helper::FormatCount(b->count) : "");
    if (auto* v = w.video.Get(); v && v->activeSelf() != (b->count <= 0)) v->SetActive(b->count <= 0);
  }
}

}  // namespace game
