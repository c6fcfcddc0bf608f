// Pictures by address: only https with a host, a picture's size read from its
// header and refused above the cap before any pixel is decoded, and every
// failure answered so the caller can show its placeholder.
#include <gtest/gtest.h>

#include "engine/platform/Base64.h"
#include "engine/platform/Http.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/ui/RemoteImage.h"

namespace {

using namespace engine;

// A 1x1 PNG.
const char* PNG_1X1 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";

std::string Png() {
  auto b = Base64::Decode(PNG_1X1);
  EXPECT_TRUE(b);
  return b.value_or("");
}

TEST(RemoteImageTest, OnlyHttpsAddressesWithAHostAreFetched) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://cdn.example.com/a/b.png", true},
      {"https://cdn.example.com", true},
      {"http://cdn.example.com/a.png", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https:///a.png", false},
      {"https://user:pw@cdn.example.com/a.png", false},
      {"https://cdn.example.com/a b.png", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoteImage::Allowed(c.url), c.ok) << c.url;
}

TEST(RemoteImageTest, APictureIsSizedFromItsHeaderBeforeDecoding) {
  ImageData out;
  std::string error;
  std::string png = Png();
  ASSERT_TRUE(ImageStore::LoadBytes(png, out, error)) << error;
  EXPECT_EQ(out.width, 1);
  // The same file claiming 100000 pixels a side: refused without decoding.
  std::string huge = png;
  huge[16] = 0; huge[17] = 1; huge[18] = static_cast<char>(0x86); huge[19] = static_cast<char>(0xA0);
  EXPECT_FALSE(ImageStore::LoadBytes(huge, out, error));
  EXPECT_NE(error.find("larger than allowed"), std::string::npos) << error;
  for (std::string junk : {std::string(), std::string("GIF89a..."), std::string("<html>not a picture</html>"), png.substr(0, 30)})
    EXPECT_FALSE(ImageStore::LoadBytes(junk, out, error)) << junk.size();
}

TEST(RemoteImageTest, ARefusedOrFailedFetchAnswersFalse) {
  int answers = 0, ok = 0;
  auto done = [&](bool success) { ++answers; ok += success; };
  RemoteImage::Load("http://cdn.example.com/a.png", {}, done);
  EXPECT_EQ(answers, 1) << "refused at once";
  Http::SetReachable(false);
  RemoteImage::Load("https://cdn.example.com/a.png", {}, done);
  ASSERT_TRUE(Http::WaitForBackground(5));
  Http::DeliverCompleted();
  Http::SetReachable(true);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(ok, 0);
}

TEST(FontFacesTest, EveryShippedScriptHasItsGlyphs) {
  if (!Fonts::Available()) GTEST_SKIP() << "no font installed";
  for (const char* text : {"Réglages", "Настройки", "Tiếng Việt", "العربية", "설정 한국어", "设置 中文"}) {
    if (Fonts::CjkFontPath().empty() && (std::string(text).find("설") != std::string::npos || std::string(text).find("设") != std::string::npos))
      continue;
    EXPECT_TRUE(Fonts::CanDraw(text)) << text;
  }
  EXPECT_FALSE(Fonts::CanDraw("\xF0\x9F\x9B\xB8 \xEA\xA6\x84"));  // a flying saucer and Javanese: no face has them
  // Arabic is shaped: the joined word is narrower than its letters drawn apart.
  TextStyle st;
  st.pixelSize = 40;
  EXPECT_LT(Fonts::Measure("مرحبا", st).x, Fonts::Measure("م ر ح ب ا", st).x * 0.8f);
}

}  // namespace
