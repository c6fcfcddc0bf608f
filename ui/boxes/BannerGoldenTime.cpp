/*
 * Announces the daily golden hour and counts down to it. Show turns the configured hour into text
 * before the box opens; enabling the box starts the countdown routine if the controller has
 * seconds left, and disabling it stops the routine. The routine copies the controller's seconds
 * once and then counts on its own.
 */
#include "ui/boxes/BannerGoldenTime.h"

#include <cctype>

#include "core/Constants.h"
#include "core/Helper.h"
#include "engine/ui/Localization.h"
#include "progression/GoldenTimeController.h"
#include "services/RemoteConfigManager.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"

namespace game {

using engine::Color;
using engine::Localization;

std::optional<std::string> BannerGoldenTime::FormatHour(const std::string& hhmm) {
  // Exactly two digits, a colon, two digits, whatever the device's culture.
  if (hhmm.size() != 5 || hhmm[2] != ':') return std::nullopt;
  // The cast matters: isdigit is undefined for negative char values, which non-ASCII text can
  // produce.
  for (size_t i : {0u, 1u, 3u, 4u})
    if (!std::isdigit(static_cast<unsigned char>(hhmm[i]))) return std::nullopt;
  int h = (hhmm[0] - '0') * 10 + (hhmm[1] - '0');
  int m = (hhmm[3] - '0') * 10 + (hhmm[4] - '0');
  if (h > 23 || m > 59) return std::nullopt;
  // Hours 0 and 12 both read 12: "00:05" gives "12:05 AM", "12:00" gives "12:00 PM" and "13:07"
  // gives "1:07 PM".
  int h12 = h % 12 == 0 ? 12 : h % 12;
  return std::to_string(h12) + ":" + (m < 10 ? "0" : "") + std::to_string(m) + (h < 12 ? " AM" : " PM");
}

BannerGoldenTime* BannerGoldenTime::Setup() { return LoadBox(instance); }

void BannerGoldenTime::OnAwake() {
  if (!instance) instance = this;
}

void BannerGoldenTime::Show() {
  std::string value = RemoteConfigManager::GetString(RemoteConfigManager::GOLDEN_TIME).value_or("21:00");
  auto shown = FormatHour(value);
  if (!shown) shown = FormatHour("21:00");  // a malformed remote value keeps the default hour
  if (auto* t = phtGoldenTime.Get()) t->SetTerm("golden_time_at", {{"TIME", *shown}});
  BaseBox::Show();
}

void BannerGoldenTime::OnEnableBox() {
  BaseBox::OnEnableBox();
  if (auto* t = txtTime.Get()) t->SetText("");
  auto* c = GoldenTimeController::instance.Get();
  // With no controller or no seconds left, no routine starts: the time line stays blank and the
  // banner stays open until the player closes it.
  if (c && c->seconds > 0) countdown_ = StartCoroutine(Countdown());
}

void BannerGoldenTime::OnDisableBox() {
  // Keeps a closed banner's routine from running on beside the one started at the next opening.
  engine::Routines::Stop(countdown_);
  countdown_ = {};
  BaseBox::OnDisableBox();
}

engine::Routine BannerGoldenTime::Countdown() {
  co_await engine::WaitSecondsRealtime(1);
  auto* c = GoldenTimeController::instance.Get();
  // If the controller is gone after the first second, 0 closes the banner at once. With 3 read
  // here, the text shows 2, 1 and 0 a second apart, and the banner closes one second after 0.
  seconds = c ? c->seconds : 0;
  for (;;) {
    if (seconds <= 0) {
      InActiveBanner();
      co_return;
    }
    --seconds;
    if (auto* t = txtTime.Get())
      t->SetTerm("golden_time_starts_in", {{"TIME", Helper::getFormattedTimeFromSeconds(static_cast<double>(seconds))}});
    co_await engine::WaitSecondsRealtime(1);
  }
}

void BannerGoldenTime::InActiveBanner() {
  if (IsOpen()) Close();
}

void BannerGoldenTime::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::BANNER_GOLDEN_TIME, [] {
    auto f = kit::BuildBoxFrame("BannerGoldenTime", Localization::Get("golden_time_title"), {1100, 700});
    auto* box = f.root->AddComponent<BannerGoldenTime>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<BannerGoldenTime> h = box;
    if (f.close) kit::Bind(f.close, [h] { if (h) h->Close(); });
    auto* rays = kit::MakeImage(f.body, "Rays", "particle_star", {0, 90}, {520, 520});
    rays->color = Color{1, 0.8f, 0.25f, 0.45f};
    kit::MakeImage(f.body, "Icon", "icon_unlimited_life", {0, 90}, {260, 260})->preserveAspect = true;
    box->phtGoldenTime = kit::MakeText(f.body, "PhtGoldenTime", "", {0, -110}, {960, 80}, 52, kit::TextDark(), true);
    box->txtTime = kit::MakeText(f.body, "TxtTime", "", {0, -200}, {960, 60}, 40, Color::Rgb(0xD9822B), true);
    auto* ok = kit::MakeButton(f.body, "BtnOk", Localization::Get("common_ok"), kit::ButtonStyle::Primary, "", {0, -290}, {360, 120});
    kit::Bind(ok, [h] { if (h) h->Close(); });
    return f.root;
  });
}

}  // namespace game
