#pragma once
// TryFreeCharacter: a stand in the level that lends a character for the rest
// of the level after a watched rewarded video.
#include <string>

#include "core/ResourceItem.h"
#include "core/ResourceType.h"
#include "engine/core/Component.h"

namespace game {

class TryFreeCharacter : public engine::Component {
 public:
  ResourceDetail resourceDetail = ResourceDetail::None;
  ResourceItem resourceItem;
  /// The character's name as a designer writes it ("CharacterChuckBolt"); read at creation.
  std::string character;

  /// At creation: the character named by the designer.
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnRewardedAdsClosed(bool success);

  std::string Placement() const;

 private:
  bool asked_ = false;
};

}  // namespace game
