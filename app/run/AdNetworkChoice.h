#pragma once
// Which ad network serves rewarded video in this run: the local network (its
// full-screen overlay; the window's default) or a scripted network (headless
// default: videos load in 0.25 s and are watched to the end in 0.5 s). Chosen
// by --ads local|FILE or a UI script's "ads" field ("local" or a script object).
#include <optional>
#include <string>

#include "ZentrofaFoundation/Ads/ScriptedAdsMediation.h"
#include "engine/platform/Json.h"

namespace app {

struct AdNetworkChoice {
  bool local = true;
  ZentrofaFoundation::ScriptedAdsMediation::Script script;  // when not local

  /// "local", or a scripted network's script (an object).
  static std::optional<AdNetworkChoice> FromJson(const engine::Json& v, std::string& error);
  /// The --ads value: "local" or the path of a script file.
  static std::optional<AdNetworkChoice> FromOption(const std::string& value, std::string& error);
  static AdNetworkChoice Default(bool headless);
  /// The network the ads controller creates at start-up.
  void Install() const;
};

}  // namespace app
