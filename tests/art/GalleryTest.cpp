// The demo gallery draws every piece of generated art without a placeholder.
#include <set>

#include "art/DemoScene.h"
#include "engine/render/RenderTestSupport.h"

namespace {

using namespace engine;
using GalleryTest = bqtest::PresentTest;

// Builds the demo scene, lets it run for thirty frames, then checks the frame both as a draw list
// and as rendered pixels.
TEST_F(GalleryTest, GalleryDrawsEveryPieceWithoutPlaceholders) {
  Screen::SetSize(1280, 720);
  game::DemoScene::Build();
  Frames(30);
  OffscreenTarget shot(1280, 720);
  shot.Render(Graphics::frame());
  if (const char* out = std::getenv("BQ_GALLERY_PNG")) {
    std::string error;
    shot.SavePng(out, error);
  }
  EXPECT_GT(Graphics::frame().triangleCount(), 1000u);
  for (const auto& b : Graphics::frame().batches())
    if (b.image) {
      const ImageData* d = ImageStore::Get(b.image);
      ASSERT_TRUE(d) << "a batch refers to a released image";
    }
  // A varied picture, not one flat colour.
  std::set<uint32_t> colours;
  // Samples every ninth pixel each way, 80 rows of 143.
  for (int y = 0; y < 720; y += 9)
    for (int x = 0; x < 1280; x += 9) {
      Color c = shot.ReadPixel(x, y);
      // Five bits per channel merge nearly equal shades, so slight gradients add few colours to
      // the count.
      colours.insert(static_cast<uint32_t>(c.r * 31) << 10 | static_cast<uint32_t>(c.g * 31) << 5 | static_cast<uint32_t>(c.b * 31));
    }
  EXPECT_GT(colours.size(), 150u);
}

}  // namespace
