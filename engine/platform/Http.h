#pragma once
// HTTP over libcurl: GET and POST with headers, a time-out, a cap on the body
// size and TLS peer and host verification always on. Send runs the request on
// a background thread and hands the result to the main thread at the end of a
// frame; Perform runs it on the calling thread (workers, tools, tests).
// Reachability: the network can be switched off (--offline, the automation
// channel, tests), and a request that gets no answer (no route, no name, no
// connection, time-out) marks the device offline until a later one is answered.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  /// Sent in this order, as "name: value".
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 10;
  /// A reply larger than this fails instead of filling memory.
  size_t maxBodyBytes = 1 << 20;
  /// For requests that carry a secret: a redirect is followed only to the same
  /// scheme, host and port; any other fails the request (the secret stays with its host).
  bool sameOriginRedirectsOnly = false;
};

struct HttpResponse {
  /// The transfer completed and the server answered 2xx.
  bool ok = false;
  long status = 0;
  std::string body;
  /// Why it failed ("timed out", "HTTP 500", "body larger than ...").
  std::string error;
  bool timedOut = false;
};

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  /// Runs the request now on this thread.
  static HttpResponse Perform(const HttpRequest& request);
  /// Runs the request on a background thread; `done` runs on the main thread
  /// at the end of a later frame. Offline, it fails without touching the network.
  static void Send(HttpRequest request, Callback done);
  /// Runs the results of finished requests (main thread; called once per frame).
  static void DeliverCompleted();
  /// Requests sent and not yet delivered.
  static size_t InFlight();
  /// Blocks until every background request has finished (not delivered), or
  /// the wait ran out; returns whether all finished. Tests and shutdown only.
  static bool WaitForBackground(double maxSeconds);

  /// Ends every transfer in flight at once (they fail with "cancelled") and
  /// every later one before it starts: quitting does not wait for a stalled server.
  static void CancelAll();
  /// Whether a URL is https, or http to this machine (127.0.0.1, ::1, localhost).
  static bool IsSecureOrLoopback(const std::string& url);

  /// Whether the device can reach the network now: not switched off and the
  /// last request that ran got an answer (true before any request).
  static bool IsReachable() { return !switchedOff_.load() && !unanswered_.load(); }
  /// Switches the network off, or back on (which also forgets an unanswered
  /// request: the next one decides). Switched off, requests fail at once.
  static void SetReachable(bool reachable) {
    switchedOff_.store(!reachable);
    unanswered_.store(false);
  }
  static bool SwitchedOff() { return switchedOff_.load(); }

 private:
  static std::atomic<bool> switchedOff_;
  static std::atomic<bool> unanswered_;
};

}  // namespace engine
