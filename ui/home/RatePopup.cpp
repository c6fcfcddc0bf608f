/*
 * Builds the rating popup and runs its path from request to answer. InitAndShow starts Prepare,
 * which waits frame by frame for a review ticket and calls Show only if one is there; the two
 * answer buttons then store the rated flag and close the box. The review service holds the ticket
 * between Prepare and YesButtonClick.
 */
#include "ui/home/RatePopup.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/ui/Localization.h"
#include "services/InAppReview.h"
#include "ui/BoxController.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"

namespace game {

using engine::Color;
using engine::Handle;
using Loc = engine::Localization;

RatePopup* RatePopup::Setup() { return LoadBox(instance); }

void RatePopup::OnEnableBox() {
  BaseBox::OnEnableBox();
  // Yes hides the question before closing, so each opening has to bring it back.
  if (dialogAsk) dialogAsk->SetActive(true);
  if (panelFeedbackThank) panelFeedbackThank->SetActive(false);
}

void RatePopup::InitAndShow() {
  // The popup itself is not active yet: the wait runs on the box controller, which outlives it.
  BoxController::Instance().StartCoroutine(Prepare(this));
}

// Takes a handle instead of a raw pointer, because the popup may be destroyed during the frames
// spent waiting; it is looked up again before Show.
engine::Routine RatePopup::Prepare(Handle<RatePopup> popup) {
  auto& review = InAppReviewService::Instance();
  // A ticket still held from an earlier opening, for instance one answered with No, is used as it
  // is, without a new request.
  if (!review.HasTicket()) {
    review.Init();
    while (review.Requesting()) co_await engine::NextFrame();
  }
  // A failed request leaves the popup unshown.
  if (!review.HasTicket()) co_return;
  if (auto* p = popup.Get()) p->Show();
}

void RatePopup::YesButtonClick() {
  if (dialogAsk) dialogAsk->SetActive(false);
  GameData::SetRated(true);
  auto& review = InAppReviewService::Instance();
  if (review.HasTicket()) review.StartReview();  // uses the ticket up
  else review.OpenGooglePlay();
  Close();
}

void RatePopup::NoButtonClick() {
  GameData::SetRated(true);
  Close();
}

void RatePopup::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_RATE, [] {
    auto f = kit::BuildBoxFrame("PopupRate", Loc::Get("rate_title"), {1000, 700});
    auto* box = f.root->AddComponent<RatePopup>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    // The button callbacks hold a handle, so a click after the box is gone does nothing.
    Handle<RatePopup> h = box;
    kit::Bind(f.close, [h] { if (h) h->ClosePopup(); });
    engine::GameObject* ask = kit::Node("DialogAsk", f.body, {0, 0}, {900, 560});
    box->dialogAsk = ask;
    // Five stars centred on the dialog: x runs -240, -120, 0, 120, 240.
    for (int i = 0; i < 5; ++i) kit::MakeIcon(ask, "Star" + std::to_string(i + 1), kit::IconKind::Star, {-240.f + 120 * i, 130}, 110);
    kit::MakeText(ask, "TxtQuestion", Loc::Get("rate_question"), {0, -10}, {820, 120}, 46, kit::TextDark(), true);
    kit::Bind(kit::MakeButton(ask, "BtnYes", Loc::Get("rate_yes"), kit::ButtonStyle::Primary, "", {-190, -190}, {340, 130}),
              [h] { if (h) h->YesButtonClick(); });
    kit::Bind(kit::MakeButton(ask, "BtnNo", Loc::Get("rate_no"), kit::ButtonStyle::Secondary, "", {190, -190}, {340, 130}),
              [h] { if (h) h->NoButtonClick(); });
    engine::GameObject* thanks = kit::Node("PanelFeedbackThank", f.body, {0, 0}, {900, 560});
    kit::MakeText(thanks, "TxtThanks", Loc::Get("rate_thanks"), {0, 0}, {820, 120}, 50, kit::TextDark(), true);
    thanks->SetActive(false);
    box->panelFeedbackThank = thanks;
    return f.root;
  });
}

}  // namespace game
