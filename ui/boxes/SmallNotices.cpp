/*
 * Builds three small message boxes and fills in what changes between showings. Each
 * RegisterTemplate hands over a builder that lays out the box and binds its buttons, and each
 * Setup gets the box through LoadBox. NotEnoughStars writes its star counts and character on every
 * Setup, ComingSoon picks its one button when it starts, and PopupNoInternet has nothing to fill
 * in.
 */
#include "ui/boxes/SmallNotices.h"

#include "core/Constants.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"

namespace game {

namespace {
// Makes a button close its box. The click holds a handle and tests it, so a press after the box is
// gone does nothing.
template <typename T>
void CloseOnClick(engine::Button* b, T* box) {
  kit::Bind(b, [h = engine::Handle<T>(box)] { if (h) h->Close(); });
}
}  // namespace

// --- NotEnoughStars -------------------------------------------------------------

NotEnoughStars* NotEnoughStars::Setup(int totalStar) {
  // The template holds placeholder texts, so the real values are written on every call. With 12
  // stars held and 30 needed, the counter reads "12/30".
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  if (box->txtCurrentStar) box->txtCurrentStar->SetText(std::to_string(GameData::TotalLevelStar()) + "/" + std::to_string(totalStar));
  if (box->txtMessage) box->txtMessage->SetText(engine::Localization::Get("not_enough_stars", {{"COUNT", std::to_string(totalStar)}}));
  if (box->character) {
    const CharacterInfo* info = GameData::SelectedCharacterInfo();
    // With no record for the selected character, the default ball stands in for it.
    box->character->initialSkinName = info ? info->skinName : "ball_default";  // before its first showing
    box->character->SetSkin(box->character->initialSkinName);
  }
  return box;
}

// Leaves through a scene load and does not call Close itself.
void NotEnoughStars::ShowMapMenu() { engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP); }

void NotEnoughStars::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::ENOUGH_STAR, [] {
    auto f = kit::BuildBoxFrame("NotEnoughStar", engine::Localization::Get("not_enough_stars_title"), {1000, 700});
    auto* box = f.root->AddComponent<NotEnoughStars>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    CloseOnClick(f.close, box);
    engine::GameObject* ball = kit::Node("Character", f.body, {-250, 40}, {260, 260});
    auto* sg = ball->AddComponent<engine::SkeletonGraphic>();
    // Set as the starting animation, as the skeleton has not begun to play while the template is
    // being built. The skin is left to Setup.
    sg->startingAnimation = "bewildered";
    box->character = sg;
    kit::MakeIcon(f.body, "Star", kit::IconKind::Star, {90, 90}, 150);
    box->txtCurrentStar = kit::MakeText(f.body, "TxtCurrentStar", "0/0", {270, 90}, {260, 100}, 70, kit::TextDark(), true);
    box->txtMessage = kit::MakeText(f.body, "TxtMessage", "", {150, -50}, {560, 150}, 42, kit::TextDark(), true);
    auto* map = kit::MakeButton(f.body, "BtnMap", engine::Localization::Get("common_map"), kit::ButtonStyle::Secondary, "",
                                {0, -240}, {420, 140});
    kit::Bind(map, [h = engine::Handle<NotEnoughStars>(box)] { if (h) h->ShowMapMenu(); });
    return f.root;
  });
}

// --- ComingSoon -----------------------------------------------------------------

ComingSoon* ComingSoon::Setup() { return LoadBox(instance); }

// Both buttons are built at the same place, so one has to be hidden. A live GameController is the
// sign of being in a level, where the map is the way on; elsewhere OK just closes the notice.
void ComingSoon::OnStart() {
  bool inLevel = GameController::instance != nullptr;
  if (inLevel && btnClose) btnClose->SetActive(false);
  if (!inLevel && btnMap) btnMap->SetActive(false);
}

// Asks for the map scene first and then closes the box.
void ComingSoon::BackMap() {
  engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
  Close();
}

// Builds both buttons active at (0, -220) and keeps their objects in btnClose and btnMap, which
// OnStart needs to hide one of them.
void ComingSoon::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::COMING_SOON, [] {
    auto f = kit::BuildBoxFrame("ComingSoon", engine::Localization::Get("coming_soon_title"), {960, 660}, false);
    auto* box = f.root->AddComponent<ComingSoon>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    kit::MakeIcon(f.body, "Lock", kit::IconKind::Lock, {0, 80}, 190);
    kit::MakeText(f.body, "TxtMessage", engine::Localization::Get("coming_soon_text"), {0, -70}, {800, 120}, 46,
                  kit::TextDark(), true);
    auto* close = kit::MakeButton(f.body, "BtnClose", engine::Localization::Get("common_ok"), kit::ButtonStyle::Primary, "",
                                  {0, -220}, {400, 130});
    CloseOnClick(close, box);
    box->btnClose = close->gameObject();
    auto* map = kit::MakeButton(f.body, "BtnMap", engine::Localization::Get("common_map"), kit::ButtonStyle::Secondary, "",
                                {0, -220}, {400, 130});
    // Bound to BackMap and not through CloseOnClick, because this button must also change the
    // scene.
    kit::Bind(map, [h = engine::Handle<ComingSoon>(box)] { if (h) h->BackMap(); });
    box->btnMap = map->gameObject();
    return f.root;
  });
}

// --- PopupNoInternet --------------------------------------------------------------

PopupNoInternet* PopupNoInternet::Setup() { return LoadBox(instance); }

// The text is fixed when the box is built, which is why Setup has no values to pass.
void PopupNoInternet::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_NO_INTERNET, [] {
    auto f = kit::BuildBoxFrame("PopupNoInternet", engine::Localization::Get("no_internet_title"), {960, 620});
    auto* box = f.root->AddComponent<PopupNoInternet>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    CloseOnClick(f.close, box);
    kit::MakeText(f.body, "TxtMessage", engine::Localization::Get("common_no_internet"), {0, 40}, {800, 180}, 46,
                  kit::TextDark(), true);
    auto* ok = kit::MakeButton(f.body, "BtnOk", engine::Localization::Get("common_ok"), kit::ButtonStyle::Primary, "",
                               {0, -200}, {400, 130});
    // The frame's own close button and OK do the same thing.
    CloseOnClick(ok, box);
    return f.root;
  });
}

}  // namespace game
