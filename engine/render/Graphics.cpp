/*
 * Fills one draw list per frame from the registered renderers, the optional physics debug shapes
 * and the overlays, and holds the output size and full-screen flag. Renderers add themselves on
 * enable and leave on disable or destruction. Enabling a renderer or adding an overlay first makes
 * sure the shared render system is known to the world, whose render hook then leads to Draw. Draw
 * clears the list, so its content lasts until the next pass. Registration and drawing share the
 * same unlocked static state.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {

struct ScreenState {
  int w = 1280, h = 720;
  bool fullScreen = false;
  Event<bool> fullScreenRequested;
  Event<int, int> resized;
};
ScreenState& Scr() {
  static ScreenState s;
  return s;
}

class DebugSink : public DebugDrawSink {
 public:
  DebugSink(DrawList& l, Affine v) : list_(l), view_(v) {}
  void DrawSegment(Vec2 a, Vec2 b, Color c) override { list_.StrokePolyline({view_.Apply(a), view_.Apply(b)}, 2, c, false); }
  void DrawPolygon(std::span<const Vec2> pts, Color c) override {
    std::vector<Vec2> s;
    for (Vec2 p : pts) s.push_back(view_.Apply(p));
    list_.StrokePolyline(s, 2, c, true);
  }
  // The 24 points, 15 degrees apart, are computed in world units and only then mapped, so the
  // view's scale and rotation apply to the circle as a whole.
  void DrawCircle(Vec2 centre, float r, Color c) override {
    std::vector<Vec2> s;
    for (int i = 0; i < 24; ++i) {
      float t = 2 * PI * i / 24;
      s.push_back(view_.Apply(centre + Vec2{std::cos(t), std::sin(t)} * r));
    }
    list_.StrokePolyline(s, 2, c, true);
  }

 private:
  DrawList& list_;
  Affine view_;
};

class RenderSystem : public Subsystem {
 public:
  RenderSystem() { order = 1000; }  // after every other module's render hook
  void OnRender(float interpolation) override {
    if (enabled) Draw(interpolation);
  }
  void Draw(float interpolation);

  DrawList list;
  bool enabled = true;
  int64_t rendered = 0;
  uint64_t nextSequence = 1;
  std::vector<Renderer*> renderers;
  std::vector<std::pair<int, Renderer*>> keyed;  // this frame's visible renderers by draw order
  struct Overlay { uint64_t id; int order; std::function<void(DrawList&)> draw; };
  std::vector<Overlay> overlays;
  uint64_t nextOverlay = 1;
};

// Never destroyed: components may still unregister while the process exits.
RenderSystem& Sys() {
  static RenderSystem* s = new RenderSystem;
  return *s;
}

// Gives the renderer's pose, shifted to where an interpolating body above it should appear between
// physics steps. Without such an enabled body the plain transform is used.
Affine ModelOf(Renderer& r, float alpha) {
  Transform& t = r.transform();
  Affine model = Affine::Pose(t.position(), t.rotation(), t.lossyScale());
  auto* rb = r.GetComponentInParent<Rigidbody2D>();
  if (!rb || rb->interpolation != RigidbodyInterpolation2D::Interpolate || !rb->enabled()) return model;
  Transform& bt = rb->transform();
  Vec2 ip = rb->InterpolatedPosition(alpha);
  float ir = rb->InterpolatedRotation(alpha);
  Vec2 bp = bt.position();
  float br = bt.rotation();
  if (ip == bp && ir == br) return model;
  // The inverse takes points into the body's own frame and the interpolated pose brings them out
  // again, so children keep their offset. With no rotation, a body at x = 10 shown at 9.5 moves a
  // child at 12 to 11.5. Both poses use scale 1 because `model` already contains the scale.
  Affine correction = Affine::Pose(ip, ir, {1, 1}) * Affine::Pose(bp, br, {1, 1}).Inverse();
  return correction * model;
}

void RenderSystem::Draw(float interpolation) {
  list.Clear();
  Camera* cam = Camera::main();
  list.clearColor = cam ? cam->backgroundColor : Color::Rgb(0x78BEEB);
  Affine view = cam ? cam->ViewMatrix() : Camera::DefaultView();
  // Without a camera, 10 units span the output height, so 720 pixels give 72 pixels per unit.
  float ppu = cam ? cam->PixelsPerUnit() : Screen::height() / 10.f;

  // Both kept between frames, and a plain sort (the draw sequence breaks every
  // tie), so a steady frame draws without allocating.
  keyed.clear();
  for (Renderer* r : renderers)
    if (r->enabled() && r->gameObject()->activeInHierarchy() && !r->gameObject()->IsDestroying())
      keyed.emplace_back(SortingLayer::GetLayerValueFromName(r->sortingLayerName), r);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
    return a.second->drawSequence() < b.second->drawSequence();
  });
  for (auto& [layer, r] : keyed) {
    RenderContext ctx{list, view, ModelOf(*r, interpolation), ppu};
    r->Draw(ctx);
  }
  if (Physics2D::debugDrawEnabled()) {
    DebugSink sink(list, view);
    Physics2D::DebugDraw(sink);
  }
  auto ov = overlays;  // an overlay may add or remove overlays
  // The stable sort keeps registration order among equal orders. Because the copy is what runs, an
  // overlay removed during the pass can still draw this frame, and one added waits for the next.
  std::stable_sort(ov.begin(), ov.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  for (auto& o : ov) o.draw(list);
  ++rendered;
}

}  // namespace

int Screen::width() { return Scr().w; }
int Screen::height() { return Scr().h; }
// Sizes below 1 become 1. The event fires only on a real change and after both fields are stored,
// so listeners can read the new size.
void Screen::SetSize(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (w == Scr().w && h == Scr().h) return;
  Scr().w = w;
  Scr().h = h;
  Scr().resized.Invoke(w, h);
}
bool Screen::fullScreen() { return Scr().fullScreen; }
void Screen::SetFullScreen(bool on) {
  Scr().fullScreen = on;
  Scr().fullScreenRequested.Invoke(on);
}
Event<bool>& Screen::fullScreenRequested() { return Scr().fullScreenRequested; }
Event<int, int>& Screen::resized() { return Scr().resized; }

DrawList& Graphics::frame() { return Sys().list; }
bool Graphics::DrawingEnabled() { return Sys().enabled; }
void Graphics::SetDrawingEnabled(bool on) { Sys().enabled = on; }
int64_t Graphics::framesRendered() { return Sys().rendered; }
bool Graphics::debugDraw() { return Physics2D::debugDrawEnabled(); }
void Graphics::SetDebugDraw(bool on) { Physics2D::SetDebugDrawEnabled(on); }

void Graphics::EnsureRenderSystem() {
  static bool added = false;
  if (added) return;
  added = true;
  World::Get().AddSubsystem(&Sys());
}

// Calls Draw directly, so it works even while drawing is disabled for the per-frame hook, and it
// counts as a rendered frame.
void Graphics::RenderNow(float interpolation) { Sys().Draw(interpolation); }

Subscription Graphics::AddOverlay(int order, std::function<void(DrawList&)> draw) {
  EnsureRenderSystem();
  uint64_t id = Sys().nextOverlay++;
  Sys().overlays.push_back({id, order, std::move(draw)});
  // Removal goes by id, since positions in the vector shift when other overlays leave.
  return Subscription([id] { std::erase_if(Sys().overlays, [id](auto& o) { return o.id == id; }); });
}

// --- Renderer registration ---------------------------------------------------

int Renderer::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName); }

void Renderer::OnEnable() {
  Graphics::EnsureRenderSystem();
  // Numbered once, so a renderer that is switched off and on again keeps its number.
  if (sequence_ == 0) sequence_ = Sys().nextSequence++;
  auto& v = Sys().renderers;
  // A second entry would draw the renderer twice per frame.
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Renderer::OnDisable() { std::erase(Sys().renderers, this); }

// The list holds raw pointers, so this covers destruction without a prior disable; erasing an
// absent entry does nothing.
Renderer::~Renderer() { std::erase(Sys().renderers, this); }

}  // namespace engine
