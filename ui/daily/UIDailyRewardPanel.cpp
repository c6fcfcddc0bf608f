/*
 * Shows the week of daily rewards and grants today's, once or doubled for a video. The template
 * builds one card per configured day, and each opening of the panel compares today's index with
 * the last claimed one to mark the cards and pick the current one. Claim and ClaimX2 both end in
 * that card's Claim, which has DailyRewards grant the items and passes the result to the reward
 * panel. The claimable state is checked again right before each grant, because time or another
 * claim may have intervened since opening.
 */
#include "ui/daily/UIDailyRewardPanel.h"

#include "core/Constants.h"
#include "core/DataHolder.h"
#include "core/GameData.h"
#include "engine/platform/GameClock.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Localization.h"
#include "engine/ui/SkeletonGraphic.h"
#include "level/elements/RewardedVideo.h"
#include "progression/DailyRewards.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/kit/UIKit.h"

namespace game {

using engine::Color;
using engine::Localization;
using engine::Vec2;

namespace {

// Lets callers switch optional parts without testing them: an empty handle is skipped.
void Active(const engine::Handle<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}

// Tries the item's own sprite, then the default for its type, then a star, so an icon always gets
// a non-empty name. find is used because operator[] would add an empty entry to the shared table.
std::string SpriteOf(const ResourceItem& item) {
  if (!item.spriteUI.empty()) return item.spriteUI;
  auto& defaults = DataHolder::Instance().defaultResourceTypeSprites;
  if (auto it = defaults.find(item.type); it != defaults.end() && !it->second.empty()) return it->second;
  return "icon_star";
}

void Card(engine::Painter& p, Color top, Color bottom, Color rim) {
  using engine::Paint;
  // Painted from back to front: soft shadow, rim, then the face. The face is smaller than the rim
  // (0.88 by 0.85 against 0.95 by 0.92), and that difference is the visible edge; another order
  // would cover it.
  p.FillRoundRect({0, -0.05f}, {0.96f, 0.92f}, 0.2f, Paint::Solid(Color{0.05f, 0.03f, 0.12f, 0.3f}).Soft(0.04f));
  p.FillRoundRect({0, 0}, {0.95f, 0.92f}, 0.2f, Paint::Solid(rim));
  p.FillRoundRect({0, 0.01f}, {0.88f, 0.85f}, 0.16f, Paint::Linear(top, bottom, {0, 0.85f}, {0, -0.85f}));
}

void RegisterArt() {
  // The art is registered once per run, however often RegisterTemplate is called.
  static bool done = false;
  if (done) return;
  done = true;
  auto reg = [](const char* name, std::function<void(engine::Painter&)> paint, float border) {
    engine::ArtRecipe r;
    // 192 pixels at 96 per unit make the drawing two units wide, so the painters work in
    // coordinates from -1 to 1 around the centre.
    r.width = r.height = 192;
    r.unit = 96;
    r.pixelsPerUnit = 192;
    r.border = border;
    r.paint = std::move(paint);
    engine::Sprites::RegisterArt(name, r);
  };
  reg("daily_card", [](engine::Painter& p) { Card(p, Color::Rgb(0xE9E1FF), Color::Rgb(0xC9B8F5), Color::Rgb(0x6A48C4)); }, 48);
  reg("daily_card_today", [](engine::Painter& p) { Card(p, Color::Rgb(0xFFF3B0), Color::Rgb(0xFFC94A), Color::Rgb(0xE08A00)); }, 48);
  reg("daily_check", [](engine::Painter& p) {
    using engine::Paint;
    p.FillCircle({0.03f, -0.06f}, 0.85f, Paint::Solid(Color{0.05f, 0.03f, 0.12f, 0.35f}).Soft(0.05f));
    p.FillCircle({}, 0.85f, Paint::Solid(Color::White()));
    p.FillCircle({}, 0.74f, Paint::Linear(Color::Rgb(0x8EE86A), Color::Rgb(0x37A524), {0, 0.7f}, {0, -0.7f}));
    p.StrokePolyline({{-0.38f, 0.02f}, {-0.1f, -0.28f}, {0.4f, 0.3f}}, 0.17f, false, Paint::Solid(Color::White()));
  }, 0);
}

}  // namespace

// --- one reward on a card -----------------------------------------------------------

void DailyRewardResourceItem::Show() {
  const ResourceItem& item = resourceItem;
  // Only a specific character without its own sprite is shown as an animated ball. "Any
  // character", or one with a sprite set, takes the plain icon path.
  bool character = item.type == ResourceType::Character && item.detail != ResourceDetail::None &&
                   item.detail != ResourceDetail::CharacterAny && item.spriteUI.empty();
  if (auto* img = imgIcon.Get()) {
    img->gameObject()->SetActive(!character);
    if (!character) img->SetSprite(SpriteOf(item));
  }
  // The template leaves the ball switched off, so it is activated before its skeleton gets a skin
  // and an animation.
  Active(characterAnim, character);
  if (character && characterAnim) {
    const CharacterInfo* info = DataHolder::Instance().GetCharacter(item.detail);
    if (auto* sg = characterAnim->GetComponent<engine::SkeletonGraphic>()) {
      // An unknown character still shows something: the default ball skin, and "idle" when no
      // animation name is given.
      sg->initialSkinName = info ? info->skinName : "ball_default";
      sg->startingAnimation = info && !info->animName.empty() ? info->animName : "idle";
      sg->SetSkin(sg->initialSkinName);
      sg->state().SetAnimation(0, sg->startingAnimation, true);
    }
  }
  if (auto* t = txtQuantity.Get()) {
    t->gameObject()->SetActive(item.countable);
    t->SetText("x" + std::to_string(item.quantity));
  }
}

// --- a card -------------------------------------------------------------------------

void DailyRewardItem::Awake() {
  // Copies the rewards from the views, so rewardCount and both handles must be set before this
  // runs; the template keeps the card inactive until then. Clearing first prevents duplicates if
  // it runs again.
  drResourceItems.clear();
  if (rewardCount >= 1 && firstDailyResourceItem) drResourceItems.push_back(firstDailyResourceItem->resourceItem);
  if (rewardCount >= 2 && secondDailyResourceItem) drResourceItems.push_back(secondDailyResourceItem->resourceItem);
}

void DailyRewardItem::Start() {
  // Indices start at 0 and the label at 1, so index 0 reads as day 1.
  if (auto* t = placeHolderDayText.Get()) t->SetTerm("daily_reward_day", {{"DAY", std::to_string(dayIndex + 1)}});
  for (auto* r : {firstDailyResourceItem.Get(), secondDailyResourceItem.Get()})
    if (r) r->Show();
}

// Marks the card from two indices. With last = 2 and today = 3, cards 0 to 2 are ticked and card 3
// is highlighted. Once today's reward is claimed both are 3, and card 3 is highlighted and ticked.
void DailyRewardItem::Refresh(int todayIndex, int lastIndex) {
  bool today = todayIndex == dayIndex;
  if (auto* bg = imgBackground.Get()) bg->SetSprite(today ? selectedBackground : normalBackground);
  if (auto* fx = imgEffect.Get()) fx->gameObject()->SetActive(today);
  // After the cycle wraps to day 1 no card is ticked until that claim.
  Active(imgClaimCheckmark, todayIndex >= lastIndex && lastIndex >= dayIndex);
}

// Grants from the DailyRewards table, not from the views on the card. The panel shows what Claim
// reports as granted, so a doubled claim needs no arithmetic here, and an empty result opens
// nothing.
void DailyRewardItem::Claim(int factor) {
  const DailyRewardCard* card = DailyRewards::CardOf(dayIndex);
  if (!card) return;
  auto granted = DailyRewards::Claim(*card, factor);
  if (granted.empty()) return;
  if (auto* panel = UIClaimResourcePanel::Setup(granted)) panel->Show();
}

// --- the panel ----------------------------------------------------------------------

UIDailyRewardPanel* UIDailyRewardPanel::Setup() { return LoadBox(instance); }

// The first panel to wake keeps the static handle; a later one doesn't replace it while the first
// is alive.
void UIDailyRewardPanel::OnAwake() {
  if (!instance) instance = this;
}

void UIDailyRewardPanel::Show(bool closeButtonVisible) {
  Active(btnClose, closeButtonVisible);
  BaseBox::Show();
}

bool UIDailyRewardPanel::DetermineIfShow() {
  engine::DateTime last = GameData::LastDailyRewardClaim();
  // Ticks of 0 count as never claimed. Otherwise whole dates are compared: a claim at 23:50 lets
  // the panel show at 00:10, and a device clock set back to an earlier day does not.
  if (last.Ticks() != 0 && !(last.Date() < engine::GameClock::DeviceNow().Date())) return false;
  Show();
  return true;
}

bool UIDailyRewardPanel::IsClaimable() { return DailyRewards::IsClaimable(); }

void UIDailyRewardPanel::OnEnableBox() {
  BaseBox::OnEnableBox();
  dayIndex = GameData::CurrentDailyRewardDayIndex();
  int last = GameData::LastDailyRewardDayIndex();
  // Cleared first, so a card from an earlier opening isn't kept when no card matches today.
  currentDailyRewardItem = {};
  for (auto& h : dailyRewardItems)
    if (auto* card = h.Get()) {
      if (card->dayIndex == dayIndex && !currentDailyRewardItem) currentDailyRewardItem = card;
      card->Refresh(dayIndex, last);
    }
  // Equal indices mean today's reward has been taken. The claim buttons and the "claimed" text
  // share one row, so exactly one of the two sets is on.
  bool open = dayIndex != last;
  Active(btnClaim, open);
  Active(btnClaimX2, open);
  Active(txtClaimed, !open);
  Active(txtNotVideo, false);
}

void UIDailyRewardPanel::OnDisableBox() {
  Active(btnClaim, false);
  BaseBox::OnDisableBox();
}

void UIDailyRewardPanel::Claim() {
  // The card is fetched before Close and used after it, so closing must leave the card alive. The
  // panel closes first, and the reward panel opens afterwards.
  DailyRewardItem* card = currentDailyRewardItem.Get();
  Close();
  if (card && IsClaimable()) card->Claim(1);
}

void UIDailyRewardPanel::ClaimX2() {
  // Checked before the video, so nobody watches one for a reward that can't be granted.
  if (!currentDailyRewardItem || !IsClaimable()) return Close();
  Active(txtNotVideo, false);
  engine::Handle<UIDailyRewardPanel> h = this;
  // The panel stays open during the video, because the result handler still needs its current
  // card.
  RewardedVideo::Show(Constants::RewardedAdsPlacements::CLAIM_DAILY_REWARD,
                      {[h] { if (h) h->OnRewardedAdsNotAvailable(); }, nullptr,
                       [h](bool success) { if (h) h->OnRewardedAdsClosed(success); }});
}

// An unfinished video leaves the panel as it was, so the plain claim is still possible.
// IsClaimable is asked again, since the reward may have been taken while the video ran.
void UIDailyRewardPanel::OnRewardedAdsClosed(bool success) {
  if (!success) return;
  DailyRewardItem* card = currentDailyRewardItem.Get();
  Close();
  if (card && IsClaimable()) card->Claim(2);
}

void UIDailyRewardPanel::OnRewardedAdsNotAvailable() { Active(txtNotVideo, true); }

void UIDailyRewardPanel::RegisterTemplate() {
  // Comes before the box template because the cards refer to this art by name.
  RegisterArt();
  RegisterBoxTemplate(Constants::PathPrefabs::DAILY_BOX, [] {
    auto f = kit::BuildBoxFrame("PanelDailyReward", Localization::Get("daily_reward_title"), {1640, 1000});
    auto* box = f.root->AddComponent<UIDailyRewardPanel>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<UIDailyRewardPanel> h = box;
    if (f.close) {
      box->btnClose = f.close->gameObject();
      kit::Bind(f.close, [h] { if (h) h->Close(); });
    }
    // Days 1-4 on top, 5 and 6 below with the big seventh beside them.
    const Vec2 pos[] = {{-585, 200}, {-195, 200}, {195, 200}, {585, 200}, {-585, -130}, {-195, -130}, {390, -130}};
    const Vec2 size[] = {{360, 300}, {360, 300}, {360, 300}, {360, 300}, {360, 300}, {360, 300}, {750, 300}};
    for (const DailyRewardCard& c : DailyRewards::Cards()) {
      // A configured day outside the range is skipped, since it would read past the two tables.
      if (c.dayIndex < 0 || c.dayIndex >= DailyRewards::DAYS) continue;
      size_t d = static_cast<size_t>(c.dayIndex);
      engine::GameObject* node = kit::Node("Day" + std::to_string(c.dayIndex + 1), f.body, pos[d], size[d]);
      auto* glow = kit::MakeImage(node, "Effect", "particle_soft", {0, 0}, {size[d].x + 120, size[d].y + 120});
      glow->color = Color{1, 0.85f, 0.3f, 0.7f};
      auto* bg = kit::MakeImage(node, "Background", "daily_card", {0, 0}, size[d], true);
      auto* day = kit::MakeText(node, "TxtDay", "", {0, size[d].y / 2 - 40}, {size[d].x - 40, 50}, 38, kit::TextDark(), true);
      // Build the rewards before the card, so its creation step finds them.
      node->SetActive(false);
      auto* card = node->AddComponent<DailyRewardItem>();
      card->dayIndex = c.dayIndex;
      card->rewardCount = static_cast<int>(std::min<size_t>(2, c.rewards.size()));
      card->imgBackground = bg;
      card->imgEffect = glow;
      card->placeHolderDayText = day;
      // A card shows at most two rewards, while Claim hands over the whole table entry.
      for (size_t i = 0; i < c.rewards.size() && i < 2; ++i) {
        // A single reward sits in the middle. Two sit a quarter of the width from the centre: at
        // -90 and 90 on a 360 wide card, at -187.5 and 187.5 on the wide one.
        float x = c.rewards.size() == 1 ? 0.f : (i == 0 ? -size[d].x / 4 : size[d].x / 4);
        engine::GameObject* r = kit::Node(i == 0 ? "First" : "Second", node, {x, -10}, {160, 160});
        auto* view = r->AddComponent<DailyRewardResourceItem>();
        view->resourceItem = c.rewards[i];
        auto* icon = kit::MakeImage(r, "Icon", "icon_star", {0, 10}, {130, 130});
        icon->preserveAspect = true;
        view->imgIcon = icon;
        engine::GameObject* ball = kit::Node("Character", r, {0, 10}, {140, 140});
        ball->AddComponent<engine::SkeletonGraphic>();
        // Starts hidden; Show decides between the ball and the icon.
        ball->SetActive(false);
        view->characterAnim = ball;
        view->txtQuantity = kit::MakeText(r, "TxtQuantity", "", {0, -85}, {200, 56}, 44, kit::TextYellow(), true, 4);
        (i == 0 ? card->firstDailyResourceItem : card->secondDailyResourceItem) = view;
      }
      auto* check = kit::MakeImage(node, "Checkmark", "daily_check", {size[d].x / 2 - 42, size[d].y / 2 - 42}, {84, 84});
      card->imgClaimCheckmark = check->gameObject();
      // Activated only now that count, day index and reward views are set, because Awake and Start
      // read them.
      node->SetActive(true);
      box->dailyRewardItems.push_back(card);
    }
    auto* claim = kit::MakeButton(f.body, "BtnClaim", Localization::Get("common_claim"), kit::ButtonStyle::Primary, "",
                                  {-260, -380}, {440, 140});
    kit::Bind(claim, [h] { if (h) h->Claim(); });
    box->btnClaim = claim->gameObject();
    auto* x2 = kit::MakeButton(f.body, "BtnClaimX2", Localization::Get("daily_reward_double"), kit::ButtonStyle::Gold,
                               kit::IconSprite(kit::IconKind::Video), {260, -380}, {440, 140});
    kit::Bind(x2, [h] { if (h) h->ClaimX2(); });
    box->btnClaimX2 = x2->gameObject();
    box->txtClaimed = kit::MakeText(f.body, "TxtClaimed", Localization::Get("daily_reward_claimed"), {0, -380}, {1200, 70}, 42,
                                    kit::TextDark(), true)->gameObject();
    // Stands above the button row and is hidden at each opening and each new video request, so it
    // speaks only of the latest try.
    box->txtNotVideo = kit::MakeText(f.body, "TxtNotVideo", Localization::Get("common_video_not_available"), {0, -300},
                                     {1200, 44}, 30, Color{0.85f, 0.15f, 0.1f, 1}, true)->gameObject();
    return f.root;
  });
}

}  // namespace game
