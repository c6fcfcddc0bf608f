/*
 * Loads the revive prices, Noel gifts and level rewards from JSON and answers lookups on them.
 * Each Get() calls Load once, which reads the text and hands it to the type's Parse; Parse fills a
 * local copy and moves it to the caller only when every check has passed. An empty string from
 * Parse means success, other text is the error. After a failure the table stays empty for the rest
 * of the run, so lookups have to cope with having no rows.
 */
#include "core/DataAssets.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/DataAssetReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

using nlohmann::json;

// Reads assets/Data/<name>.json into `out` through `parse`; a missing or
// malformed file leaves `out` empty and is reported once.
template <typename T>
T Load(const char* name) {
  T out;
  std::string error;
  auto text = engine::Resources::LoadText(std::string("Data/") + name + ".json", error);
  if (!text) {
    engine::Log::Error(name, ": ", error);
    return out;
  }
  // Parse receives the text alone, so it can be run on any string without the resource system.
  std::string wrong = T::Parse(*text, out);
  if (!wrong.empty()) {
    engine::Log::Error(wrong);
    out = T{};
  }
  return out;
}

// Accepts 1 to 999999. The type test must come first, as get throws on a string, and the upper
// bound makes the later get<int> fit.
bool PositiveInt(const json& v) { return v.is_number_integer() && v.get<long long>() > 0 && v.get<long long>() < 1000000; }

}  // namespace

std::string ReviveData::Parse(const std::string& text, ReviveData& out) {
  const std::string file = "Data/ReviveData.json";
  // The false turns exceptions off: broken JSON comes back as a discarded value, which the next
  // test catches.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array())
    return file + ": expected an object with a \"levels\" array";
  if (j["levels"].size() != LEVELS)
    return file + ": \"levels\" has " + std::to_string(j["levels"].size()) + " rows, expected " + std::to_string(LEVELS);
  ReviveData d;
  for (size_t i = 0; i < j["levels"].size(); ++i) {
    const json& row = j["levels"][i];
    std::string where = file + ": levels[" + std::to_string(i) + "]";
    if (!row.is_object() || !row.contains("prices") || !row["prices"].is_array() || row["prices"].size() != PRICES)
      return where + ": expected \"prices\" with " + std::to_string(PRICES) + " entries";
    LevelRevive lr;
    for (size_t k = 0; k < PRICES; ++k) {
      if (!PositiveInt(row["prices"][k])) return where + ".prices[" + std::to_string(k) + "]: expected a positive whole price";
      int p = row["prices"][k].get<int>();
      // A later revive of the same level never costs less than the one before.
      if (k > 0 && p < lr.prices.back()) return where + ".prices[" + std::to_string(k) + "]: cheaper than the revive before";
      // Pushing after the checks means prices.back() is the previous price at the next k. Prices
      // 50, 50, 80 pass; 50, 40 fails at prices[1].
      lr.prices.push_back(p);
    }
    d.levels.push_back(std::move(lr));
  }
  out = std::move(d);
  return "";
}

const ReviveData& ReviveData::Get() {
  static const ReviveData data = Load<ReviveData>("ReviveData");
  return data;
}

int ReviveData::PriceFor(int level, int count) const {
  if (levels.empty()) return NOEL_PRICE;  // a refused table: a revive is still never free
  // Levels count from 1 and rows from 0, so level 3 reads row 2. Levels below 1 use the first row
  // and levels past the end use the last.
  int row = std::clamp(level - 1, 0, static_cast<int>(levels.size()) - 1);
  // count is the number of revives already used: 0 gives the first price, and once the list runs
  // out the last price repeats.
  int entry = std::clamp(count, 0, PRICES - 1);
  return levels[static_cast<size_t>(row)].prices[static_cast<size_t>(entry)];
}

namespace {

// A list of resource items at `field` of `row`, at least `min` of them.
std::vector<ResourceItem> Items(const json& row, const std::string& field, const char* name, size_t min,
                                DataAssetReader& reader) {
  std::vector<ResourceItem> items;
  const json* list = reader.Member(row, field, name, true);
  std::string at = field + "." + name;
  if (!list) return items;
  if (!list->is_array() || list->size() < min) {
    reader.Fail(at, "expected an array of at least " + std::to_string(min) + " items");
    return items;
  }
  // A bad item does not end the loop; the reader keeps the first error, and the caller throws the
  // whole list away.
  for (size_t k = 0; k < list->size(); ++k) items.push_back(ResourceItem::FromJson((*list)[k], reader, DataAssetReader::Index(at, k)));
  return items;
}

// The rows of `name` in `text`: exactly `rows` of them (0: any number but none).
template <typename Row>
std::string Table(const std::string& file, const std::string& text, const char* name, size_t rows, Row row) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains(name) || !j[name].is_array())
    return file + ": expected an object with a \"" + name + "\" array";
  // With rows at 0 only an empty array is refused; otherwise the size must match exactly.
  if (rows ? j[name].size() != rows : j[name].empty())
    return file + ": \"" + name + "\" has " + std::to_string(j[name].size()) + " rows, expected " +
           (rows ? std::to_string(rows) : std::string("at least 1"));
  DataAssetReader reader(file);
  // Stops after the first row that fails. That row may already have been added to the caller's
  // local table, which is why Parse discards it on error.
  for (size_t i = 0; i < j[name].size() && reader.ok(); ++i) row(j[name][i], DataAssetReader::Index(name, i), reader);
  return reader.ok() ? "" : reader.error();
}

}  // namespace

std::string GiftDataNoel::Parse(const std::string& text, GiftDataNoel& out) {
  GiftDataNoel d;
  // The name occurs at two depths, so an error path can read "giftNoels[2].giftNoels[0]": third
  // gift, first item.
  std::string wrong = Table("Data/GiftDataNoel.json", text, "giftNoels", GIFTS, [&](const json& row, const std::string& at, DataAssetReader& r) {
    d.giftNoels.push_back(Items(row, at, "giftNoels", 1, r));
  });
  if (wrong.empty()) out = std::move(d);
  return wrong;
}

const GiftDataNoel& GiftDataNoel::Get() {
  static const GiftDataNoel data = Load<GiftDataNoel>("GiftDataNoel");
  return data;
}

std::string LevelRewardData::Parse(const std::string& text, LevelRewardData& out) {
  LevelRewardData d;
  std::string wrong = Table("Data/LevelRewardData.json", text, "levelRewards", LEVELS,
                            [&](const json& row, const std::string& at, DataAssetReader& r) {
                              // Returning here skips the push; the recorded error then ends
                              // Table's loop.
                              if (!row.is_object() || !row.contains("totalCoin") || !PositiveInt(row["totalCoin"]))
                                return r.Fail(at, "expected a positive whole \"totalCoin\"");
                              d.levelRewards.push_back({row["totalCoin"].get<int>()});
                            });
  if (wrong.empty()) out = std::move(d);
  return wrong;
}

const LevelRewardData& LevelRewardData::Get() {
  static const LevelRewardData data = Load<LevelRewardData>("LevelRewardData");
  return data;
}

int LevelRewardData::CoinsFor(int level) const {
  // Unlike PriceFor, this does not clamp: a level outside the table earns 0 coins, and so does
  // every level when the table failed to load.
  if (level < 1 || level > static_cast<int>(levelRewards.size())) return 0;
  return levelRewards[static_cast<size_t>(level - 1)].totalCoin;
}

}  // namespace game
