#pragma once
// The small notices: not enough stars for a world (NotEnoughStars), levels
// beyond the last one (ComingSoon) and no internet connection for a video
// (PopupNoInternet, a fixed message with a close button).
#include "ui/BaseBox.h"


#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game {

class NotEnoughStars : public BaseBox {
 public:
  static inline engine::Handle<NotEnoughStars> instance;
  engine::Handle<engine::Text> txtCurrentStar;
  engine::Handle<engine::SkeletonGraphic> character;
  engine::Handle<engine::Text> txtMessage;

  /// Shows the player's stars out of `totalStar` and the selected character.
  static NotEnoughStars* Setup(int totalStar);
  /// The map button: back to the world map.
  void ShowMapMenu();
  std::string ClassName() const override { return "NotEnoughStars"; }
  static void RegisterTemplate();
};

class ComingSoon : public BaseBox {
 public:
  static inline engine::Handle<ComingSoon> instance;
  engine::Handle<engine::GameObject> btnClose, btnMap;

  static ComingSoon* Setup();
  /// First frame: in a level only the map button shows, elsewhere only close.
  void OnStart() override;
  void BackMap();
  std::string ClassName() const override { return "ComingSoon"; }
  static void RegisterTemplate();
};

class PopupNoInternet : public BaseBox {
 public:
  static inline engine::Handle<PopupNoInternet> instance;
  static PopupNoInternet* Setup();
  std::string ClassName() const override { return "PopupNoInternet"; }
  static void RegisterTemplate();
};

}  // namespace game
