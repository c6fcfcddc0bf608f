/*
 * Maps each box name to an opener that prepares sample state and sets the box up, so that a box
 * can be shown without playing up to it. Open finds the name, runs its opener with the JSON
 * arguments and calls Show on the box that comes back. Several openers write GameData before
 * Setup, and nothing here puts the old values back. Names is built from the same map, so a new
 * entry can be both opened and listed.
 */
#include "ui/BoxGallery.h"

#include <functional>
#include <map>

#include "core/FirstOpenSetup.h"
#include "core/GameData.h"
#include "ui/ads/ConsentForm.h"
#include "ui/ads/VideoAdOverlay.h"
#include "ui/boxes/InAppReviewBox.h"
#include "ui/boxes/ItemPackBoxes.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/boxes/UIPopupRevive.h"
#include "ui/boxes/PopupBooster.h"
#include "engine/platform/GameClock.h"
#include "play/MapReturn.h"
#include "ui/boxes/MapNotice.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/PopupGift.h"
#include "ui/spin/SpinLucky.h"
#include "ui/boxes/BannerGoldenTime.h"
#include "ui/daily/UIDailyRewardPanel.h"
#include "ui/boxes/PopupTreasureChest.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/PopupStartLevelHard.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UILifeRefillPopup.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/fx/EffectsShowcase.h"
#include "ui/home/RatePopup.h"
#include "ui/home/UISettingModule.h"
#include "ui/home/UIUserProfilePanel.h"
#include "ui/kit/KitShowcase.h"
#include "ui/shop/UIShopCharacter.h"
#include "ui/shop/UIShopPanel.h"

namespace game {
namespace {

// Only a JSON integer is taken. A missing key, 12.0, "12" or arguments that are not an object give
// the fallback. The range is not checked, so a negative number passes through.
int Arg(const engine::Json& args, const char* name, int fallback) {
  if (args.is_object() && args.contains(name) && args[name].is_number_integer()) return args[name].get<int>();
  return fallback;
}

// Follows the same rule as Arg, with the key fixed to "amount".
int Amount(const engine::Json& args, int fallback) {
  if (args.is_object() && args.contains("amount") && args["amount"].is_number_integer()) return args["amount"].get<int>();
  return fallback;
}

// Builds one sample reward. The defaults suit plain amounts such as 500 coins; a character passes
// its detail and turns countable off.
ResourceItem Item(ResourceType type, int quantity, ResourceDetail detail = ResourceDetail::None, bool countable = true) {
  ResourceItem i;
  i.type = type;
  i.quantity = quantity;
  i.detail = detail;
  i.countable = countable;
  return i;
}

using Opener = std::function<BaseBox*(const engine::Json&)>;

// The table is built on the first call and kept for the whole run, so iterators and references
// into it stay valid. Each key is the name a caller passes to Open.
const std::map<std::string, Opener>& Openers() {
  static const std::map<std::string, Opener> m = {
      {"UIClaimResourcePanel",
       [](const engine::Json&) -> BaseBox* {
         // A mix of kinds, so that one panel shows currencies, items and a character together.
         std::vector<ResourceItem> items = {Item(ResourceType::Coin, 500), Item(ResourceType::Gem, 25),
                                            Item(ResourceType::ItemHeart, 3), Item(ResourceType::ItemShield, 2),
                                            Item(ResourceType::Character, 1, ResourceDetail::CharacterLittleAngel, false)};
         return UIClaimResourcePanel::Setup(items);
       }},
      {"NotEnoughCoins", [](const engine::Json& a) -> BaseBox* { return NotEnoughCoins::Setup(Amount(a, 350)); }},
      {"NotEnoughStars", [](const engine::Json& a) -> BaseBox* { return NotEnoughStars::Setup(Amount(a, 30)); }},
      {"ComingSoon", [](const engine::Json&) -> BaseBox* { return ComingSoon::Setup(); }},
      {"UILifeRefillPopup", [](const engine::Json&) -> BaseBox* { return UILifeRefillPopup::Setup(); }},
      {"PopupNoInternet", [](const engine::Json&) -> BaseBox* { return PopupNoInternet::Setup(); }},
      // The video overlay alone ({"creative": 0..2}); it rewards and closes nobody.
      {"VideoAdOverlay",
       [](const engine::Json& a) -> BaseBox* {
         // A "creative" that is missing or not an integer becomes 0; other integers go to Setup as
         // they are.
         int creative = a.is_object() && a.contains("creative") && a["creative"].is_number_integer() ? a["creative"].get<int>() : 0;
         return VideoAdOverlay::Setup("gallery", creative, 5.0, {});
       }},
      {"ConsentForm", [](const engine::Json&) -> BaseBox* { return ConsentForm::Setup(nullptr); }},
      {"InAppReviewBox", [](const engine::Json&) -> BaseBox* { return InAppReviewBox::Setup(nullptr); }},
      {"MapNotice", [](const engine::Json&) -> BaseBox* { return MapNotice::Setup(MapReturn::LEVEL_UNAVAILABLE); }},
      {"Effects", [](const engine::Json&) -> BaseBox* { return EffectsShowcase::Create(); }},
      {"UiKit", [](const engine::Json&) -> BaseBox* { return KitShowcase::Create(); }},
      // The level boxes with sample data: {"level": 12, "amount": 30 coins, "stars": 3}.
      // {"level": N} prices main level N; {"noel": N} Christmas level N.
      {"UIPopupRevive",
       [](const engine::Json& a) -> BaseBox* {
         // Without "level" the fallback is the current value, so the assignment changes nothing.
         GameData::selectedLevel = Arg(a, "level", GameData::selectedLevel);
         // With {"noel": 3} the event flag goes on and Christmas level 3 is selected. A missing,
         // zero or negative value leaves both fields as they were.
         if (int noel = Arg(a, "noel", 0); noel > 0) {
           GameData::eventNoel = true;
           GameData::selectedLevelNoel = noel;
         }
         return UIPopupRevive::Setup();
       }},
      {"PopupBooster", [](const engine::Json&) -> BaseBox* { return PopupBooster::Setup(); }},
      {"PopupStartLevelHard",
       [](const engine::Json& a) -> BaseBox* {
         // Written before Setup, which is not given the level as an argument.
         GameData::selectedLevel = Arg(a, "level", 12);
         return PopupStartLevelHard::Setup();
       }},
      {"PopupLifeItem", [](const engine::Json&) -> BaseBox* { return PopupLifeItem::Setup(); }},
      {"PopupShieldItem", [](const engine::Json&) -> BaseBox* { return PopupShieldItem::Setup(); }},
      {"PopupFailLevel", [](const engine::Json&) -> BaseBox* { return PopupFailLevel::Setup(); }},
      {"UILevelCompletePopup",
       [](const engine::Json& a) -> BaseBox* {
         int level = a.is_object() && a.contains("level") && a["level"].is_number_integer() ? a["level"].get<int>() : 12;
         int stars = a.is_object() && a.contains("stars") && a["stars"].is_number_integer() ? a["stars"].get<int>() : 3;
         // The stars are stored before the box is set up. With the defaults, level 12 gets 3
         // stars, selectedLevel becomes 13, and Setup still receives 12 as the level just won.
         GameData::SetStarForLevel(level, stars, "");
         GameData::selectedLevel = level + 1;  // as a win leaves it
         return UILevelCompletePopup::Setup(level, Amount(a, 30), 0);
       }},
      // The shops and reward rooms; "level" picks the prize row, "keys" the keys held,
      // "character" the new character (a ResourceDetail name).
      {"UIShopCharacter",
       [](const engine::Json&) -> BaseBox* {
         FirstOpenSetup::Run(engine::GameClock::Now());  // a player's store: the starting characters owned
         return UIShopCharacter::Setup();
       }},
      {"UIShopPanel",
       [](const engine::Json& a) -> BaseBox* {
         auto* box = UIShopPanel::Setup();
         // This Show takes a tab and a scroll position. The plain Show that Open calls afterwards
         // returns at once in BaseBox when the box is already active.
         if (box) box->Show(UIShopPanel::TAB_PACK, Arg(a, "scroll", 0));
         return box;
       }},
      {"SpinLucky", [](const engine::Json&) -> BaseBox* { return SpinLucky::Setup(); }},
      {"UINotEnoughCoinsSpin",
       [](const engine::Json&) -> BaseBox* {
         auto* box = UINotEnoughCoinsSpin::Setup();
         // Leaves the box without a callback to run after a watched ad.
         if (box) box->watchAdsFinished = nullptr;
         return box;
       }},
      // The daily rewards with the close button; "day" (1-7) makes that day today's card.
      {"UIDailyRewardPanel",
       [](const engine::Json& a) -> BaseBox* {
         int day = Arg(a, "day", 1);
         // Day 1, the default, leaves the stored progress alone, so the panel then shows whatever
         // the data already holds.
         if (day > 1) {
           // Day indexes count from 0 and this one is the last day claimed. For "day" 5 the last
           // claim was day 4, which is index 3 = 5 - 2.
           GameData::SetLastDailyRewardDayIndex(day - 2);
           // The claim is dated yesterday so that the next card falls due today.
           GameData::SetLastDailyRewardClaim(engine::GameClock::Now().AddDays(-1));
         }
         auto* box = UIDailyRewardPanel::Setup();
         if (box) box->Show(true);
         return box;
       }},
      {"BannerGoldenTime", [](const engine::Json&) -> BaseBox* { return BannerGoldenTime::Setup(); }},
      {"PopupGift", [](const engine::Json& a) -> BaseBox* { return PopupGift::Setup(Arg(a, "level", 1)); }},
      {"PopupTreasureChest",
       [](const engine::Json& a) -> BaseBox* {
         // The keys are stored before Setup, which takes only the level.
         GameData::SetKeys(Arg(a, "keys", 3));
         return PopupTreasureChest::Setup(Arg(a, "level", 1));
       }},
      {"PopupNewCharacter",
       [](const engine::Json& a) -> BaseBox* {
         ResourceDetail d = ResourceDetail::CharacterMisaki;
         // A name that does not parse keeps the default character and reports no error.
         if (a.is_object() && a.contains("character") && a["character"].is_string())
           if (auto parsed = ParseResourceDetail(a["character"].get<std::string>())) d = *parsed;
         return PopupNewCharacter::Setup(d);
       }},
      {"UISettingModule", [](const engine::Json&) -> BaseBox* { return UISettingModule::Setup(); }},
      {"UIUserProfilePanel", [](const engine::Json&) -> BaseBox* { return UIUserProfilePanel::Setup(); }},
      {"UIEditProfilePopup", [](const engine::Json&) -> BaseBox* { return UIEditProfilePopup::Setup(); }},
      // The rating question alone (the review ticket is asked for when Yes is pressed).
      {"RatePopup", [](const engine::Json&) -> BaseBox* { return RatePopup::Setup(); }},
      {"PopupPause",
       [](const engine::Json&) -> BaseBox* {
         GameData::onPopup = true;
         return PopupPause::Setup();
       }},
  };
  return m;
}

}  // namespace

const std::vector<std::string>& BoxGallery::Names() {
  // Filled once from the openers. A std::map iterates in key order, so the names come out sorted,
  // whatever order the table is written in.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [k, v] : Openers()) n.push_back(k);
    return n;
  }();
  return names;
}

// Fails in two ways, each with its own message: an unknown name, which changes nothing, and a box
// that came back null, after the opener may already have written its sample data. On success
// `error` is left as it was.
bool BoxGallery::Open(const std::string& name, const engine::Json& args, std::string& error) {
  auto it = Openers().find(name);
  if (it == Openers().end()) {
    error = "there is no box '" + name + "' (boxes:";
    // Lists the names that do exist, so a mistyped one can be corrected from the message alone.
    for (auto& n : Names()) error += " " + n;
    error += ")";
    return false;
  }
  BaseBox* box = it->second(args);
  if (!box) {
    error = "the template of " + name + " could not be built (see the log)";
    return false;
  }
  // Setup leaves a box hidden, so it is shown here. The call is virtual, and a box class with its
  // own Show gets that one.
  box->Show();
  return true;
}

}  // namespace game
