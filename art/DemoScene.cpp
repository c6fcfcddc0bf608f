/*
 * Builds a gallery scene entirely in code: a world of sprites, shapes, lines, particles and balls,
 * and over it a canvas of widgets. Register only hands the builder to the scene manager; Build
 * then registers the art, opens a build scope and makes the world before the UI. Small helpers
 * create the objects, and looping tweens keep much of it moving. The scene keeps no state of its
 * own: callbacks that run after Build hold handles to the objects they touch, and the click count
 * lives in a shared integer.
 */
#include "art/DemoScene.h"

#include "art/BallLooks.h"
#include "art/SpriteArt.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BallSkin.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITween.h"

namespace game {
using namespace engine;
namespace {

const Color INK = Color::Rgb(0x3A3150);
const Color ORANGE = Color::Rgb(0xFF8A3D);
const Color BLUE = Color::Rgb(0x3D8BFF);

// The position is local: world coordinates for an object without a parent, an offset for a child
// such as the cloud's puffs.
GameObject* Obj(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(pos);
  return o;
}

// `size` is the wanted width in world units, and the height follows from the sprite's proportions.
// A sprite 2 units wide asked for at 0.65 gets the scale 0.325 on both axes.
SpriteRenderer* SpriteAt(const std::string& sprite, Vec2 pos, float size, const char* layer = "Default", int order = 0) {
  GameObject* o = Obj(sprite, pos);
  auto* sr = o->AddComponent<SpriteRenderer>(sprite);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  // The width is read at once and divided by, so the sprite must already be known here and have a
  // width above zero.
  Vec2 ws = sr->sprite()->WorldSize();
  o->transform().SetLocalScale({size / ws.x, size / ws.x});
  return sr;
}

// The skin name also names the object. Skin, animation and radius are assigned after AddComponent,
// which relies on the build scope that Build holds while this runs.
SkeletonAnimation* Ball(const std::string& skin, const std::string& anim, Vec2 pos, float radius) {
  GameObject* o = Obj(skin, pos);
  auto* s = o->AddComponent<SkeletonAnimation>();
  s->initialSkinName = skin;
  s->AnimationNameAtStart = anim;
  s->radius = radius;
  s->sortingLayerName = "Player";
  return s;
}

void BuildWorld() {
  GameObject* camObj = Obj("Main Camera", {0, 0});
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  // This is half the view's height: with the camera at the origin the world shows from y -5.4 to
  // 5.4, and at 16:9 from x -9.6 to 9.6. The positions below are chosen for that frame.
  cam->orthographicSize = 5.4f;
  cam->backgroundColor = Color::Rgb(0x8FD3FF);
  // Sits on the camera's own object because the Play button's handler looks for it there.
  camObj->AddComponent<CameraShake>();

  // Sky: sun with a glow, hills behind.
  auto* glow = SpriteAt("particle_soft", {-7.6f, 3.6f}, 3.4f, "Background", 0);
  glow->color = Color{1, 0.95f, 0.6f, 0.8f};
  GameObject* sun = Obj("Sun", {-7.6f, 3.6f});
  auto* sunShape = sun->AddComponent<ShapeRenderer>();
  sunShape->shape = ShapeType::Circle;
  sunShape->radius = 0.8f;
  sunShape->color = Color::Rgb(0xFFE066);
  sunShape->outlined = true;
  sunShape->outlineColor = Color::Rgb(0xF5A623);
  sunShape->outlineWidth = 0.08f;
  sunShape->sortingLayerName = "Background";
  sunShape->sortingOrder = 1;
  // The centres step right from x -8.5 to -4.3 and -0.1 while the radius grows from 2.6 to 2.9 and
  // 3.2. All three stand at y -3.4, so their tops climb from -0.8 to -0.5 and -0.2.
  for (int i = 0; i < 3; ++i) {
    GameObject* hill = Obj("Hill", {-8.5f + i * 4.2f, -3.4f});
    auto* h = hill->AddComponent<ShapeRenderer>();
    h->shape = ShapeType::Circle;
    h->radius = 2.6f + i * 0.3f;
    h->color = i % 2 ? Color::Rgb(0x7BD389) : Color::Rgb(0x5FC476);
    h->sortingLayerName = "Background";
    h->sortingOrder = 2;
  }
  // A cloud from rounded shapes.
  GameObject* cloud = Obj("Cloud", {-3.2f, 3.9f});
  // The puffs are children placed around the cloud's origin, so the single tween on the parent
  // carries all three together.
  for (Vec2 c : {Vec2{-0.6f, 0}, Vec2{0, 0.3f}, Vec2{0.6f, 0}}) {
    GameObject* puff = Obj("Puff", c, cloud);
    auto* p = puff->AddComponent<ShapeRenderer>();
    p->shape = ShapeType::Circle;
    p->radius = 0.55f;
    p->color = Color{1, 1, 1, 0.95f};
    p->sortingLayerName = "Background";
    p->sortingOrder = 3;
  }
  // Drifts from x -3.2 to -1.6 in 6 seconds and back again, without end.
  Tween::LocalMoveX(cloud->transform(), -1.6f, 6).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);

  // Ground: tiled grass and a stone ledge.
  GameObject* ground = Obj("Ground", {-3.8f, -4.9f});
  // Tiled mode repeats the sprite over `size`, so a wide strip is made by setting the size;
  // scaling the transform would stretch the tiles instead.
  auto* g = ground->AddComponent<SpriteRenderer>("tile_grass");
  g->drawMode = SpriteDrawMode::Tiled;
  g->size = {12, 1};
  g->sortingLayerName = "Ground";
  GameObject* ledge = Obj("Ledge", {-6.2f, -0.9f});
  auto* l = ledge->AddComponent<SpriteRenderer>("tile_temple");
  l->drawMode = SpriteDrawMode::Tiled;
  l->size = {3, 0.75f};
  l->sortingLayerName = "Ground";
  // Each tile is 0.78 wide on a step of 0.8, which leaves a gap of 0.02 between neighbours.
  for (int i = 0; i < 4; ++i) {
    static const char* tiles[] = {"tile_stone", "tile_metal", "tile_ice", "tile_snow"};
    auto* t = SpriteAt(tiles[i], {-2.9f + i * 0.8f, -3.5f}, 0.78f, "Ground");
    (void)t;
  }

  // Characters: five skins, five faces; the first rolls back and forth.
  auto* roller = Ball("ball_chuck_bolt", "idle", {-8.2f, -3.3f}, 0.55f);
  Tween::MoveX(roller->transform(), -4.6f, 2.4f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  Ball("ball_frozen_princess", "win", {-6.9f, -0.08f}, 0.5f);
  Ball("ball_little_angel", "fly", {-2.9f, 1.0f}, 0.5f);
  // Hurt is also set directly on track 0 with looping on; the other balls are given only a
  // starting animation.
  Ball("ball_default", "hurt", {-1.0f, -3.3f}, 0.5f)->state().SetAnimation(0, "hurt", true);
  // This name is not one of the four that RegisterBallLooks adds.
  Ball("ball_ninja_cat", "bewildered", {0.6f, -3.3f}, 0.5f);

  // Pickups bob and shine; hazards glow red.
  const char* pickups[] = {"coin", "heart", "key", "star", "gem"};
  // Every pickup rises from y 2.2 to 2.45, but the times run from 0.8 to 1.2 seconds in steps of
  // 0.1, so the row drifts out of step instead of moving as one.
  for (int i = 0; i < 5; ++i) {
    auto* p = SpriteAt(pickups[i], {-7.0f + i * 0.85f, 2.2f}, 0.65f, "Default", 1);
    Tween::MoveY(p->transform(), 2.45f, 0.8f + 0.1f * i).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
  // The glow is 2.4 wide against the saw's 1.6 and one order lower, so it shows as a rim of about
  // 0.4 around the blade.
  auto* sawGlow = SpriteAt("hazard_glow", {-1.2f, 0.4f}, 2.4f, "Default", 0);
  sawGlow->color = Color{1, 1, 1, 0.8f};
  auto* saw = SpriteAt("saw", {-1.2f, 0.4f}, 1.6f, "Default", 1);
  // Incremental loops start each turn from where the last one ended, and linear easing keeps the
  // speed constant, so the spin has no visible seam.
  Tween::Rotate(saw->transform(), -360, 1.2f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
  for (int i = 0; i < 3; ++i) SpriteAt("spikes", {-2.2f + i * 0.75f, -3.55f}, 0.75f, "Default", 2)->gameObject()->SetActive(false);
  SpriteAt("spikes", {1.6f, -3.55f}, 0.75f, "Default", 2);
  SpriteAt("flag", {1.4f, 0.5f}, 1.2f);

  // A laser with a glow, a rope-like line, and outlined polygons.
  GameObject* laser = Obj("Laser", {});
  auto* lr = laser->AddComponent<LineRenderer>();
  lr->positions = {{-9.2f, -1.9f}, {-3.2f, -1.9f}};
  lr->SetWidth(0.08f);
  lr->glowWidth = 0.22f;
  lr->SetColors(Color::Rgb(0xFF3B3B), Color::Rgb(0xFF9F43));
  lr->sortingLayerName = "Fx";
  GameObject* rope = Obj("Rope", {});
  auto* rp = rope->AddComponent<LineRenderer>();
  rp->positions = {{-1.9f, 4.9f}, {-1.7f, 4.0f}, {-2.0f, 3.1f}, {-1.8f, 2.3f}};
  rp->startWidth = 0.12f;
  rp->endWidth = 0.05f;
  rp->SetColors(Color::Rgb(0x8D6E63), Color::Rgb(0x5D4037));
  GameObject* poly = Obj("Polygon", {0.5f, 2.7f});
  auto* ps = poly->AddComponent<ShapeRenderer>();
  ps->shape = ShapeType::Polygon;
  // The outline runs counter-clockwise and turns inwards at (-0.3, 0.1), so it also exercises the
  // filling of a concave shape.
  ps->points = {{-0.7f, -0.5f}, {0.7f, -0.5f}, {0.9f, 0.3f}, {0, 0.8f}, {-0.3f, 0.1f}, {-0.9f, 0.3f}};
  ps->color = Color::Rgb(0xB39DDB);
  ps->outlined = true;
  ps->outlineColor = Color::Rgb(0x5E35B1);
  ps->outlineWidth = 0.06f;
  GameObject* box = Obj("Rounded", {0.5f, 0.9f});
  // The shape type and outline width are left at the component's defaults here, unlike those of
  // the polygon above.
  auto* bs = box->AddComponent<ShapeRenderer>();
  bs->size = {1.4f, 0.7f};
  bs->cornerRadius = 0.2f;
  bs->color = Color::Rgb(0xFFCC80);
  bs->outlined = true;
  bs->outlineColor = Color::Rgb(0xE65100);
  Tween::LocalRotate(box->transform(), 15, 1.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);

  // World text over the scene.
  GameObject* sign = Obj("Sign", {-4.4f, 3.3f});
  auto* tm = sign->AddComponent<TextMesh>();
  tm->text = "Ball Quest";
  tm->characterSize = 0.9f;
  tm->color = Color::White();
  tm->outline = 0.08f;
  tm->outlineColor = Color::Rgb(0x3A3150);
  tm->sortingLayerName = "Foreground";

  // A sparkle burst that repeats, and coin dust.
  GameObject* burst = Obj("Burst", {-2.9f, 1.0f});
  // Placed on the flying ball's position. A burst comes every 1.6 seconds and its particles live
  // 1.2 at most, so one burst is gone before the next begins.
  auto* pfx = burst->AddComponent<ParticleSystem>();
  pfx->burstCount = 40;
  pfx->loop = true;
  pfx->duration = 1.6f;
  pfx->startSpeed = {1.5f, 4.5f};
  pfx->startLifetime = {0.6f, 1.2f};
  pfx->startSize = {0.15f, 0.35f};
  pfx->angularVelocity = {-180, 180};
  pfx->gravityModifier = 0.2f;
  pfx->spriteName = "particle_star";
  pfx->startColor = Color::Rgb(0xFFE45C);
  // The end colour has zero alpha, so the stars fade out as they shrink.
  pfx->colorEnd = Color{1, 0.5f, 0.3f, 0};
  pfx->endSize = 0.4f;
  pfx->sortingLayerName = "Fx";
  // A fixed seed gives the burst the same random spread on every run.
  pfx->SetSeed(7);
}

// --- UI --------------------------------------------------------------------------

GameObject* UI(const std::string& name, GameObject* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Set(amin, amax, pivot, pos, size);
  return o;
}

// The text gets a child of its own that fills the parent, so callers size and place the parent,
// which can carry an image as well.
Text* Label(GameObject* parent, const std::string& s, float size, Color c, bool bold = true,
            TextAnchor align = TextAnchor::MiddleCenter) {
  GameObject* o = GameObject::Create("Text", parent);
  o->AddComponent<RectTransform>()->Stretch();
  auto* t = o->AddComponent<Text>(s);
  t->fontSize = size;
  t->bold = bold;
  t->color = c;
  t->alignment = align;
  return t;
}

// Adds the background to an existing object. Sliced drawing keeps the corners' shape while the
// middle stretches, so one sprite serves panels of very different sizes.
Image* Panel(GameObject* o, const char* sprite, Color c) {
  auto* img = o->AddComponent<Image>(sprite);
  img->type = Image::Type::Sliced;
  img->pixelsPerUnitMultiplier = 0.6f;
  img->color = c;
  return img;
}

// Sets only a size and no position, because both places that use it put the buttons inside a
// layout group. The caption doubles as the object's name, and its outline is a darker shade of the
// button's own colour.
Button* MakeButton(GameObject* parent, const std::string& text, Vec2 size, Color c) {
  GameObject* o = GameObject::Create(text, parent);
  o->AddComponent<RectTransform>()->sizeDelta = size;
  Panel(o, "ui_button", c);
  auto* b = o->AddComponent<Button>();
  Text* t = Label(o, text, 40, Color::White());
  t->outlineWidth = 3;
  t->outlineColor = Darker(c, 0.45f);
  return b;
}

void BuildUI() {
  GameObject* root = GameObject::Create("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 0;

  // Resource bar: coins, gems, keys, lives, stars.
  GameObject* bar = UI("Resources", root, {0, 1}, {0, 1}, {0, 1}, {30, -24}, {1100, 110});
  auto* barLayout = bar->AddComponent<LayoutGroup>();
  barLayout->kind = LayoutGroup::Kind::Horizontal;
  barLayout->spacing = 18;
  barLayout->childAlignment = TextAnchor::MiddleLeft;
  const char* icons[] = {"icon_coin", "icon_gem", "icon_key", "icon_life", "icon_star"};
  const char* counts[] = {"1 250", "38", "3", "5", "42"};
  // Five pills of 200 with four gaps of 18 take 1072 of the bar's 1100.
  for (int i = 0; i < 5; ++i) {
    GameObject* pill = UI("Pill", bar, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {200, 84});
    Panel(pill, "ui_rounded", Color{0.12f, 0.1f, 0.25f, 0.55f});
    GameObject* ic = UI("Icon", pill, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {30, 0}, {92, 92});
    ic->AddComponent<Image>(icons[i])->preserveAspect = true;
    // Stretched over the pill, made 72 narrower and moved right by 36, the count covers 72 to 200
    // and leaves the left end to the icon.
    GameObject* tx = UI("Count", pill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {36, 0}, {-72, 0});
    Label(tx, counts[i], 40, Color::White());
  }

  // Pause button at the top-right.
  GameObject* pause = UI("Pause", root, {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {110, 110});
  Panel(pause, "ui_button", ORANGE);
  pause->AddComponent<Button>();
  GameObject* pic = UI("Icon", pause, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {64, 64});
  pic->AddComponent<Image>("ui_pause");

  // The widget panel scales in with an overshoot.
  GameObject* panel = UI("Widgets", root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-28, -60}, {700, 940});
  Panel(panel, "ui_panel", Color::White());
  panel->transform().SetLocalScale({0.2f, 0.2f});
  Tween::Scale(panel->transform(), 1.f, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
  // The column places its children in the order they are created, so the order of the blocks below
  // is the order of the rows on screen. It also sets their width, which is why the rows are
  // created with a width of 0.
  auto* col = panel->AddComponent<LayoutGroup>();
  col->kind = LayoutGroup::Kind::Vertical;
  // The call comes before the top padding is set, as it would otherwise overwrite the 30. Side
  // padding of 34 leaves rows 632 wide in the panel of 700.
  col->SetPadding(34);
  col->paddingTop = 30;
  col->spacing = 12;
  col->childAlignment = TextAnchor::UpperCenter;
  col->childControlWidth = true;

  GameObject* title = UI("Title", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 60});
  Label(title, "Widgets", 50, INK);

  // Two buttons of 300 and a gap of 20 need 620 of the 632 available.
  GameObject* row = UI("Buttons", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 110});
  auto* rowLayout = row->AddComponent<LayoutGroup>();
  rowLayout->kind = LayoutGroup::Kind::Horizontal;
  rowLayout->spacing = 20;
  rowLayout->childAlignment = TextAnchor::MiddleCenter;
  Button* play = MakeButton(row, "Play", {300, 110}, Color::Rgb(0x4CAF50));
  // Assigned near the end, because the counter's row must be created after the others to come last
  // in the column.
  Text* clicks = nullptr;
  Button* off = MakeButton(row, "Locked", {300, 110}, BLUE);
  off->SetInteractable(false);

  GameObject* toggleRow = UI("Toggle", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 96});
  GameObject* box = UI("Box", toggleRow, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {96, 96});
  Panel(box, "ui_rounded", Color::Rgb(0x7E57C2));
  auto* toggle = box->AddComponent<Toggle>();
  GameObject* check = UI("Check", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {70, 70});
  toggle->graphic = check->AddComponent<Image>("ui_check");
  // Sets the starting state without telling listeners, so it does not count as a change by the
  // player.
  toggle->SetIsOnWithoutNotify(true);
  // Starts 120 in, 24 past the box of 96, and is narrowed by the same 120 so that it ends at the
  // row's right edge.
  GameObject* tl = UI("Label", toggleRow, {0, 0}, {1, 1}, {0, 0.5f}, {120, 0}, {-120, 0});
  Label(tl, "Music", 42, INK, false, TextAnchor::MiddleLeft);

  GameObject* sliderObj = UI("Slider", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 96});
  auto* slider = sliderObj->AddComponent<Slider>();
  // The track ends 20 short of the row on either side. Fill and handle are its children, so their
  // anchors are fractions of the track and not of the whole row.
  GameObject* track = UI("Track", sliderObj, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {-40, 30});
  Panel(track, "ui_rounded", Color::Rgb(0xD9D4E6));
  GameObject* fill = UI("Fill", track, {0, 0}, {0.5f, 1}, {0, 0.5f}, {}, {0, 0});
  Panel(fill, "ui_rounded", ORANGE);
  GameObject* handle = UI("Handle", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {96, 96});
  handle->AddComponent<Image>("ui_knob");
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  // The value comes after both rectangles are connected, so the slider has a fill and a handle to
  // place for it.
  slider->SetValueWithoutNotify(0.65f);

  GameObject* inputObj = UI("Name", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 96});
  Panel(inputObj, "ui_rounded", Color::Rgb(0xF1EEF7));
  auto* input = inputObj->AddComponent<InputField>();
  // Inset by 24 on each side; the placeholder uses the same numbers so that typed text starts
  // exactly where the hint did.
  GameObject* itx = UI("Text", inputObj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-48, 0});
  input->textComponent = Label(itx, "", 40, INK, false, TextAnchor::MiddleLeft);
  GameObject* iph = UI("Placeholder", inputObj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-48, 0});
  input->placeholder = Label(iph, "Your name…", 40, Color::Rgb(0x9E97B0), false, TextAnchor::MiddleLeft);
  input->characterLimit = 16;
  // Set last, when the field has its label and its limit; the six letters fit within the 16
  // allowed.
  input->SetText("Ballie");

  GameObject* dropObj = UI("Language", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 96});
  Panel(dropObj, "ui_button", Color::Rgb(0xE8E4F2));
  auto* drop = dropObj->AddComponent<Dropdown>();
  drop->options = {"English", "Français", "Deutsch", "Español"};
  // Narrowed by 88 and shifted left by 20, the caption keeps 24 free on the left and 64 on the
  // right, the side with the arrow.
  GameObject* dtx = UI("Caption", dropObj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {-88, 0});
  drop->captionText = Label(dtx, "", 40, INK, false, TextAnchor::MiddleLeft);
  GameObject* arrow = UI("Arrow", dropObj, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {48, 48});
  arrow->AddComponent<Image>("ui_arrow_down")->color = INK;

  // A horizontal scroll view of level buttons, snapped to level 4 by code.
  GameObject* scrollObj = UI("Levels", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 150});
  Panel(scrollObj, "ui_rounded", Color::Rgb(0xEDE7F6));
  scrollObj->AddComponent<RectMask2D>();
  auto* scroll = scrollObj->AddComponent<ScrollRect>();
  scroll->vertical = false;
  // Anchored to the left edge with its pivot there, the content grows to the right. Its width
  // starts at 0 because fitContent sets it: 12 buttons of 120, 11 gaps of 14 and padding of 14 at
  // both ends make 1622, far wider than the 632 in view.
  GameObject* content = UI("Content", scrollObj, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* cl = content->AddComponent<LayoutGroup>();
  cl->kind = LayoutGroup::Kind::Horizontal;
  cl->spacing = 14;
  cl->SetPadding(14);
  cl->childAlignment = TextAnchor::MiddleLeft;
  cl->fitContent = true;
  scroll->content = content->GetComponent<RectTransform>();
  RectTransform* fourth = nullptr;
  // Levels 1 to 5 are orange and the rest grey, by colour alone. The fourth is remembered for the
  // snap at the end.
  for (int i = 1; i <= 12; ++i) {
    Button* b = MakeButton(content, std::to_string(i), {120, 120}, i <= 5 ? ORANGE : Color::Rgb(0xB0A8C4));
    if (i == 4) fourth = b->GetComponent<RectTransform>();
  }

  // Fills: a bar, a column and a radial timer, tweened.
  GameObject* fills = UI("Fills", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 120});
  GameObject* barBg = UI("Bar", fills, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {360, 44});
  Panel(barBg, "ui_rounded", Color::Rgb(0xD9D4E6));
  GameObject* barFill = UI("Fill", barBg, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-10, -10});
  auto* hb = barFill->AddComponent<Image>("ui_white");
  hb->type = Image::Type::Filled;
  hb->fillMethod = FillMethod::Horizontal;
  hb->color = Color::Rgb(0x66BB6A);
  hb->fillAmount = 0.2f;
  UITween::FillAmount(*hb, 0.85f, 1.2f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
  GameObject* vcol = UI("Column", fills, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {390, 0}, {44, 110});
  auto* vb = vcol->AddComponent<Image>("ui_white");
  vb->type = Image::Type::Filled;
  vb->fillMethod = FillMethod::Vertical;
  vb->color = BLUE;
  vb->fillAmount = 0.7f;
  GameObject* radial = UI("Timer", fills, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {470, 0}, {110, 110});
  auto* rb = radial->AddComponent<Image>("ui_round");
  rb->type = Image::Type::Filled;
  rb->fillMethod = FillMethod::Radial360;
  rb->fillOrigin = 2;
  rb->color = ORANGE;
  rb->fillAmount = 0.62f;
  // Restart jumps back to the starting amount, so the ring fills from 0.62 to 1 every two seconds,
  // whereas the bar above runs back and forth.
  UITween::FillAmount(*rb, 1.0f, 2.0f).SetLoops(-1, LoopType::Restart).SetEase(Ease::Linear);

  // Clicking Play shakes the camera and counts.
  GameObject* counter = UI("Clicks", panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 50});
  clicks = Label(counter, "Press Play or Return", 34, Color::Rgb(0x7A7290), false);
  play->shortcut = KeyCode::Return;
  // The click handler can outlive the label. The handle then gives null where a plain pointer
  // would dangle, and the shared integer keeps one count however often the handler is copied.
  Handle<Text> clicksH(clicks);
  auto n = std::make_shared<int>(0);
  // Release lets the subscription last beyond this statement; otherwise it would end with the
  // temporary that holds it.
  play->onClick.Subscribe([clicksH, n] {
    ++*n;
    if (auto* t = clicksH.Get()) t->text = "Clicked " + std::to_string(*n) + (*n == 1 ? " time" : " times");
    // The camera is looked up at each click, so a missing one only means no shake, and the count
    // still goes up.
    if (Camera* cam = Camera::main())
      if (auto* shake = cam->GetComponent<CameraShake>()) shake->Shake(0.3f, 0.15f);
  }).Release();

  // HUD buttons for left, right and jump (the game's on-screen controls).
  struct Hud { const char* name; const char* action; const char* icon; Vec2 amin; Vec2 pos; float size; };
  // Positions are the circles' centres, measured from the bottom-left corner. Left covers 35 to
  // 225 and Right 255 to 445, which leaves 30 between them under the thumb.
  const Hud hud[] = {{"Left", "left", "ui_arrow_left", {0, 0}, {130, 130}, 190},
                     {"Right", "right", "ui_arrow_right", {0, 0}, {350, 130}, 190},
                     {"Jump", "jump", "ui_arrow_up", {0, 0}, {1030, 140}, 210}};
  // The same anchor is passed twice to keep the size fixed. Icons take 45 percent of their button,
  // 85.5 for one of 190.
  for (const Hud& h : hud) {
    GameObject* o = UI(h.name, root, h.amin, h.amin, {0.5f, 0.5f}, h.pos, {h.size, h.size});
    auto* img = o->AddComponent<Image>("ui_round");
    img->color = Color{0.1f, 0.08f, 0.2f, 0.35f};
    o->AddComponent<OnScreenButton>()->action = h.action;
    GameObject* ic = UI("Icon", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {h.size * 0.45f, h.size * 0.45f});
    ic->AddComponent<Image>(h.icon)->color = Color{1, 1, 1, 0.9f};
  }

  // The character as shop screens show it, breathing in a corner card.
  GameObject* card = UI("Character", root, {0, 1}, {0, 1}, {0, 1}, {30, -160}, {230, 260});
  Panel(card, "ui_panel", Color{1, 1, 1, 0.9f});
  GameObject* sg = UI("Ball", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {-30, -30});
  auto* skel = sg->AddComponent<SkeletonGraphic>();
  skel->initialSkinName = "ball_little_angel";
  GameObject* name = UI("Name", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {0, 44});
  Label(name, "Little Angel", 30, INK);

  // Fade the title card in.
  auto* group = card->AddComponent<CanvasGroup>();
  group->alpha = 0;
  UITween::Fade(*group, 1, 0.6f).SetUpdate(true);

  // The scroll view is laid out on the first frame; snap once it is.
  Handle<ScrollRect> sh(scroll);
  Handle<RectTransform> fh(fourth);
  Tween::DelayedCall(0.0f, [sh, fh] {
    if (sh.Get() && fh.Get()) sh->SnapTo(fh.Get());
  }).SetUpdate(true);
}

}  // namespace

// The sprites must be registered before the world is built, since SpriteAt reads their sizes
// straight away.
void DemoScene::Build() {
  SpriteArt::Register();  // the gallery shows the game's sprites and ball looks too
  RegisterBallLooks();
  // Lives until Build returns, so it covers both the world and the UI.
  BuildScope scope;  // fields are set before Awake, as a template would have them
  BuildWorld();
  BuildUI();
}

// Builds nothing yet: the stored function makes the objects when the scene is loaded.
void DemoScene::Register() { SceneManager::RegisterScene(BUILD_INDEX, NAME, [] { Build(); }); }

}  // namespace game
