#include "engine/platform/GameClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {
struct ClockState {
  bool pinned = false;
  DateTime pinnedAt;            // device time when pinned (local)
  double pinnedUnscaled = 0;    // Time::unscaledTime() when pinned
  double deviceShift = 0;       // seconds the "player" moved the device clock
  bool started = false;
  double startDevice = 0;       // unix seconds of the device clock at start
  double startBoot = 0;         // boot clock at start
};
ClockState& C() {
  static ClockState s;
  return s;
}

double BootSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);  // keeps counting while suspended
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

double RealUnixNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Unix seconds the device clock shows, before any player shift.
double DeviceUnixUnshifted() {
  auto& c = C();
  if (c.pinned) return c.pinnedAt.ToUnixSeconds() + (Time::unscaledTime() - c.pinnedUnscaled);
  return RealUnixNow();
}

// Unix seconds of the time the plug-in keeps.
double KeptUnix() {
  auto& c = C();
  if (c.pinned) return DeviceUnixUnshifted();
  if (!c.started) return RealUnixNow();
  return c.startDevice + (BootSeconds() - c.startBoot);
}
}  // namespace

DateTime GameClock::DeviceNow() {
  return DateTime::FromUnixSeconds(DeviceUnixUnshifted() + C().deviceShift, DateTimeKind::Local);
}

double GameClock::OffsetSeconds() { return DeviceUnixUnshifted() + C().deviceShift - KeptUnix(); }

DateTime GameClock::Now() { return DeviceNow().AddSeconds(-OffsetSeconds()); }

void GameClock::SetDeviceTime(const DateTime& local) {
  auto& c = C();
  c.pinned = true;
  c.pinnedAt = local.Kind() == DateTimeKind::Utc ? local.ToLocalTime() : DateTime(local.Ticks(), DateTimeKind::Local);
  c.pinnedUnscaled = Time::unscaledTime();
  c.deviceShift = 0;
}

void GameClock::Advance(double seconds) {
  auto& c = C();
  if (!c.pinned) SetDeviceTime(DeviceNow());
  c.pinnedAt = c.pinnedAt.AddSeconds(seconds);
}

void GameClock::ShiftDeviceClock(double seconds) { C().deviceShift += seconds; }

void GameClock::UseSystemClock() {
  auto& c = C();
  c.pinned = false;
  c.deviceShift = 0;
}

bool GameClock::ApplyEnvironment(std::string& error) {
  const char* env = std::getenv("BALLQUEST_NOW");
  if (!env || !*env) return true;
  auto t = DateTime::ParseIso(env);
  if (!t) {
    error = std::string("BALLQUEST_NOW='") + env + "' is not a date-time like 2026-12-24T09:30:00";
    return false;
  }
  SetDeviceTime(*t);
  return true;
}

void GameClock::OnApplicationStart() {
  auto& c = C();
  c.started = true;
  c.startDevice = RealUnixNow();
  c.startBoot = BootSeconds();
}

void GameClock::OnApplicationPause(bool) {}
void GameClock::OnApplicationQuit() {}

}  // namespace engine
