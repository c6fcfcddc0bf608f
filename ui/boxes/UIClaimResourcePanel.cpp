/*
 * Shows a list of rewards as a centred grid of pictures, amounts and characters. Setup passes the
 * list to Init, which removes the views of the last showing, builds one view per reward, has
 * AssignClaimResourceItem fill it, and calls Layout once the final number is known. The views in
 * resourceItemObjects are the shared state: Layout places them and ShownItems reads the rewards
 * back from them. Nothing is granted here; the panel displays what it is given.
 */
#include "ui/boxes/UIClaimResourcePanel.h"

#include "core/Constants.h"
#include "core/DataHolder.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"

namespace game {

namespace {
// Neighbours in a row stand ITEM_W + GAP = 274 apart, centre to centre.
constexpr float ITEM_W = 250, ITEM_H = 300, GAP = 24;

// The sprite of a non-character reward: its own, else its type's default, else a
// plain star with a warning (a table row without a picture must not break the panel).
std::string SpriteFor(const ResourceItem& item) {
  if (!item.spriteUI.empty()) return item.spriteUI;
  auto& defaults = DataHolder::Instance().defaultResourceTypeSprites;
  if (auto it = defaults.find(item.type); it != defaults.end() && !it->second.empty()) return it->second;
  engine::Log::Warn("UIClaimResourcePanel: no picture for ", ToString(item.type), "; showing a star");
  return "icon_star";
}
}  // namespace

UIClaimResourcePanel* UIClaimResourcePanel::Setup(std::span<const ResourceItem> items) {
  auto* box = LoadBox(instance);
  if (box) box->Init(items);
  return box;
}

void UIClaimResourcePanel::Init(std::span<const ResourceItem> items) {
  // The previous showing's objects go first, so a second call shows only its own list.
  for (auto& h : resourceItemObjects)
    if (auto* v = h.Get()) {
      // Taken out of the container before being destroyed, so the old views no longer belong to it
      // when the new ones are added.
      v->gameObject()->transform().SetParent(nullptr, false);
      engine::Destroy(v->gameObject());
    }
  resourceItemObjects.clear();
  // Without a container nothing can be built, and the list is already empty at this point, so
  // ShownItems returns nothing.
  if (!horizontalClaimItems) return;
  // An empty list is logged but still accepted: the loop is skipped and Layout has nothing to
  // place.
  if (items.empty()) engine::Log::Warn("UIClaimResourcePanel: shown with no items");
  for (size_t i = 0; i < items.size(); ++i) {
    engine::GameObject* go = kit::Node("ClaimItem" + std::to_string(i), horizontalClaimItems.Get(), {0, 0}, {ITEM_W, ITEM_H});
    auto* view = go->AddComponent<UIClaimResourceItem>();
    auto* slot = kit::MakeImage(go, "Slot", "ui_round", {0, 30}, {210, 210});
    slot->color = engine::Color{1, 0.93f, 0.78f, 1};
    kit::MakeImage(go, "Shine", "particle_soft", {0, 30}, {260, 260})->color = engine::Color{1, 0.9f, 0.4f, 0.7f};
    // Each view gets both a picture and a character, whatever the reward; AssignClaimResourceItem
    // then hides the one not needed.
    view->staticImage = kit::MakeImage(go, "StaticImage", "icon_coin", {0, 34}, {170, 170})->gameObject();
    view->staticImage->GetComponent<engine::Image>()->preserveAspect = true;
    engine::GameObject* anim = kit::Node("Character", go, {0, 34}, {190, 190});
    anim->AddComponent<engine::SkeletonGraphic>();
    view->characterAnim = anim;
    view->txtQuantity = kit::MakeText(go, "TxtQuantity", "", {0, -118}, {ITEM_W + 20, 70}, 52, kit::TextYellow(), true, 4);
    AssignClaimResourceItem(*view, items[i]);
    resourceItemObjects.push_back(view);
  }
  // Has to wait for the whole list, as the row count and the centring depend on the total.
  Layout();
}

void UIClaimResourcePanel::Layout() {
  size_t n = resourceItemObjects.size();
  // Rounds up, so one reward more than a full row opens a second row.
  size_t rows = (n + ITEMS_PER_ROW - 1) / ITEMS_PER_ROW;
  for (size_t i = 0; i < n; ++i) {
    auto* v = resourceItemObjects[i].Get();
    if (!v) continue;
    size_t row = i / ITEMS_PER_ROW, col = i % ITEMS_PER_ROW;
    // The last row may be shorter, and it is centred by its own length.
    size_t inRow = std::min(ITEMS_PER_ROW, n - row * ITEMS_PER_ROW);
    // Centres the row on 0: three rewards stand at -274, 0 and 274, two at -137 and 137.
    float x = (static_cast<float>(col) - (static_cast<float>(inRow) - 1) / 2) * (ITEM_W + GAP);
    // A single row sits in the middle; with two, the centres are 320 apart. At 82% an item is 246
    // high, which leaves 74 between the rows.
    float y = rows > 1 ? (row == 0 ? 160.f : -160.f) : 0.f;
    v->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
    if (rows > 1) v->transform().SetLocalScale({0.82f, 0.82f});
  }
}

// Fills one view. The item is kept in the view for ShownItems, and then the reward's type decides
// between the character and the still picture.
void UIClaimResourcePanel::AssignClaimResourceItem(UIClaimResourceItem& view, const ResourceItem& item) {
  view.item = item;
  auto* text = view.txtQuantity.Get();
  if (item.type == ResourceType::Character) {
    if (view.staticImage) view.staticImage->SetActive(false);
    if (view.characterAnim) view.characterAnim->SetActive(true);
    if (text) {
      // A character without a count shows no text at all.
      text->gameObject()->SetActive(item.countable);
      if (item.countable) {
        // A countable character is a lent one: try it, or use it if already owned.
        text->SetText(GameData::HasCharacter(item.detail) ? "YOU CAN USE CHARACTER" : "YOU CAN TRY FREE THIS CHARACTER");
        text->fontSize = 34;
        text->color = kit::TextYellow();
      }
    }
    // A missing record is logged, and the default ball with the idle animation takes its place, so
    // the panel still opens.
    const CharacterInfo* info = DataHolder::Instance().GetCharacter(item.detail);
    if (!info) engine::Log::Warn("UIClaimResourcePanel: no character ", ToString(item.detail), " in the table");
    if (auto* sg = view.characterAnim ? view.characterAnim->GetComponent<engine::SkeletonGraphic>() : nullptr) {
      // Both the starting values (the item may not have woken yet) and the live state.
      sg->initialSkinName = info ? info->skinName : "ball_default";
      sg->startingAnimation = info && !info->animName.empty() ? info->animName : "idle";
      sg->SetSkin(sg->initialSkinName);
      sg->state().SetAnimation(0, sg->startingAnimation, true);
    }
    return;
  }
  if (view.characterAnim) view.characterAnim->SetActive(false);
  if (view.staticImage) {
    view.staticImage->SetActive(true);
    if (auto* img = view.staticImage->GetComponent<engine::Image>()) img->SetSprite(SpriteFor(item));
  }
  if (!text) return;
  // Three cases for the text: an amount such as "x5", a fixed phrase for the coin doubler, which
  // has no amount, or no text.
  if (item.countable) {
    text->gameObject()->SetActive(true);
    text->SetText("x" + std::to_string(item.quantity));
    text->color = kit::TextYellow();
  } else if (item.type == ResourceType::DoubleCoin) {
    text->gameObject()->SetActive(true);
    text->SetTerm("shop_double_all_coin_pick");
    text->fontSize = 34;
  } else {
    text->gameObject()->SetActive(false);
  }
}

// Returns the rewards in the order shown, leaving out views that no longer exist.
std::vector<ResourceItem> UIClaimResourcePanel::ShownItems() const {
  std::vector<ResourceItem> out;
  for (auto& h : resourceItemObjects)
    if (auto* v = h.Get()) out.push_back(v->item);
  return out;
}

void UIClaimResourcePanel::OnStart() {
  if (popupCanvas) popupCanvas->SetSortingOrder(SORTING_ORDER);  // above every popup
}

void UIClaimResourcePanel::Show() {
  // Read before the base call, which opens the box. It keeps the sound from playing again when
  // Show is called on a panel that is already open.
  bool wasOpen = gameObject()->activeSelf();
  BaseBox::Show();
  if (!wasOpen && !greetingSound.empty()) engine::AudioManager::PlaySound(greetingSound);
}

void UIClaimResourcePanel::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::CLAIM_RESOURCE_BOX, [] {
    auto f = kit::BuildBoxFrame("PanelClaimResource", engine::Localization::Get("claim_title"), {1480, 820}, false,
                                SORTING_ORDER);
    auto* box = f.root->AddComponent<UIClaimResourcePanel>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    // Rays behind the rewards, turning slowly on real time.
    auto* rays = kit::MakeImage(f.body, "Rays", "particle_star", {0, 40}, {900, 900});
    rays->color = engine::Color{1, 0.86f, 0.35f, 0.35f};
    // One full turn takes 12 s. The linear ease keeps the speed even, so no stop is seen where the
    // loop starts over.
    engine::Tween::LocalRotate(rays->transform(), 360, 12).SetEase(engine::Ease::Linear).SetLoops(-1).SetUpdate(true);
    kit::MakeText(f.body, "TxtSubtitle", engine::Localization::Get("claim_subtitle"), {0, 270}, {1100, 70}, 44,
                  kit::TextDark(), true);
    box->horizontalClaimItems = kit::Node("HorizontalClaimItems", f.body, {0, 0}, {1360, 420});
    auto* claim = kit::MakeButton(f.body, "BtnClaim", engine::Localization::Get("common_claim"), kit::ButtonStyle::Primary,
                                  "", {0, -300}, {460, 140});
    // The press just closes the panel; it does not change the wallet.
    kit::Bind(claim, [h = engine::Handle<UIClaimResourcePanel>(box)] { if (h) h->Close(); });
    return f.root;
  });
}

}  // namespace game
