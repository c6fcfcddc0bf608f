/*
 * Turns a widget, renderer or camera property into a tween made of a getter for the current value,
 * a setter for each step and an end value, then passes it through Own to tie it to its component
 * and object. The lambdas hold a Handle instead of the reference, because the tween runs on after
 * the call returns; the setter writes nothing once the component is gone.
 */
#include "engine/ui/UITween.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The component's address is the target, so a Fade and a Color on one Graphic share it and are
// stopped together.
template <typename T> Tween Own(Tween t, T& target) {
  return t.SetTarget(&target).SetLink(target.gameObject());
}
}  // namespace

// Writes the alpha channel alone, so a red, green or blue set elsewhere during the fade stays.
// Color writes the whole value, so both running on one Graphic would overwrite each other's alpha.
Tween UITween::Fade(Graphic& g, float a, float d) {
  Handle<Graphic> h(&g);
  return Own(Tween::To([h] { return h->color.a; }, [h](float v) { if (auto* p = h.Get()) p->color.a = v; }, a, d), g);
}

Tween UITween::Color(Graphic& g, engine::Color c, float d) {
  Handle<Graphic> h(&g);
  return Own(Tween::To([h] { return h->color; }, [h](engine::Color v) { if (auto* p = h.Get()) p->color = v; }, c, d), g);
}

Tween UITween::FillAmount(Image& img, float a, float d) {
  Handle<Image> h(&img);
  return Own(Tween::To([h] { return h->fillAmount; }, [h](float v) { if (auto* p = h.Get()) p->SetFillAmount(v); }, a, d), img);
}

Tween UITween::Fade(CanvasGroup& g, float a, float d) {
  Handle<CanvasGroup> h(&g);
  return Own(Tween::To([h] { return h->alpha; }, [h](float v) { if (auto* p = h.Get()) p->SetAlpha(v); }, a, d), g);
}

Tween UITween::AnchorPos(RectTransform& rt, Vec2 end, float d) {
  Handle<RectTransform> h(&rt);
  return Own(Tween::To([h] { return h->anchoredPosition(); }, [h](Vec2 v) { if (auto* p = h.Get()) p->SetAnchoredPosition(v); }, end, d), rt);
}

Tween UITween::SizeDelta(RectTransform& rt, Vec2 end, float d) {
  Handle<RectTransform> h(&rt);
  return Own(Tween::To([h] { return h->sizeDelta; }, [h](Vec2 v) { if (auto* p = h.Get()) p->sizeDelta = v; }, end, d), rt);
}

Tween UITween::Fade(Renderer& r, float a, float d) {
  Handle<Renderer> h(&r);
  return Own(Tween::To([h] { return h->color.a; }, [h](float v) { if (auto* p = h.Get()) p->color.a = v; }, a, d), r);
}

Tween UITween::Color(Renderer& r, engine::Color c, float d) {
  Handle<Renderer> h(&r);
  return Own(Tween::To([h] { return h->color; }, [h](engine::Color v) { if (auto* p = h.Get()) p->color = v; }, c, d), r);
}

Tween UITween::OrthoSize(Camera& cam, float end, float d) {
  Handle<Camera> h(&cam);
  return Own(Tween::To([h] { return h->orthographicSize; }, [h](float v) { if (auto* p = h.Get()) p->orthographicSize = v; }, end, d), cam);
}

}  // namespace engine
