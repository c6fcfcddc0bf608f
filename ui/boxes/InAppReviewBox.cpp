/*
 * Hooks a star-rating box into the review service and turns the closing of that box into one
 * callback. Install hands the service a lambda that loads the box through Setup, which stores the
 * callback, clears the stars and arms OnCloseBox before the box is shown. The close, "Not now" and
 * "Submit" buttons all just call Close, so the service hears true whichever was pressed and the
 * star count stays inside the box.
 */
#include "ui/boxes/InAppReviewBox.h"

#include "engine/ui/Localization.h"
#include "services/InAppReview.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"

namespace game {

void InAppReviewBox::Install() {
  InAppReviewService::SetReviewPrompt([](std::function<void(bool)> done) {
    // Setup gets a copy of `done`, so the original can still be called here when no box was
    // loaded.
    auto* box = Setup(done);
    if (!box) {
      done(false);  // the launch failed: the service opens the store page
      return;
    }
    box->Show();
  });
}

InAppReviewBox* InAppReviewBox::Setup(std::function<void(bool)> done) {
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  box->done_ = std::move(done);
  box->SetStars(0);
  box->OnCloseBox = [h = engine::Handle<InAppReviewBox>(box)] {
    auto* b = h.Get();
    if (!b) return;
    // The callback is moved out and the member cleared before the call: a second close then
    // reports nothing, and a callback that sets the box up again does not have its new `done_`
    // wiped.
    auto finished = std::move(b->done_);
    b->done_ = nullptr;
    if (finished) finished(true);
  };
  return box;
}

// Stars with an index below `count` turn white and the rest grey: 3 lights indices 0 to 2 and dims
// 3 and 4.
void InAppReviewBox::SetStars(int count) {
  stars_ = count;
  for (int i = 0; i < STARS; ++i)
    if (auto* s = stars[i].Get()) s->color = i < count ? engine::Color{1, 1, 1, 1} : engine::Color{0.45f, 0.4f, 0.5f, 0.55f};
}

void InAppReviewBox::RegisterTemplate() {
  RegisterBoxTemplate(PATH, [] {
    using engine::Localization;
    auto f = kit::BuildBoxFrame("InAppReview", Localization::Get("review_title"), {1100, 720});
    auto* box = f.root->AddComponent<InAppReviewBox>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    kit::Bind(f.close, [h = engine::Handle<InAppReviewBox>(box)] {
      if (h) h->Close();
    });
    kit::MakeText(f.body, "TxtMessage", Localization::Get("review_text"), {0, 170}, {960, 120}, 42, kit::TextDark(),
                  false);
    for (int i = 0; i < STARS; ++i) {
      auto* star = kit::MakeRoundButton(f.body, "BtnStar" + std::to_string(i + 1), kit::IconSprite(kit::IconKind::Star),
                                        {-320.f + i * 160.f, 10}, 140);
      box->stars[i] = star->gameObject()->GetComponent<engine::Image>();
      // `i` is captured by value, so each button keeps its own index; the first star (i = 0) sets
      // a count of 1.
      kit::Bind(star, [h = engine::Handle<InAppReviewBox>(box), i] {
        if (h) h->SetStars(i + 1);
      });
    }
    auto* later = kit::MakeButton(f.body, "BtnNotNow", Localization::Get("review_not_now"), kit::ButtonStyle::Secondary,
                                  "", {-230, -200}, {400, 130});
    auto* submit = kit::MakeButton(f.body, "BtnSubmit", Localization::Get("review_submit"), kit::ButtonStyle::Primary, "",
                                   {230, -200}, {400, 130});
    for (auto* b : {later, submit})
      kit::Bind(b, [h = engine::Handle<InAppReviewBox>(box)] {
        if (h) h->Close();
      });
    return f.root;
  });
}

}  // namespace game
