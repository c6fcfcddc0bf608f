#pragma once
// UIClaimResourcePanel: the one panel that shows any reward the caller has
// already granted: one UIClaimResourceItem per item in a centred row (two rows
// past five items), above every popup (order 30), with a greeting sound.
#include <span>
#include <string>
#include <vector>

#include "core/ResourceItem.h"
#include "ui/BaseBox.h"


#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game {

/// One shown reward: an icon (or the character's ball) and a yellow text.
class UIClaimResourceItem : public engine::Component {
 public:
  engine::Handle<engine::GameObject> staticImage;
  engine::Handle<engine::GameObject> characterAnim;
  engine::Handle<engine::Text> txtQuantity;
  ResourceItem item;
};

class UIClaimResourcePanel : public BaseBox {
 public:
  static inline engine::Handle<UIClaimResourcePanel> instance;
  static constexpr int SORTING_ORDER = 30;
  static constexpr size_t ITEMS_PER_ROW = 5;

  engine::Handle<engine::GameObject> horizontalClaimItems;
  std::string greetingSound = "GiftGreeting";
  std::vector<engine::Handle<UIClaimResourceItem>> resourceItemObjects;

  static UIClaimResourcePanel* Setup(std::span<const ResourceItem> items);
  /// Replaces the shown items with these.
  void Init(std::span<const ResourceItem> items);
  /// Fills one shown item from its reward.
  void AssignClaimResourceItem(UIClaimResourceItem& view, const ResourceItem& item);
  std::vector<ResourceItem> ShownItems() const;

  void Show() override;
  void OnStart() override;
  std::string ClassName() const override { return "UIClaimResourcePanel"; }
  static void RegisterTemplate();

 private:
  void Layout();
};

}  // namespace game
