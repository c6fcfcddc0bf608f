// World rendering through the offscreen software target: where things land,
// what is drawn on top, interpolation of physics bodies, sprite resolution,
// and text.
#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Paths.h"
#include "engine/render/Art.h"
#include "engine/render/BallSkin.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using namespace engine;
using bqtest::PresentTest;

const Color RED = Color::Rgb(0xE0302A), BLUE = Color::Rgb(0x2A50E0), GREEN = Color::Rgb(0x20C040);

// The component is returned so that a test can still change it before a frame is drawn. With equal
// layer and order, the square made later is drawn on top, so the order of calls matters.
ShapeRenderer* Square(Vec2 pos, Color c, float size = 1, const char* layer = "Default", int order = 0) {
  GameObject* o = GameObject::Create("sq");
  o->transform().SetPosition(pos);
  auto* s = o->AddComponent<ShapeRenderer>();
  s->size = {size, size};
  s->color = c;
  s->sortingLayerName = layer;
  s->sortingOrder = order;
  return s;
}

// The orthographic size is half the height of the view in world units. The black background lets
// tests read black as "nothing drawn here".
Camera* MakeCamera(Vec2 pos, float size) {
  GameObject* o = GameObject::Create("cam");
  o->SetTag("MainCamera");
  o->transform().SetPosition(pos);
  auto* c = o->AddComponent<Camera>();
  c->orthographicSize = size;
  c->backgroundColor = Color::Black();
  return c;
}

using RenderTest = PresentTest;

TEST_F(RenderTest, ShapesLandWhereTheCameraPutsThem) {
  // 320x180 output: with size S the view is 2S high, so ppu = 90 / S.
  struct Case { Vec2 cam; float size; Vec2 world; int px, py; };
  // With size 5 there are 18 pixels per unit, so (4, 2) lands at 160 + 72 = 232 and 90 - 36 = 54.
  // With size 2.5 there are 36, so (2, -1) lands at 232 and 90 + 36 = 126.
  const Case cases[] = {
      {{0, 0}, 5, {0, 0}, 160, 90},        // centre
      {{0, 0}, 5, {4, 2}, 232, 54},        // right and up: y grows downwards on screen
      {{3, -1}, 5, {3, -1}, 160, 90},      // the camera's position is the centre
      {{0, 0}, 2.5f, {2, -1}, 232, 126},   // half the size: twice as large
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y);
    // Without the reset, the cameras and squares of earlier cases would still be in the picture.
    Engine::ResetForTests();
    MakeCamera(c.cam, c.size);
    // The square is 7 or 14 pixels wide at these scales, so the second pixel, 40 away in both
    // directions, is well clear of it.
    Square(c.world, RED, 0.4f);
    auto shot = Shot();
    EXPECT_TRUE(Near(shot->ReadPixel(c.px, c.py), RED));
    EXPECT_TRUE(Near(shot->ReadPixel(c.px + 40, c.py + 40), Color::Black()));  // nothing else drawn
  }
}

TEST_F(RenderTest, SortingLayerThenOrderThenCreationDecidesWhatIsOnTop) {
  struct Case { const char* layerA; int orderA; const char* layerB; int orderB; bool aOnTop; };
  const Case cases[] = {
      {"Default", 0, "Default", 0, false},   // same layer and order: the later one on top
      {"Default", 5, "Default", 1, true},    // higher order on top
      {"Player", 0, "Default", 99, true},    // a later layer beats any order
      {"Background", 10, "Fx", -10, false},
      {"NoSuchLayer", 1, "Default", 0, true},  // unknown names draw as Default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB);
    Engine::ResetForTests();
    MakeCamera({0, 0}, 5);
    Square({0, 0}, RED, 1, c.layerA, c.orderA);
    Square({0.2f, 0}, BLUE, 1, c.layerB, c.orderB);
    auto shot = Shot();
    // At 18 pixels per unit the red square covers x from 151 to 169 and the blue one about 155 to
    // 173. Pixel 165 lies in both, so its colour tells which is on top.
    EXPECT_TRUE(Near(shot->ReadPixel(165, 90), c.aOnTop ? RED : BLUE));
  }
}

TEST_F(RenderTest, TintAlphaAndDisabledRenderers) {
  MakeCamera({0, 0}, 5);
  auto* half = Square({-2, 0}, Color{1, 1, 1, 0.5f});
  auto* hidden = Square({2, 0}, RED);
  hidden->SetEnabled(false);
  auto shot = Shot();
  // White at half alpha over black gives mid grey. The squares at x = -2 and 2 have their centres
  // at pixels 124 and 196.
  EXPECT_TRUE(Near(shot->ReadPixel(124, 90), Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(Near(shot->ReadPixel(196, 90), Color::Black()));
  // The roles are swapped, once through the whole object and once through the component, to show
  // that either switch takes effect in the next picture.
  half->gameObject()->SetActive(false);
  hidden->SetEnabled(true);
  shot = Shot();
  EXPECT_TRUE(Near(shot->ReadPixel(124, 90), Color::Black()));
  EXPECT_TRUE(Near(shot->ReadPixel(196, 90), RED));
}

TEST_F(RenderTest, PhysicsBodiesDrawAtTheInterpolatedPose) {
  MakeCamera({0, 0}, 5);
  auto* sq = Square({-3, 0}, RED, 0.5f);
  auto* rb = sq->gameObject()->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({5, 0});
  // Frames of 1/60 s against steps of 1/50 s leave the pose between two steps.
  Frames(7);
  float alpha = Engine::InterpolationFactor();
  // Near 0 or 1 the interpolated pose would almost match a stepped one, and the comparison below
  // would prove nothing.
  ASSERT_GT(alpha, 0.05f);
  ASSERT_LT(alpha, 0.95f);
  Vec2 expected = rb->InterpolatedPosition(alpha);
  ASSERT_NE(expected.x, sq->transform().position().x);
  // The target draws the frame already built, with no further frame in between, so the picture
  // belongs to the alpha read above.
  OffscreenTarget shot(320, 180);
  shot.Render(Graphics::frame());
  // The red square's centre on screen, back in world units.
  double sum = 0;
  // The centre is the mean of the red pixels in the middle row, taken at pixel centres, hence the
  // 0.5.
  int n = 0;
  for (int x = 0; x < 320; ++x)
    if (Near(shot.ReadPixel(x, 90), RED)) { sum += x + 0.5; ++n; }
  ASSERT_GT(n, 0);
  float drawnX = static_cast<float>(sum / n - 160) / 18.f;
  // One pixel is 1/18, about 0.056 units, which sets the tolerance. A whole step moves the square
  // 5 / 50 = 0.1 units, less than two pixels, so the next check also requires a visible gap from
  // the stepped position.
  EXPECT_NEAR(drawnX, expected.x, 0.06f);
  EXPECT_GT(std::fabs(drawnX - sq->transform().position().x), 0.02f);
}

TEST_F(RenderTest, SpriteNamesResolveToFileThenGeneratedArtThenPlaceholder) {
  bqtest::TempDir assets;
  std::filesystem::create_directories(assets.path() + "/sprites");
  SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(green, (assets.path() + "/sprites/ui_panel.png").c_str()), 0);
  SDL_FreeSurface(green);
  // The asset directory is global and sprites are cached by name, so the cache is emptied after
  // the switch; otherwise an earlier ui_panel could be returned instead of the file.
  Paths::SetAssetDir(assets.path());
  Sprites::ClearCache();

  SpritePtr panel = Sprites::Get("ui_panel");
  const ImageData* img = ImageStore::Get(panel->image);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 8);
  EXPECT_EQ(img->Pixel(4, 4)[1], 255);
  // The file is only 8 pixels wide, yet the panel stays as large in the world as the button, whose
  // art is not overridden here.
  EXPECT_EQ(panel->WorldSize().x, Sprites::Get("ui_button")->WorldSize().x) << "an override keeps the art's world size";
  EXPECT_TRUE(Sprites::Get("no_such_sprite")->placeholder);
  EXPECT_FALSE(Sprites::Exists("no_such_sprite"));

  // Every generated sprite and every kind of skin has visible pixels (a look
  // with wings, so its back part has something to draw).
  BallSkin winged;
  // The look is registered before its sprites are requested, so the front and back parts are drawn
  // with these accessories.
  winged.name = "ball_little_angel";
  winged.accessories = {BallAccessory::Halo, BallAccessory::Wings};
  BallSkins::Register(winged);
  std::vector<std::string> names = Art::BuiltinNames();
  for (const char* s : {"ball_chuck_bolt", "ball_frozen_princess", "ball_little_angel", "ball_any_new_character",
                        "ball_little_angel_front", "ball_little_angel_back", "face_eye", "face_mouth_grin"})
    names.push_back(s);
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    SpritePtr s = Sprites::Get(n);
    ASSERT_FALSE(s->placeholder);
    const ImageData* d = ImageStore::Get(s->image);
    ASSERT_TRUE(d);
    int opaque = 0;
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 counts the
    // mostly opaque ones.
    for (size_t i = 3; i < d->rgba.size(); i += 4) opaque += d->rgba[i] > 128;
    EXPECT_GT(opaque, 20);
  }
  // The temporary directory disappears with this test, so the shared path is put back and the
  // cache emptied, or later tests would get the green panel.
  Paths::SetAssetDir(BQ_TEST_ASSET_DIR);
  Sprites::ClearCache();
}

TEST_F(RenderTest, SkinsAreDistinctAndRegisteredLooksReplaceDerivedOnes) {
  EXPECT_NE(BallSkins::Get("ball_chuck_bolt").body, BallSkins::Get("ball_frozen_princess").body);
  // Names without a registered look get one derived from the name, so the same name gives the same
  // body colour again and these two names differ.
  BallSkin a = BallSkins::Get("ball_unregistered_one"), b = BallSkins::Get("ball_unregistered_two");
  EXPECT_EQ(a.body, BallSkins::Get("ball_unregistered_one").body) << "derived looks are stable";
  EXPECT_NE(a.body, b.body);
  BallSkin custom;
  custom.name = "ball_unregistered_one";
  custom.body = Color::Rgb(0x123456);
  // The look is registered after the name has already been looked up, and must still replace the
  // derived one.
  BallSkins::Register(custom);
  EXPECT_TRUE(BallSkins::IsRegistered("ball_unregistered_one"));
  const ImageData* d = ImageStore::Get(Sprites::Get("ball_unregistered_one")->image);
  const uint8_t* centre = d->Pixel(d->width / 2, d->height / 2);
  // Index 2 is the blue byte. The wide tolerance, 46 to 126 around 86, leaves room for shading on
  // the ball.
  EXPECT_NEAR(centre[2], 0x56, 40) << "the art follows the registered colour";
}

TEST_F(RenderTest, WorldTextIsRasterisedAndTheCacheStaysBounded) {
  ASSERT_TRUE(Fonts::Available()) << Fonts::FontPath(false);
  MakeCamera({0, 0}, 5);
  GameObject* o = GameObject::Create("text");
  auto* t = o->AddComponent<TextMesh>();
  t->text = "Ünïcødé ★ 42";
  t->characterSize = 1.5f;
  t->color = GREEN;
  auto shot = Shot();
  int lit = 0;
  // Only a window of 160 by 40 pixels around the centre is searched, so the count also shows that
  // the text is drawn about the object's position.
  for (int y = 70; y < 110; ++y)
    for (int x = 80; x < 240; ++x) lit += Near(shot->ReadPixel(x, y), GREEN, 0.2f);
  EXPECT_GT(lit, 150);
  // Each frame shows a text not seen before and so needs a new cache entry. Going 40 past the
  // limit forces old entries out.
  for (size_t i = 0; i < Fonts::MAX_CACHED_TEXTS + 40; ++i) {
    t->text = "line " + std::to_string(i);
    Frames(1);
  }
  EXPECT_LE(Fonts::CacheSize(), Fonts::MAX_CACHED_TEXTS);
}

}  // namespace
