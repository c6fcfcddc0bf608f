// The runtime ad-settings document arrives from a server and is cached in the
// store as Base64: decoding, unscrambling and parsing any bytes, both as a
// download and as a cached copy, must never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ZentrofaFoundation/ZentrofaAppSettingUtils.h"
#include "ZentrofaFoundation/ZentrofaAppSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ZentrofaFoundation::ZentrofaAppSettingUtils;
  std::string input(reinterpret_cast<const char*>(data), size);
  // The first byte picks the key length, so empty and odd keys are covered too.
  size_t keyLength = size > 0 ? data[0] % 8 : 0;
  std::string code = input.substr(size > 0 ? 1 : 0, keyLength);
  std::string body = input.size() > keyLength + 1 ? input.substr(keyLength + 1) : std::string();

  ZentrofaFoundation::ZentrofaAppSettings settings;
  ZentrofaAppSettingUtils::ApplyScrambledDocument(body, code, settings);
  ZentrofaAppSettingUtils::ApplyCachedDocument(body, code, settings);
  std::u16string wide = ZentrofaAppSettingUtils::Utf8ToUtf16(body);
  (void)ZentrofaAppSettingUtils::Utf16ToUtf8(ZentrofaAppSettingUtils::XorEncodeString(wide, wide));
  settings.ParseAdSettings(body);
  return 0;
}
