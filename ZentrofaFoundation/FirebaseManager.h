#pragma once
// FirebaseManager: the SDK's single gateway to analytics, crash reports, cloud
// messaging and remote config. It accepts every call from the first frame on;
// what arrives before initialisation is queued and sent, in arrival order, the
// moment initialisation succeeds. The local stand-ins behind it write to the
// analytics log, the crash record and the remote-config documents of the data
// dir. Main thread only, except Instance.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "ZentrofaFoundation/AnalyticsParameter.h"
#include "engine/core/Event.h"
#include "engine/platform/Json.h"

namespace ZentrofaFoundation {

class FirebaseManager {
 public:
  /// A remote-config default: truth value, 32-bit integer or text.
  using RCValue = std::variant<bool, int32_t, std::string>;
  using RCDefaults = std::map<std::string, RCValue>;

  struct FirebaseEvent {
    std::string EventName;
    AnalyticsParameters Parameters;
  };
  struct FirebaseProperty {
    std::string Name;
    std::string Value;
  };

  /// What the dependency check answers; only Available lets Firebase start.
  enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

  static FirebaseManager& Instance();

  /// Starts Firebase once; the dependency check answers on the main thread at
  /// the next dispatcher drain.
  void Initialize(bool initializeFirebaseMessaging);
  void InitializeFirebaseMessaging();

  void LogFirebaseEvent(const std::string& eventName, AnalyticsParameters parameters);
  void SetFirebaseProperty(const std::string& name, const std::string& value);
  /// Before initialisation only the last id is kept; it is set after the queues drain.
  void SetFirebaseUserId(const std::string& userId);
  void LogCrashlytics(const std::string& message);
  void SetCrashlyticsCustomKey(const std::string& key, const std::string& value);

  // --- Remote config.
  /// Merges the defaults (equal keys replaced) and, once Firebase is up, hands
  /// them over and fetches.
  void InitializeFirebaseRemoteConfig(const RCDefaults& defaultValues);
  /// Merges defaults without starting anything (readers that come first).
  void MergeDefaults(const RCDefaults& defaultValues) {
    for (auto& [k, v] : defaultValues) defaults_[k] = v;
  }
  bool HasDefault(const std::string& key) const { return defaults_.count(key) > 0; }
  /// A new fetch (the start-up fetch happens by itself).
  void FetchRemoteConfig();
  bool GetRCBoolValue(const std::string& key) const;
  std::optional<std::string> GetRCStringValue(const std::string& key) const;
  int64_t GetRCLongValue(const std::string& key) const;
  double GetRCDoubleValue(const std::string& key) const;
  bool IsRemoteConfigFetched() const { return _isRemoteConfigFetched; }
  bool IsRemoteConfigFetchError() const { return _isRemoteConfigFetchError; }
  bool IsRemoteConfigReady() const { return _isRemoteConfigReady; }
  /// Raised on the main thread once per fetch attempt.
  engine::Event<bool> OnRemoteConfigFetchCompleted;

  bool IsInitialized() const { return _isInitialized; }
  bool IsMessagingInitialized() const { return _firebaseMessagingInitialized; }
  size_t QueuedEventCount() const { return queuedEvents.size(); }

  // --- Stand-in configuration (tests, tools).
  /// The answer the dependency check gives (default Available).
  void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
  /// Device values messaging reads.
  void SetAndroidApiLevel(int level) { androidApiLevel_ = level; }
  void SetNotificationPermissionGranted(bool granted) { notificationGranted_ = granted; }
  /// The answer the user gives to the permission prompt. A desktop shows no
  /// prompt, so the stand-in answers NotAsked: nothing is granted and no
  /// refusal is stored that nobody gave.
  enum class PermissionAnswer { Denied, Granted, DeniedAndDontAskAgain, NotAsked };
  void SetPermissionAnswer(PermissionAnswer answer) { permissionAnswer_ = answer; }
  int permissionRequests() const { return permissionRequests_; }
  /// Overrides the device's standard offset from UTC, in seconds.
  void SetStandardUtcOffsetSeconds(std::optional<int64_t> seconds) { utcOffsetOverride_ = seconds; }
  /// The remote-config document address ("" = none); defaults to the settings file's.
  void SetRemoteConfigUrl(std::optional<std::string> url) { remoteConfigUrl_ = std::move(url); }

  /// "timezone_offset" followed by the signed whole hours of the offset.
  static std::string TimezoneTopic(int64_t standardOffsetSeconds);
  /// The device's standard (not daylight-saving) offset from UTC, in seconds.
  static int64_t StandardUtcOffsetSeconds();

  static constexpr const char* DEPENDENCY_ERROR = "Could not resolve all Firebase dependencies: {0}";
  static constexpr const char* LOCAL_RC_FILE = "remote_config.json";
  static constexpr const char* ACTIVATED_RC_FILE = "remote_config_activated.json";
  static constexpr double RC_FETCH_TIMEOUT_SECONDS = 10;

  /// A fresh manager (tests).
  static void ResetForTests();

 private:
  FirebaseManager();
  void OnDependencyChecked(DependencyStatus status);
  void SetUpMessaging();
  void HandDefaultsToRemoteConfig();
  void StartFetch();
  void CompleteFetch(bool success, const std::map<std::string, engine::Json>& values);
  const engine::Json* Activated(const std::string& key) const;
  const RCValue* Default(const std::string& key) const;

  void SendEvent(const FirebaseEvent& e);
  void SendProperty(const FirebaseProperty& p);

  bool _isInitialized = false;
  bool _initializeRequested = false;
  bool _firebaseMessagingInitialized = false;
  bool _pendingInitializeFirebaseMessaging = false;
  bool _isRemoteConfigReady = false;
  bool _isRemoteConfigFetched = false;
  bool _isRemoteConfigFetchError = false;
  bool _pendingInitializeFirebaseRemoteConfig = false;
  bool fetchInFlight_ = false;
  std::optional<std::string> _userId;

  std::deque<FirebaseEvent> queuedEvents;
  std::deque<FirebaseProperty> queuedProperties;
  std::deque<std::string> _queuedCrashlyticsLogs;
  std::deque<std::pair<std::string, std::string>> _queuedCrashlyticsCustomKeys;

  RCDefaults defaults_;
  std::map<std::string, engine::Json> activated_;

  DependencyStatus dependencyStatus_ = DependencyStatus::Available;
  int androidApiLevel_ = 34;
  bool notificationGranted_ = false;
  PermissionAnswer permissionAnswer_ = PermissionAnswer::NotAsked;
  int permissionRequests_ = 0;
  std::optional<int64_t> utcOffsetOverride_;
  std::optional<std::string> remoteConfigUrl_;
};

}  // namespace ZentrofaFoundation
