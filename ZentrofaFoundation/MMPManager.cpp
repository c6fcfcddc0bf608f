/*
 * Records attribution events, holding them in a buffer until Initialize has run, and gives the
 * install a stable id. Initialize empties the buffer and queues a polling routine on the
 * main-thread dispatcher; once the start delay has passed, that routine loads or creates the id,
 * logs it and passes it to FirebaseManager as the analytics user id. Ad revenue and advertising id
 * requests do not depend on the start.
 */
#include "ZentrofaFoundation/MMPManager.h"

#include <memory>
#include <mutex>
#include <random>

#include "ZentrofaFoundation/AdvertisingIdentifier.h"
#include "ZentrofaFoundation/AnalyticsLog.h"
#include "ZentrofaFoundation/FirebaseManager.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "ZentrofaFoundation/ZentrofaAppSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

namespace ZentrofaFoundation {
namespace {

std::mutex g_lock;
std::unique_ptr<MMPManager> g_instance;

// Returns the id stored under key, or makes and stores 32 random hex digits the first time.
std::string StableId(const char* key) {
  std::string id = engine::PlayerPrefs::GetString(key);
  if (id.empty()) {
    std::random_device rd;  // per install, not the gameplay source
    std::uniform_int_distribution<int> hex(0, 15);
    for (int i = 0; i < 32; ++i) id.push_back("0123456789abcdef"[hex(rd)]);
    engine::PlayerPrefs::SetString(key, id);
  }
  return id;
}

}  // namespace

MMPManager& MMPManager::Instance() {
  std::lock_guard lock(g_lock);
  if (!g_instance) g_instance.reset(new MMPManager());
  return *g_instance;
}

void MMPManager::ResetForTests() {
  std::lock_guard lock(g_lock);
  g_instance.reset();
}

void MMPManager::Initialize() {
  if (started_) return;
  if (ZentrofaAppSettingsLoader::AppSettings().AndroidAdjustToken.empty())
    engine::Log::Info("attribution: no app token configured; events are recorded locally only");
  // Set before the buffer drains; from here on Track writes directly.
  started_ = true;
  startedAt_ = engine::Time::unscaledTime();
  while (!buffered_.empty()) {
    AnalyticsLog::AttributionEvent(buffered_.front());
    buffered_.pop_front();
  }
  // Without a dispatcher no polling starts, and the id stays empty.
  if (auto* d = ZTFMainThreadDispatcher::Instance()) d->Enqueue(PollDeviceId());
}

engine::Routine MMPManager::PollDeviceId() {
  for (;;) {
    // The id comes at the first poll at or after the delay: with polls at about 0, 0.4, 0.8 and
    // 1.2 s, that is the one at 1.2 s.
    if (adid_.empty() && started_ && engine::Time::unscaledTime() - startedAt_ >= ADID_DELAY_SECONDS) {
      adid_ = StableId("ztf_adjust_adid");
      AnalyticsLog::AttributionToken(adid_);
    }
    if (!adid_.empty()) {
      // Works before Firebase is up too, since the manager keeps the id until then. The routine
      // ends here, so the id is handed over once.
      FirebaseManager::Instance().SetFirebaseUserId(adid_);
      co_return;
    }
    co_await engine::WaitSecondsRealtime(ID_POLL_SECONDS);
  }
}

void MMPManager::Track(const std::string& token) {
  if (started_) AnalyticsLog::AttributionEvent(token);
  else buffered_.push_back(token);
}

void MMPManager::LogEvent(const std::string& eventToken) {
  if (eventToken.empty()) return;
  Track(eventToken);
}

void MMPManager::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                const std::string& network, const std::string& adUnit, const std::string& placement) {
  // Written at once even before Initialize, unlike events, which Track buffers.
  AnalyticsLog::Revenue(source, revenue, currency,
                        {{"network", network}, {"ad_unit", adUnit}, {"placement", placement}});
}

void MMPManager::GetAdvertisingId(std::function<void(const std::string&)> callback) {
  AdvertisingIdentifier::Request(std::move(callback));
}

}  // namespace ZentrofaFoundation
