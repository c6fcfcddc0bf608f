/*
 * Collects breadcrumbs, custom keys and a user id under one mutex and turns them into a JSON
 * record when the process dies. Each change passes through Render, which prepares the text and
 * path for the signal handler, while OnTerminate builds its record afresh through WriteRecord.
 * Both share g_writing, so the first to claim it is the one that writes. Install deals with the
 * previous run's record before it refreshes the buffers.
 */
#include "ZentrofaFoundation/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>

#include "ZentrofaFoundation/AnalyticsLog.h"
#include "engine/core/Log.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Paths.h"

namespace ZentrofaFoundation {
namespace {

// 64 breadcrumbs of 256 bytes make 16384 and 64 keys with their values 32768, together exactly
// this size of 49152. Quotes and commas come on top, so a completely full state takes the
// truncated form in Render.
constexpr size_t BUFFER_BYTES = 48 * 1024;
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

struct State {
  std::mutex lock;
  std::deque<std::string> breadcrumbs;
  std::map<std::string, std::string> keys;
  std::string userId;
  bool installed = false;
};
State& S() {
  static State s;
  return s;
}

// Two pre-rendered tails of the record ("breadcrumbs", keys, user); the signal
// handler writes the active one after its own cause prefix.
char g_tail[2][BUFFER_BYTES];
size_t g_tailSize[2] = {0, 0};
std::atomic<int> g_active{0};
char g_path[4096] = {0};
std::atomic<bool> g_writing{false};

// Cuts by bytes, so a multi-byte character can be split; the replace handler used when dumping
// substitutes the broken end instead of throwing.
std::string Clip(const std::string& s) { return s.size() > CrashReporter::MAX_TEXT ? s.substr(0, CrashReporter::MAX_TEXT) : s; }

engine::Json Body() {  // lock held
  engine::Json j = engine::Json::object();
  j["breadcrumbs"] = engine::Json::array();
  for (auto& b : S().breadcrumbs) j["breadcrumbs"].push_back(b);
  j["custom_keys"] = engine::Json::object();
  for (auto& [k, v] : S().keys) j["custom_keys"][k] = v;
  j["user_id"] = S().userId;
  return j;
}

void Render() {  // lock held
  std::string body = Body().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  // body is "{...}": the tail drops the opening brace so it can follow a prefix.
  std::string tail = body.substr(1) + "\n";
  if (tail.size() >= BUFFER_BYTES) tail = "\"breadcrumbs\":[],\"custom_keys\":{},\"truncated\":true}\n";
  // The new text goes into the buffer that is not active, and g_active changes once text and size
  // are in place: with 0 active, slot 1 is filled and then published.
  int next = 1 - g_active.load();
  std::memcpy(g_tail[next], tail.data(), tail.size());
  g_tailSize[next] = tail.size();
  g_active.store(next);
  std::string path = engine::Paths::DataDir().empty() ? std::string() : engine::Paths::Data(CrashReporter::FILE_NAME);
  // A path of 4096 bytes or more leaves the old g_path; an empty one, without a data dir, makes
  // the signal handler skip writing.
  if (path.size() < sizeof(g_path)) {
    std::memcpy(g_path, path.c_str(), path.size() + 1);
  }
}

void WriteAll(int fd, const char* data, size_t n) {
  // One write can take fewer bytes than asked, so the loop continues with the rest; an error or
  // zero ends it early.
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w <= 0) return;
    data += w;
    n -= static_cast<size_t>(w);
  }
}

extern "C" void OnFatalSignal(int sig) {
  if (!g_writing.exchange(true) && g_path[0]) {
    int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      char prefix[64] = "{\"reason\":\"signal\",\"signal\":";
      size_t len = std::strlen(prefix);
      char digits[12];
      int d = 0;
      int v = sig;
      // Digits come lowest first and are copied back in reverse. Signal 11 thus ends the prefix
      // with 11 and a comma, ready for the tail's first field.
      do { digits[d++] = static_cast<char>('0' + v % 10); v /= 10; } while (v > 0 && d < 11);
      while (d > 0) prefix[len++] = digits[--d];
      prefix[len++] = ',';
      WriteAll(fd, prefix, len);
      int active = g_active.load();
      WriteAll(fd, g_tail[active], g_tailSize[active]);
      ::close(fd);
    }
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnTerminate() {
  std::string reason = "uncaught exception";
  // A std::exception adds its what() text, another type keeps the plain reason, and a terminate
  // call without an exception is recorded as such.
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      reason += ": " + Clip(ex.what());
    } catch (...) {
    }
  } else {
    reason = "terminate";
  }
  if (!g_writing.exchange(true)) CrashReporter::WriteRecord(reason);
  std::signal(SIGABRT, SIG_DFL);  // the record is written; abort must not overwrite it
  std::abort();
}

}  // namespace

namespace {
void InstallHandlersLocked() {
  if (S().installed) return;
  S().installed = true;
  std::set_terminate(OnTerminate);
  for (int sig : FATAL_SIGNALS) std::signal(sig, OnFatalSignal);
}
}  // namespace

void CrashReporter::InstallHandlers() {
  std::lock_guard lock(S().lock);
  // Rendered before the handlers go in, so an early signal finds a path and a complete tail.
  if (!S().installed) Render();
  InstallHandlersLocked();
}

std::optional<engine::Json> CrashReporter::Install() {
  std::optional<engine::Json> previous;
  {
    std::lock_guard lock(S().lock);
    if (!engine::Paths::DataDir().empty()) {
      std::string path = engine::Paths::Data(FILE_NAME);
      std::error_code ec;
      if (std::filesystem::exists(path, ec)) {
        std::string error;
        previous = engine::JsonUtil::ReadFile(path, error);
        if (!previous) previous = engine::Json{{"reason", "unreadable crash record"}};
        // Moved aside after reading, so the next start does not report the same crash again.
        std::filesystem::rename(path, engine::Paths::Data(PREVIOUS_FILE_NAME), ec);
      }
    }
    Render();
    InstallHandlersLocked();
  }
  if (previous) {
    std::string reason = previous->value("reason", std::string("unknown"));
    engine::Log::Warn("the previous run crashed (", reason, "); its record is ", engine::Paths::Data(PREVIOUS_FILE_NAME));
    AnalyticsLog::Append("crash_report_found", {{"reason", reason}, {"file", PREVIOUS_FILE_NAME}});
  }
  return previous;
}

bool CrashReporter::IsInstalled() {
  std::lock_guard lock(S().lock);
  return S().installed;
}

void CrashReporter::Log(const std::string& message) {
  {
    std::lock_guard lock(S().lock);
    S().breadcrumbs.push_back(Clip(message));
    while (S().breadcrumbs.size() > MAX_BREADCRUMBS) S().breadcrumbs.pop_front();
    Render();
  }
  AnalyticsLog::Breadcrumb(Clip(message));
}

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  {
    std::lock_guard lock(S().lock);
    // Once 64 keys are held, a new one stays out of the crash record, though AnalyticsLog still
    // receives it.
    if (S().keys.count(key) || S().keys.size() < MAX_CUSTOM_KEYS) S().keys[Clip(key)] = Clip(value);
    Render();
  }
  AnalyticsLog::CustomKey(Clip(key), Clip(value));
}

void CrashReporter::SetUserId(const std::string& id) {
  std::lock_guard lock(S().lock);
  S().userId = Clip(id);
  Render();
}

engine::Json CrashReporter::CurrentRecord(const std::string& reason) {
  std::lock_guard lock(S().lock);
  engine::Json j = {{"reason", reason}, {"time", engine::GameClock::Now().ToIsoString()}};
  engine::Json body = Body();
  for (auto& [k, v] : body.items()) j[k] = v;
  return j;
}

void CrashReporter::WriteRecord(const std::string& reason) {
  if (engine::Paths::DataDir().empty()) return;
  // CurrentRecord takes the lock itself, so a caller must not hold it: the mutex is not recursive.
  engine::Json record = CurrentRecord(reason);
  std::string text = record.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";
  if (FILE* f = std::fopen(engine::Paths::Data(FILE_NAME).c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

std::vector<std::string> CrashReporter::Breadcrumbs() {
  std::lock_guard lock(S().lock);
  return {S().breadcrumbs.begin(), S().breadcrumbs.end()};
}

void CrashReporter::ResetForTests() {
  std::lock_guard lock(S().lock);
  S().breadcrumbs.clear();
  S().keys.clear();
  S().userId.clear();
  // Refreshes the prepared buffer too, so a later signal does not write the forgotten breadcrumbs.
  Render();
}

}  // namespace ZentrofaFoundation
