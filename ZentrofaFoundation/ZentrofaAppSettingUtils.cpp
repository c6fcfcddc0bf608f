/*
 * Downloads the runtime ad settings, unscrambles them and applies them to the live settings
 * object. A downloaded body goes from UTF-8 to UTF-16, through the exclusive-or with the key, back
 * to UTF-8 and then into ParseAdSettings; the cached copy takes the same path after Base64
 * decoding. Only a document that was applied is cached, so the cache keeps the last accepted body
 * in its scrambled form.
 */
#include "ZentrofaFoundation/ZentrofaAppSettingUtils.h"

#include <memory>

#include "ZentrofaFoundation/BuiltinAnalytics.h"
#include "ZentrofaFoundation/ZDebug.h"
#include "ZentrofaFoundation/ZTFData.h"
#include "ZentrofaFoundation/ZentrofaAppSettings.h"
#include "engine/platform/Base64.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Http.h"

namespace ZentrofaFoundation {

std::u16string ZentrofaAppSettingUtils::XorEncodeString(const std::u16string& data, const std::u16string& code) {
  if (code.empty()) return data;
  std::u16string out(data.size(), u'\0');
  // The key repeats: with a key of 3 units, data[4] is combined with code[1]. For example 0x41
  // with key unit 0x6B gives 0x2A, and 0x2A with 0x6B gives 0x41 again.
  for (size_t i = 0; i < data.size(); ++i) out[i] = static_cast<char16_t>(data[i] ^ code[i % code.size()]);
  return out;
}

std::u16string ZentrofaAppSettingUtils::Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    // The defaults cover a bad lead byte and a broken or cut-off sequence: one replacement
    // character is written and only one byte is skipped, so decoding resumes at the very next
    // byte.
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      len = 2;
      // Rejects overlong forms: C0 80 would decode to 0, which has a one-byte form. The length
      // stays 2, so the pair yields a single replacement character.
      if (cp < 0x80) cp = 0xFFFD;
    } else if ((c >> 4) == 0xE && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      len = 3;
      // Also rejects encoded surrogates: ED A0 80 would decode to 0xD800, which must not appear as
      // a character of its own.
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if ((c >> 3) == 0x1E && i + 3 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80 &&
               (s[i + 3] & 0xC0) == 0x80) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    i += len;
    // Code points above 0xFFFF need two units. U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D
    // give 0xD83D and its lower ten bits 0x200 give 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string ZentrofaAppSettingUtils::Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // Joins a high and a low surrogate into one code point: 0xD83D 0xDE00 becomes 0x10000 + 0xF400
    // + 0x200 = 0x1F600. The extra increment skips the low half.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    // The first byte carries the length and the top bits, and each following byte carries six
    // bits. U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool ZentrofaAppSettingUtils::ApplyScrambledDocument(const std::string& body, const std::string& runtimeCode,
                                                     ZentrofaAppSettings& settings) {
  // Without a key there is nothing to unscramble with: keep what we have.
  if (runtimeCode.empty() || body.size() > MAX_DOCUMENT_BYTES) return false;
  // The exclusive-or has to work on UTF-16 units, not on UTF-8 bytes; with any non-ASCII character
  // in the body or key the two would pair different positions. The size limit above counts the
  // UTF-8 bytes of the scrambled body.
  std::u16string plain = XorEncodeString(Utf8ToUtf16(body), Utf8ToUtf16(runtimeCode));
  return settings.ParseAdSettings(Utf16ToUtf8(plain));
}

bool ZentrofaAppSettingUtils::ApplyCachedDocument(const std::string& base64, const std::string& runtimeCode,
                                                  ZentrofaAppSettings& settings) {
  if (base64.empty()) return false;
  // Text that is not valid Base64 counts as no cache and leaves the settings as they are.
  auto bytes = engine::Base64::Decode(base64);
  if (!bytes) return false;
  return ApplyScrambledDocument(*bytes, runtimeCode, settings);
}

std::map<std::string, std::string> ZentrofaAppSettingUtils::ParseAdUnitDictionary(const engine::Json& token) {
  std::map<std::string, std::string> out;
  if (!token.is_object()) return out;
  for (auto& [name, value] : token.items()) {
    // Values that are not strings are kept as their JSON text, so the number 123 becomes "123";
    // null becomes empty and is skipped below.
    std::string text = value.is_string() ? value.get<std::string>() : (value.is_null() ? "" : value.dump());
    if (!name.empty() && !text.empty()) out[name] = text;
  }
  return out;
}

// The strings are taken by value because the routine can outlive the caller's own copies while it
// waits. With an empty address or key it ends without a request and without logging a result.
engine::Routine ZentrofaAppSettingUtils::LoadAndUnscramble(std::string url, std::string runtimeCode,
                                                            double timeoutSeconds) {
  if (!url.empty() && !runtimeCode.empty())
    co_await FetchRuntimeData(std::move(url), std::move(runtimeCode), timeoutSeconds);
}

namespace {

// Filled by the HTTP callback and polled by FetchRuntimeData; each holds a shared pointer, so
// either may finish first.
struct Download {
  bool done = false;
  engine::HttpResponse response;
};

std::shared_ptr<Download> StartDownload(const std::string& url, double timeoutSeconds) {
  auto download = std::make_shared<Download>();
  engine::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  request.maxBodyBytes = ZentrofaAppSettingUtils::MAX_DOCUMENT_BYTES;
  engine::Http::Send(std::move(request), [download](const engine::HttpResponse& r) {
    // The response is stored before done is set, because the waiting routine reads it once done is
    // true.
    download->response = r;
    download->done = true;
  });
  return download;
}

// Logs one result on each path. The settings are fetched here, after the wait, so a reload during
// the download does not leave this writing to a replaced object.
void FinishDownload(const engine::HttpResponse& response, const std::string& runtimeCode) {
  if (!response.ok) {
    ZDebug::LogWarning("runtime ad settings: download failed: ", response.error);
    BuiltinAnalytics::LogDynamicIdLoadFinished(false);
    return;
  }
  // A body that is not a settings document changes nothing: the cache, the
  // ids and the success date stay, so the next launch tries again.
  if (!ZentrofaAppSettingUtils::ApplyScrambledDocument(response.body, runtimeCode,
                                                       ZentrofaAppSettingsLoader::AppSettings())) {
    ZDebug::LogWarning("runtime ad settings: the downloaded document is not a settings object; ignored");
    BuiltinAnalytics::LogDynamicIdLoadFinished(false);
    return;
  }
  // Stored as received, still scrambled, because ApplyCachedDocument unscrambles it again when it
  // is loaded.
  ZTFData::SetRuntimeDynamicIDs(engine::Base64::Encode(response.body));
  ZTFData::SetLastSuccessLoadDynamicID(engine::GameClock::Now());
  BuiltinAnalytics::LogDynamicIdLoadFinished(true);
}

}  // namespace

engine::Routine ZentrofaAppSettingUtils::FetchRuntimeData(std::string url, std::string runtimeCode,
                                                           double timeoutSeconds) {
  auto download = StartDownload(url, timeoutSeconds);
  co_await engine::WaitUntil([download] { return download->done; });
  FinishDownload(download->response, runtimeCode);
}

}  // namespace ZentrofaFoundation
