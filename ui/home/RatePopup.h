#pragma once
// The rating popup ("Box/PopupRate"): asks whether the player enjoys the game.
// It first asks the review manager for a review ticket and opens only when
// the request succeeded. Yes launches the in-app review with the ticket (the
// store page without one); Yes and No both store "rated" so it is not asked again.
#include <string>

#include "engine/core/Routine.h"
#include "ui/BaseBox.h"

namespace game {

class RatePopup : public BaseBox {
 public:
  static inline engine::Handle<RatePopup> instance;
  engine::Handle<engine::GameObject> dialogAsk, panelFeedbackThank;

  static RatePopup* Setup();
  /// Prepares the review and shows the popup when the preparation succeeded.
  void InitAndShow();
  void InitGooglePlayReview() { InitAndShow(); }
  void YesButtonClick();
  void NoButtonClick();
  void ClosePopup() { Close(); }

  void OnEnableBox() override;
  std::string ClassName() const override { return "RatePopup"; }
  static void RegisterTemplate();

 private:
  static engine::Routine Prepare(engine::Handle<RatePopup> popup);
};

}  // namespace game
