#pragma once
// BannerGoldenTime (box "Box/BannerGoldenTime"): the announcement of golden
// time, opened by the map's golden-time button. It names the daily hour from
// remote config ("golden_time", "HH:mm", shown as "9:00 PM") and counts down
// the lead-in with the controller, hiding itself when it runs out.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

class BannerGoldenTime : public BaseBox {
 public:
  static inline engine::Handle<BannerGoldenTime> instance;
  engine::Handle<engine::Text> txtTime, phtGoldenTime;
  int64_t seconds = 0;

  /// "21:00" as "9:00 PM", "08:30" as "8:30 AM"; nothing for text that is not a 24-hour "HH:mm".
  static std::optional<std::string> FormatHour(const std::string& hhmm);

  static BannerGoldenTime* Setup();
  void Show() override;
  void InActiveBanner();

  void OnAwake() override;
  void OnEnableBox() override;
  void OnDisableBox() override;
  std::string ClassName() const override { return "BannerGoldenTime"; }
  static void RegisterTemplate();

 private:
  engine::Routine Countdown();
  engine::RoutineHandle countdown_;
};

}  // namespace game
