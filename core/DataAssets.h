#pragma once
// The tuned tables the level screens read, loaded once from assets/Data/:
// revive prices (ReviveData), coins paid on a win (LevelRewardData) and the
// Christmas gifts (GiftDataNoel). The other tables have their loader beside
// their only reader: GiftData and LifeRefillData in progression/, the loading
// backgrounds in ui/loading/, the community reward as a ResourceItemCollection.
// A file whose shape is wrong is refused with a message naming the file and the
// entry; the table then stays empty and its callers fall back to a safe value
// (a revive is never free).
#include <string>
#include <vector>

#include "core/ResourceItem.h"

namespace game {

struct LevelRevive {
  std::vector<int> prices;  // 5 prices, by how often the level was revived already
};

class ReviveData {
 public:
  static constexpr int LEVELS = 75, PRICES = 5;
  static constexpr int NOEL_PRICE = 200;  // a Christmas level always costs this
  std::vector<LevelRevive> levels;
  static const ReviveData& Get();
  /// The price of a revive of `level` already revived `count` times (rows and
  /// entries clamped to the table).
  int PriceFor(int level, int count) const;
  /// Checks a parsed file; returns "" or what is wrong (file and entry).
  static std::string Parse(const std::string& text, ReviveData& out);
};

/// Coins paid on a win of main level N: row N - 1 of 75.
struct LevelReward {
  int totalCoin = 0;
};
class LevelRewardData {
 public:
  static constexpr int LEVELS = 75;
  std::vector<LevelReward> levelRewards;
  static const LevelRewardData& Get();
  /// The reward of main level `level`, 0 outside the table.
  int CoinsFor(int level) const;
  static std::string Parse(const std::string& text, LevelRewardData& out);
};

/// The Christmas gifts of event levels 3, 5, 8 and 10 (gift index 0..3).
/// Checked at start; no screen reads it until the Christmas gift box exists.
class GiftDataNoel {
 public:
  static constexpr int GIFTS = 4;
  std::vector<std::vector<ResourceItem>> giftNoels;
  static const GiftDataNoel& Get();
  static std::string Parse(const std::string& text, GiftDataNoel& out);
};

}  // namespace game
