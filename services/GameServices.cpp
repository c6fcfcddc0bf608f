/*
 * Answers account requests with no server behind them. Requests that take a callback go through
 * Fail, which posts the negative answer to the main-thread dispatcher instead of calling back
 * inside the request. Initialize and RenamePlayer work on the player data held by ZTData.
 */
#include "services/GameServices.h"

#include <memory>
#include <mutex>

#include "ZentrofaFoundation/AdvertisingIdentifier.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "services/PlayerName.h"
#include "services/ZTDebug.h"
#include "services/ZTData.h"

namespace game {
namespace {
std::mutex g_lock;
std::unique_ptr<GameServices> g_instance;
}  // namespace

GameServices& GameServices::Instance() {
  // The lock covers creation and reset only. The returned reference outlives it, so none may be
  // kept across ResetForTests.
  std::lock_guard lock(g_lock);
  if (!g_instance) g_instance.reset(new GameServices());
  return *g_instance;
}

void GameServices::ResetForTests() {
  std::lock_guard lock(g_lock);
  g_instance.reset();
}

void GameServices::Initialize() {
  if (initialized || initializing) return;
  initializing = true;
  if (ZTData::PlayerId() == -1) {
    // The callback captures nothing, so storing the id does not depend on this instance still
    // existing.
    bool started = ZentrofaFoundation::AdvertisingIdentifier::Request([](const std::string& id) { ZTData::SetAdvertisingId(id); });
    ZTDebug::Log("advertising support = ", started ? "True" : "False");
    return;  // stays initialising: later calls return at once
  }
  initialized = true;
  initializing = false;
}

void GameServices::RenamePlayer(const std::string& name) {
  // The name is the player's own at once; with no account backend nothing is sent.
  std::string clean = PlayerName::Clean(name);
  // A name with nothing left after cleaning is dropped, and the old one stays.
  if (clean.empty()) return;
  ZTData::SetPlayerName(clean);
}

void GameServices::Fail(ResultCallback callback) {
  if (callback) ZentrofaFoundation::ZTFMainThreadDispatcher::Post([callback] { callback(false); });
}
void GameServices::Fail(DataCallback callback) {
  // The empty object gives the callback valid JSON to refer to even on failure.
  if (callback)
    ZentrofaFoundation::ZTFMainThreadDispatcher::Post([callback] { callback(false, engine::Json::object()); });
}

void GameServices::SendFacebookLogin(const std::string&, const std::string&, ResultCallback callback) { Fail(callback); }
void GameServices::SendAppleSignin(const std::string&, const std::string&, const std::string&, ResultCallback callback) {
  Fail(callback);
}
void GameServices::DeleteAccountData(ResultCallback callback) { Fail(callback); }
void GameServices::GetGameData(DataCallback callback) { Fail(callback); }
void GameServices::SaveGameData(int32_t, const engine::Json&, DataCallback callback) { Fail(callback); }

}  // namespace game
