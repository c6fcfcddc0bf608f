// The game's sprites made by code: each registered name draws visible pixels.
#include "art/SpriteArt.h"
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

}  // namespace
