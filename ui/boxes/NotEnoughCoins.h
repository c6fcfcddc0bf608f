#pragma once
// NotEnoughCoins: the notice a failed coin purchase opens with the missing
// amount. It draws above the popup it covers (order 22) and closes itself as
// soon as enough coins have arrived (a rewarded video, a gift, the shop).
#include "engine/core/Event.h"
#include "ui/BaseBox.h"


#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game {

class NotEnoughCoins : public BaseBox {
 public:
  static inline engine::Handle<NotEnoughCoins> instance;
  engine::Handle<engine::Text> txtCoinsMissing;
  engine::Handle<engine::GameObject> btnShop;
  int coisMissing = 0;  // missing when opened
  int currCoins = 0;    // held when opened

  /// Loads the box if needed and shows `coinsMissing` (a negative amount shows 0).
  static NotEnoughCoins* Setup(int coinsMissing);
  /// What is still missing now.
  int Missing() const;
  /// The shop button: closes this notice; the shop panel opens once it exists.
  void ShopClick();

  void OnEnableBox() override;
  void OnDisableBox() override;
  std::string ClassName() const override { return "NotEnoughCoins"; }
  static void RegisterTemplate();

 private:
  void OnCoinsChanged();
  engine::Subscription coinSub_;
};

}  // namespace game
