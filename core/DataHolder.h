#pragma once
// DataHolder: the read-only character table and the resource pictures, loaded
// once from assets/Data/DataHolder.json:
//
//   { "characters": [ { "detail": "CharacterMeow", "name": "Meow", "skinName": "ball_meow",
//                       "animName": "idle", "isPremium": false, "sprite": "ball_meow",
//                       "look": { "body": "#ffb74d", "accent": "#6d3b0f", "accessoryColor": "#ffb74d",
//                                 "pattern": "stripes", "accessories": ["cat_ears"] } }, ... ],
//     "defaultResourceTypeSprites": { "Coin": "icon_coin", ... },
//     "resourceSpriteListDictionary": { "Coin": { "sprites": [ "coin_pile_1", ... ] }, ... } }
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/CharacterInfo.h"
#include "core/ResourceItem.h"
#include "core/SingletonScriptableObject.h"

namespace game {

struct SpriteArray {
  std::vector<std::string> sprites;
};

class DataHolder : public SingletonScriptableObject<DataHolder> {
 public:
  /// In table order; each character appears once.
  std::vector<CharacterInfo> characters;
  std::map<ResourceType, std::string> defaultResourceTypeSprites;
  /// Piles of growing size for coins and gems.
  std::map<ResourceType, SpriteArray> resourceSpriteListDictionary;

  /// The row of a character, or null when the table has none.
  const CharacterInfo* GetCharacter(ResourceDetail detail) const;
  /// Grants a random character the player does not own yet and returns a copy
  /// of `item` naming it; nothing (and nothing granted) when every character is owned.
  std::optional<ResourceItem> RandomCharacter(const ResourceItem& item) const;
  /// The pile picture for `number` coins or gems: one step bigger every 50.
  /// Nothing for other types, an empty list or a negative number.
  std::optional<std::string> GetSpriteResource(ResourceType type, int number) const;

  /// Hands every character's look to the ball art, under its skin name.
  void RegisterSkins() const;

  /// Fills the table from JSON; false with a message naming `file` and the field.
  bool LoadFromJson(const engine::Json& json, const std::string& file, std::string& error);
};

}  // namespace game
