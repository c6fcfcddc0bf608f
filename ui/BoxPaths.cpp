/*
 * Holds the table that ties each box class to its template path and searches it in both
 * directions. LoadBox asks PathOf with the class's type name and instantiates the path it gets, so
 * a box that loads this way needs a row here. Both searches go through the rows in order and stop
 * at the first match.
 */
#include "ui/BoxPaths.h"

#include "core/Constants.h"

namespace game {

const std::vector<BoxPath>& BoxPaths::All() {
  using B = Constants::PathPrefabs;
  // Built on the first call and shared by later ones. The first column has to spell the class name
  // exactly as TypeName gives it, or LoadBox will not find the row.
  static const std::vector<BoxPath> table = {
      {"PopupStartLevelHard", B::POPUP_START_LEVEL_HARD},
      {"UIPopupRevive", B::REVIVE_BOX},
      {"UILevelCompletePopup", B::LEVEL_COMPLETE_BOX},
      {"PopupFailLevel", B::POPUP_FAIL_LEVEL},
      {"PopupPause", B::PAUSE_BOX},
      {"PopupBooster", B::POPUP_BOOSTER},
      {"PopupLifeItem", B::POPUP_LIFE_ITEM},  // the path ends in a blank, as the templates were saved
      {"PopupShieldItem", B::POPUP_SHIELD_ITEM},
      {"NotEnoughCoins", B::NOT_ENOUGH_COINS},
      {"NotEnoughStars", B::ENOUGH_STAR},
      {"ComingSoon", B::COMING_SOON},
      {"UISettingModule", B::SETTING_BOX},
      {"UIUserProfilePanel", B::POPUP_USER_PROFILE},
      {"UIEditProfilePopup", B::POPUP_EDIT_PROFILE},
      {"RatePopup", B::POPUP_RATE},
      {"UIShopCharacter", B::SHOP_CHARACTER},
      {"UIShopPanel", B::SHOP_BOX},
      {"PopupNewCharacter", B::POPUP_NEW_CHARACTER},
      {"UILifeRefillPopup", B::POPUP_OUT_OF_LIFES},
      {"SpinLucky", B::SPIN_LUCKY},
      {"UINotEnoughCoinsSpin", B::NOT_ENOUGH_COINS_SPIN},
      {"UIDailyRewardPanel", B::DAILY_BOX},
      {"PopupGift", B::POPUP_GIFT},
      {"PopupTreasureChest", B::POPUP_TREASURE_CHEST},
      {"UIClaimResourcePanel", B::CLAIM_RESOURCE_BOX},
      {"BannerGoldenTime", B::BANNER_GOLDEN_TIME},
      {"PopupEventNoel", B::POPUP_EVENT_NOEL},
      {"PopupGiftNoel", B::POPUP_GIFT_NOEL},
      {"PopupNotiNotUnlockEvent", B::POPUP_NOT_UNLOCK_LEVEL_NOEL},
      {"AskATTPanel", B::ASK_ATT_BOX},
      {"PopupNoInternet", B::POPUP_NO_INTERNET},
      {"VideoAdOverlay", "Box/VideoAd"},
      {"ConsentForm", "Box/ConsentForm"},
      {"InAppReviewBox", "Box/InAppReview"},
      {"MapNotice", "Box/MapNotice"},  // the notice of a return to the map (MapNotice::PATH)
  };
  return table;
}

std::string BoxPaths::PathOf(const std::string& className) {
  // Compares the text and not the pointers, with case and blanks counting: "MapNotice" gives
  // "Box/MapNotice", while "mapnotice" finds nothing.
  for (auto& row : All())
    if (className == row.className) return row.path;
  return "";
}

std::string BoxPaths::ClassAt(const std::string& path) {
  // The reverse search, so "Box/VideoAd" gives "VideoAdOverlay". The path is not trimmed: one that
  // ends in a blank must be passed with it. If two rows shared a path, the upper one would be
  // returned.
  for (auto& row : All())
    if (path == row.path) return row.className;
  return "";
}

}  // namespace game
