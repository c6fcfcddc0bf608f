/*
 * Runs a room of ten chests in which a press turns into a prize, paid for with a key or with one
 * rewarded video. OpenChest picks the way of paying, OpenChestPrize draws through ShopPurchase and
 * hands the result to the chest's InitGiftChest, and LostKey or ChestFourthRewardedAdsClosed then
 * updates the room. The key total lives in GameData, while maxChest counts the chests still to
 * open and getMoreKey the place reached in the key bar. OnEnableBox must reset these before play,
 * because the same box can be shown again. Setup stores the level before Init, as both the big
 * prize and the draws depend on it.
 */
#include "ui/boxes/PopupTreasureChest.h"

#include "core/Constants.h"
#include "core/DataHolder.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Localization.h"
#include "level/elements/RewardedVideo.h"
#include "progression/GiftData.h"
#include "progression/ShopPurchase.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigManager.h"
#include "ui/BoxSetup.h"
#include "ui/fx/UIEffects.h"
#include "ui/kit/UIKit.h"
#include "ui/shop/ShopArt.h"

namespace game {

using engine::Color;
using engine::Localization;

namespace {
// Switches an object on or off, and does nothing when the handle is empty, so callers need no
// check of their own.
void Active(const engine::Handle<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}
}  // namespace

// --- one chest -------------------------------------------------------------------------------

void ChestElement::InitGiftChest(int quantity, const std::string& iconSprite, const std::string& skin) {
  // Set before anything is drawn, because OpenChest and the video callback test this flag to
  // refuse a second prize from the same chest.
  opened = true;
  Active(gift, true);
  if (auto* img = chestImage.Get()) img->SetSprite("chest_open");
  if (auto* b = button.Get()) b->SetInteractable(false);
  // The icon name decides the whole look: with one, the picture and the amount show and the
  // character hides; without one, it is the other way round.
  const bool withIcon = !iconSprite.empty();
  if (auto* t = txtNumber.Get()) {
    t->gameObject()->SetActive(withIcon);
    t->SetText("+" + std::to_string(quantity));
  }
  if (auto* i = icon.Get()) {
    i->gameObject()->SetActive(withIcon);
    if (withIcon) i->SetSprite(iconSprite);
  }
  if (auto* c = character.Get()) {
    c->gameObject()->SetActive(!withIcon);
    // The skin is set both as the starting value and on the live skeleton, so it holds whether or
    // not the graphic has already started.
    c->initialSkinName = skin;
    c->SetSkin(skin);
    c->state().SetAnimation(0, "idle", true);
  }
  if (auto* g = gift.Get()) {
    // The gift starts at 30% and grows to full size in 0.35 s. OutBack carries it slightly past
    // full size before it settles.
    g->transform().SetLocalScale({0.3f, 0.3f});
    engine::Tween::Scale(g->transform(), {1, 1}, 0.35f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
}

// Undoes what InitGiftChest shows. The icon, number and skin keep their old values, which does no
// harm as the gift is hidden and InitGiftChest writes them again before the next showing.
void ChestElement::ResetChest() {
  opened = false;
  Active(gift, false);
  Active(confetti, false);
  if (auto* img = chestImage.Get()) img->SetSprite("chest_closed");
  if (auto* b = button.Get()) b->SetInteractable(true);
}

// --- the room -----------------------------------------------------------------------------------

PopupTreasureChest* PopupTreasureChest::Setup(int level) {
  // LoadBox can yield no box, so callers must be ready for a null result.
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  // Must come before Init, which looks up the prize row by this level.
  box->level = level;
  box->Init();
  return box;
}

// Fills what depends on the level and the wallet. The per-visit counters are not touched here;
// OnEnableBox resets them.
void PopupTreasureChest::Init() {
  RefreshWallet();
  // The row's last character is the room's big prize, shown beside the chests.
  ResourceDetail prizeCharacter = ResourceDetail::None;
  // Without a row, or with no character in it, prizeCharacter stays None. Each character found
  // replaces the one before, so the last one wins.
  if (const GiftRow* row = GiftData::Instance().RowFor(level))
    for (auto& item : row->resourceItems)
      if (item.type == ResourceType::Character) prizeCharacter = item.detail;
  if (auto* b = ball.Get()) {
    const CharacterInfo* info = DataHolder::Instance().GetCharacter(prizeCharacter);
    // With no character record the ball is hidden rather than shown with a wrong skin.
    b->gameObject()->SetActive(info != nullptr);
    if (info) {
      b->initialSkinName = info->skinName;
      b->SetSkin(info->skinName);
      b->state().SetAnimation(0, info->animName.empty() ? "idle" : info->animName, true);
    }
  }
}

void PopupTreasureChest::OnEnableBox() {
  BaseBox::OnEnableBox();
  engine::AudioManager::StopAllPlaylists();
  GameData::SetTreasurePopupOpenCount(GameData::TreasurePopupOpenCount() + 1);
  // OpenChestPrize raises this before each draw, so the first draw of a visit is number 1.
  openChestCount = 0;
  maxChest = CHESTS;
  // The number of slots still lit in the current bar. LostKey lowers it first and then uses it as
  // the index of the slot to dim, so 3 leads to slot 2.
  getMoreKey = 3;
  getFourKey = false;
  onceOpenChestAds = false;
  keyCount = 0;
  currentChest = {};
  for (auto& c : chests)
    if (auto* e = c.Get()) e->ResetChest();
  // Lights one slot per key, up to three. With 2 keys, slots 0 and 1 are lit and slots 2 and 3 are
  // dim.
  for (int i = 0; i < 4; ++i) DimSlot(i, i >= std::min(3, GameData::Keys()));
  // The fourth slot stays hidden until a video brings four keys. The size test keeps the index
  // valid if the bar has fewer slots.
  Active(imgKeys.size() > 3 ? imgKeys[3] : engine::Handle<engine::GameObject>{}, false);
  // A player who arrives without keys sees the video offer and the way out at once, in place of
  // the tap hint.
  const bool keys = GameData::Keys() > 0;
  Active(getMore, !keys);
  Active(btnNoThanks, !keys);
  Active(txtTapToChest, keys);
  Active(objContinueContainer, false);
  Active(notVideo, false);
  UpdateGetMoreLabel();
}

// This runs however the box is closed, so the No Thanks and Continue buttons need not clear the
// keys themselves.
void PopupTreasureChest::OnDisableBox() {
  BaseBox::OnDisableBox();
  GameData::SetKeys(0);  // keys not spent are lost
}

int PopupTreasureChest::Keys() const { return GameData::Keys(); }

// A held key is always used first; the video way is open only with no keys, once per visit, and
// when the remote switch allows it. Chests already opened, and presses after the last chest, are
// ignored.
void PopupTreasureChest::OpenChest(ChestElement* chest) {
  if (!chest || chest->opened || maxChest <= 0) return;
  if (GameData::Keys() > 0) {
    OpenChestPrize(chest, true);
    // Raised after the prize is logged, so LogOpenChest gets the number of earlier key openings: 0
    // for the first chest.
    ++keyCount;
    // Runs after OpenChestPrize because it reads the key total that the draw has left behind.
    LostKey();
    return;
  }
  if (!onceOpenChestAds && RemoteConfigManager::GetBool(RemoteConfigManager::ENABLE_CLICK_CHEST_4)) {
    // The video callback brings just a success flag, so the pressed chest is remembered here for
    // it.
    currentChest = chest;
    Active(notVideo, false);
    // The callbacks hold a handle and test it, because the room may be gone by the time the video
    // ends.
    engine::Handle<PopupTreasureChest> h = this;
    RewardedVideo::Show("popup_treasure_chest_open_chest", {[h] { if (h) h->ShowNotVideo(); }, nullptr,
                                                            [h](bool ok) { if (h) h->ChestFourthRewardedAdsClosed(ok); }});
  }
}

// Ends the one opening that needs no key. LostKey is not called, so the key bar stays as it is and
// maxChest is lowered here instead.
void PopupTreasureChest::ChestFourthRewardedAdsClosed(bool success) {
  ChestElement* chest = currentChest.Get();
  // The chest and the once flag are tested again, as either may have changed since the video was
  // asked for. The notice appears just for a video that failed.
  if (!success || !chest || chest->opened || onceOpenChestAds) {
    if (!success) ShowNotVideo();
    return;
  }
  OpenChestPrize(chest, false);
  onceOpenChestAds = true;
  maxChest -= 1;
  // The same closing state as in LostKey: with no chest left, every offer goes and Continue
  // appears.
  if (maxChest <= 0) {
    Active(txtTapToChest, false);
    Active(getMore, false);
    Active(btnNoThanks, false);
    Active(objContinueContainer, true);
  }
}

// Draws and shows one prize. spendKey tells the store transaction whether to take a key with the
// grant, so no key is subtracted here.
void PopupTreasureChest::OpenChestPrize(ChestElement* chest, bool spendKey) {
  engine::AudioManager::PlaySound("GiftGreeting");
  ++openChestCount;
  auto prize = ShopPurchase::OpenChest(GiftData::Instance(), level, openChestCount, spendKey);
  if (!prize) {
    engine::Log::Warn("PopupTreasureChest: the prize table has no row for level ", level);
    return;
  }
  GameAnalytics::LogGetItem(prize->type, prize->quantity, "using_key", "popup_treasure_chest", "open_chest");
  GameAnalytics::LogOpenChest(chest->id, keyCount, prize->type, prize->quantity);
  const bool money = prize->type == ResourceType::Coin || prize->type == ResourceType::Gem;
  if (money) {
    // Coins or gems burst from the chest and fly to their counter.
    auto* target = prize->type == ResourceType::Coin ? imgcoins.Get() : imgGem.Get();
    auto* chestRt = chest->GetComponent<engine::RectTransform>();
    engine::GameObject* fx = kit::Node("ClaimFx", gameObject(), {0, 0}, {10, 10});
    // The burst becomes a sibling of the chest, so that the chest's anchored position has the same
    // meaning for it. The chest laid out at (-170, 150) gets its burst at (-170, 190).
    fx->transform().SetParent(chest->transform().parent(), false);
    fx->GetComponent<engine::RectTransform>()->SetAnchoredPosition(chestRt->anchoredPosition() + engine::Vec2{0, 40});
    auto kind = prize->type == ResourceType::Coin ? kit::IconKind::Coin : kit::IconKind::Gem;
    for (int i = 0; i < 8; ++i) kit::MakeIcon(fx, "Piece" + std::to_string(i), kind, {0, 0}, 56);
    auto* burst = fx->AddComponent<ClaimCoinFx>();
    burst->spread = 120;
    if (target) burst->PlayCoin(target->transform().position());
    // The burst is removed after 3 s; nothing else clears it.
    engine::Destroy(fx, 3);
  }
  Active(chest->confetti, true);
  // The coin or gem pile is chosen by amount. With no matching picture the name stays empty, and
  // InitGiftChest then shows no icon.
  const std::string pile = money ? DataHolder::Instance().GetSpriteResource(prize->type, prize->quantity).value_or("") : "";
  std::string skin;
  if (prize->type == ResourceType::Character)
    if (const CharacterInfo* info = DataHolder::Instance().GetCharacter(prize->detail)) skin = info->skinName;
  // Other prizes (hearts, shields, tickets) show their own picture with the amount.
  std::string iconSprite = pile;
  // A character leaves the icon name empty on purpose, since that is what makes InitGiftChest show
  // the skin instead.
  if (!money && prize->type != ResourceType::Character) {
    auto& d = DataHolder::Instance().defaultResourceTypeSprites;
    if (auto it = d.find(prize->type); it != d.end()) iconSprite = it->second;
  }
  // Prizes without a count are shown as one.
  chest->InitGiftChest(prize->countable ? prize->quantity : 1, iconSprite, skin);
}

// Brings the bar and the buttons into line after a key opening. It ends early when no chest is
// left, and again when no key is left, so the code below runs only with both in hand.
void PopupTreasureChest::LostKey() {
  maxChest -= 1;
  getMoreKey -= 1;
  const int keys = GameData::Keys();
  if (maxChest <= 0) {
    Active(txtTapToChest, false);
    Active(getMore, false);
    Active(btnNoThanks, false);
    Active(objContinueContainer, true);
    return;
  }
  // From a full bar of three, the openings dim slots 2, 1 and 0 in turn.
  if (getMoreKey >= 0) DimSlot(getMoreKey, true);
  if (keys == 0) {
    Active(getMore, true);
    Active(btnNoThanks, true);
    Active(txtTapToChest, false);
    UpdateGetMoreLabel();
    return;
  }
  // The box is passed as a parameter and not captured: the lambda object is gone after this
  // statement, while a parameter is kept in the coroutine's own frame across the wait.
  StartCoroutine([](PopupTreasureChest* self) -> engine::Routine {
    co_await engine::WaitSecondsRealtime(1);
    self->RefreshWallet();
  }(this));
  // Reached with six keys at the start: after three openings the bar is at 0 with 3 keys left, so
  // getMoreKey returns to 3 and slots 0 to 2 light up again.
  if (getMoreKey == 0) {
    // Keys left over after a full bar: refill it without a video.
    getMoreKey = keys >= 4 ? 4 : 3;
    for (int i = 0; i < 4; ++i) DimSlot(i, i >= std::min(getMoreKey, keys));
  }
}

void PopupTreasureChest::GetMoreKeyClick() {
  // Clears the notice of an earlier failed try before asking for a new video.
  Active(notVideo, false);
  engine::Handle<PopupTreasureChest> h = this;
  RewardedVideo::Show("popup_treasure_chest_more_keys", {[h] { if (h) h->ShowNotVideo(); }, nullptr,
                                                         [h](bool ok) { if (h) h->GetMoreKeyRewardedAdsClosed(ok); }});
}

void PopupTreasureChest::GetMoreKeyRewardedAdsClosed(bool success) {
  if (!success) {
    ShowNotVideo();
    return;
  }
  AnimMoreKey();
}

// Adds the keys a finished video has earned and turns the offer back into the tap hint. Starting
// with three keys, one video of 3 and one of 4 make 10, enough for every chest.
void PopupTreasureChest::AnimMoreKey() {
  // getFourKey is still false for the first video, which takes the branch below and grants 3 keys
  // to an empty wallet.
  if (getFourKey) {
    GameData::SetKeys(GameData::Keys() + 4);
    getMoreKey = 4;
    Active(imgKeys.size() > 3 ? imgKeys[3] : engine::Handle<engine::GameObject>{}, true);
  } else if (GameData::Keys() == 0) {
    GameData::SetKeys(GameData::Keys() + 3);
    getMoreKey = 3;
  }
  // All four are lit, but after the first video slot 3 is still inactive, so three are seen.
  for (int i = 0; i < 4; ++i) DimSlot(i, false);
  Active(getMore, false);
  Active(btnNoThanks, false);
  Active(txtTapToChest, true);
  StartCoroutine([](PopupTreasureChest* self) -> engine::Routine {
    co_await engine::WaitSecondsRealtime(1);
    self->getFourKey = true;  // later videos bring 4 keys
    self->UpdateGetMoreLabel();
  }(this));
}

// A dim slot loses its frame, shows its key at 60% opacity and shrinks to 85%. An index outside
// the bar is ignored.
void PopupTreasureChest::DimSlot(int slot, bool dim) {
  if (slot < 0 || slot >= static_cast<int>(imgKeys.size())) return;
  auto* go = imgKeys[static_cast<size_t>(slot)].Get();
  if (!go) return;
  if (auto* frame = go->GetComponent<engine::Image>()) frame->SetEnabled(!dim);
  // Found by the name that RegisterTemplate gives the icon, so the two must change together.
  if (auto* key = go->transform().Find("Key"))
    if (auto* img = key->gameObject()->GetComponent<engine::Image>()) img->color = Color{1, 1, 1, dim ? 0.6f : 1};
  go->transform().SetLocalScale(dim ? engine::Vec2{0.85f, 0.85f} : engine::Vec2{1, 1});
}

void PopupTreasureChest::RefreshWallet() {
  if (auto* t = txtCoins.Get()) t->SetText(std::to_string(GameData::Coins()));
  if (auto* t = txtGems.Get()) t->SetText(std::to_string(GameData::Gems()));
}

void PopupTreasureChest::ShowNotVideo() {
  if (auto* n = notVideo.Get()) {
    n->SetActive(true);
    n->transform().SetLocalScale({0.6f, 0.6f});
    engine::Tween::Scale(n->transform(), {1, 1}, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
}

void PopupTreasureChest::UpdateGetMoreLabel() {
  if (auto* t = txtGetMore.Get())
    t->SetText(Localization::Get("chest_more_keys", {{"COUNT", getFourKey ? "4" : "3"}}));
}

void PopupTreasureChest::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_TREASURE_CHEST, [] {
    ShopArt::Register();
    auto f = kit::BuildBoxFrame("PopupTreasureChest", Localization::Get("chest_title"), {1800, 1000}, false);
    auto* box = f.root->AddComponent<PopupTreasureChest>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<PopupTreasureChest> h = box;
    engine::GameObject* body = f.body;
    box->txtCoins = kit::MakeCounter(body, "Coins", kit::IconKind::Coin, "0", {-700, 400}, 260);
    box->txtGems = kit::MakeCounter(body, "Gems", kit::IconKind::Gem, "0", {-420, 400}, 220);
    // Find uses the names given to MakeCounter above, and the result is used without a check, so a
    // renamed counter must be renamed here too.
    box->imgcoins = body->transform().Find("Coins")->gameObject()->GetComponent<engine::RectTransform>();
    box->imgGem = body->transform().Find("Gems")->gameObject()->GetComponent<engine::RectTransform>();

    // The key bar: 3 slots, a 4th after the first more-keys video.
    engine::GameObject* bar = kit::Node("Keys", body, {560, 400}, {480, 120});
    // Both fields point to the same bar; the fourth slot is shown or hidden by itself.
    box->threeKeys = bar;
    box->fourkeys = bar;
    for (int i = 0; i < 4; ++i) {
      // The slots stand 110 apart around the bar's centre, at x = -165, -55, 55 and 165.
      auto* slot = kit::MakeImage(bar, "Slot" + std::to_string(i), "kit_inset", {-165 + i * 110.f, 0}, {100, 100}, true);
      kit::MakeIcon(slot->gameObject(), "Key", kit::IconKind::Key, {0, 0}, 80);
      box->imgKeys.push_back(slot->gameObject());
    }

    // The big prize beside the chests.
    engine::GameObject* prize = kit::Node("Prize", body, {-640, 20}, {380, 560});
    kit::MakeImage(prize, "Bg", "kit_panel", {0, 0}, {380, 560}, true)->color = Color{1, 0.93f, 0.8f, 1};
    kit::MakeText(prize, "TxtPrize", Localization::Get("chest_big_prize"), {0, 220}, {340, 60}, 38, kit::TextDark(), true);
    kit::MakeImage(prize, "Glow", "particle_soft", {0, 20}, {340, 340})->color = Color{1, 0.95f, 0.5f, 0.8f};
    engine::GameObject* ballGo = kit::Node("Ball", prize, {0, 20}, {260, 260});
    box->ball = ballGo->AddComponent<engine::SkeletonGraphic>();

    // The chests: two rows of five.
    for (int i = 0; i < CHESTS; ++i) {
      // Index 7 gives column 2 and row 1, which puts that chest at (290, -140).
      int col = i % 5, row = i / 5;
      engine::GameObject* go =
          kit::Node("Chest" + std::to_string(i + 1), body, {-170 + col * 230.f, 150 - row * 290.f}, {210, 260});
      auto* chest = go->AddComponent<ChestElement>();
      chest->id = i + 1;
      kit::MakeImage(go, "Shadow", "ui_round", {0, -90}, {170, 40})->color = Color{0, 0, 0, 0.2f};
      chest->chestImage = kit::MakeImage(go, "Image", "chest_closed", {0, 0}, {210, 210});
      chest->button = go->AddComponent<engine::Button>();
      kit::Bind(chest->button.Get(), [h, c = engine::Handle<ChestElement>(chest)] { if (h && c) h->OpenChest(c.Get()); });
      engine::GameObject* confetti = kit::Node("Confetti", go, {0, 40}, {200, 200});
      kit::MakeImage(confetti, "Burst", "particle_star", {0, 0}, {240, 240})->color = Color{1, 0.9f, 0.35f, 0.8f};
      chest->confetti = confetti;
      engine::GameObject* gift = kit::Node("Gift", go, {0, 40}, {200, 200});
      chest->gift = gift;
      chest->icon = kit::MakeImage(gift, "Icon", "coin_pile_1", {0, 20}, {120, 120});
      chest->icon->preserveAspect = true;
      chest->txtNumber = kit::MakeText(gift, "TxtNumber", "+0", {0, -60}, {200, 56}, 44, kit::TextYellow(), true, 4);
      engine::GameObject* ch = kit::Node("Character", gift, {0, 10}, {150, 150});
      chest->character = ch->AddComponent<engine::SkeletonGraphic>();
      // Puts each new chest in its closed state, with gift and confetti hidden.
      chest->ResetChest();
      box->chests.push_back(chest);
    }

    box->txtTapToChest = kit::MakeText(body, "TxtTapToChest", Localization::Get("chest_tap_hint"), {290, -360}, {900, 64},
                                       44, kit::TextDark(), true)->gameObject();
    // The hint pulses without end, between its own size and 106%.
    engine::Tween::Scale(box->txtTapToChest->transform(), {1.06f, 1.06f}, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
    box->notVideo = kit::MakeText(body, "TxtNotVideo", Localization::Get("common_video_not_available"), {290, -300},
                                  {900, 50}, 32, Color{0.85f, 0.15f, 0.1f, 1}, true)->gameObject();
    engine::GameObject* more = kit::Node("GetMore", body, {120, -390}, {520, 150});
    auto* moreBtn = kit::MakeButton(more, "BtnGetMore", "", kit::ButtonStyle::Primary, kit::IconSprite(kit::IconKind::Video),
                                    {0, 0}, {520, 140});
    kit::Bind(moreBtn, [h] { if (h) h->GetMoreKeyClick(); });
    if (auto* l = moreBtn->transform().Find("Label")) box->txtGetMore = l->gameObject()->GetComponent<engine::Text>();
    box->getMore = more;
    // Closing from here also gives up any unspent keys, through OnDisableBox.
    auto* no = kit::MakeButton(body, "BtnNoThanks", Localization::Get("common_no_thanks"), kit::ButtonStyle::Secondary, "",
                               {560, -390}, {320, 110});
    kit::Bind(no, [h] { if (h) h->Close(); });
    box->btnNoThanks = no->gameObject();
    // Covers the same ground as the two buttons above, so they must be hidden whenever this one
    // shows.
    engine::GameObject* cont = kit::Node("ObjContinueContainer", body, {290, -390}, {460, 150});
    auto* contBtn = kit::MakeButton(cont, "BtnContinue", Localization::Get("chest_continue"), kit::ButtonStyle::Primary, "",
                                    {0, 0}, {460, 140});
    kit::Bind(contBtn, [h] { if (h) h->Close(); });
    box->objContinueContainer = cont;
    return f.root;
  });
}

}  // namespace game
