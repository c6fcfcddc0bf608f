/*
 * Sends GET and POST requests from coroutines and passes each outcome to one of two callbacks. Get
 * and Post fill in a request with the shared headers and limits, then start Send, which waits
 * until the HTTP callback has filled a shared result. Send also decides whether the address may be
 * contacted at all, so both kinds of request go through the same check.
 */
#include "ZentrofaFoundation/RestClient.h"

#include <memory>

#include "ZentrofaFoundation/ZentrofaAppSettings.h"

namespace ZentrofaFoundation {

void RestClient::Awake() { s_instance = this; }
void RestClient::OnDestroy() {
  // The comparison keeps a newer client registered when an older one is destroyed after it.
  if (s_instance == this) s_instance = nullptr;
}

std::vector<std::pair<std::string, std::string>> RestClient::Headers(bool post) {
  const auto& s = ZentrofaAppSettingsLoader::AppSettings();
  std::vector<std::pair<std::string, std::string>> h;
  if (post) h.emplace_back("Content-Type", "application/json");
  h.emplace_back("pn", s.packageName);
  h.emplace_back("p", "1");
  h.emplace_back("secret", s.AndroidAppSecret);
  return h;
}

void RestClient::Get(const std::string& url, Callback onSuccess, Callback onError) {
  engine::HttpRequest r;
  r.method = engine::HttpRequest::Method::Get;
  r.url = url;
  r.headers = Headers(false);
  r.timeoutSeconds = TIMEOUT_SECONDS;
  r.maxBodyBytes = MAX_REPLY_BYTES;
  StartCoroutine(Send(std::move(r), std::move(onSuccess), std::move(onError)));
}

void RestClient::Post(const std::string& url, const std::string& data, Callback onSuccess, Callback onError) {
  engine::HttpRequest r;
  r.method = engine::HttpRequest::Method::Post;
  r.url = url;
  r.body = data;
  r.headers = Headers(true);
  r.timeoutSeconds = TIMEOUT_SECONDS;
  r.maxBodyBytes = MAX_REPLY_BYTES;
  StartCoroutine(Send(std::move(r), std::move(onSuccess), std::move(onError)));
}

engine::Routine RestClient::Send(engine::HttpRequest request, Callback onSuccess, Callback onError) {
  struct Result {
    bool done = false;
    engine::HttpResponse response;
  };
  // Shared with the HTTP callback, so a reply that comes after this coroutine has been destroyed
  // still writes to live memory.
  auto result = std::make_shared<Result>();
  // The secret travels only over https (or to this machine) and never follows a redirect elsewhere.
  request.sameOriginRedirectsOnly = true;
  if (!engine::Http::IsSecureOrLoopback(request.url)) {
    // A refused request is marked done as well, so it passes the wait below and reaches onError
    // like a failed one.
    result->response.error = "not sent: requests that carry the app secret need https";
    result->done = true;
  } else {
    engine::Http::Send(std::move(request), [result](const engine::HttpResponse& r) {
      result->response = r;
      result->done = true;
    });
  }
  co_await engine::WaitUntil([result] { return result->done; });
  if (result->response.ok) {
    if (onSuccess) onSuccess(result->response.body);
  } else {
    if (onError) onError(result->response.error);
  }
}

}  // namespace ZentrofaFoundation
