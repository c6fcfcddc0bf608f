#pragma once
// The tuned tables the screens read (revive prices, life refill prices), loaded
// once from assets/Data/. A file whose shape is wrong is refused with a message
// naming the file and the entry; the tables then stay empty and the callers fall
// back to a safe price (never free).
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

class LifeRefillData {
 public:
  std::vector<int> prices;
  static const LifeRefillData& Get();
  int PriceFor(int levelUnlock) const;
  static std::string Parse(const std::string& text, LifeRefillData& out);
};

/// The gift box and chest rewards: a row per main level, at least 8 items each
/// (the gift box takes entries 0..7, the chests all of them).
class GiftData {
 public:
  static constexpr int LEVELS = 75, MIN_ITEMS = 8;
  std::vector<std::vector<ResourceItem>> levels;
  static const GiftData& Get();
  static std::string Parse(const std::string& text, GiftData& out);
};

/// The Christmas gifts of event levels 3, 5, 8 and 10 (gift index 0..3).
class GiftDataNoel {
 public:
  static constexpr int GIFTS = 4;
  std::vector<std::vector<ResourceItem>> giftNoels;
  static const GiftDataNoel& Get();
  static std::string Parse(const std::string& text, GiftDataNoel& out);
};

/// The loading screen's backgrounds by world index (main worlds, then bonus levels).
class BackgroundData {
 public:
  std::vector<std::string> backgrounds;
  static const BackgroundData& Get();
  static std::string Parse(const std::string& text, BackgroundData& out);
};

/// Loads and checks every table; returns the problems found (logged as errors).
std::vector<std::string> CheckDataAssets();

}  // namespace game
