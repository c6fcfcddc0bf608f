#pragma once
// MMPManager: the connection to the attribution platform (Adjust). It starts
// the platform with the app token of the settings file, sends events by token,
// reports ad revenue, and once the platform has assigned this install its id,
// makes that id the analytics user id. The local stand-in writes events,
// revenue records and the assigned id to the analytics log; it buffers events
// sent before it has started, as the platform does.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace ZentrofaFoundation {

class MMPManager {
 public:
  static MMPManager& Instance();

  /// Starts the platform (once) and polls for its device id every 0.4 s.
  void Initialize();
  /// Sends an event holding only the token; an empty token sends nothing.
  void LogEvent(const std::string& eventToken);
  /// One paid ad impression.
  void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                      const std::string& network, const std::string& adUnit, const std::string& placement);
  /// The device's advertising id, passed to callback once.
  void GetAdvertisingId(std::function<void(const std::string&)> callback);
  void SetDeferredDeepLinkCallback(std::function<void(const std::string&)> callback) {
    deferredDeepLinkCallback_ = std::move(callback);
  }

  bool IsStarted() const { return started_; }
  /// The platform's device id; empty until assigned.
  std::string Adid() const { return adid_; }

  static constexpr float ID_POLL_SECONDS = 0.4f;
  /// How long after start the stand-in assigns the device id (a real platform
  /// answers after its first server round trip).
  static constexpr double ADID_DELAY_SECONDS = 1.0;

  static void ResetForTests();

 private:
  MMPManager() = default;
  engine::Routine PollDeviceId();
  void Track(const std::string& token);

  bool started_ = false;
  double startedAt_ = 0;
  std::string adid_;
  std::deque<std::string> buffered_;
  std::function<void(const std::string&)> deferredDeepLinkCallback_;
};

}  // namespace ZentrofaFoundation
