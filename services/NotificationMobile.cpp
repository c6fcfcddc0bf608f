/*
 * Keeps a schedule of notices in a JSON file and hands those that fall due to the desktop.
 * PushNoti adds a record as scheduled; Update starts a gdbus process for a due one and marks it
 * sending, and a later Update collects the exit status and marks it shown or skipped. Awake turns
 * overdue records into expired, and CancelNoti turns a waiting one into cancelled. The file is the
 * shared state: a change loads it whole, edits the copy and saves it whole, so a copy must not be
 * held across another method's save.
 */
#include "services/NotificationMobile.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Paths.h"

extern char** environ;

namespace game {
namespace {

// Both lists are present from the start, so callers can loop over them without checking.
engine::Json Empty() {
  return {{"channels", engine::Json::array()}, {"scheduled", engine::Json::array()}};
}

// GVariant text of a string: the one form gdbus reads back exactly.
std::string VariantString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // A backslash goes before each quote or backslash, so the text a"b is passed as "a\"b" and
    // does not end early.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

engine::Event<>& NotificationMobile::destroyed() {
  static engine::Event<> e;
  return e;
}

std::string NotificationMobile::Path() { return engine::Paths::Data(FILE_NAME); }

engine::Json NotificationMobile::Records() {
  std::string error;
  if (!std::filesystem::exists(Path())) return Empty();
  auto j = engine::JsonUtil::ReadFile(Path(), error);
  // Indexing a missing key here adds a null, which then fails the array test, so a file lacking
  // either list is treated as unreadable. The next Save replaces it.
  if (!j || !j->is_object() || !(*j)["scheduled"].is_array() || !(*j)["channels"].is_array()) {
    engine::Log::Warn("notifications: ", Path(), " is unreadable (", error, "); starting a new schedule");
    return Empty();
  }
  return *j;
}

std::vector<engine::Json> NotificationMobile::Scheduled() {
  std::vector<engine::Json> out;
  const engine::Json records = Records();
  for (auto& r : records["scheduled"])
    if (r.value("state", "") == "scheduled") out.push_back(r);
  return out;
}

void NotificationMobile::Save(const engine::Json& records) {
  std::string error;
  if (!engine::JsonUtil::WriteFile(Path(), records, error)) engine::Log::Warn("notifications: ", error);
}

void NotificationMobile::Awake() {
  if (!instance) instance = this;
  // Notices that fell due while the game was closed are not shown late.
  auto records = Records();
  bool changed = false;
  auto now = engine::GameClock::Now();
  for (auto& r : records["scheduled"]) {
    auto at = engine::DateTime::ParseIso(r.value("fire_at", ""));
    // A fire time that cannot be parsed counts as past, here and in Update, so such a record
    // cannot wait forever.
    if (r.value("state", "") == "scheduled" && (!at || at->Ticks() <= now.Ticks())) {
      r["state"] = "expired";
      changed = true;
    }
  }
  if (changed) Save(records);
}

void NotificationMobile::OnDestroy() {
  if (instance == this) instance = nullptr;
  // A hand-off still running finishes on its own; collect it so no zombie stays.
  for (auto& d : deliveries_) waitpid(d.pid, nullptr, 0);
  // Raised after instance is cleared, so listeners no longer find this object through it.
  destroyed().Invoke();
}

void NotificationMobile::NotificationAllLivesRefill(const engine::DateTime& schedule) {
  // The fixed tag makes a new refill notice replace the one still waiting.
  PushNoti(liveRefillTitle, liveRefillContent, schedule, LIVES_REFILL_TAG);
}

void NotificationMobile::CancelNoti(const std::optional<int>& openedFromId) {
  if (!openedFromId) return;
  auto records = Records();
  // Only a waiting record can be cancelled; one that is already sending or shown keeps its state.
  for (auto& r : records["scheduled"])
    if (r.value("id", -1) == *openedFromId && r.value("state", "") == "scheduled") r["state"] = "cancelled";
  Save(records);
}

int NotificationMobile::PushNoti(const std::string& title, const std::string& body, const engine::DateTime& schedule,
                                 const std::string& tag) {
  auto records = Records();
  // Registering the channel again is harmless: one entry per id.
  bool known = false;
  for (auto& c : records["channels"]) known |= c.value("id", "") == CHANNEL_ID;
  if (!known)
    records["channels"].push_back({{"id", CHANNEL_ID},
                                   {"name", CHANNEL_NAME},
                                   {"importance", CHANNEL_IMPORTANCE},
                                   {"description", CHANNEL_DESCRIPTION}});
  // The new id is one above the highest on record: with 1, 2 and 5 it is 6. Finished and cancelled
  // records stay in the list and count too, so their ids are not given out again. The same pass
  // cancels waiting records with an equal tag; an empty tag replaces nothing.
  int id = 1;
  for (auto& r : records["scheduled"]) {
    id = std::max(id, r.value("id", 0) + 1);
    if (!tag.empty() && r.value("tag", "") == tag && r.value("state", "") == "scheduled") r["state"] = "cancelled";
  }
  records["scheduled"].push_back({{"id", id},
                                  {"tag", tag},
                                  {"channel", CHANNEL_ID},
                                  {"title", title},
                                  {"body", body},
                                  {"fire_at", schedule.ToIsoString()},
                                  {"state", "scheduled"}});
  Save(records);
  return id;
}

void NotificationMobile::Update() {
  // Checked once a second of real time; the schedule is in local time.
  if (engine::Time::unscaledTime() < nextCheck_) return;
  // Unscaled time keeps the checks going when game time is slowed or paused.
  nextCheck_ = engine::Time::unscaledTime() + 1;
  if (!std::filesystem::exists(Path())) return;
  auto records = Records();
  auto now = engine::GameClock::Now();
  bool changed = false;
  // Works on the same copy as the loop below, so one Save stores both the finished deliveries and
  // the new ones.
  ReapDeliveries(records, changed);
  for (auto& r : records["scheduled"]) {
    if (r.value("state", "") != "scheduled") continue;
    auto at = engine::DateTime::ParseIso(r.value("fire_at", ""));
    if (at && at->Ticks() > now.Ticks()) continue;
    int pid = desktopDelivery_ ? ShowOnDesktop(r.value("title", ""), r.value("body", "")) : -1;
    if (pid > 0) deliveries_.push_back({pid, r.value("id", 0)});
    // Leaving the scheduled state is what stops the next check from sending the notice again. With
    // desktop delivery off, or if the process did not start, pid is -1 and the record ends as
    // skipped.
    r["state"] = pid > 0 ? "sending" : "skipped";
    changed = true;
  }
  if (changed) Save(records);
}

void NotificationMobile::ReapDeliveries(engine::Json& records, bool& changed) {
  for (auto it = deliveries_.begin(); it != deliveries_.end();) {
    int status = 0;
    // WNOHANG returns 0 while the process is still running, so the frame is not held up and the
    // entry waits for the next check.
    if (waitpid(it->pid, &status, WNOHANG) != it->pid) {
      ++it;
      continue;
    }
    // Only a normal exit with status 0 counts as shown; an error code or death by a signal gives
    // skipped.
    bool shown = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    for (auto& r : records["scheduled"])
      if (r.value("id", -1) == it->id && r.value("state", "") == "sending") r["state"] = shown ? "shown" : "skipped";
    changed = true;
    it = deliveries_.erase(it);
  }
}

int NotificationMobile::ShowOnDesktop(const std::string& title, const std::string& body) {
  // No shell: each argument goes to gdbus as it is, the texts as GVariant strings.
  std::vector<std::string> args = {"gdbus", "call", "--session", "--timeout", "2",
                                   "--dest", "org.freedesktop.Notifications",
                                   "--object-path", "/org/freedesktop/Notifications",
                                   "--method", "org.freedesktop.Notifications.Notify",
                                   VariantString("Ball Quest"), "0", VariantString(""), VariantString(title),
                                   VariantString(body), "[]", "{}", "-1"};
  std::vector<char*> argv;
  // The pointers refer to the strings inside args, so args must stay unchanged until the spawn has
  // returned.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opened in the child only, so the output of gdbus is discarded and the game's own streams are
  // untouched.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "gdbus", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Returns without waiting for the child. The caller must keep the pid so that ReapDeliveries or
  // OnDestroy can collect it.
  return rc == 0 ? static_cast<int>(pid) : -1;
}

}  // namespace game
