// The character table and resource pictures, from the shipped asset and from
// hand-made tables.
#include <set>

#include "CoreTestSupport.h"
#include "core/DataHolder.h"
#include "core/ResourceItemCollection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/BallSkin.h"
#include "engine/render/Sprite.h"

namespace {

using game::DataHolder;
using game::GameData;
using game::ResourceDetail;
using game::ResourceType;

// Checks the character table from three sides: the shipped JSON, holders filled by hand, and JSON
// that must be refused. The shipped table is reached through DataHolder::Instance, while tests
// that alter or break a table use a local DataHolder, so the shared one stays as loaded. Ownership
// of characters lives in GameData and the player store, not in the table. The store fixture
// therefore matters to the random grant, which reads and writes it.
class DataHolderTest : public coretest::StoreTest {};

TEST_F(DataHolderTest, ShippedTableHasEveryCharacterOnceWithItsOwnLook) {
  ASSERT_TRUE(DataHolder::Reload()) << DataHolder::LoadError();
  const DataHolder& data = DataHolder::Instance();
  ASSERT_EQ(data.characters.size(), 24u);
  // Sets drop duplicates, so a size of 24 after the loop proves that no two characters share a
  // skin, a picture or a look.
  std::set<std::string> skins, sprites, looks;
  // Walks the enum range instead of the table, so a gap shows up as a null lookup. With 24 rows in
  // the table, each value has to find its own.
  for (int d = game::FIRST_CHARACTER; d <= game::LAST_CHARACTER; ++d) {
    const game::CharacterInfo* c = data.GetCharacter(static_cast<ResourceDetail>(d));
    ASSERT_NE(c, nullptr) << d;
    EXPECT_FALSE(c->name.empty());
    EXPECT_FALSE(c->animName.empty());
    skins.insert(c->skinName);
    sprites.insert(c->sprite);
    // Turns the look into a text key, the pattern number followed by the accessory numbers, such
    // as "2/0/3". Colours are left out, so two characters that differ only in colour count as the
    // same look.
    std::string look = std::to_string(static_cast<int>(c->look.pattern));
    for (auto a : c->look.accessories) look += "/" + std::to_string(static_cast<int>(a));
    looks.insert(look);
    EXPECT_EQ(c->look.name, c->skinName);
  }
  EXPECT_EQ(skins.size(), 24u);
  EXPECT_EQ(sprites.size(), 24u);
  EXPECT_EQ(looks.size(), 24u);
  for (const char* skin : {"ball_chuck_bolt", "ball_frozen_princess", "ball_little_angel"})
    EXPECT_TRUE(skins.count(skin)) << skin;
  EXPECT_EQ(data.GetCharacter(ResourceDetail::CharacterChuckBolt)->skinName, "ball_chuck_bolt");
  EXPECT_EQ(data.GetCharacter(ResourceDetail::CharacterForzenPrincess)->skinName, "ball_frozen_princess");
  EXPECT_EQ(data.GetCharacter(ResourceDetail::CharacterLittleAngel)->skinName, "ball_little_angel");

  // Registered with the ball art, each picture is generated, not a placeholder.
  data.RegisterSkins();
  engine::BallSkins::RegisterArt();
  for (const auto& c : data.characters) {
    EXPECT_TRUE(engine::BallSkins::IsRegistered(c.skinName)) << c.skinName;
    EXPECT_TRUE(engine::Sprites::Exists(c.sprite)) << c.sprite;
    // The registered skin must carry the table's own body colour, which a skin of the same name
    // from elsewhere might not.
    EXPECT_EQ(engine::BallSkins::Get(c.skinName).body, c.look.body) << c.skinName;
  }
}

TEST_F(DataHolderTest, SpritePilesGrowEveryFiftyAndNeverIndexOutOfRange) {
  DataHolder data;
  // Three pictures make the limits visible: the index is the number divided by 50, held at the
  // last picture. So 49 gives index 0, 50 gives 1, 149 gives 2, and 100000 would give 2000 but
  // stays at 2. A negative number gives no picture.
  data.resourceSpriteListDictionary[ResourceType::Coin].sprites = {"c1", "c2", "c3"};
  data.resourceSpriteListDictionary[ResourceType::Gem].sprites = {};
  // The list is filled on purpose: a key gets no pile picture even though one is there to return.
  data.resourceSpriteListDictionary[ResourceType::Key].sprites = {"k1"};
  struct Case { ResourceType type; int number; std::optional<std::string> sprite; };
  const Case cases[] = {
      {ResourceType::Coin, 0, "c1"},   {ResourceType::Coin, 49, "c1"},      {ResourceType::Coin, 50, "c2"},
      {ResourceType::Coin, 149, "c3"}, {ResourceType::Coin, 100000, "c3"},  {ResourceType::Coin, -1, std::nullopt},
      {ResourceType::Gem, 10, std::nullopt},   // empty list
      {ResourceType::Key, 10, std::nullopt},   // only coins and gems have piles
      {ResourceType::Life, 10, std::nullopt},  // no list at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(data.GetSpriteResource(c.type, c.number), c.sprite) << game::ToString(c.type) << " " << c.number;
}

TEST_F(DataHolderTest, RandomCharacterGrantsAnUnownedOneOrNothing) {
  const DataHolder& data = DataHolder::Instance();
  game::ResourceItem any;
  any.type = ResourceType::Character;
  // CharacterAny marks the item as a request for a random character; the grant replaces it with a
  // concrete one.
  any.detail = ResourceDetail::CharacterAny;
  any.quantity = 1;
  any.price = 500;
  ASSERT_TRUE(any.IsRandomCharacter());

  // With one character left unowned, the random choice has a single possible result and the test
  // can name it.
  for (const auto& c : data.characters)
    if (c.detail != ResourceDetail::CharacterMisaki) GameData::ClaimCharacter(c.detail);
  // The call does more than choose: it also records the ownership, which HasCharacter confirms
  // below.
  auto granted = data.RandomCharacter(any);
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->detail, ResourceDetail::CharacterMisaki);
  EXPECT_EQ(granted->price, 0) << "a clone carries no price";
  EXPECT_TRUE(GameData::HasCharacter(ResourceDetail::CharacterMisaki));

  // Every character owned: nothing returned, nothing written.
  int writes = 0;
  // The listener catches change notices and the key count catches new store entries, so a silent
  // write of a new key is noticed too.
  auto sub = GameData::RegisterResourceDetailChangedListener([&](ResourceDetail) { ++writes; });
  size_t keys = engine::PlayerPrefs::Store().All().size();
  EXPECT_FALSE(data.RandomCharacter(any));
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(engine::PlayerPrefs::Store().All().size(), keys);
}

TEST_F(DataHolderTest, MisshapenTablesNameTheFileAndTheField) {
  // A complete valid row. Listed twice, it triggers the duplicate check; put before a faulty
  // sprite table, it gets the loader past the characters so that the later field is the one
  // reported.
  const char* good =
      R"({"detail":"CharacterMeow","name":"Meow","skinName":"ball_meow","animName":"idle","sprite":"icon"})";
  struct Case { std::string json; std::string field; };
  const Case cases[] = {
      {R"({})", "characters: missing"},
      {R"({"characters": {}})", "characters: expected an array"},
      {R"({"characters": [{"name":"x"}]})", "characters[0].detail: missing"},
      {R"({"characters": [{"detail":"CharacterWho","name":"x"}]})", "characters[0].detail: unknown resource detail"},
      {R"({"characters": [{"detail":"None","name":"x","skinName":"s","animName":"a","sprite":"p"}]})",
       "characters[0].detail: \"None\" is not a character"},
      {R"({"characters": [{"detail":"CharacterMeow","name":"x","skinName":3,"animName":"a","sprite":"p"}]})",
       "characters[0].skinName: expected a string"},
      {R"({"characters": [{"detail":"CharacterMeow","name":"x","skinName":"s","animName":"a","sprite":"p","isPremium":"yes"}]})",
       "characters[0].isPremium: expected true or false"},
      {std::string(R"({"characters": [)") + good + "," + good + "]}", "characters[1].detail: \"CharacterMeow\" listed twice"},
      {std::string(R"({"characters": [)") + good + R"(], "defaultResourceTypeSprites": {"Coins": "x"}})",
       "defaultResourceTypeSprites.Coins: unknown resource type"},
      {std::string(R"({"characters": [)") + good + R"(], "resourceSpriteListDictionary": {"Coin": {"sprites": [1]}}})",
       "resourceSpriteListDictionary.Coin.sprites[0]: expected a sprite name"},
      {R"({"characters": [{"detail":"CharacterMeow","name":"x","skinName":"s","animName":"a","sprite":"p","look":{"body":"red"}}]})",
       "characters[0].look.body: expected a colour"},
      {R"({"characters": [{"detail":"CharacterMeow","name":"x","skinName":"s","animName":"a","sprite":"p","look":{"pattern":"zigzag"}}]})",
       "characters[0].look.pattern: unknown pattern"},
      {R"({"characters": [{"detail":"CharacterMeow","name":"x","skinName":"s","animName":"a","sprite":"p","look":{"accessories":["monocle"]}}]})",
       "characters[0].look.accessories[0]: expected an accessory name"},
  };
  for (const Case& c : cases) {
    // A fresh holder for each row, so the emptiness check below speaks of this load alone.
    DataHolder data;
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(engine::Json::parse(c.json), "Data/DataHolder.json", error)) << c.json;
    // A match at position 0 means the message starts with the file and the field; text after that
    // is free to change.
    EXPECT_EQ(error.rfind("Data/DataHolder.json: " + c.field, 0), 0u) << error;
    // Nothing is kept from a refused file, even when a good row came before the bad one, as in the
    // duplicate case.
    EXPECT_TRUE(data.characters.empty());
  }

  std::string error;
  EXPECT_FALSE(game::ResourceItemCollection::FromJson(engine::Json::parse(R"({"items":[{"quantity":3}]})"),
                                                      "Data/Rewards.json", error));
  // Compared whole, unlike the table errors above, so a change of wording here breaks the test.
  EXPECT_EQ(error, "Data/Rewards.json: items[0].type: missing");
  auto ok = game::ResourceItemCollection::FromJson(
      engine::Json::parse(R"({"items":[{"type":"Gem","quantity":3,"countable":false}]})"), "Data/Rewards.json", error);
  // Stops here if parsing failed, since the next lines dereference the result.
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->items[0].type, ResourceType::Gem);
  EXPECT_FALSE(ok->items[0].countable);
}

}  // namespace
