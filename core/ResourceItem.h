#pragma once
// One thing the game grants or sells: reward tables, shop rows, gifts and
// chests are lists of these. Pictures are sprite names the renderer resolves.
#include <cstdint>
#include <string>

#include "core/DataAssetReader.h"
#include "core/ResourceType.h"

namespace game {

struct ResourceItem {
  ResourceType type = ResourceType::Coin;
  ResourceDetail detail = ResourceDetail::None;
  int32_t quantity = 0;
  int32_t price = 0;        ///< coins, where a shop row sells it
  bool countable = true;    ///< false: a claim grants exactly 1 whatever quantity says
  int32_t adsPrice = 0;     ///< rewarded videos a shop row asks for
  std::string spine;        ///< animated picture of the reward (skeleton asset name)
  std::string spriteUI;     ///< picture of the reward (sprite name)
  int32_t level = 0;        ///< level at which a reward row applies

  /// A copy of what is granted; the shop and table fields (price, adsPrice, level) are left 0.
  ResourceItem Clone() const;
  bool IsRandomCharacter() const { return type == ResourceType::Character && detail == ResourceDetail::CharacterAny; }
  void AssignCharacter(ResourceDetail d) { detail = d; }
  void ChangeQuantity(int32_t q) { quantity = q; }

  /// Reads {"type": "Coin", "detail": "None", "quantity": 100, ...}; "type" is
  /// required, the other fields default as above.
  static ResourceItem FromJson(const engine::Json& json, DataAssetReader& reader, const std::string& field);
};

}  // namespace game
