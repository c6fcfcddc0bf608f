/*
 * Carries out HTTP transfers through a libcurl loaded at run time, on the caller's thread or on
 * one new thread per request. Send starts a worker that calls Perform and queues the callback with
 * its response in the shared Background. The pump, a World subsystem, then runs DeliverCompleted,
 * which takes results off that queue and calls back without holding the lock. Perform also records
 * whether the network answered, and DeliverCompleted logs a change of that state. CancelAll sets
 * one process-wide flag that running and later transfers obey.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::atomic<bool> Http::switchedOff_{false};
std::atomic<bool> Http::unanswered_{false};

namespace {

// libcurl is loaded with dlopen on the first request or URL check, so a process
// that never talks to the network (a headless level run) never maps it and the
// two dozen TLS and protocol libraries behind it.
struct CurlApi {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url) url;
  decltype(&::curl_free) free;
};

// The functions, or null if the library cannot be loaded (requests then fail
// with a clear error; URL checks see no origin).
const CurlApi* Curl() {
  // The initialiser of a local static runs once even when several threads arrive together; the
  // others wait for the load to end. A failed load is remembered as null and not tried again.
  static const CurlApi* api = [] () -> const CurlApi* {
    static CurlApi a{};
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    bool ok = true;
    // Casts each symbol to the type of the member it fills. One missing symbol makes the whole
    // table unusable, so callers test the returned pointer once and not each function.
    auto bind = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      ok = ok && fn != nullptr;
    };
    bind(a.global_init, "curl_global_init");
    bind(a.easy_init, "curl_easy_init");
    bind(a.slist_append, "curl_slist_append");
    bind(a.easy_setopt, "curl_easy_setopt");
    bind(a.easy_perform, "curl_easy_perform");
    bind(a.easy_getinfo, "curl_easy_getinfo");
    bind(a.easy_strerror, "curl_easy_strerror");
    bind(a.slist_free_all, "curl_slist_free_all");
    bind(a.easy_cleanup, "curl_easy_cleanup");
    bind(a.url_cleanup, "curl_url_cleanup");
    bind(a.url_set, "curl_url_set");
    bind(a.url_get, "curl_url_get");
    bind(a.url, "curl_url");
    bind(a.free, "curl_free");
    if (!ok) return nullptr;
    a.global_init(CURL_GLOBAL_DEFAULT);
    return &a;
  }();
  return api;
}

// Nothing sets this back to false, so after CancelAll each later transfer ends as cancelled too.
std::atomic<bool>& Cancelled() {
  static std::atomic<bool> c{false};
  return c;
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Perform
// reports as "cancelled".
int Progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return Cancelled().load() ? 1 : 0; }

// Scheme, host and port of a URL ("" when it cannot be parsed).
std::string Origin(const std::string& url, std::string* hostOut = nullptr) {
  std::string origin;
  const CurlApi* c = Curl();
  if (!c) return origin;
  CURLU* u = c->url();
  if (c->url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    c->url_get(u, CURLUPART_SCHEME, &scheme, 0);
    c->url_get(u, CURLUPART_HOST, &host, 0);
    // With the default port filled in, an https URL without a port and the same one with :443 both
    // give an origin ending in ":443" and so compare equal.
    c->url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    if (scheme && host) origin = std::string(scheme) + "://" + host + ":" + (port ? port : "");
    if (hostOut && host) *hostOut = host;
    c->free(scheme);
    c->free(host);
    c->free(port);
  }
  c->url_cleanup(u);
  return origin;
}

struct Sink {
  std::string* body;
  size_t cap;
  bool overflow = false;
};

// Returning fewer bytes than offered makes libcurl fail the transfer; overflow lets Perform tell
// this from other errors. With a cap of 10 and 8 bytes stored, a chunk of 2 fits, while a chunk of
// 3 makes 11 and is refused whole.
size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  if (sink->body->size() + n > sink->cap) {
    sink->overflow = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, n);
  return n;
}

// Background requests: each runs on its own thread; finished results wait
// here until the main thread delivers them.
struct Background {
  struct Worker {
    std::shared_ptr<std::atomic<bool>> finished;
    std::thread thread;
  };
  std::mutex lock;
  std::condition_variable idle;
  std::list<Worker> workers;
  std::deque<std::pair<Http::Callback, HttpResponse>> done;
  // running falls when a worker has queued its result, undelivered when the main thread takes that
  // result out. WaitForBackground watches the first, InFlight reports the second.
  size_t running = 0;
  size_t undelivered = 0;

  void Reap() {  // lock held
    for (auto it = workers.begin(); it != workers.end();) {
      if (it->finished->load()) {
        it->thread.join();
        it = workers.erase(it);
      } else {
        ++it;
      }
    }
  }
  ~Background() {
    for (auto& w : workers)
      if (w.thread.joinable()) w.thread.join();
  }
};

Background& Bg() {
  static Background bg;
  return bg;
}

// Delivers finished requests once per frame, at the end of the frame.
struct Pump : Subsystem {
  void OnRender(float) override { Http::DeliverCompleted(); }
};

void EnsurePump() {
  static bool registered = false;
  static Pump pump;
  if (!registered) {
    registered = true;
    World::Get().AddSubsystem(&pump);
  }
}

}  // namespace

HttpResponse Http::Perform(const HttpRequest& request) {
  HttpResponse out;
  // Only the switch refuses: after an unanswered request the next one still
  // goes out, so reachability comes back as soon as the network does.
  if (SwitchedOff()) {
    out.error = "no network";
    return out;
  }
  const CurlApi* c = Curl();
  if (!c) {
    out.error = "cannot load libcurl";
    return out;
  }
  CURL* curl = c->easy_init();
  if (!curl) {
    out.error = "could not start a transfer";
    return out;
  }
  Sink sink{&out.body, request.maxBodyBytes};
  curl_slist* headers = nullptr;
  for (auto& [name, value] : request.headers) headers = c->slist_append(headers, (name + ": " + value).c_str());
  // No "Expect: 100-continue" round trip on POST bodies.
  if (request.method == HttpRequest::Method::Post) headers = c->slist_append(headers, "Expect:");

  long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0);
  // libcurl takes 0 as no limit at all, so a tiny or zero time-out becomes 1 ms: 0.0004 s gives
  // 0.4, cut to 0, then raised to 1.
  if (timeoutMs <= 0) timeoutMs = 1;
  c->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  c->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  c->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Same-origin-only redirects are followed here, one hop at a time, after checking where they lead.
  c->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.sameOriginRedirectsOnly ? 0L : 1L);
  c->easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  // The limit covers one easy_perform, so redirects followed by the loop below each start it
  // afresh: with 10 s, a first transfer and three redirects can take up to 40 s.
  c->easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  c->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  c->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  c->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  c->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  c->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  c->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  c->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
  c->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  c->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == HttpRequest::Method::Post) {
    c->easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the data, which works because request outlives
    // the transfers. The size is given separately, so a body may contain zero bytes.
    c->easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    c->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  std::string origin = Origin(request.url);
  std::string location;
  CURLcode rc = CURLE_OK;
  for (int hop = 0;; ++hop) {
    if (Cancelled().load()) {
      rc = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    // Drops the page sent with the previous redirect, which would otherwise precede the final body
    // and count against the cap.
    out.body.clear();
    rc = c->easy_perform(curl);
    c->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    if (rc != CURLE_OK || !request.sameOriginRedirectsOnly || out.status < 300 || out.status >= 400) break;
    char* next = nullptr;
    c->easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
    // A 3xx without a target, such as 304, is a final answer; as the first reply it leaves
    // location empty and ends as "HTTP 304".
    if (!next) break;
    location = next;
    // Hops 0, 1 and 2 may lead on; a redirect answered at hop 3 stops the loop, the same limit of
    // three as CURLOPT_MAXREDIRS. If the first URL's origin is unknown, nothing is followed.
    if (hop >= 3 || origin.empty() || Origin(location) != origin) break;
    c->easy_setopt(curl, CURLOPT_URL, location.c_str());
    // As browsers do: 301-303 turn a POST into a GET; 307 and 308 repeat it.
    if (out.status <= 303 && request.method == HttpRequest::Method::Post) c->easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
      unanswered_.store(true);
      break;
    case CURLE_URL_MALFORMAT:
    case CURLE_ABORTED_BY_CALLBACK:  // cancelled at quit: no news of the network
    case CURLE_UNSUPPORTED_PROTOCOL:
      break;  // never left the device: says nothing about the network
    default:
      unanswered_.store(false);  // an answer came, whatever it said
  }
  // A 3xx still standing here with a target was not followed; comparing the origins again tells
  // which of the two rules stopped it.
  if (rc == CURLE_OK && request.sameOriginRedirectsOnly && out.status >= 300 && out.status < 400 && !location.empty()) {
    out.error = Origin(location) != origin ? "redirected to another host or scheme (not followed)" : "too many redirects";
    out.body.clear();
  } else if (rc == CURLE_OK) {
    out.ok = out.status >= 200 && out.status < 300;
    if (!out.ok) out.error = "HTTP " + std::to_string(out.status);
  } else if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
    out.error = "body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    out.body.clear();
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    out.error = "cancelled";
    out.body.clear();
  } else {
    out.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
    out.error = out.timedOut ? "timed out" : c->easy_strerror(rc);
    out.body.clear();
  }
  c->slist_free_all(headers);
  c->easy_cleanup(curl);
  return out;
}

void Http::CancelAll() { Cancelled().store(true); }

bool Http::IsSecureOrLoopback(const std::string& url) {
  std::string host;
  std::string origin = Origin(url, &host);
  if (origin.starts_with("https://")) return true;
  return origin.starts_with("http://") && (host == "127.0.0.1" || host == "[::1]" || host == "::1" || host == "localhost");
}

void Http::Send(HttpRequest request, Callback done) {
  EnsurePump();
  Background& bg = Bg();
  std::lock_guard lock(bg.lock);
  bg.Reap();
  ++bg.running;
  ++bg.undelivered;
  auto finished = std::make_shared<std::atomic<bool>>(false);
  bg.workers.push_back({finished, std::thread([request = std::move(request), done = std::move(done), finished] {
                          HttpResponse response = Perform(request);
                          Background& b = Bg();
                          {
                            std::lock_guard l(b.lock);
                            // The result is queued under the same lock as running falls, so once
                            // WaitForBackground returns true the results are ready for
                            // DeliverCompleted.
                            b.done.emplace_back(done, std::move(response));
                            --b.running;
                          }
                          // Set after the lock is released: Reap joins while holding that lock,
                          // and joining a thread that still wanted it would hang.
                          finished->store(true);
                          b.idle.notify_all();
                        })});
}

void Http::DeliverCompleted() {
  // Changes of reachability are told on the main thread, once each.
  static bool toldOffline = false;
  if (bool offline = !IsReachable(); offline != toldOffline) {
    toldOffline = offline;
    if (SwitchedOff()) engine::Log::Info("network: switched off");
    else engine::Log::Info(offline ? "network: offline (a request got no answer)" : "network: online");
  }
  Background& bg = Bg();
  // Takes one result per turn and lets go of the lock before the callback, which may therefore
  // call Send or InFlight itself. Results that arrive meanwhile are delivered in the same call.
  for (;;) {
    std::pair<Callback, HttpResponse> next;
    {
      std::lock_guard lock(bg.lock);
      bg.Reap();
      if (bg.done.empty()) return;
      next = std::move(bg.done.front());
      bg.done.pop_front();
      --bg.undelivered;
    }
    if (next.first) next.first(next.second);
  }
}

size_t Http::InFlight() {
  std::lock_guard lock(Bg().lock);
  return Bg().undelivered;
}

bool Http::WaitForBackground(double maxSeconds) {
  Background& bg = Bg();
  std::unique_lock lock(bg.lock);
  // The wait releases the lock so that workers can finish. It returns the predicate's value at the
  // end: false means the time ran out with requests still running.
  return bg.idle.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return bg.running == 0; });
}

}  // namespace engine
