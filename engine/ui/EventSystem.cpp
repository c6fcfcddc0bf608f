/*
 * Routes pointer input to UI handlers and draws the enabled canvases, both from one shared State.
 * AddCanvas hooks a subsystem and a draw overlay into the engine on first use. Each frame
 * ProcessInput lays the canvases out, then for a pointer event finds the topmost graphic and
 * climbs from it to a handler, remembering in PointerState who holds the press or the drag.
 * DrawCanvases lays out again and draws back to front. Hit testing and drawing share Walk, so both
 * see the same order and the same clip rects.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// At most one of press and drag is set, because a starting drag clears the press. They are handles
// since a handler may be destroyed between two events.
struct PointerState {
  Handle<PointerHandler> press;   // got the down
  Handle<PointerHandler> drag;    // scroll view dragging it
  Handle<PointerHandler> hover;   // mouse only
  Vec2 pressPos{}, lastPos{};
  bool down = false;
};

struct State {
  std::vector<Canvas*> canvases;
  std::map<int, PointerState> pointers;
  Handle<PointerHandler> focus;
  Event<bool> textInput;
  Subscription overlay;
  uint64_t sequence = 0;
};
State& S() {
  // Never deleted, so a canvas destroyed during static teardown can still unregister.
  static State* s = new State;
  return *s;
}

class UISystem : public Subsystem {
 public:
  UISystem() { order = -995; }  // after raw input, before actions (HUD buttons hold actions)
  void OnBeginFrame() override { EventSystem::ProcessInput(); }
};

// Fills `v` (a buffer kept by the caller, so a frame allocates nothing once
// it has grown) with the live canvases, back to front.
const std::vector<Canvas*>& SortedCanvases(std::vector<Canvas*>& v) {
  v.clear();
  for (Canvas* c : S().canvases)
    if (c->isActiveAndEnabled() && !c->gameObject()->IsDestroying()) v.push_back(c);
  // The sequence breaks ties, so the order is total: std::sort is stable here
  // and, unlike std::stable_sort, needs no temporary buffer.
  std::sort(v.begin(), v.end(), [](Canvas* a, Canvas* b) {
    int la = SortingLayer::GetLayerValueFromName(a->sortingLayerName), lb = SortingLayer::GetLayerValueFromName(b->sortingLayerName);
    if (la != lb) return la < lb;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence() < b->sequence();
  });
  return v;
}

// One buffer per use: a raycast may run while the layout pass's list is in use.
enum CanvasBuffer { LAYOUT, RAYCAST, DRAW };
std::vector<Canvas*>& Buffer(CanvasBuffer which) {
  static std::vector<Canvas*> buffers[3];
  return buffers[which];
}

ClipRect ScreenBounds(const RectTransform& rt, const Canvas& c) {
  Vec2 corners[4];
  rt.GetCanvasCorners(corners);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 p : corners) {
    Vec2 s = c.CanvasToScreen(p);
    x0 = std::min(x0, s.x); y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x); y1 = std::max(y1, s.y);
  }
  // Rounded outwards to whole pixels: 10.2 to 20.1 becomes x 10, width 11. A rotated rect yields
  // its bounding box.
  int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
  return {ix, iy, std::max(0, static_cast<int>(std::ceil(x1)) - ix), std::max(0, static_cast<int>(std::ceil(y1)) - iy)};
}

// The right and bottom edges count as outside, so two adjoining masks don't both claim a pixel;
// with no clips every point is inside.
bool InClip(const std::vector<ClipRect>& clips, Vec2 s) {
  for (const ClipRect& c : clips)
    if (s.x < c.x || s.y < c.y || s.x >= c.x + c.w || s.y >= c.y + c.h) return false;
  return true;
}

// Children first, so inner groups are applied before the group around them.
void LayoutTree(GameObject* o) {
  if (!o->activeInHierarchy()) return;
  for (Transform* ch : o->transform().children()) LayoutTree(ch->gameObject());
  if (auto* lg = o->GetComponent<LayoutGroup>(); lg && lg->enabled()) lg->Apply();
}

// Most screens (every level's HUD) have no layout group: then the walk of the
// whole canvas, twice a frame, is skipped.
void LayoutCanvas(GameObject* o) {
  if (LayoutGroup::LiveCount() > 0) LayoutTree(o);
}

// Walks a canvas in drawing order; `visit` gets each graphic with its group
// alpha, raycast blocking and the clip rects above it.
template <typename F>
void Walk(GameObject* o, Canvas& canvas, bool root, float alpha, bool blocks, std::vector<ClipRect>& clips, F& visit) {
  if (!o->activeInHierarchy()) return;
  if (!root && o->GetComponent<Canvas>()) return;  // a nested canvas draws on its own
  if (auto* g = o->GetComponent<CanvasGroup>()) {
    // Nested groups multiply (0.5 inside 0.5 gives 0.25), and once one stops blocking, no deeper
    // group can turn it back on.
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
  }
  for (Graphic* gr : o->GetComponents<Graphic>())
    if (gr->enabled()) visit(*gr, alpha, blocks, clips);
  bool mask = false;
  if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled())
    if (auto* rt = o->GetComponent<RectTransform>()) {
      // Pushed after the object's own graphics were visited, so a mask clips its children but not
      // itself. The pop below must match, as the whole walk shares one vector.
      clips.push_back(ScreenBounds(*rt, canvas));
      mask = true;
    }
  for (Transform* ch : o->transform().children()) Walk(ch->gameObject(), canvas, false, alpha, blocks, clips, visit);
  if (mask) clips.pop_back();
}

// Finds the nearest accepted handler from `o` upwards: a press on a dropdown row's label climbs to
// the row's Button. A refused handler is passed over and the climb goes on, through nested
// canvases, up to and including the root canvas.
template <typename T> T* HandlerUp(GameObject* o, bool (*accept)(T*)) {
  for (Transform* t = &o->transform(); t; t = t->parent()) {
    for (T* h : t->gameObject()->GetComponents<T>())
      if (accept(h)) return h;
    if (t->gameObject()->GetComponent<Canvas>() && t->gameObject()->GetComponent<Canvas>()->isRootCanvas()) break;
  }
  return nullptr;
}

// Leaves out scroll views, so one is not recorded as the press; Scroller finds it once the pointer
// has moved far enough to drag.
bool Interactive(PointerHandler* h) { return h->IsInteractive() && !h->AcceptsScrollDrag(); }
bool Scroller(PointerHandler* h) { return h->AcceptsScrollDrag(); }

PointerEventData Data(int id, const PointerState& ps, Vec2 pos, Vec2 wheel = {}) {
  PointerEventData d;
  d.pointerId = id;
  d.position = pos;
  d.pressPosition = ps.pressPos;
  // Movement since this pointer's previous event, as ProcessInput stores lastPos after each one.
  d.delta = pos - ps.lastPos;
  d.scrollDelta = wheel;
  return d;
}

}  // namespace

uint64_t EventSystem::NextSequence() { return ++S().sequence; }

void EventSystem::EnsureRegistered() {
  static bool done = false;
  if (done) return;
  done = true;
  Input::EnsureRegistered();
  static UISystem* sys = new UISystem;  // lives for the process
  World::Get().AddSubsystem(sys);
  S().overlay = Graphics::AddOverlay(0, [](DrawList& l) { DrawCanvases(l); });
}

void EventSystem::AddCanvas(Canvas* c) {
  EnsureRegistered();
  if (std::find(S().canvases.begin(), S().canvases.end(), c) == S().canvases.end()) S().canvases.push_back(c);
}

void EventSystem::RemoveCanvas(Canvas* c) { std::erase(S().canvases, c); }

Event<bool>& EventSystem::textInputRequested() { return S().textInput; }
PointerHandler* EventSystem::focused() { return S().focus.Get(); }

void EventSystem::SetFocus(PointerHandler* h) {
  PointerHandler* old = S().focus.Get();
  if (old == h) return;
  S().focus = h;
  if (auto* f = dynamic_cast<InputField*>(old); f && f->isFocused()) f->DeactivateInputField();
  // Sent just when focus goes from none to some or back; moving it between two handlers sends
  // nothing.
  if (!old && h) S().textInput.Invoke(true);
  if (old && !h) S().textInput.Invoke(false);
}

void EventSystem::Reset() {
  S().pointers.clear();
  S().focus.Reset();
}

// Tries the canvases front to back and stops at the first with a hit, whether or not that graphic
// has a handler, so a plain raycast target shields what lies behind it.
Graphic* EventSystem::RaycastTop(Vec2 screen) {
  const auto& canvases = SortedCanvases(Buffer(RAYCAST));
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& c = **it;
    Graphic* hit = nullptr;
    std::vector<ClipRect> clips;
    auto visit = [&](Graphic& g, float, bool blocks, std::vector<ClipRect>& cl) {
      if (!g.raycastTarget || !blocks) return;
      auto* rt = g.rectTransform();
      if (rt && InClip(cl, screen) && g.HitLocal(rt->ScreenToLocal(screen))) hit = &g;  // later wins: drawn on top
    };
    Walk(c.gameObject(), c, true, 1, true, clips, visit);
    if (hit) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) { return RaycastTop(screen) != nullptr; }

// A handler must hold the pointer: one held down on a graphic without any gives false here, though
// IsPointerOverUI gives true.
bool EventSystem::IsPointerPressingUI(int id) {
  auto it = S().pointers.find(id);
  return it != S().pointers.end() && it->second.down && (it->second.press.Get() || it->second.drag.Get());
}

void EventSystem::ProcessInput() {
  // Layout comes first so that the hits below are tested against current rects.
  for (Canvas* c : SortedCanvases(Buffer(LAYOUT))) LayoutCanvas(c->gameObject());
  for (const PointerEvent& ev : Input::pointerEvents()) {
    PointerState& ps = S().pointers[ev.pointerId];
    Graphic* hitG = ev.type == PointerEvent::Type::Up || ev.type == PointerEvent::Type::Cancel ? nullptr : RaycastTop(ev.position);
    GameObject* hitObj = hitG ? hitG->gameObject() : nullptr;
    switch (ev.type) {
      case PointerEvent::Type::Down: {
        // A new press starts clean but keeps the hover; both positions are set to this point, so
        // its first delta is zero.
        ps = PointerState{{}, {}, ps.hover, ev.position, ev.position, true};
        PointerHandler* h = hitObj ? HandlerUp<PointerHandler>(hitObj, Interactive) : nullptr;
        if (PointerHandler* f = S().focus.Get(); f && f != h) SetFocus(nullptr);  // a click elsewhere ends editing
        ps.press = h;
        if (h) h->OnPointerDown(Data(ev.pointerId, ps, ev.position));
        // A press on a scroll view (or inside one) may become its drag later.
        break;
      }
      case PointerEvent::Type::Move: {
        if (ev.pointerId < 0) {  // hover for the mouse
          PointerHandler* h = hitObj ? HandlerUp<PointerHandler>(hitObj, Interactive) : nullptr;
          if (h != ps.hover.Get()) {
            if (PointerHandler* old = ps.hover.Get()) old->OnPointerExit(Data(ev.pointerId, ps, ev.position));
            ps.hover = h;
            if (h) h->OnPointerEnter(Data(ev.pointerId, ps, ev.position));
          }
        }
        if (!ps.down) break;
        PointerHandler* press = ps.press.Get();
        if (PointerHandler* d = ps.drag.Get()) {
          d->OnDrag(Data(ev.pointerId, ps, ev.position));
        } else if (Vec2::Distance(ev.position, ps.pressPos) > DRAG_THRESHOLD && !(press && press->KeepsDrag())) {
          // Which scroll view: the one above what was pressed, else the one under the pointer's start.
          GameObject* from = press ? press->gameObject() : nullptr;
          // Nothing was pressed, so look under the starting point; the current position may
          // already be outside the scroll view.
          if (!from) {
            Graphic* g = RaycastTop(ps.pressPos);
            from = g ? g->gameObject() : nullptr;
          }
          PointerHandler* scroll = from ? HandlerUp<PointerHandler>(from, Scroller) : nullptr;
          if (scroll) {
            // The scroll view takes over: the press is cancelled and forgotten, so the coming
            // release can't click it.
            if (press) press->OnPointerCancel(Data(ev.pointerId, ps, ev.position));
            ps.press.Reset();
            ps.drag = scroll;
            scroll->OnBeginDrag(Data(ev.pointerId, ps, ev.position));
            scroll->OnDrag(Data(ev.pointerId, ps, ev.position));
          }
        } else if (press) {
          // Reached within the threshold, or past it by a press that keeps its drag.
          press->OnDrag(Data(ev.pointerId, ps, ev.position));
        }
        break;
      }
      case PointerEvent::Type::Up:
      case PointerEvent::Type::Cancel: {
        PointerEventData d = Data(ev.pointerId, ps, ev.position);
        if (PointerHandler* dr = ps.drag.Get()) dr->OnEndDrag(d);
        if (PointerHandler* p = ps.press.Get()) {
          p->OnPointerUp(d);
          // A click needs the release over the pressed component (or its children).
          Graphic* g = ev.type == PointerEvent::Type::Up ? RaycastTop(ev.position) : nullptr;
          // The press is read again because OnPointerUp may have destroyed the handler. The climb
          // must end at the same one, so a handler that stopped being interactive gets no click. A
          // cancel has no hit and so no click either.
          if (g && ps.press.Get() && HandlerUp<PointerHandler>(g->gameObject(), Interactive) == ps.press.Get())
            ps.press->OnPointerClick(d);
        }
        // The mouse keeps its hover after a release; pointers with ids from 0 up lose their whole
        // entry.
        Handle<PointerHandler> hover = ps.hover;
        ps = PointerState{};
        ps.hover = hover;
        if (ev.pointerId >= 0) S().pointers.erase(ev.pointerId);
        break;
      }
      case PointerEvent::Type::Wheel: {
        PointerHandler* s = hitObj ? HandlerUp<PointerHandler>(hitObj, Scroller) : nullptr;
        if (s) s->OnScroll(Data(ev.pointerId, ps, ev.position, ev.wheel));
        break;
      }
    }
    // Looked up again, since a release may have erased the entry that `ps` refers to.
    if (auto it = S().pointers.find(ev.pointerId); it != S().pointers.end()) it->second.lastPos = ev.position;
  }
}

void EventSystem::DrawCanvases(DrawList& list) {
  for (Canvas* c : SortedCanvases(Buffer(DRAW))) {
    // Laid out again, as things may have changed since the input pass.
    LayoutCanvas(c->gameObject());
    std::vector<ClipRect> clips;
    float k = c->scaleFactor();
    // Canvas units to pixels with y flipped, as in CanvasToScreen: at k = 2/3 in a window 720
    // pixels high, y 1080 lands on 0.
    Affine toScreen{k, 0, 0, -k, 0, static_cast<float>(Screen::height())};
    auto visit = [&](Graphic& g, float alpha, bool, std::vector<ClipRect>& cl) {
      auto* rt = g.rectTransform();
      if (!rt) return;
      Affine m = toScreen * rt->CanvasMatrix();
      // The last value is the mean scale, the root of the area factor: scales of 4 and 1 give 2.
      // The y flip can make the determinant negative, hence fabs.
      UIDrawContext ctx{list, m, alpha, std::sqrt(std::fabs(m.a * m.d - m.b * m.c))};
      for (const ClipRect& r : cl) list.PushClip(r);  // nested masks intersect
      g.DrawGraphic(ctx);
      for (size_t i = 0; i < cl.size(); ++i) list.PopClip();
    };
    Walk(c->gameObject(), *c, true, 1, true, clips, visit);
  }
}

}  // namespace engine
