/*
 * Holds only compile-time values and static functions, so code uses it without creating a
 * Constants object. The nested structs group the values by the system they are handed to. Tags and
 * physics layers appear twice, as a constant here and as a row in the tables behind Tags() and
 * LayerNames(), and the two places have to change together. Texts are matched letter for letter
 * elsewhere, so renaming a constant is harmless while editing its text breaks the link to stored
 * data or assets.
 */
#pragma once
// The game's shared vocabulary: tags, numbers, layers, scenes, popup paths,
// rewarded-video placements, stored keys, sound names, localisation terms and
// reusable waits. Code names these instead of repeating raw strings, because
// a stored key or a template path that drifts by one letter fails silently.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace game {

// The texts are const char*, so == between two of them compares addresses, not letters. At least
// one side must be a std::string, as in TriggerTag, where both are.
struct Constants {
  // --- Tags ----------------------------------------------------------------
  static constexpr const char* TAG_LAND = "Land";
  // Each tag constant in this group has a row in Tags(). A new tag needs one too, otherwise
  // TriggerTag answers false for it even if it is meant as a sensor.
  static constexpr const char* TAG_ENEMY = "Enemy";
  static constexpr const char* TAG_FOOT = "Foot";
  static constexpr const char* TAG_PLAYER = "Player";
  static constexpr const char* TAG_NEXTLEVEL = "NextLevel";
  static constexpr const char* TAG_TRAP = "Trap";
  static constexpr const char* TAG_COMPLETE = "Complete";
  static constexpr const char* CHECK_POINT = "CheckPoint";
  // The name has three Rs but the text has two; a map has to carry "Arrow".
  static constexpr const char* TAG_ARRROW = "Arrow";
  static constexpr const char* TAG_WATER = "Water";
  static constexpr const char* TAG_DOOR = "Door";
  // An object with no tag of its own is still a known case: "Untagged" has a row in Tags() and is
  // not a sensor.
  static constexpr const char* TAG_DEFAULT = "Untagged";
  static constexpr const char* TAG_DIE = "Die";
  static constexpr const char* TAG_CACTUS = "Cactus";
  static constexpr const char* TAG_ZOOM_OUT = "ZoomOut";
  static constexpr const char* TAG_ZOOM_IN = "ZoomIn";
  // The spelling is part of the tag. Correcting it here alone would stop it matching objects that
  // carry "HammerCollum".
  static constexpr const char* TAG_HAMMER_COLLUM = "HammerCollum";
  // The letter after the t is a small L, not a capital I. The two look alike in many fonts, so
  // copy this text rather than retyping it.
  static constexpr const char* TAG_MELTLCE = "Meltlce";
  static constexpr const char* TAG_BROKEN = "Broken";
  static constexpr const char* TAG_BOMB = "Bomb";
  static constexpr const char* TAG_BOSS = "Boss";

  // --- Game numbers ----------------------------------------------------------
  static constexpr int HEALTH_PER_LIFE = 3;
  // Equals DEFAULT_LIFE times HEALTH_PER_LIFE, 3 * 3 = 9. It is written as a plain number, so
  // changing either factor does not update it.
  static constexpr int DEFAULT_HEALTH = 9;
  static constexpr int DEFAULT_LIFE = 3;
  // MAX_LEVEL is a whole multiple of this: 75 / 15 gives 5 worlds. Levels count from 1, so a
  // zero-based world index is (level - 1) / 15: level 15 gives 0 and level 16 gives 1. Dividing
  // the level itself would put level 15 in the second world.
  static constexpr int LEVEL_PER_WORLD = 15;
  // The skins of the characters with a skill (their pickups and gauges differ).
  static constexpr const char* SKIN_CHUCK_BOLT = "ball_chuck_bolt";
  // These are skin names, not the names shown in the shop; CharacterInfo keeps the two apart as
  // skinName and name. Translating or renaming a character therefore must not touch these texts.
  static constexpr const char* SKIN_FROZEN_PRINCESS = "ball_frozen_princess";
  static constexpr const char* SKIN_LITTLE_ANGEL = "ball_little_angel";
  static constexpr int MAX_LEVEL = 75;
  // The Noel levels are counted apart from the 75 main ones and have their own unlock key,
  // LEVEL_UNLOCK_NOEL, so a Noel level number must not be checked against MAX_LEVEL.
  static constexpr int MAX_LEVEL_NOEL = 10;
  // Has the same value as DEFAULT_LIFE but is a separate constant; changing one leaves the other
  // as it was.
  static constexpr int LIFE_REFILL = 3;

  /// Physics layer numbers and render sorting layers.
  struct LAYER {
    // The integers are layer numbers, not bit masks: as a mask, PLAYERBALL would be 1 << 8 = 256.
    // Each integer here also has a row in LayerNames(), which is how a designer's layer name
    // becomes one of these numbers.
    static constexpr int BORDER = 9;
    static constexpr int BOX = 11;
    // Not the layer called "Default", which is number 0 in LayerNames(); this one goes by the name
    // "DefaultLayer" there.
    static constexpr int DEFAULTLAYER = 1;
    static constexpr int PLAYERBALL = 8;
    static constexpr int LAND = 10;
    static constexpr int ITEM = 24;
    static constexpr int ENEMY = 15;
    static constexpr int BOSS = 21;
    static constexpr int COLLIDEBOSSONLY = 25;
    // The two texts are render sorting layers, a different set from the physics numbers above.
    // DEFAULT and DEFAULTLAYER are therefore not interchangeable, and their types differ as well.
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* PLAYER = "Player";
  };

  /// The level vocabulary, one table for the loader, its checker, the element
  /// catalogue and the art: physics layers by the names designers use, and the
  /// tags an object may carry (those marked are sensors unless a map says otherwise).
  struct TagInfo {
    // Owns its text as a std::string, so comparing it with another tag compares letters. It is the
    // search key of TriggerTag; if two rows had the same name, the first would decide.
    std::string name;
    // False unless a row says otherwise, so {TAG_LAND} describes a solid object and {TAG_TRAP,
    // true} a sensor. It is only the default for the tag, since a map may override it.
    bool trigger = false;
  };
  // The map returned stays valid until the program ends, so callers may keep the reference. It is
  // const because every caller shares the same one.
  static const std::map<std::string, int>& LayerNames();
  // Shared and const in the same way. The rows are in no sorted order, so look a tag up by name
  // and never by position.
  static const std::vector<TagInfo>& Tags();
  // False has two meanings, a known tag that is solid and a tag that has no row. Code that must
  // reject unknown tags has to search Tags() itself.
  static bool TriggerTag(const std::string& tag);

  /// Scene build indices.
  struct SCENE {
    // An index is a position in the build's scene list, so reordering that list without changing
    // these numbers would open the wrong scene.
    static constexpr int SCENE_LOADING = 0;
    static constexpr int SCENE_MAP = 1;
    static constexpr int SCENE_GAMEPLAY = 2;
  };

  /// Resource paths of the popups.
  struct PathPrefabs {
    // Each path is used whole, with the "Box/" folder in front and no file extension. The part
    // after the folder does not always follow the constant's name, so it cannot be worked out from
    // it.
    static constexpr const char* LEVEL_COMPLETE_BOX = "Box/PopupLevelComplete";
    static constexpr const char* PAUSE_BOX = "Box/PanelPause";
    static constexpr const char* REVIVE_BOX = "Box/PopupRevive";
    static constexpr const char* DAILY_BOX = "Box/PanelDailyReward";
    static constexpr const char* SETTING_BOX = "Box/PanelSettings";
    static constexpr const char* CLAIM_RESOURCE_BOX = "Box/PanelClaimResource";
    // The name reads as the opposite of the path: this is the popup for too few stars.
    static constexpr const char* ENOUGH_STAR = "Box/NotEnoughStar";
    static constexpr const char* POPUP_START_LEVEL = "Box/PopupStartLevel";
    // The path says LifeRefill although the constant speaks of being out of lives; both mean this
    // one popup.
    static constexpr const char* POPUP_OUT_OF_LIFES = "Box/PopupLifeRefill";
    static constexpr const char* POPUP_FAIL_LEVEL = "Box/PopupFailLevel";
    static constexpr const char* POPUP_NEW_CHARACTER = "Box/PopupNewCharacter";
    static constexpr const char* SHOP_BOX = "Box/PanelShop";
    static constexpr const char* SHOP_CHARACTER = "Box/ShopCharacter";
    static constexpr const char* POPUP_GIFT = "Box/PopupGift";
    static constexpr const char* POPUP_TREASURE_CHEST = "Box/PopupTreasureChest";
    static constexpr const char* POPUP_BOOSTER = "Box/PopupBooster";
    static constexpr const char* POPUP_USER_PROFILE = "Box/PanelUserProfile";
    static constexpr const char* POPUP_RATE = "Box/PopupRate";
    static constexpr const char* COMING_SOON = "Box/ComingSoon";
    static constexpr const char* POPUP_EDIT_PROFILE = "Box/PopupEditProfile";
    static constexpr const char* SPIN_LUCKY = "Box/Spin";
    static constexpr const char* NOT_ENOUGH_COINS_SPIN = "Box/NotEnoughCoinsSpin";
    static constexpr const char* NOT_ENOUGH_COINS = "Box/NotEnoughCoins";
    static constexpr const char* BANNER_GOLDEN_TIME = "Box/BannerGoldenTime";
    static constexpr const char* ASK_ATT_BOX = "Box/PanelATT";
    static constexpr const char* POPUP_NO_INTERNET = "Box/PopupNoInternet";
    static constexpr const char* POPUP_EVENT_NOEL = "Box/PopupEventNoel";
    static constexpr const char* POPUP_GIFT_NOEL = "Box/PopupGiftNoel";
    static constexpr const char* POPUP_NOT_UNLOCK_LEVEL_NOEL = "Box/PopupNotUnlockNoelLevel";
    static constexpr const char* POPUP_START_LEVEL_HARD = "Box/PopupStartLevelHard";
    /// The trailing space is part of the registered path.
    static constexpr const char* POPUP_LIFE_ITEM = "Box/PopupLifeItem ";
    // Unlike the path above it, this one has no trailing space. Making the two alike in either
    // direction would break one of them.
    static constexpr const char* POPUP_SHIELD_ITEM = "Box/PopupShieldItem";
  };

  /// Placement names handed to the rewarded-video layer.
  struct RewardedAdsPlacements {
    // These texts tell one rewarded video from another, so two offers should not share one. They
    // are separate from the popup paths, even where a popup is what shows the offer.
    static constexpr const char* IN_GAME_COIN = "in_game_coin";
    static constexpr const char* IN_GAME_LIVES = "in_game_lives";
    static constexpr const char* START_BOOSTER_HEALTH = "start_booster_health";
    static constexpr const char* START_BOOSTER_DAMAGE = "start_booster_damage";
    static constexpr const char* POPUP_CLAIM_GIFT = "popup_claim_gift";
    static constexpr const char* TREASURE_CHEST_FOURTH = "treasure_chest_fourth";
    static constexpr const char* TREASURE_CHEST_MORE_KEYS = "treasure_chest_more_keys";
    /// Followed by the character's name.
    static constexpr const char* SHOP_CHARACTER_PREFIX = "shop_character_";
    static constexpr const char* SHOP_PACK_ITEM = "shop_pack_item";
    static constexpr const char* IN_GAME_TRY_CHARACTER = "in_game_try_character";
    static constexpr const char* CLAIM_DAILY_REWARD = "claim_daily_reward";
    static constexpr const char* HOME_ADD_LIFE = "home_add_life";
    static constexpr const char* HOME_ADD_COIN = "home_add_coin";
    static constexpr const char* LIFE_REFILL_CLAIM = "life_refill_claim";
    static constexpr const char* LIFE_REFILL_MORE = "life_refill_more";
    static constexpr const char* FREE_SPIN = "free_spin";
    static constexpr const char* REVIVE = "revive";
    static constexpr const char* START_LEVEL_MORE_LIFE = "start_level_more_life";
    static constexpr const char* WORLD_MAP_ADD_LIFE = "world_map_add_life";
  };

  /// Stored keys of the player data store, their prefixes, the user-property
  /// names the store's setters report, and local-notification identifiers.
  struct KEY {
    // Prefixes of keys formed with names and numbers.
    static constexpr const char* RESOURCE_PREFIX = "res_";
    static constexpr const char* LEVEL_STAR_PREFIX = "level_star_";
    // A suffix among prefixes: it goes at the end of a key, and it brings its own underscore, so
    // none is added before it.
    static constexpr const char* LEVEL_STAR_BONUS_SUFFIX = "_bonus";
    static constexpr const char* LEVEL_GIFT_BOX_PREFIX = "level_gift_box_";
    static constexpr const char* LEVEL_KEY_PREFIX = "level_key_collected_";
    static constexpr const char* CHARACTER_ADS_WATCHES_PREFIX = "character_ads_watches_";
    // Ends in an underscore, and this prefix followed by "level_unlock" spells exactly
    // LEVEL_UNLOCK_NOEL. A new key formed from it must not use that ending, or it would overwrite
    // the event's progress.
    static constexpr const char* EVENT_NOEL = "event_noel_";
    // Has no underscore at the end, unlike the prefixes above. With a level number placed straight
    // after it, level 7 reads "revive_count_level7"; adding an underscore now would lose the
    // counts already stored.
    static constexpr const char* REVIVE_COUNT_LEVEL_PREFIX = "revive_count_level";
    /// "Life" + id + "_" + level: an eaten collectible of a level.
    static constexpr const char* EAT_HEART_PREFIX = "Life";

    // From here on the texts are complete keys. Changing one does not move the value saved under
    // the old text, so an existing player would be treated as if nothing had been stored.
    static constexpr const char* LEVEL_UNLOCK = "level_unlock";
    static constexpr const char* LEVEL_UNLOCK_BONUS = "level_unlock_bonus";
    // Kept apart from LEVEL_UNLOCK, so progress in the event and progress in the main levels do
    // not overwrite each other.
    static constexpr const char* LEVEL_UNLOCK_NOEL = "event_noel_level_unlock";
    static constexpr const char* LEVEL_PASS = "level_pass";
    static constexpr const char* FINISH_LEVEL_NOEL = "finish_level_noel";
    static constexpr const char* SELECTED_CHARACTER = "selected_character";
    static constexpr const char* TRY_FREE_CHARACTER = "try_free_character";
    static constexpr const char* NEW_PLAYER = "new_player";
    static constexpr const char* NEW_USER_FINISH_TUT = "new_user_finish_tut";
    static constexpr const char* FIRST_OPEN_TIME = "first_open_time";
    static constexpr const char* LAST_OPENED = "last_opened";
    static constexpr const char* SELECTED_LANGUAGE = "selected_language";
    static constexpr const char* VIBRATION_ENABLED = "vibration_enabled";
    static constexpr const char* RATED = "rated";
    static constexpr const char* JOIN_GROUP = "join_group";
    static constexpr const char* SCORE = "score";
    /// The stored count of owned shop characters (same text as the lives user property).
    static constexpr const char* SKIN = "total_heart";
    // Same text as UP_TOTAL_GEM_RECEIVE, just as COIN_RECEIVED matches UP_TOTAL_COINS_RECEIVE. One
    // names a stored value and the other a reported property, so use the constant that fits the
    // purpose.
    static constexpr const char* GEM_RECEIVED = "total_gem_receive";
    static constexpr const char* COIN_RECEIVED = "total_coins_receive";
    static constexpr const char* RESCUE_COUNT = "rescue_count";
    static constexpr const char* UNLIMITED_LIFE = "unlimited_life";
    /// 1 while the unlimited lives came from a prize: they end at their stored end whatever golden time says.
    static constexpr const char* UNLIMITED_LIFE_PRIZE = "unlimited_life_prize";
    static constexpr const char* UNLIMITED_LIFE_FIRST_LEVEL = "unlimited_life_first_level";
    // The text shares little with the constant's name. Search for both when tracing where this
    // value is read or written.
    static constexpr const char* START_UNLIMITED_LIFE_FIRST_LEVEL = "start_date_time_first_level_in_day";
    static constexpr const char* LAST_UNLIMITED_LIFE_TIME = "last_unlimited_life_time";
    static constexpr const char* SHOWED_GOLDEN_TIME = "showed_golden_time";
    static constexpr const char* JOINED_GOLDEN_TIME = "joined_golden_time";
    static constexpr const char* NEXT_REFILL_TIME = "next_refill_time";
    static constexpr const char* LAST_TIME_FILL_LIFE = "last_time_fill_life";
    static constexpr const char* COUNT_SHOW_GET_MORE_LIFE = "count_show_get_more_life";
    static constexpr const char* LAST_DAILY_REWARD_CLAIM = "last_daily_reward_claim";
    static constexpr const char* LAST_DAILY_REWARD_DAY_INDEX = "last_daily_reward_day_index";
    static constexpr const char* LAST_DAILY_BONUS = "last_daily_bonus";
    static constexpr const char* LAST_DATE_TIME_FREE_SPIN = "last_date_time_free_spin";
    static constexpr const char* COUNT_SPIN_IN_DAY = "count_spin_in_day";
    static constexpr const char* COUNT_RESET_SPIN = "count_reset_spin";
    static constexpr const char* SESSION_SPIN = "session_spin";
    static constexpr const char* COUNT_SPIN_LUCKY = "count_spin_lucky";
    static constexpr const char* COUNT_SPIN_UNLIMITED_LIFE = "count_spin_unlimited_life";
    static constexpr const char* OLD_PRICES = "old_prices";
    static constexpr const char* TREASURE_POPUP_OPEN_COUNT = "treasure_popup_open_count";
    static constexpr const char* TREASURE_LAST_GEM_RECEIVED = "treasure_last_gem_received";
    static constexpr const char* TREASURE_LAST_CHARACTER_RECEIVED = "treasure_last_character_received";
    static constexpr const char* LAST_ASK_ATT_LEVEL = "last_ask_att_level";

    // User properties set by the store's setters.
    static constexpr const char* UP_TOTAL_COIN = "total_coin";
    static constexpr const char* UP_TOTAL_GEM = "total_gem";
    static constexpr const char* UP_TOTAL_KEY = "total_key";
    // Same text as the stored key SKIN, which counts owned characters. This constant is only for
    // reporting lives; used as a storage key, it would read or overwrite the character count.
    static constexpr const char* UP_TOTAL_HEART = "total_heart";
    static constexpr const char* UP_ITEM_HEART = "item_heart";
    static constexpr const char* UP_ITEM_SHIELD = "item_shield";
    static constexpr const char* UP_LEVEL_MAX = "level_max";
    // Begins like the stored key LEVEL_UNLOCK_NOEL but is shorter; this is the reported property,
    // not the place where the progress is kept.
    static constexpr const char* UP_EVENT_NOEL_LEVEL = "event_noel_level";
    static constexpr const char* UP_TOTAL_GEM_RECEIVE = "total_gem_receive";
    static constexpr const char* UP_TOTAL_COINS_RECEIVE = "total_coins_receive";

    // Local-notification identifiers.
    static constexpr const char* ID_REFILL_ALL_LIFE = "id_refill_life";
    static constexpr const char* ID_GOLDEN_TIME_UP = "id_golden_time_up";
    // Starts with the whole text of ID_GOLDEN_TIME_UP, so identifiers have to be compared in full.
    // A prefix test for the shorter one would also catch this one.
    static constexpr const char* ID_GOLDEN_TIME_UP_COMING = "id_golden_time_up_coming";
  };

  /// Sound-group and playlist names of the audio manager.
  struct Audio {
    // Playlists and sound groups are different kinds of name in the audio manager; the PLAYLIST_
    // and SOUND_ beginnings show which kind a constant is.
    static constexpr const char* PLAYLIST_SPRING = "BackgroundSpring";
    static constexpr const char* PLAYLIST_TEMPLE = "BackgroundTemple";
    static constexpr const char* PLAYLIST_HOME = "BackgroundHome";
    static constexpr const char* PLAYLIST_FACTORY = "BackgroundFactory";
    static constexpr const char* PLAYLIST_ICE = "BackgroundIce";
    static constexpr const char* PLAYLIST_NOEL = "BackgroundNoel";

    static constexpr const char* SOUND_CLICK = "ClickSound";
    static constexpr const char* SOUND_GIFT_GREETING = "GiftGreeting";
    // The texts follow no single style: "boss_damage", "cloudin", "Bounce" and "ClickSound" all
    // occur. Case and underscores have to be copied from the audio data, not derived from the
    // constant.
    static constexpr const char* SOUND_BOSS_DAMAGE = "boss_damage";
    static constexpr const char* SOUND_BOSS_GRRR = "boss_grrr";
    static constexpr const char* SOUND_BOSS_JUMP = "boss_jump";
    static constexpr const char* SOUND_BOUNCE = "Bounce";
    static constexpr const char* SOUND_BOX_DROWN = "box_drown";
    static constexpr const char* SOUND_BULLET = "bullet";
    static constexpr const char* SOUND_CLOUD_IN = "cloudin";
    static constexpr const char* SOUND_CLOUD_OUT = "cloudout";
    static constexpr const char* SOUND_DEAD = "dead";
    static constexpr const char* SOUND_ENEMIES_SHOOT = "enemishoot";
    static constexpr const char* SOUND_HURT = "hurt";
    static constexpr const char* SOUND_JUMP = "jump";
    static constexpr const char* SOUND_KEY_TAKEN = "key_taken";
    static constexpr const char* SOUND_LASER = "laser";
    // Easily confused with SOUND_WHEEL further down, whose text is "wheel_sound". They are two
    // separate sound groups.
    static constexpr const char* SOUND_WHEEL_LUCKY = "wheel";
    static constexpr const char* YEAH = "Yeah";
    static constexpr const char* SOUND_LASER_OFF = "laser_off";
    static constexpr const char* SOUND_LASER_ON = "laser_on";
    static constexpr const char* SOUND_BUTTON_RED = "red_button_light";
    static constexpr const char* SOUND_RESCUE = "rescue";
    static constexpr const char* SOUND_SAW = "saw";
    static constexpr const char* SOUND_TAP_OPEN = "tap_open";
    static constexpr const char* SOUND_TAP_REMOTE = "tapremote";
    static constexpr const char* SOUND_TELEPORT_IN = "teleport_in";
    static constexpr const char* SOUND_TELEPORT_OUT = "teleport_out";
    static constexpr const char* SOUND_VICTORY = "Victory";
    static constexpr const char* SOUND_WATER_SPLASH = "water_splash";
    static constexpr const char* SOUND_WHEEL = "wheel_sound";
    // The double L at the end belongs to the sound's name.
    static constexpr const char* SOUND_AXIS_CONTROLL = "axisControll";
    static constexpr const char* SOUND_COINS = "coin";
    static constexpr const char* SOUND_CHECK_POINT = "checkpoint";
    static constexpr const char* SOUND_GIFT_BOX_OPEN = "gift_box_open";
    static constexpr const char* COLLECTED_STAR = "CollectItem";

    /// Custom events the ball fires for the ambient sounds around it.
    static constexpr const char* EVENT_PLAYER_ENTER = "PlayerEnter";
    static constexpr const char* EVENT_PLAYER_LEAVE = "PlayerLeave";
  };

  /// Localisation terms.
  struct TERMS {
    // These are lookup terms, not text for the screen. They have to go through Localization first,
    // otherwise the player would see "shop_use".
    static constexpr const char* USE = "shop_use";
    static constexpr const char* USING = "shop_using";
    // The _TERM ending keeps the key apart from the function below, which returns the finished
    // text. A member constant and a member function cannot share one name.
    static constexpr const char* DOUBLE_ALL_COIN_PICKUP_TERM = "shop_double_all_coin_pick";
    /// The localised text of the double-coin offer, in the current language.
    static std::string DOUBLE_ALL_COIN_PICKUP();
  };

  /// Reusable waits: `co_await Constants::Waits::oneSecond();`
  struct Waits {
    // A function and not a stored constant, so each co_await gets a wait of its own that starts
    // fresh. Calling it without co_await does not pause the routine.
    static engine::detail::WaitAwaiter oneSecond() { return engine::WaitSeconds(1.f); }
    static engine::detail::WaitAwaiter twoSeconds() { return engine::WaitSeconds(2.f); }
  };
};

}  // namespace game
