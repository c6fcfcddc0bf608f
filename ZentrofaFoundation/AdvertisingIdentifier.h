#pragma once
// The device's advertising identifier, stand-in: a random id made once per
// install and kept in the store (a phone would ask its platform). Answers on
// the main thread, through the dispatcher.
#include <functional>
#include <string>

namespace ZentrofaFoundation {

class AdvertisingIdentifier {
 public:
  static constexpr const char* STORE_KEY = "ztf_device_advertising_id";
  /// Asks for the id; returns whether the request could be started.
  static bool Request(std::function<void(const std::string&)> callback);
  /// The id, made on first use.
  static std::string Get();
};

}  // namespace ZentrofaFoundation
