#pragma once
// ZentrofaAppSettingUtils: the runtime ad-settings download (GET with a
// time-out), its scrambling (exclusive-or over 16-bit code units with the key
// text of the settings file) and the cache of the still-scrambled document.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/platform/Json.h"

namespace ZentrofaFoundation {

class ZentrofaAppSettings;

class ZentrofaAppSettingUtils {
 public:
  /// Each 16-bit code unit of data combined by exclusive-or with the unit of
  /// code at the same index modulo its length. Applying it twice with the same
  /// code gives data back. An empty code returns data unchanged.
  static std::u16string XorEncodeString(const std::u16string& data, const std::u16string& code);

  /// UTF-8 <-> UTF-16; malformed input becomes U+FFFD.
  static std::u16string Utf8ToUtf16(const std::string& text);
  static std::string Utf16ToUtf8(const std::u16string& text);

  /// Unscrambles a downloaded body (UTF-8 text) and applies it to `settings`.
  /// False (nothing changed) for an empty key or a document that is not a JSON
  /// object. Never throws.
  static bool ApplyScrambledDocument(const std::string& body, const std::string& runtimeCode,
                                     ZentrofaAppSettings& settings);
  /// Same, for the Base64 text cached under "ztf_DynamicIds".
  static bool ApplyCachedDocument(const std::string& base64, const std::string& runtimeCode,
                                  ZentrofaAppSettings& settings);

  /// Placement name -> identifier; members with an empty name or value are
  /// skipped; anything but an object gives an empty dictionary.
  static std::map<std::string, std::string> ParseAdUnitDictionary(const engine::Json& token);

  /// Ends at once when url or runtimeCode is empty; else runs FetchRuntimeData.
  static engine::Routine LoadAndUnscramble(std::string url, std::string runtimeCode, double timeoutSeconds);
  /// Downloads the document; on success caches it, applies it, stores the
  /// success time and logs "load_dynamic_id_finished" True; else False.
  static engine::Routine FetchRuntimeData(std::string url, std::string runtimeCode, double timeoutSeconds);

  static constexpr size_t MAX_DOCUMENT_BYTES = 64 * 1024;
};

}  // namespace ZentrofaFoundation
