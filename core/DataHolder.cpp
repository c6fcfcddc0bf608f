/*
 * Turns the character and resource picture JSON into three in-memory tables and answers lookups on
 * them. LoadFromJson drives the loading: it clears the tables, passes one DataAssetReader through
 * the helpers, which report problems with Fail, and empties the tables again if the reader is not
 * ok, so a refused file leaves no partial data. The lookups and RegisterSkins read what that load
 * left. RandomCharacter also writes ownership to the store through GameData.
 */
#include "core/DataHolder.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "core/GameData.h"
#include "engine/core/Random.h"

namespace game {
namespace {

// "#rrggbb" or "#rrggbbaa".
bool ParseColor(const std::string& text, engine::Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Checked digit by digit because std::stoi throws on text it can't read and would accept a sign,
  // so "+f" would pass as 15.
  for (size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  // Two hex digits become 0..1: in "#ffb74d", "ff" gives 1.0, "b7" gives 183 / 255 = 0.718 and
  // "4d" gives 77 / 255 = 0.302.
  auto byte = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
  out = {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0f};
  return true;
}

// A missing field leaves `out` as it was, so the look keeps the colour BallSkin starts with.
void ReadColor(DataAssetReader& reader, const engine::Json& object, const std::string& field, const char* name,
               engine::Color& out) {
  std::string text;
  if (!reader.Member(object, field, name, false)) return;
  reader.String(object, field, name, text);
  // ok() comes first so that a value already refused by String is not judged as a colour as well.
  if (reader.ok() && !ParseColor(text, out))
    reader.Fail(DataAssetReader::Path(field, name), "expected a colour \"#rrggbb\", not \"" + text + "\"");
}

// The exact spellings accepted for "pattern"; Lookup compares them case by case, so "Stripes" is
// refused.
constexpr std::pair<const char*, engine::BallPattern> PATTERNS[] = {
    {"none", engine::BallPattern::None},     {"stripes", engine::BallPattern::Stripes},
    {"dots", engine::BallPattern::Dots},     {"bolt", engine::BallPattern::Bolt},
    {"star", engine::BallPattern::Star},     {"snowflake", engine::BallPattern::Snowflake},
    {"hearts", engine::BallPattern::Hearts}, {"band", engine::BallPattern::Band},
    {"checker", engine::BallPattern::Checker}, {"spots", engine::BallPattern::Spots},
};
constexpr std::pair<const char*, engine::BallAccessory> ACCESSORIES[] = {
    {"crown", engine::BallAccessory::Crown},       {"tiara", engine::BallAccessory::Tiara},
    {"halo", engine::BallAccessory::Halo},         {"wings", engine::BallAccessory::Wings},
    {"headband", engine::BallAccessory::Headband}, {"horns", engine::BallAccessory::Horns},
    {"cat_ears", engine::BallAccessory::CatEars},  {"antenna", engine::BallAccessory::Antenna},
    {"cap", engine::BallAccessory::Cap},           {"top_hat", engine::BallAccessory::TopHat},
    {"santa_hat", engine::BallAccessory::SantaHat}, {"bow", engine::BallAccessory::Bow},
    {"sprout", engine::BallAccessory::Sprout},
};

// N is deduced from the array, so a table can grow without a count to update. On a miss `out` is
// left untouched.
template <typename E, size_t N>
bool Lookup(const std::pair<const char*, E> (&table)[N], const std::string& name, E& out) {
  for (auto& [n, v] : table)
    if (name == n) {
      out = v;
      return true;
    }
  return false;
}

// Fills the skin in place. On a failure the skin may be half filled; LoadFromJson then drops the
// whole table.
void ReadLook(DataAssetReader& reader, const engine::Json& look, const std::string& at, engine::BallSkin& skin) {
  if (!look.is_object()) {
    reader.Fail(at, "expected an object");
    return;
  }
  ReadColor(reader, look, at, "body", skin.body);
  ReadColor(reader, look, at, "accent", skin.accent);
  ReadColor(reader, look, at, "accessoryColor", skin.accessoryColor);
  ReadColor(reader, look, at, "eyes", skin.eyes);
  // The starting value is itself a row of PATTERNS, so a look without "pattern" passes the lookup
  // below and gets None.
  std::string pattern = "none";
  reader.String(look, at, "pattern", pattern);
  if (reader.ok() && !Lookup(PATTERNS, pattern, skin.pattern))
    reader.Fail(DataAssetReader::Path(at, "pattern"), "unknown pattern \"" + pattern + "\"");
  if (const engine::Json* list = reader.Member(look, at, "accessories", false)) {
    std::string field = DataAssetReader::Path(at, "accessories");
    if (!list->is_array()) reader.Fail(field, "expected an array");
    // The ok() test keeps the loop from indexing a value that is not an array and ends it at the
    // first bad name. Accessories keep the order of the file, and a repeated name is added twice.
    for (size_t i = 0; reader.ok() && i < list->size(); ++i) {
      engine::BallAccessory accessory{};
      if (!(*list)[i].is_string() || !Lookup(ACCESSORIES, (*list)[i].get<std::string>(), accessory))
        reader.Fail(DataAssetReader::Index(field, i), "expected an accessory name such as \"crown\"");
      else skin.accessories.push_back(accessory);
    }
  }
}

CharacterInfo ReadCharacter(DataAssetReader& reader, const engine::Json& json, const std::string& field) {
  CharacterInfo c;
  reader.Detail(json, field, "detail", c.detail, true);
  reader.String(json, field, "name", c.name, true);
  reader.String(json, field, "skinName", c.skinName, true);
  reader.String(json, field, "animName", c.animName, true);
  reader.Bool(json, field, "isPremium", c.isPremium);
  reader.String(json, field, "sprite", c.sprite, true);
  // Detail can name things other than characters, so the numeric value must also lie in
  // FIRST_CHARACTER..LAST_CHARACTER. This relies on the character values being contiguous in the
  // enum.
  if (reader.ok() && (static_cast<int>(c.detail) < FIRST_CHARACTER || static_cast<int>(c.detail) > LAST_CHARACTER))
    reader.Fail(DataAssetReader::Path(field, "detail"), "\"" + ToString(c.detail) + "\" is not a character");
  if (reader.ok() && c.skinName.empty()) reader.Fail(DataAssetReader::Path(field, "skinName"), "must not be empty");
  // Set before the optional "look" is read, so a character without one still has a named skin for
  // RegisterSkins.
  c.look.name = c.skinName;
  if (const engine::Json* look = reader.Member(json, field, "look", false))
    ReadLook(reader, *look, DataAssetReader::Path(field, "look"), c.look);
  return c;
}

// {"Coin": <value>, ...} with resource type names as keys.
template <typename F>
void ForEachTypeKey(DataAssetReader& reader, const engine::Json& object, const char* field, F&& read) {
  if (!object.is_object()) {
    reader.Fail(field, "expected an object keyed by resource type");
    return;
  }
  // Entries before an unknown key have already been handed to `read`; LoadFromJson's final
  // clean-up discards what they stored.
  for (auto it = object.begin(); it != object.end(); ++it) {
    auto type = ParseResourceType(it.key());
    if (!type) {
      reader.Fail(DataAssetReader::Path(field, it.key().c_str()), "unknown resource type");
      return;
    }
    read(*type, it.value(), DataAssetReader::Path(field, it.key().c_str()));
  }
}

}  // namespace

// Must run after the table is loaded. Loading refuses a repeated skin name, so no row here
// replaces the look of another.
void DataHolder::RegisterSkins() const {
  for (const CharacterInfo& c : characters) engine::BallSkins::Register(c.look);
}

// The pointer leads into `characters`, so it is valid only until that vector changes, as it does
// on another load.
const CharacterInfo* DataHolder::GetCharacter(ResourceDetail detail) const {
  for (const CharacterInfo& c : characters)
    if (c.detail == detail) return &c;
  return nullptr;
}

std::optional<ResourceItem> DataHolder::RandomCharacter(const ResourceItem& item) const {
  // Each candidate gets a random sort key; the stable sort keeps table order on ties.
  std::vector<std::pair<int, ResourceDetail>> candidates;
  for (const CharacterInfo& c : characters)
    if (!GameData::HasCharacter(c.detail)) candidates.emplace_back(engine::Random::Range(0, 10000), c.detail);
  if (candidates.empty()) return std::nullopt;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ResourceDetail chosen = candidates.front().second;
  // Ownership is stored here, before the caller sees the result. Passing the returned item on to
  // GameData::ClaimResourceItems would count the character a second time.
  GameData::ClaimCharacter(chosen);
  ResourceItem granted = item.Clone();
  granted.detail = chosen;
  return granted;
}

std::optional<std::string> DataHolder::GetSpriteResource(ResourceType type, int number) const {
  if (type != ResourceType::Coin && type != ResourceType::Gem) return std::nullopt;
  auto it = resourceSpriteListDictionary.find(type);
  if (it == resourceSpriteListDictionary.end() || it->second.sprites.empty() || number < 0) return std::nullopt;
  const auto& sprites = it->second.sprites;
  // With 3 sprites, 0 to 49 picks index 0, 50 to 99 index 1, and 400 gives 8, held to the last
  // index 2. The guards above matter: an empty list would make size() - 1 wrap around, and -60 /
  // 50 = -1 would become a huge size_t and pick the biggest pile.
  size_t index = std::min(static_cast<size_t>(number / 50), sprites.size() - 1);
  return sprites[index];
}

// Clears first, so loading twice never mixes two files. `error` is written only on failure.
bool DataHolder::LoadFromJson(const engine::Json& json, const std::string& file, std::string& error) {
  DataAssetReader reader(file);
  characters.clear();
  defaultResourceTypeSprites.clear();
  resourceSpriteListDictionary.clear();

  if (const engine::Json* list = reader.Member(json, "", "characters", true)) {
    if (!list->is_array()) reader.Fail("characters", "expected an array");
    std::set<ResourceDetail> details;
    std::set<std::string> skins;
    for (size_t i = 0; reader.ok() && i < list->size(); ++i) {
      std::string field = DataAssetReader::Index("characters", i);
      CharacterInfo c = ReadCharacter(reader, (*list)[i], field);
      if (!reader.ok()) break;
      // A unique detail makes GetCharacter's first match the only one; a unique skin name keeps
      // each look separate in RegisterSkins. insert().second is false when the value was there
      // already.
      if (!details.insert(c.detail).second) reader.Fail(field + ".detail", "\"" + ToString(c.detail) + "\" listed twice");
      else if (!skins.insert(c.skinName).second) reader.Fail(field + ".skinName", "\"" + c.skinName + "\" used twice");
      // Also reached after a duplicate was reported; the loop then ends and the row goes with the
      // clean-up below.
      characters.push_back(std::move(c));
    }
  }
  if (const engine::Json* sprites = reader.Member(json, "", "defaultResourceTypeSprites", false))
    ForEachTypeKey(reader, *sprites, "defaultResourceTypeSprites",
                   [&](ResourceType type, const engine::Json& value, const std::string& field) {
                     if (!value.is_string()) reader.Fail(field, "expected a sprite name");
                     else defaultResourceTypeSprites[type] = value.get<std::string>();
                   });
  if (const engine::Json* lists = reader.Member(json, "", "resourceSpriteListDictionary", false))
    ForEachTypeKey(reader, *lists, "resourceSpriteListDictionary",
                   [&](ResourceType type, const engine::Json& value, const std::string& field) {
                     const engine::Json* names = reader.Member(value, field, "sprites", true);
                     if (!names) return;
                     if (!names->is_array()) {
                       reader.Fail(field + ".sprites", "expected an array of sprite names");
                       return;
                     }
                     // Built aside and moved in once complete, so a bad name in the middle stores
                     // no shortened list. An empty array is accepted; GetSpriteResource then
                     // returns nothing for that type.
                     SpriteArray array;
                     for (size_t i = 0; i < names->size(); ++i) {
                       if (!(*names)[i].is_string()) {
                         reader.Fail(DataAssetReader::Index(field + ".sprites", i), "expected a sprite name");
                         return;
                       }
                       array.sprites.push_back((*names)[i].get<std::string>());
                     }
                     resourceSpriteListDictionary[type] = std::move(array);
                   });
  if (!reader.ok()) {
    error = reader.error();
    characters.clear();
    defaultResourceTypeSprites.clear();
    resourceSpriteListDictionary.clear();
    return false;
  }
  return true;
}

}  // namespace game
