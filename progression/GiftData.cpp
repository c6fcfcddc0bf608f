/*
 * Draws prizes from a per-level table that is checked when it loads. RowFor picks the row for each
 * draw. The chest draw is weighted: ChestWeights reads claimedIndices and the stored popup counts,
 * and GetTreasureChestReward then updates both, so each chest changes the odds of the next. Chests
 * of a room must be asked for in order, starting with time 1, which empties claimedIndices.
 */
#include "progression/GiftData.h"

#include <algorithm>

#include "core/DataAssetReader.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

const GiftRow* GiftData::RowFor(int level) const {
  if (levels.empty()) return nullptr;
  // The level just played may be past the table (or 0 from a stray call): clamp.
  int index = std::clamp(level - 1, 0, static_cast<int>(levels.size()) - 1);
  return &levels[static_cast<size_t>(index)];
}

std::optional<ResourceItem> GiftData::GetGiftBoxReward(int level) const {
  const GiftRow* row = RowFor(level);
  if (!row || row->resourceItems.size() < MIN_ROW) {
    engine::Log::Warn("GiftData: no gift row of 8 prizes for level ", level);
    return std::nullopt;
  }
  // The upper bound is exclusive, so 8 draws indexes 0 to 7 even from a longer row.
  return row->resourceItems[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(MIN_ROW)))];
}

std::vector<int> GiftData::ChestWeights(const GiftRow& row, int time) const {
  const int count = static_cast<int>(row.resourceItems.size());
  const int n = GameData::TreasurePopupOpenCount();
  // Both gaps must exceed 3: at count 10, a last gem at 6 and a last character at 5 make this
  // true, but a last gem at 7 gives a gap of 3 and makes it false.
  const bool stale = n - GameData::LastGemReceiveInTreasure() > 3 && n - GameData::LastCharacterReceiveInTreasure() > 3;
  int unclaimed = 0, lastUnclaimed = -1;
  for (int i = 0; i < count; ++i)
    if (!claimedIndices.count(i)) ++unclaimed, lastUnclaimed = i;
  const bool oneLeft = unclaimed == 1;
  const bool lastOnly = oneLeft && lastUnclaimed == count - 1;
  std::vector<int> weights(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    // Claimed entries keep the weight 0 they were created with.
    if (claimedIndices.count(i)) continue;
    int& w = weights[static_cast<size_t>(i)];
    switch (row.resourceItems[static_cast<size_t>(i)].type) {
      // A character needs chest 4 or later as well as one of the two other conditions.
      case ResourceType::Character: w = time >= 4 && (stale || oneLeft) ? 5 : 0; break;
      // The same stale state that lets characters in shuts gems out.
      case ResourceType::Gem: w = time == 1 || stale ? 0 : 10; break;
      // In a row of 8, entry 0 weighs 18 and entry 7 weighs 11.
      default: w = lastOnly ? 0 : count - i + 10; break;  // earlier entries weigh more
    }
  }
  return weights;
}

std::optional<ResourceItem> GiftData::GetTreasureChestReward(int level, int time) {
  const GiftRow* row = RowFor(level);
  if (!row || row->resourceItems.empty()) return std::nullopt;
  if (time == 1) claimedIndices.clear();
  std::vector<int> weights = ChestWeights(*row, time);
  // All weights 0 draws entry 0, as RandomByWeight does.
  int index = Helper::RandomByWeight(weights);
  claimedIndices.insert(index);
  const ResourceItem& prize = row->resourceItems[static_cast<size_t>(index)];
  // The next rooms measure their gaps from this count; other prize types leave both records alone.
  const int n = GameData::TreasurePopupOpenCount();
  if (prize.type == ResourceType::Gem) GameData::SetLastGemReceiveInTreasure(n);
  if (prize.type == ResourceType::Character) GameData::SetLastCharacterReceiveInTreasure(n);
  return prize;
}

std::optional<ResourceItem> GiftData::GetMagicCardReward(int level) const {
  const GiftRow* row = RowFor(level);
  // A draw from index 5 on needs at least six entries, or the range would be empty.
  if (!row || row->resourceItems.size() <= 5) return std::nullopt;
  return row->resourceItems[static_cast<size_t>(engine::Random::Range(5, static_cast<int>(row->resourceItems.size())))];
}

bool GiftData::LoadFromJson(const engine::Json& json, const std::string& file, std::string& error) {
  DataAssetReader reader(file);
  if (const engine::Json* rows = reader.Member(json, "", "levels", true)) {
    if (!rows->is_array()) reader.Fail("levels", "expected an array");
    else
      for (size_t r = 0; r < rows->size() && reader.ok(); ++r) {
        std::string at = DataAssetReader::Index("levels", r);
        GiftRow row;
        if (const engine::Json* items = reader.Member((*rows)[r], at, "resourceItems", true)) {
          if (!items->is_array()) reader.Fail(at + ".resourceItems", "expected an array");
          else
            for (size_t i = 0; i < items->size(); ++i)
              row.resourceItems.push_back(
                  ResourceItem::FromJson((*items)[i], reader, DataAssetReader::Index(at + ".resourceItems", i)));
        }
        // Tested only while the reader is ok, so an earlier and more exact error is not followed
        // by this one.
        if (reader.ok() && row.resourceItems.size() < MIN_ROW)
          reader.Fail(at + ".resourceItems", "a row needs at least 8 prizes, has " + std::to_string(row.resourceItems.size()));
        levels.push_back(std::move(row));
      }
  }
  if (reader.ok() && levels.size() != static_cast<size_t>(LEVELS))
    reader.Fail("levels", "has " + std::to_string(levels.size()) + " rows, expected " + std::to_string(LEVELS));
  if (!reader.ok()) {
    error = reader.error();
    // Rows read before the error are dropped, so RowFor returns null instead of serving part of a
    // table.
    levels.clear();
    return false;
  }
  return true;
}

}  // namespace game
