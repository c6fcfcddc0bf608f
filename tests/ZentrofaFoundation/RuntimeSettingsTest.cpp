// The runtime ad settings: scrambling, the document's fields, and the SDK's
// start: the one-hour rule, reachability, the cache and bad documents.
#include <string>

#include "ZentrofaFoundation/ZTFData.h"
#include "ZentrofaFoundation/ZentrofaAppSettingUtils.h"
#include "ZentrofaFoundation/ZentrofaSDK.h"
#include "engine/platform/Base64.h"
#include "engine/platform/GameClock.h"
#include "services/LocalHttpServer.h"
#include "services/ServicesTestSupport.h"

namespace {

using namespace ZentrofaFoundation;
using U = ZentrofaAppSettingUtils;

// Checks how a scrambled settings document becomes ad unit ids, from the xor helper up to the
// SDK's start. DOC and CODE feed both sides: Scramble makes the body the server sends and the text
// a cache would hold, and the SDK has to undo it with the configured key. The SDK tests follow a
// fixed order: reset the state, start a server, Configure, fill the cache, then StartSDK.
// SettleHttp ends the download before the ids, the stored preferences and the logged events are
// compared.
const char* CODE = "k3y-Z";
// Carries entries that must be dropped: a native ad with an empty name, one with an empty id, and
// an immersiveAd that is an array instead of an object. Of the native ads only "home" survives.
const char* DOC = R"({"admob":{"rewarded":"ca-rewarded-9","banner":"ca-banner-2",
  "nativeAd":{"home":"ca-native-1","":"x","empty":""},"immersiveAd":[1]},"yandex":{"appOpen":"R-M-1"}})";

// The xor works on UTF-16 units, so the text is widened first and turned back to UTF-8 last. Xor
// undoes itself: 0x7B with 0x6B gives 0x10, and 0x10 with 0x6B gives 0x7B again. The same routine
// therefore scrambles and unscrambles.
std::string Scramble(const std::string& json, const std::string& code) {
  return U::Utf16ToUtf8(U::XorEncodeString(U::Utf8ToUtf16(json), U::Utf8ToUtf16(code)));
}

TEST(XorEncodeStringTest, WithItselfGivesZerosAndTwiceGivesTheInputBack) {
  // The rows cover a surrogate pair, a key longer than the text, and empty text.
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"{\"admob\":{}}", u"key"}, {u"\u00e9t\u00e9 \U0001F600 \u4e2d", u"\u00df"}, {u"a", u"longer code"}, {u"", u"k"}};
  for (auto& [s, code] : cases) {
    std::u16string self = U::XorEncodeString(s, s);
    EXPECT_EQ(self.size(), s.size());
    // Built from a length because the expected string consists of NUL units, which a plain literal
    // would not carry past the first one.
    EXPECT_EQ(self, std::u16string(s.size(), u'\0'));
    EXPECT_EQ(U::XorEncodeString(U::XorEncodeString(s, code), code), s);
  }
  EXPECT_EQ(U::XorEncodeString(u"abc", u""), u"abc");  // no key: nothing to divide by
  EXPECT_EQ(U::Utf16ToUtf8(U::Utf8ToUtf16("\xC3\xA9 \xF0\x9F\x98\x80")), "\xC3\xA9 \xF0\x9F\x98\x80");
}

TEST(AdSettingsTest, DocumentFieldsFillTheDynamicLayerOverTheStaticIds) {
  ZentrofaAppSettings s;
  s.AndroidAdmobRewardedId = "static-rewarded";
  s.YandexAoaAdUnitId = "static-yandex";
  s.AndroidAdmobInterstitialId = "static-inter";
  ASSERT_TRUE(s.ParseAdSettings(DOC));
  EXPECT_EQ(s.AdmobRewardedAdUnitId(), "ca-rewarded-9");
  EXPECT_EQ(s.AdmobBannerAdUnitId(), "ca-banner-2");
  // DOC has no interstitial entry, so the static id shows through.
  EXPECT_EQ(s.AdmobInterstitialAdUnitId(), "static-inter");
  EXPECT_EQ(s.YandexAoaAdUnitIdValue(), "R-M-1");
  EXPECT_EQ(s.AdmobNativeIdsDynamic, (std::map<std::string, std::string>{{"home", "ca-native-1"}}));
  EXPECT_TRUE(s.AdmobImmersiveIdsDynamic.empty());
  // A successful parse replaces the whole dynamic layer instead of merging into it: the rewarded
  // id changes, and the yandex id from DOC is gone.
  ASSERT_TRUE(s.ParseAdSettings(R"({"admob":{"rewarded":"r2"}})"));
  EXPECT_EQ(s.YandexAoaAdUnitIdValue(), "static-yandex");  // no "yandex": the static id again
  // "[1]" and "\"text\"" are valid JSON but not objects, and the last one is cut off. A refused
  // document must leave the previous layer, here "r2", in force.
  for (const char* bad : {"", "not json", "[1]", "\"text\"", "{\"admob\":"}) {
    EXPECT_FALSE(s.ParseAdSettings(bad)) << bad;
    EXPECT_EQ(s.AdmobRewardedAdUnitId(), "r2");
  }
}

class ZentrofaSDKTest : public bqtest::ServicesTest {
 protected:
  void SetUp() override {
    bqtest::ServicesTest::SetUp();
    ZentrofaSDK::ResetForTests();
    engine::Destroy(sdk);  // the SDK brings its own dispatcher
    Frames(1);
  }
  // Call it before StartSDK, since the SDK works from the settings loaded here. The variables are
  // cleared afterwards so that they do not leak into another test's load.
  void Configure(const std::string& url, const std::string& code) {
    setenv("BQ_SETTING_runtimeUrlAndroid", url.c_str(), 1);
    setenv("BQ_SETTING_runtimeCodeAndroid", code.c_str(), 1);
    ZentrofaAppSettingsLoader::LoadAppSettings();
    unsetenv("BQ_SETTING_runtimeUrlAndroid");
    unsetenv("BQ_SETTING_runtimeCodeAndroid");
  }
  void StartSDK() {
    auto* go = engine::GameObject::Create("ZentrofaSDK");
    go->AddComponent<ZentrofaSDK>();
    StartFirebase();
  }
  // Returns the first parameter of each such event, in record order. An empty list means that no
  // download outcome was reported, which is different from a reported "False".
  std::vector<std::string> LoadFinished() {
    std::vector<std::string> out;
    for (auto& r : Records("event"))
      if (r["name"] == "load_dynamic_id_finished") out.push_back(r["params"][0]["value"]);
    return out;
  }
  /// A cache and success date as an earlier launch would have left them.
  void CacheEarlierDownload(double minutesAgo, const std::string& json) {
    // Xor can produce control characters and even NUL, so the cache holds the scrambled text as
    // Base64.
    ZTFData::SetRuntimeDynamicIDs(engine::Base64::Encode(Scramble(json, CODE)));
    // Minutes become negative seconds: 59 minutes ago is Now minus 3540 s.
    ZTFData::SetLastSuccessLoadDynamicID(engine::GameClock::Now().AddSeconds(-minutesAgo * 60));
  }
};

TEST_F(ZentrofaSDKTest, DownloadRunsOnlyWhenTheCacheIsOlderThanAnHourAndOnline) {
  struct Case {
    const char* what;
    double cachedMinutesAgo;  // < 0: fresh install
    bool online;
    bool downloads;
  };
  const std::vector<Case> cases = {{"fresh install", -1, true, true},
                                   {"59 minutes", 59, true, false},
                                   {"61 minutes", 61, true, true},
                                   {"stale but offline", 120, false, false},
                                   {"fresh install offline", -1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework calls SetUp and TearDown once per test, not per row. Each row closes the
    // previous set-up and opens a new one, and the framework's own TearDown closes the last.
    TearDown();
    SetUp();
    // Has to come before CacheEarlierDownload, or it would wipe the cache just written.
    engine::PlayerPrefs::DeleteAll();
    bqtest::LocalHttpServer server;
    server.Set("/ids", {200, Scramble(DOC, CODE), 0});
    Configure(server.Url("/ids"), CODE);
    if (c.cachedMinutesAgo >= 0) CacheEarlierDownload(c.cachedMinutesAgo, R"({"admob":{"rewarded":"cached-id"}})");
    // Set before the start, because that is when the SDK decides whether to download.
    engine::Http::SetReachable(c.online);
    StartSDK();
    EXPECT_EQ(ZentrofaSDK::IsRuntimeApiLoaded(), !c.downloads);  // settled at once unless downloading
    SettleHttp();
    EXPECT_TRUE(ZentrofaSDK::IsRuntimeApiLoaded());
    EXPECT_EQ(server.RequestCount(), c.downloads ? 1u : 0u);
    EXPECT_EQ(LoadFinished(), c.downloads ? std::vector<std::string>{"True"} : std::vector<std::string>{});
    const auto& s = ZentrofaAppSettingsLoader::AppSettings();
    // The 61-minute row ends with the downloaded id, while the 59-minute and offline 120-minute
    // rows keep the cached one. A fresh install offline has neither, so the id is empty.
    std::string expected = c.downloads ? "ca-rewarded-9" : (c.cachedMinutesAgo >= 0 ? "cached-id" : "");
    EXPECT_EQ(s.AdmobRewardedAdUnitId(), expected);
    if (c.downloads) {
      // What gets cached is the body as served, still scrambled, and not the parsed document.
      EXPECT_EQ(engine::Base64::Decode(ZTFData::RuntimeDynamicIDs()), Scramble(DOC, CODE));
      EXPECT_LT(engine::GameClock::Now().SecondsSince(ZTFData::LastSuccessLoadDynamicID()), 5);
    }
    EXPECT_GT(ZTFData::FirstOpenDate().Ticks(), 0);
  }
}

TEST_F(ZentrofaSDKTest, BadDownloadsChangeNothing) {
  struct Case {
    const char* what;
    bqtest::LocalHttpServer::Route route;
    std::string code;
    size_t requests;
    std::vector<std::string> finished;
  };
  const std::vector<Case> cases = {
      {"not JSON after unscrambling", {200, "<html>busy</html>", 0}, CODE, 1, {"False"}},
      {"empty 200", {200, "", 0}, CODE, 1, {"False"}},
      {"server error", {500, "oops", 0}, CODE, 1, {"False"}},
      {"slower than the 3 s time-out", {200, Scramble(DOC, CODE), 4.5}, CODE, 1, {"False"}},
      {"no key configured", {200, Scramble(DOC, CODE), 0}, "", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    engine::PlayerPrefs::DeleteAll();
    bqtest::LocalHttpServer server;
    server.Set("/ids", c.route);
    Configure(server.Url("/ids"), c.code);
    // Ninety minutes is past the one-hour limit, so every row with a key does try to download.
    CacheEarlierDownload(90, R"({"admob":{"rewarded":"cached-id"}})");
    std::string cache = ZTFData::RuntimeDynamicIDs();
    // Read as raw text, so that even a rewrite of the date in another form would be noticed.
    std::string lastSuccess = engine::PlayerPrefs::GetString(ZTFData::LAST_SUCCESS_LOAD_DYNAMIC_ID);
    StartSDK();
    // The cache was scrambled with CODE, so the row without a key cannot be expected to read it.
    if (!c.code.empty()) {
      // The cached id is already in use while the download is still running.
      EXPECT_EQ(ZentrofaAppSettingsLoader::AppSettings().AdmobRewardedAdUnitId(), "cached-id");
    }
    SettleHttp();
    EXPECT_TRUE(ZentrofaSDK::IsRuntimeApiLoaded());
    EXPECT_EQ(server.RequestCount(), c.requests);
    EXPECT_EQ(LoadFinished(), c.finished);
    EXPECT_EQ(ZTFData::RuntimeDynamicIDs(), cache);
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZTFData::LAST_SUCCESS_LOAD_DYNAMIC_ID), lastSuccess);
  }
}

TEST_F(ZentrofaSDKTest, LastSuccessDateIsStoredInOneUnambiguousForm) {
  engine::DateTime when = engine::DateTime::FromCivil(2026, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc);
  ZTFData::SetLastSuccessLoadDynamicID(when);
  EXPECT_EQ(engine::PlayerPrefs::GetString(ZTFData::LAST_SUCCESS_LOAD_DYNAMIC_ID), "2026-03-04T05:06:07Z");
  EXPECT_EQ(ZTFData::LastSuccessLoadDynamicID().SecondsSince(when), 0);
  for (const char* bad : {"", "03/04/2026 05:06:07", "garbage"}) {
    engine::PlayerPrefs::SetString(ZTFData::LAST_SUCCESS_LOAD_DYNAMIC_ID, bad);
    // Text that is not in the stored form reads as zero ticks, not as a guessed date.
    EXPECT_EQ(ZTFData::LastSuccessLoadDynamicID().Ticks(), 0) << bad;
  }
}

}  // namespace
