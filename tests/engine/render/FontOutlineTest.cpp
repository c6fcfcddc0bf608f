// An outlined text that just fits its wrap width: the outline follows the
// glyphs' lines (it once wrapped a word earlier, leaving the last word bare
// and a ghost of the first line's outline under the glyphs).
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/Image.h"

namespace {

using namespace engine;

TEST(FontOutlineTest, TheOutlineWrapsWhereTheGlyphsDo) {
  if (!Fonts::Available()) GTEST_SKIP() << "no font installed";
  const std::string text = "Log in with Facebook";
  TextStyle st;
  st.pixelSize = 40;
  st.bold = true;
  st.wrapWidth = static_cast<int>(Fonts::Measure(text, st).x) + 2;  // the glyphs fit on one line
  st.outline = 4;
  st.outlineColor = Color::Black();
  TextImage img = Fonts::Render(text, st);
  const ImageData* data = ImageStore::Get(img.image);
  ASSERT_TRUE(data);
  // The rightmost glyph pixel has outline just to its right.
  int right = -1, rightRow = 0;
  for (int y = 0; y < data->height; ++y)
    for (int x = 0; x < data->width; ++x) {
      const uint8_t* p = data->Pixel(x, y);
      if (p[0] > 220 && p[3] > 220 && x > right) right = x, rightRow = y;
    }
  ASSERT_GT(right, 0);
  bool ringed = false;
  for (int x = right + 1; x <= right + st.outline + 1 && x < data->width; ++x) {
    const uint8_t* p = data->Pixel(x, rightRow);
    ringed = ringed || (p[0] < 80 && p[3] > 100);
  }
  EXPECT_TRUE(ringed) << "the last word of the line has its outline";
}

}  // namespace
