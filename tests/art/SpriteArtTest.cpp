// The game's sprites made by code: each registered name draws visible pixels.
#include "art/SpriteArt.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"

namespace {

using namespace engine;
using SpriteArtTest = bqtest::PresentTest;

TEST_F(SpriteArtTest, EveryGameSpriteHasVisiblePixels) {
  Sprites::ClearCache();
  game::SpriteArt::Register();
  for (const std::string& n : game::SpriteArt::Names()) {
    SCOPED_TRACE(n);
    SpritePtr s = Sprites::Get(n);
    ASSERT_FALSE(s->placeholder);
    const ImageData* d = ImageStore::Get(s->image);
    ASSERT_TRUE(d);
    int opaque = 0;
    for (size_t i = 3; i < d->rgba.size(); i += 4) opaque += d->rgba[i] > 128;
    EXPECT_GT(opaque, 20);
  }
}

// Strips repeated along the ground (the lips) and up the finish post meet
// themselves without a seam: the first and last rows of pixels across the
// repeat agree. (The banner's chequer alternates by design.)
TEST_F(SpriteArtTest, RepeatedStripsHaveNoSeam) {
  Sprites::ClearCache();
  game::SpriteArt::Register();
  struct Case {
    const char* name;
    bool acrossX;
  };
  for (const Case& c : {Case{"lip_grass", true}, Case{"lip_sand", true}, Case{"lip_hazard", true}, Case{"lip_frost", true},
                        Case{"lip_snow", true}, Case{"finish_post", false}}) {
    SCOPED_TRACE(c.name);
    const ImageData* d = ImageStore::Get(Sprites::Get(c.name)->image);
    ASSERT_TRUE(d);
    int n = c.acrossX ? d->height : d->width, far = (c.acrossX ? d->width : d->height) - 1, differ = 0;
    for (int i = 0; i < n; ++i) {
      const uint8_t* a = c.acrossX ? d->Pixel(0, i) : d->Pixel(i, 0);
      const uint8_t* b = c.acrossX ? d->Pixel(far, i) : d->Pixel(i, far);
      int delta = 0;
      for (int k = 0; k < 4; ++k) delta = std::max(delta, std::abs(int(a[k]) - int(b[k])));
      differ += delta > 40;
    }
    EXPECT_LE(differ, n / 16) << differ << " of " << n << " pixels differ across the repeat";
  }
}

}  // namespace
