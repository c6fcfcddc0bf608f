/*
 * Turns a setting into a choice between the local ad network and a scripted one, then hands the
 * ads controller a factory for the chosen adapter. Nothing is created until that factory is
 * called, so Install has to run before the controller makes its adapter.
 */
#include "app/run/AdNetworkChoice.h"

#include "ZentrofaFoundation/Ads/AdsMediationController.h"
#include "ZentrofaFoundation/Ads/LocalAdNetwork.h"

namespace app {

std::optional<AdNetworkChoice> AdNetworkChoice::FromJson(const engine::Json& v, std::string& error) {
  AdNetworkChoice c;
  // A fresh choice is already local, so it can be returned as it is. Other strings are not objects
  // and get the error below.
  if (v.is_string() && v.get<std::string>() == "local") return c;
  if (!v.is_object()) {
    error = "must be \"local\" or a scripted network's script (an object)";
    return std::nullopt;
  }
  auto script = ZentrofaFoundation::ScriptedAdsMediation::Parse(v, error);
  if (!script) return std::nullopt;
  c.local = false;
  c.script = *script;
  return c;
}

std::optional<AdNetworkChoice> AdNetworkChoice::FromOption(const std::string& value, std::string& error) {
  AdNetworkChoice c;
  if (value == "local") return c;
  auto script = ZentrofaFoundation::ScriptedAdsMediation::ReadFile(value, error);
  if (!script) return std::nullopt;
  c.local = false;
  c.script = *script;
  return c;
}

AdNetworkChoice AdNetworkChoice::Default(bool headless) {
  AdNetworkChoice c;
  c.local = !headless;
  return c;
}

void AdNetworkChoice::Install() const {
  if (local) {
    ZentrofaFoundation::AdsMediationController::SetAdapterFactory(
        [] { return std::make_unique<ZentrofaFoundation::LocalAdNetwork>(); });
    return;
  }
  // The script is captured by copy, so the factory still works after this choice is gone.
  ZentrofaFoundation::AdsMediationController::SetAdapterFactory(
      [s = script] { return std::make_unique<ZentrofaFoundation::ScriptedAdsMediation>(s); });
}

}  // namespace app
