#pragma once
// NotificationMobile: local notifications (the "lives are full" one). Each
// send registers the channel and schedules the notification; the schedule is
// kept in "notifications.json" in the data dir (so it survives a restart and
// can be read from outside), and when a notification falls due while the game
// runs it is handed, without waiting, to the desktop's notification service
// (org.freedesktop.Notifications over the session bus) and shown if one is
// running, silently skipped if none is. A notice that fell due while the game
// was closed is dropped at the next start rather than shown late.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Json.h"

namespace game {

class NotificationMobile : public engine::Component {
 public:
  static inline NotificationMobile* instance = nullptr;
  static constexpr const char* FILE_NAME = "notifications.json";
  static constexpr const char* CHANNEL_ID = "channel_id";
  static constexpr const char* CHANNEL_NAME = "Default Channel";
  static constexpr int CHANNEL_IMPORTANCE = 3;  // the platform's "default"
  static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";
  static constexpr const char* TERM_TITLE = "notification_lives_refill_title";
  static constexpr const char* TERM_CONTENT = "notification_lives_refill_content";
  /// The lives notice has one slot: scheduling it again replaces the earlier one.
  static constexpr const char* LIVES_REFILL_TAG = "lives_refill";

  /// The localised texts (set by whoever owns the localisation, from the two terms).
  std::string liveRefillTitle, liveRefillContent;

  /// Schedules the lives-full notice at `schedule` (local time).
  void NotificationAllLivesRefill(const engine::DateTime& schedule);
  /// Cancels the notification the game was opened from; the desktop opens the
  /// game from no notification, so this cancels nothing here.
  void CancelNoti(const std::optional<int>& openedFromId = std::nullopt);
  /// Registers the channel and schedules one notification; returns its id.
  int PushNoti(const std::string& title, const std::string& body, const engine::DateTime& schedule,
               const std::string& tag = "");

  /// The schedule as stored: {"channels": [...], "scheduled": [{"id", "tag", "channel",
  /// "title", "body", "fire_at", "state": "scheduled"|"sending"|"shown"|"skipped"|"expired"|"cancelled"}]}.
  static engine::Json Records();
  /// The notifications still waiting to fire.
  static std::vector<engine::Json> Scheduled();
  /// Whether due notices go to the desktop's notification service (off in tests).
  static void SetDesktopDelivery(bool on) { desktopDelivery_ = on; }
  /// Raised when the component is destroyed (the game clears its tutorial flag then).
  static engine::Event<>& destroyed();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::string Path();
  static void Save(const engine::Json& records);
  /// Hands one notice to the desktop's service without waiting; the child's pid, or -1.
  static int ShowOnDesktop(const std::string& title, const std::string& body);
  /// Settles notices whose hand-off has ended: "shown" if the service took them, else "skipped".
  void ReapDeliveries(engine::Json& records, bool& changed);
  struct Delivery {
    int pid;
    int id;
  };
  std::vector<Delivery> deliveries_;
  static inline bool desktopDelivery_ = true;
  double nextCheck_ = 0;
};

}  // namespace game
