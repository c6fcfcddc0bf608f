#pragma once
// GiftData: the per-level prize table of the gift box and the treasure-chest
// room (assets/Data/GiftData.json):
//   { "levels": [ { "resourceItems": [ {"type": "Coin", "quantity": 60}, ... ] }, ... ] }
// Row N - 1 serves level N; a level past the last row uses the last row, so
// the table never reads past its end. The file holds 75 rows of at least 8
// prizes (checked at load; a wrong shape refuses the file).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ResourceItem.h"
#include "core/SingletonScriptableObject.h"

namespace game {

struct GiftRow {
  std::vector<ResourceItem> resourceItems;
};

class GiftData : public SingletonScriptableObject<GiftData> {
 public:
  static constexpr size_t MIN_ROW = 8;  ///< the gift box draws from entries 0..7
  static constexpr int LEVELS = 75;     ///< a row per main level (checked at load)

  std::vector<GiftRow> levels;
  /// Rows already won in the current chest room (memory only; emptied at chest 1).
  std::set<int> claimedIndices;

  /// The row of `level`, clamped to the table (null only when the table is empty).
  const GiftRow* RowFor(int level) const;
  /// One of the row's first 8 prizes, uniformly; nothing when the row is shorter than 8.
  std::optional<ResourceItem> GetGiftBoxReward(int level) const;
  /// The prize of chest number `time` (from 1) of the current room: gems never
  /// on chest 1, characters from chest 4 on only when neither gems nor a
  /// character were won in the last 3 rooms (or one prize is left), each prize
  /// at most once per room. Records the room count of a gem or character win.
  std::optional<ResourceItem> GetTreasureChestReward(int level, int time);
  /// A prize drawn from entries 5 to the row's end (kept for the table's users; no screen asks).
  std::optional<ResourceItem> GetMagicCardReward(int level) const;
  /// The chest weights of `time` for `row` under the current store (exposed for tests).
  std::vector<int> ChestWeights(const GiftRow& row, int time) const;

  bool LoadFromJson(const engine::Json& json, const std::string& file, std::string& error);
};

}  // namespace game
