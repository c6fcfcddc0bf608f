/*
 * Shows the privacy choice and passes the answer back to the ads controller. The controller calls
 * the adapter installed here, which sets up the box with a callback; a button stores its answer
 * and closes the box, and the close hook delivers it. Every way of closing therefore goes through
 * that one hook.
 */
#include "ui/ads/ConsentForm.h"

#include "ZentrofaFoundation/Ads/AdsMediationController.h"
#include "engine/ui/Localization.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"

namespace game {
namespace {

class FormOfTheKit : public ZentrofaFoundation::IConsentForm {
 public:
  void Show(std::function<void(bool ok, bool personalizedAds)> dismissed) override {
    // Any dismissal counts as ok, including one without a button press; ok is false only when the
    // form could not be built, and the caller is answered at once in that case.
    auto* box = ConsentForm::Setup([dismissed](bool personalized) { dismissed(true, personalized); });
    if (!box) {
      dismissed(false, false);
      return;
    }
    box->Show();
  }
};

}  // namespace

void ConsentForm::Install() {
  ZentrofaFoundation::AdsMediationController::SetConsentForm(std::make_shared<FormOfTheKit>());
}

ConsentForm* ConsentForm::Setup(std::function<void(bool)> dismissed) {
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  box->dismissed_ = std::move(dismissed);
  // Reset on each Setup so an earlier answer cannot carry over; closing without a button then
  // reports false.
  box->choice_ = false;
  box->OnCloseBox = [h = engine::Handle<ConsentForm>(box)] {
    auto* b = h.Get();
    if (!b) return;
    // The callback is taken out and the field emptied before the call, so a repeated close reports
    // nothing and a callback stored during the call is not wiped.
    auto done = std::move(b->dismissed_);
    b->dismissed_ = nullptr;
    if (done) done(b->choice_);
  };
  return box;
}

void ConsentForm::Choose(bool personalizedAds) {
  // Must be set before Close, because the close hook reads it.
  choice_ = personalizedAds;
  Close();
}

void ConsentForm::RegisterTemplate() {
  RegisterBoxTemplate(PATH, [] {
    using engine::Localization;
    auto f = kit::BuildBoxFrame("ConsentForm", Localization::Get("consent_title"), {1320, 860}, false);
    auto* box = f.root->AddComponent<ConsentForm>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    kit::MakeIcon(f.body, "Icon", kit::IconKind::Video, {0, 230}, 130);
    kit::MakeText(f.body, "TxtMessage", Localization::Get("consent_text"), {0, 40}, {1140, 230}, 40, kit::TextDark(),
                  false);
    auto* yes = kit::MakeButton(f.body, "BtnPersonalized", Localization::Get("consent_personalized"),
                                kit::ButtonStyle::Primary, "", {-290, -190}, {540, 140});
    kit::Bind(yes, [h = engine::Handle<ConsentForm>(box)] {
      if (h) h->Choose(true);
    });
    auto* no = kit::MakeButton(f.body, "BtnNonPersonalized", Localization::Get("consent_non_personalized"),
                               kit::ButtonStyle::Secondary, "", {290, -190}, {540, 140});
    kit::Bind(no, [h = engine::Handle<ConsentForm>(box)] {
      if (h) h->Choose(false);
    });
    kit::MakeText(f.body, "TxtLater", Localization::Get("consent_later"), {0, -330}, {1140, 60}, 32, kit::TextDark(),
                  false);
    return f.root;
  });
}

}  // namespace game
