#pragma once
// LifeRefillData: the coin price of 3 lives by the player's progress (data
// asset "Data/LifeRefillData": {"levels": [{"price": N}, ...]}). Row i - 1 is
// the price for LevelUnlock i; beyond the table the last row applies.
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace game {

struct LifeRefillRow {
  int price = 0;
};

class LifeRefillData {
 public:
  /// Used when the table is missing or empty (a warning is logged once).
  static constexpr int FALLBACK_PRICE = 100;
  std::vector<LifeRefillRow> levels;

  /// The shipped table, read once.
  static const LifeRefillData& Get();
  /// Reads a table; a row that is not {"price": positive int} refuses the whole
  /// file (logged, and in `error`, naming the file and the row).
  static LifeRefillData FromJson(const engine::Json& j, const std::string& file, std::string* error = nullptr);
  int getPriceByLevel(int level) const;
};

}  // namespace game
