/*
 * Holds analytics and crash calls back until the dependency check, posted by Initialize, answers
 * Available; from then on they go straight to the local logs. Remote config runs in steps:
 * defaults are merged, a later dispatcher drain loads the values stored by an earlier run, then a
 * fetch combines the local document with the downloaded one and CompleteFetch filters, stores and
 * announces the result. The typed getters look in those activated values first, then in the
 * defaults, then answer false, zero or no value. Deferred work carries a generation number, so
 * callbacks of a replaced manager are dropped.
 */
#include "ZentrofaFoundation/FirebaseManager.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>

#include "ZentrofaFoundation/AnalyticsLog.h"
#include "ZentrofaFoundation/CrashReporter.h"
#include "ZentrofaFoundation/RemoteConfigDocument.h"
#include "ZentrofaFoundation/ZTFData.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "ZentrofaFoundation/ZentrofaAppSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

namespace ZentrofaFoundation {
namespace {

// Guards creation and reset of the instance; the manager's own members are not covered by it.
std::mutex g_instanceLock;
std::unique_ptr<FirebaseManager> g_instance;
// Bumped by ResetForTests so continuations of an old manager do nothing.
uint64_t g_generation = 0;

const char* StatusName(FirebaseManager::DependencyStatus s) {
  switch (s) {
    case FirebaseManager::DependencyStatus::Available: return "Available";
    case FirebaseManager::DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case FirebaseManager::DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case FirebaseManager::DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enum. The switch has no default label, so a compiler can
  // still warn when a new status lacks a case.
  return "UnavailableOther";
}

// Runs `fn` on the current manager at the next drain, unless it was replaced.
template <typename F> void Later(F fn) {
  // The generation is read at posting time and compared when the task runs: a task posted at
  // generation 0 does nothing once a reset has made it 1.
  uint64_t gen = g_generation;
  ZTFMainThreadDispatcher::Post([gen, fn = std::move(fn)]() mutable {
    if (gen == g_generation && g_instance) fn(*g_instance);
  });
}

// Makes 32 random hex digits on first use and stores them, so later calls return the same id as
// long as the preference survives.
std::string AppInstanceId() {
  const char* key = "ztf_app_instance_id";
  std::string id = engine::PlayerPrefs::GetString(key);
  if (id.empty()) {
    std::random_device rd;  // not the gameplay source: ids must differ per install
    std::uniform_int_distribution<int> hex(0, 15);
    for (int i = 0; i < 32; ++i) id.push_back("0123456789abcdef"[hex(rd)]);
    engine::PlayerPrefs::SetString(key, id);
  }
  return id;
}

}  // namespace

FirebaseManager& FirebaseManager::Instance() {
  std::lock_guard lock(g_instanceLock);
  if (!g_instance) g_instance.reset(new FirebaseManager());
  return *g_instance;
}

// Destroys the manager with its queues and values. References obtained from Instance before this
// call dangle afterwards; the next Instance call builds a new manager.
void FirebaseManager::ResetForTests() {
  std::lock_guard lock(g_instanceLock);
  ++g_generation;
  g_instance.reset();
}

FirebaseManager::FirebaseManager() {
  // The SDK's own keys come first; the game's keys are merged over them.
  defaults_["ztf_latest_version"] = std::string(BQ_VERSION);
}

void FirebaseManager::Initialize(bool initializeFirebaseMessaging) {
  if (_isInitialized) return;
  // Recorded before the repeat check below, so a second Initialize made while the first is still
  // waiting for its answer can still ask for messaging.
  if (initializeFirebaseMessaging) _pendingInitializeFirebaseMessaging = true;
  if (_initializeRequested) return;
  _initializeRequested = true;
  // The status is read when the task runs, so one set after Initialize but before the drain still
  // counts.
  Later([](FirebaseManager& m) { m.OnDependencyChecked(m.dependencyStatus_); });
}

void FirebaseManager::OnDependencyChecked(DependencyStatus status) {
  if (status != DependencyStatus::Available) {
    std::string message = DEPENDENCY_ERROR;
    // 3 is the length of "{0}". The template must contain that mark: without it find returns npos
    // and replace throws.
    message.replace(message.find("{0}"), 3, StatusName(status));
    engine::Log::Error(message);
    return;  // stays uninitialised and keeps queueing
  }
  CrashReporter::Install();
  // Crash reports are tied to this per-install id; the id given to SetFirebaseUserId goes to
  // analytics only.
  CrashReporter::SetUserId(AppInstanceId());
  // Set before the queues drain, because the public calls test this flag to choose between sending
  // and queueing.
  _isInitialized = true;

  if (_pendingInitializeFirebaseMessaging) SetUpMessaging();
  if (_pendingInitializeFirebaseRemoteConfig) HandDefaultsToRemoteConfig();

  // Each kind has its own queue and they drain one after another, so arrival order holds within a
  // kind but not between kinds: a property set before an event is still sent after it.
  while (!queuedEvents.empty()) {
    FirebaseEvent e = std::move(queuedEvents.front());
    queuedEvents.pop_front();
    SendEvent(e);
  }
  while (!queuedProperties.empty()) {
    FirebaseProperty p = std::move(queuedProperties.front());
    queuedProperties.pop_front();
    SendProperty(p);
  }
  while (!_queuedCrashlyticsLogs.empty()) {
    CrashReporter::Log(_queuedCrashlyticsLogs.front());
    _queuedCrashlyticsLogs.pop_front();
  }
  while (!_queuedCrashlyticsCustomKeys.empty()) {
    // The pair is copied, not bound by reference, because pop_front destroys the stored one before
    // k and v are used.
    auto [k, v] = _queuedCrashlyticsCustomKeys.front();
    _queuedCrashlyticsCustomKeys.pop_front();
    CrashReporter::SetCustomKey(k, v);
  }
  if (_userId) {
    AnalyticsLog::UserId(*_userId);
    _userId.reset();
  }
}

// Callable at any time: before initialisation it only leaves a request that OnDependencyChecked
// picks up.
void FirebaseManager::InitializeFirebaseMessaging() {
  if (_isInitialized) SetUpMessaging();
  else _pendingInitializeFirebaseMessaging = true;
}

void FirebaseManager::SetUpMessaging() {
  if (_firebaseMessagingInitialized) return;
  // Android asks for notification permission at run time from API level 33 on. The prompt is
  // skipped when permission is already granted or a refusal is on record.
  if (androidApiLevel_ > 32 && !notificationGranted_ && !ZTFData::IsUserDeniedNotificationPermission()) {
    ++permissionRequests_;
    // The answer comes later on a phone; the set-up does not wait for it.
    Later([](FirebaseManager& m) {
      // NotAsked changes nothing; both kinds of denial are recorded as a refusal, which the
      // condition above consults.
      if (m.permissionAnswer_ == PermissionAnswer::Granted) m.notificationGranted_ = true;
      else if (m.permissionAnswer_ != PermissionAnswer::NotAsked) ZTFData::SetIsUserDeniedNotificationPermission(true);
    });
  }
  _firebaseMessagingInitialized = true;
  // A desktop has no push service: no token or message ever arrives, so the
  // token and message listeners of a phone build have nothing to hear here.
  engine::Log::Debug("messaging: set up; subscribing to topics");
  AnalyticsLog::Topic("all");
  AnalyticsLog::Topic(TimezoneTopic(utcOffsetOverride_ ? *utcOffsetOverride_ : StandardUtcOffsetSeconds()));
}

std::string FirebaseManager::TimezoneTopic(int64_t standardOffsetSeconds) {
  // Integer division drops the fraction towards zero, and no plus sign is written: 19800 gives
  // "timezone_offset5", -12600 gives "timezone_offset-3".
  return "timezone_offset" + std::to_string(standardOffsetSeconds / 3600);
}

int64_t FirebaseManager::StandardUtcOffsetSeconds() {
  // Daylight saving only ever adds to the offset, so the smaller of a winter
  // and a summer date is the standard offset in either hemisphere.
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // Gives the offset in force at noon on the first of a month this year. The -1 lets mktime decide
  // whether daylight saving applies, and converting the result back fills in tm_gmtoff.
  auto offsetAt = [&](int month) {
    std::tm probe{};
    probe.tm_year = t.tm_year;
    probe.tm_mon = month;
    probe.tm_mday = 1;
    probe.tm_hour = 12;
    probe.tm_isdst = -1;
    std::time_t when = std::mktime(&probe);
    std::tm local{};
    localtime_r(&when, &local);
    return static_cast<int64_t>(local.tm_gmtoff);
  };
  // Months count from 0, so these are January and July. Berlin gives min(3600, 7200) = 3600,
  // Sydney min(39600, 36000) = 36000.
  return std::min(offsetAt(0), offsetAt(6));
}

void FirebaseManager::SendEvent(const FirebaseEvent& e) { AnalyticsLog::Event(e.EventName, e.Parameters); }
void FirebaseManager::SendProperty(const FirebaseProperty& p) { AnalyticsLog::UserProperty(p.Name, p.Value); }

void FirebaseManager::LogFirebaseEvent(const std::string& eventName, AnalyticsParameters parameters) {
  // The event owns its name and parameters, so a queued one stays valid after the caller's data is
  // gone.
  FirebaseEvent e{eventName, std::move(parameters)};
  if (_isInitialized) SendEvent(e);
  else queuedEvents.push_back(std::move(e));
}

void FirebaseManager::SetFirebaseProperty(const std::string& name, const std::string& value) {
  // Repeated names are queued separately, not merged; they are sent in order, so the last value
  // set is also the last one sent.
  FirebaseProperty p{name, value};
  if (_isInitialized) SendProperty(p);
  else queuedProperties.push_back(std::move(p));
}

void FirebaseManager::SetFirebaseUserId(const std::string& userId) {
  if (_isInitialized) AnalyticsLog::UserId(userId);
  else _userId = userId;
}

void FirebaseManager::LogCrashlytics(const std::string& message) {
  if (_isInitialized) CrashReporter::Log(message);
  else _queuedCrashlyticsLogs.push_back(message);
}

void FirebaseManager::SetCrashlyticsCustomKey(const std::string& key, const std::string& value) {
  if (_isInitialized) CrashReporter::SetCustomKey(key, value);
  else _queuedCrashlyticsCustomKeys.emplace_back(key, value);
}

// --- Remote config ---------------------------------------------------------

void FirebaseManager::InitializeFirebaseRemoteConfig(const RCDefaults& defaultValues) {
  // Merged at once, so the getters can answer from these defaults before Firebase is up.
  for (auto& [k, v] : defaultValues) defaults_[k] = v;
  if (_isInitialized) HandDefaultsToRemoteConfig();
  else _pendingInitializeFirebaseRemoteConfig = true;
}

void FirebaseManager::HandDefaultsToRemoteConfig() {
  // Cleared first, so the request is served once. The work itself waits for a later drain, and
  // until then the getters see defaults only.
  _pendingInitializeFirebaseRemoteConfig = false;
  Later([](FirebaseManager& m) {
    // Stored values are loaded only the first time; a later call goes straight to the fetch and
    // cannot put old values over newer ones.
    if (!m._isRemoteConfigReady) {
      // Values activated in an earlier run stay on the device, as Firebase keeps them.
      std::string error;
      std::error_code ec;
      std::string path = engine::Paths::DataDir().empty() ? "" : engine::Paths::Data(ACTIVATED_RC_FILE);
      if (!path.empty() && std::filesystem::exists(path, ec)) {
        if (auto doc = engine::JsonUtil::ReadFile(path, error)) {
          // Written out and parsed again so the stored file passes the same size and type rules as
          // a fetched document. Values that no longer fit the kind of their default are left out.
          std::string text = doc->dump();
          if (auto values = RemoteConfigDocument::Parse(text, error))
            for (auto& [k, v] : *values)
              if (RemoteConfigDocument::MatchesDefault(v, m.Default(k))) m.activated_[k] = v;
        }
      }
      m._isRemoteConfigReady = true;
    }
    m.StartFetch();
  });
}

void FirebaseManager::FetchRemoteConfig() {
  // Before the stored values are loaded this does nothing; the start-up path fetches by itself
  // once they are.
  if (_isRemoteConfigReady) StartFetch();
}

void FirebaseManager::StartFetch() {
  // One fetch at a time: a request made meanwhile is dropped, not queued, and shares the
  // completion event of the running one.
  if (fetchInFlight_) return;
  fetchInFlight_ = true;

  std::map<std::string, engine::Json> local;
  std::error_code ec;
  std::string path = engine::Paths::DataDir().empty() ? "" : engine::Paths::Data(LOCAL_RC_FILE);
  if (!path.empty() && std::filesystem::exists(path, ec)) {
    std::string error;
    std::optional<std::map<std::string, engine::Json>> parsed;
    if (auto text = RemoteConfigDocument::ReadFile(path, error)) parsed = RemoteConfigDocument::Parse(*text, error);
    // A broken override is reported and skipped; it never stops the fetch.
    if (parsed) local = std::move(*parsed);
    else engine::Log::Warn("remote config: ", path, ": ", error, " (ignored)");
  }

  // An override holding an empty string differs from no override: it turns the download off even
  // if the settings file names an address.
  std::string url = remoteConfigUrl_ ? *remoteConfigUrl_ : ZentrofaAppSettingsLoader::AppSettings().remoteConfigUrl;
  if (url.empty()) {
    // Nothing to fetch: the local override alone is the new document; with
    // none either, nothing is activated and earlier values stay.
    if (local.empty()) engine::Log::Info("remote config: no remoteConfigUrl and no ", LOCAL_RC_FILE, "; nothing fetched");
    // Must be taken before the capture below moves the map away. With no local values the fetch
    // completes as unsuccessful.
    bool any = !local.empty();
    Later([any, local = std::move(local)](FirebaseManager& m) { m.CompleteFetch(any, local); });
    return;
  }
  engine::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = RC_FETCH_TIMEOUT_SECONDS;
  request.maxBodyBytes = RemoteConfigDocument::MAX_BYTES;
  // The reply may arrive after a reset, so it carries the generation and looks the manager up
  // again instead of capturing this.
  uint64_t gen = g_generation;
  engine::Http::Send(std::move(request), [gen, local = std::move(local)](const engine::HttpResponse& r) mutable {
    if (gen != g_generation || !g_instance) return;
    FirebaseManager& m = *g_instance;
    if (!r.ok) {
      engine::Log::Warn("remote config: fetch failed: ", r.error);
      m.CompleteFetch(false, local);  // the local override still applies
      return;
    }
    std::string error;
    auto fetched = RemoteConfigDocument::Parse(r.body, error);
    if (!fetched) {
      engine::Log::Warn("remote config: fetched document ignored: ", error);
      m.CompleteFetch(false, local);
      return;
    }
    // Fetched values replace local ones of the same key: local {a:1, b:2} and fetched {b:3} give
    // {a:1, b:3}.
    for (auto& [k, v] : *fetched) local[k] = v;
    m.CompleteFetch(true, local);
  });
}

void FirebaseManager::CompleteFetch(bool success, const std::map<std::string, engine::Json>& values) {
  // Cleared before the event is raised, so a listener may start another fetch from its callback.
  fetchInFlight_ = false;
  // The new values go over the activated ones: an empty or failed fetch never
  // erases what an earlier run activated.
  std::map<std::string, engine::Json> accepted = activated_;
  for (auto& [key, value] : values) {
    const RCValue* def = Default(key);
    // A rejected value leaves the key as it was. With a and b as integers, activated {a:1, b:2}
    // and new {a:"x", b:5} give {a:1, b:5}.
    if (!RemoteConfigDocument::MatchesDefault(value, def)) {
      engine::Log::Warn("remote config: \"", key, "\" has the wrong kind of value (", value.type_name(),
                        "); keeping its default");
      continue;
    }
    accepted[key] = value;
  }
  activated_ = std::move(accepted);
  // Values accepted from the local document are already in use at this point, but they are not
  // written to disk when the fetch failed.
  if (!success) {
    _isRemoteConfigFetchError = true;
    OnRemoteConfigFetchCompleted.Invoke(false);
    return;
  }
  if (!engine::Paths::DataDir().empty()) {
    std::string error;
    engine::Json doc = engine::Json::object();
    // Writes the whole merged set, not just the new values, since the next run starts from this
    // file alone.
    for (auto& [k, v] : activated_) doc[k] = v;
    engine::JsonUtil::WriteFile(engine::Paths::Data(ACTIVATED_RC_FILE), doc, error);
  }
  _isRemoteConfigFetched = true;
  OnRemoteConfigFetchCompleted.Invoke(true);
}

// The pointer refers into activated_, which CompleteFetch replaces as a whole, so use it at once
// and do not keep it.
const engine::Json* FirebaseManager::Activated(const std::string& key) const {
  if (!_isRemoteConfigReady) return nullptr;
  auto it = activated_.find(key);
  return it == activated_.end() ? nullptr : &it->second;
}

const FirebaseManager::RCValue* FirebaseManager::Default(const std::string& key) const {
  auto it = defaults_.find(key);
  // Null means no default is known, which MatchesDefault takes as leave to accept any kind of
  // value.
  return it == defaults_.end() ? nullptr : &it->second;
}

bool FirebaseManager::GetRCBoolValue(const std::string& key) const {
  if (const auto* v = Activated(key)) return RemoteConfigDocument::ToBool(*v);
  if (const auto* d = Default(key)) {
    if (auto* b = std::get_if<bool>(d)) return *b;
    if (auto* i = std::get_if<int32_t>(d)) return *i != 0;
    // Text is wrapped as JSON to share the word list of ToBool, so a default of "yes" reads as
    // true. The get cannot throw here, as bool and integer were ruled out above.
    return RemoteConfigDocument::ToBool(engine::Json(std::get<std::string>(*d)));
  }
  return false;
}

std::optional<std::string> FirebaseManager::GetRCStringValue(const std::string& key) const {
  if (const auto* v = Activated(key)) return RemoteConfigDocument::ToText(*v);
  if (const auto* d = Default(key)) {
    // A boolean default reads as "True" or "False", while an activated one comes from ToText in
    // lower case; callers comparing text need to allow for both.
    if (auto* b = std::get_if<bool>(d)) return *b ? "True" : "False";
    if (auto* i = std::get_if<int32_t>(d)) return std::to_string(*i);
    return std::get<std::string>(*d);
  }
  return std::nullopt;
}

int64_t FirebaseManager::GetRCLongValue(const std::string& key) const {
  if (const auto* v = Activated(key)) return RemoteConfigDocument::ToLong(*v);
  if (const auto* d = Default(key)) {
    if (auto* b = std::get_if<bool>(d)) return *b ? 1 : 0;
    if (auto* i = std::get_if<int32_t>(d)) return *i;
    // Text must be a whole number from end to end: "12" gives 12, while "12ab" and "1.5" give 0.
    return RemoteConfigDocument::ParseLong(std::get<std::string>(*d)).value_or(0);
  }
  return 0;
}

double FirebaseManager::GetRCDoubleValue(const std::string& key) const {
  if (const auto* v = Activated(key)) return RemoteConfigDocument::ToDouble(*v);
  if (const auto* d = Default(key)) {
    if (auto* b = std::get_if<bool>(d)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<int32_t>(d)) return *i;
    // Text that is not a finite number gives 0.0, the same answer as an unknown key.
    return RemoteConfigDocument::ParseDouble(std::get<std::string>(*d)).value_or(0.0);
  }
  return 0.0;
}

}  // namespace ZentrofaFoundation
