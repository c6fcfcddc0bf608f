/*
 * Turns moments of play into named events with typed parameters. The event methods build the list
 * and pass it through LogEventFirebase to the FirebaseManager singleton; level starts, level ends,
 * revives and reward videos then also send an Adjust token, which AdjustEventToken looks up in the
 * settings. Where eventNoel is used it goes in front of the event name, so prefixed events are
 * counted apart from plain ones. The one piece of state kept here is the function that names the
 * ad network.
 */
#include "services/GameAnalytics.h"

#include <charconv>
#include <cmath>

#include "ZentrofaFoundation/FirebaseManager.h"
#include "ZentrofaFoundation/MMPManager.h"
#include "engine/platform/Http.h"
#include "services/GameSDKSettings.h"

namespace game {

using P = ZentrofaFoundation::AnalyticsParameter;
using ZentrofaFoundation::TruthText;

namespace {
// A function-local static is built on first use, so a source can be set even while other statics
// are being initialised. The returned reference lets the setter and LogWatchRewardAdsDone share
// one function.
std::function<std::string()>& NetworkSource() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

std::string PropertyText::FloatText(double value) {
  char buf[64];
  // Without a format argument, to_chars writes the shortest text that reads back as the same
  // double, with a decimal point in any locale: 0.1 stays 0.1. Such text fits well within 64
  // bytes.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, p) : std::to_string(value);
}

void GameAnalytics::SetLoadedRewardedNetworkSource(std::function<std::string()> source) {
  NetworkSource() = std::move(source);
}

std::string GameAnalytics::AdjustEventToken(AdjustToken role) {
  const auto& s = GameSDKSettings::Get();
  // With no default case, compilers can warn about a role added without a token; the empty return
  // below serves values outside the enum.
  switch (role) {
    case AdjustToken::LevelStart: return s.levelStartToken;
    case AdjustToken::LevelPassed: return s.levelPassedToken;
    case AdjustToken::LevelNotPassed: return s.levelNotPassedToken;
    case AdjustToken::Revive: return s.reviveToken;
    case AdjustToken::RewardedVideoWatched: return s.rewardedVideoWatchedToken;
  }
  return {};
}

void GameAnalytics::SendAdjust(AdjustToken role) { ZentrofaFoundation::MMPManager::Instance().LogEvent(AdjustEventToken(role)); }

void GameAnalytics::LogEventFirebase(const std::string& eventName, Parameters parameters) {
  ZentrofaFoundation::FirebaseManager::Instance().LogFirebaseEvent(eventName, std::move(parameters));
}

// Shares its event name with LogGamePlayLoadingFinished; only the absence of level and duration
// tells the two apart in reports.
void GameAnalytics::LogLoadingFinished() { LogEventFirebase("loading_finished", {}); }

void GameAnalytics::LogGamePlayLoadingFinished(int64_t level, int64_t duration) {
  LogEventFirebase("loading_finished", {P::Integer("level", level), P::Integer("duration", duration)});
}

void GameAnalytics::LogUIAppear(const std::string& name) { LogEventFirebase("ui_appear", {P::Text("name", name)}); }

void GameAnalytics::LogLevelStart(int64_t level, const AnalyticsName& character, const std::string& from,
                                  bool isRestart, const std::string& eventNoel) {
  // An eventNoel of "x_" would make this x_level_start. The restart flag goes out as text, through
  // TruthText.
  LogEventFirebase(eventNoel + "level_start", {P::Integer("level", level), P::Text("character", character.text),
                                               P::Text("from", from), P::Text("is_restart", TruthText(isRestart))});
  SendAdjust(AdjustToken::LevelStart);
}

void GameAnalytics::LogLevelEnd(int64_t level, const AnalyticsName& character, bool pass, const std::string& from,
                                double timeSpent, double duration, int64_t star, bool popup_open_Chest,
                                int64_t received_key, const std::string& eventNoel) {
  // NaN and infinity become 0 because casting them to an integer is undefined. 83.9 goes out as
  // 83, while time_spent below keeps its fraction.
  int64_t wholeDuration = std::isfinite(duration) ? static_cast<int64_t>(std::trunc(duration)) : 0;
  LogEventFirebase(eventNoel + "level_end",
                   {P::Integer("level", level), P::Text("character", character.text), P::Text("pass", TruthText(pass)),
                    P::Text("from", from), P::Integer("duration", wholeDuration), P::Integer("star", star),
                    P::Text("popup_open_chest", TruthText(popup_open_Chest)), P::Integer("receivedKey", received_key),
                    P::Floating("time_spent", timeSpent)});
  // Exactly one of the two tokens goes out, so passed and not passed together count the levels
  // ended.
  SendAdjust(pass ? AdjustToken::LevelPassed : AdjustToken::LevelNotPassed);
}

void GameAnalytics::LogRevive(int64_t level, const std::string& method, int64_t amount, const std::string& eventNoel) {
  LogEventFirebase(eventNoel + "revive",
                   {P::Integer("level", level), P::Text("method", method), P::Integer("amount", amount)});
  // The token carries no method or amount; only the Firebase event tells the ways to revive apart.
  SendAdjust(AdjustToken::Revive);
}

void GameAnalytics::LogClickButtonUpgradePower(const std::string& nameItem, const std::string& method, int64_t price) {
  LogEventFirebase("click_button_upgrade_power",
                   {P::Text("name_item", nameItem), P::Text("method", method), P::Integer("price", price)});
}

void GameAnalytics::LogUpgradePower(bool doubleDamage, bool doubleHealth) {
  LogEventFirebase("upgrade_power", {P::Text("double_damage", TruthText(doubleDamage)),
                                     P::Text("double_health", TruthText(doubleHealth))});
}

void GameAnalytics::LogOpenChest(int64_t position, int64_t chestth, const AnalyticsName& resourceType, int64_t amount) {
  // position and chestth are numbers sent as text, so switching them to Integer would change their
  // parameter type in reports; amount stays numeric and can be summed.
  LogEventFirebase("open_chest", {P::Text("position", std::to_string(position)), P::Text("chestth", std::to_string(chestth)),
                                  P::Text("currency", resourceType.text), P::Integer("amount", amount)});
}

void GameAnalytics::LogBuyInShopCharacter(const std::string& tabName, const std::string& method, int64_t price,
                                          const AnalyticsName& nameItem, int64_t totalAds, int64_t watchAds) {
  // Firebase treats parameter names as case-sensitive, so tab_Name has to keep its capital:
  // another spelling would start a separate parameter.
  LogEventFirebase("buy_in_shop_character",
                   {P::Text("tab_Name", tabName), P::Text("method", method), P::Integer("price", price),
                    P::Text("name_item", nameItem.text), P::Integer("total_ads", totalAds),
                    P::Integer("watch_ads", watchAds)});
}

void GameAnalytics::LogPlayerDie(int64_t level, const AnalyticsName& character, double xPosition, double yPosition,
                                 const std::string& typeofDying, const std::string& eventNoel) {
  LogEventFirebase(eventNoel + "player_die",
                   {P::Integer("level", level), P::Text("character", character.text), P::Floating("x_position", xPosition),
                    P::Floating("y_position", yPosition), P::Text("type_of_dying", typeofDying)});
}

void GameAnalytics::LogWatchRewardAdsDone(const std::string& scenarios, bool hasVideo, bool /*internetAvailable*/,
                                          const std::string& result, const std::string& eventNoel) {
  // The source is asked at the moment of logging, so the answer reflects the ads loaded then, not
  // those loaded when the video began.
  std::string network = NetworkSource() ? NetworkSource()() : std::string();
  if (network.empty()) network = "none";  // no network holds a loaded ad
  // internet_available comes from a reachability check made now; the caller's argument of that
  // name is not read.
  LogEventFirebase(eventNoel + "watch_reward_ads_done",
                   {P::Text("scenarios", scenarios), P::Text("has_video", TruthText(hasVideo)),
                    P::Text("internet_available", TruthText(engine::Http::IsReachable())), P::Text("network", network),
                    P::Text("result", result)});
  SendAdjust(AdjustToken::RewardedVideoWatched);
}

void GameAnalytics::LogButtonClick(const std::string& screen, const std::string& button, const std::string& eventNoel) {
  // The arguments swap places: the button goes out as name and the screen as screen_name.
  LogEventFirebase(eventNoel + "button_click", {P::Text("name", button), P::Text("screen_name", screen)});
}

void GameAnalytics::LogSpendVirtualCurrency(const std::string& item, const AnalyticsName& resourceType, int64_t value,
                                            const std::string& eventNoel) {
  // Firebase has a recommended event of this name, and one for earning; a prefix turns it into a
  // custom event.
  LogEventFirebase(eventNoel + "spend_virtual_currency", {P::Text("item", item),
                                                          P::Text("virtual_currency_name", resourceType.text),
                                                          P::Integer("value", value)});
}

void GameAnalytics::LogSpendItem(const std::string& placement, const AnalyticsName& resourceType,
                                 const std::string& method, int64_t amount) {
  LogEventFirebase("spend_item", {P::Text("placement", placement), P::Text("name_received_item", resourceType.text),
                                  P::Text("method", method), P::Integer("amount", amount)});
}

void GameAnalytics::LogSpinLucky(int64_t resetth, int64_t fee, int64_t sessionSpin, double amount,
                                 const AnalyticsName& resourceType, const std::string& /*eventNoel*/) {
  // The eventNoel argument is not read, so this event keeps one name whatever is passed.
  LogEventFirebase("lucky_spin", {P::Integer("resetth", resetth), P::Integer("fee", fee),
                                  P::Integer("session_spin", sessionSpin), P::Floating("amount", amount),
                                  P::Text("received_item", resourceType.text)});
}

void GameAnalytics::LogGetItem(const AnalyticsName& resourceType, double amount, const std::string& method,
                               const std::string& placement, const std::string& nameButton) {
  LogEventFirebase("get_item", {P::Text("name_item", resourceType.text), P::Floating("amount", amount),
                                P::Text("method", method), P::Text("placement", placement),
                                P::Text("name_button", nameButton)});
}

void GameAnalytics::LogEarnVirtualCurrency(const std::string& location, const AnalyticsName& resourceType,
                                           int64_t value, const std::string& eventNoel) {
  // Uses the same virtual_currency_name and value keys as LogSpendVirtualCurrency, so income and
  // spending can be compared per currency.
  LogEventFirebase(eventNoel + "earn_virtual_currency", {P::Text("location", location),
                                                         P::Text("virtual_currency_name", resourceType.text),
                                                         P::Integer("value", value)});
}

void GameAnalytics::LogFirebaseUserProperty(const std::string& userProperty, const PropertyText& value,
                                            const std::string& /*eventNoel*/) {
  // A user property is not an event: Firebase keeps it for the user and applies it to events
  // logged afterwards, so it has to be set before the events it should describe.
  ZentrofaFoundation::FirebaseManager::Instance().SetFirebaseProperty(userProperty, value.text);
}

}  // namespace game
