#pragma once
// A data asset holding a list of resource items (a reward table, a shop's
// rows). Each collection is its own JSON file under assets/Data:
//   { "items": [ { "type": "Coin", "quantity": 100 }, ... ] }
#include <optional>
#include <string>
#include <vector>

#include "core/ResourceItem.h"

namespace game {

struct ResourceItemCollection {
  std::vector<ResourceItem> items;

  /// Loads "Data/<name>" (assets/Data/<name>.json). Nothing, with a message
  /// naming the file and the field, when it is missing or has a wrong shape.
  static std::optional<ResourceItemCollection> Load(const std::string& path, std::string& error);
  static std::optional<ResourceItemCollection> FromJson(const engine::Json& json, const std::string& file,
                                                        std::string& error);
};

}  // namespace game
