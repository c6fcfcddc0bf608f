#pragma once
// RestClient: the SDK's web-request component. GET and JSON POST with the
// SDK's identifying headers ("pn", "p", "secret", after "Content-Type" on
// POST), a 10 s time-out and a capped reply; the answer text goes to onSuccess
// or the error text to onError, on the main thread. A request whose client is
// destroyed first answers nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/Http.h"

namespace ZentrofaFoundation {

class RestClient : public engine::Component {
 public:
  using Callback = std::function<void(const std::string&)>;

  static RestClient* Instance() { return s_instance; }

  void Get(const std::string& url, Callback onSuccess, Callback onError);
  /// The body is the UTF-8 bytes of data.
  void Post(const std::string& url, const std::string& data, Callback onSuccess, Callback onError);

  static constexpr double TIMEOUT_SECONDS = 10;
  static constexpr size_t MAX_REPLY_BYTES = 1 << 20;

  /// The identifying headers, in the order they are sent.
  static std::vector<std::pair<std::string, std::string>> Headers(bool post);

  /// At creation: becomes the instance.
  void Awake() override;
  /// At destruction: clears the instance.
  void OnDestroy() override;

 private:
  engine::Routine Send(engine::HttpRequest request, Callback onSuccess, Callback onError);
  static inline RestClient* s_instance = nullptr;
};

}  // namespace ZentrofaFoundation
