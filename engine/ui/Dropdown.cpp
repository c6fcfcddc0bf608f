/*
 * Keeps a chosen index into the options and builds the popup list from scratch each time it opens.
 * Show creates a nested canvas holding a blocker, a scrolling panel and one button per option, and
 * Hide destroys the lot. A click on an option goes through SetValue, which clamps, refreshes the
 * caption and raises onValueChanged, and then closes the list. The popup lives under the canvas
 * and not under the dropdown, so its callbacks reach back through a handle.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  int old = value_;
  SetValueWithoutNotify(v);
  // Compares the clamped value: with 3 options and index 2 chosen, SetValue(7) lands on 2 again
  // and raises nothing.
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (auto* t = captionText.Get())
    t->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractive()) return;
  if (isExpanded()) Hide();
  else Show();
}

void Dropdown::OnDisable() {
  // The list is not in this object's subtree, so disabling the dropdown alone would leave it open.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Hide() {
  if (GameObject* l = list_.Get()) Destroy(l);
  list_.Reset();
}

void Dropdown::Show() {
  Hide();
  auto* self = GetComponent<RectTransform>();
  Canvas* canvas = self ? self->canvas() : nullptr;
  if (!canvas) return;
  Vec2 corners[4];
  self->GetCanvasCorners(corners);
  float width = corners[3].x - corners[0].x;

  GameObject* root = GameObject::Create("Dropdown List", canvas->gameObject());
  list_ = root;
  auto* cv = root->AddComponent<Canvas>();
  cv->sortingLayerName = canvas->sortingLayerName;
  cv->sortingOrder = canvas->sortingOrder + 1000;  // over everything of its canvas
  // Same scale settings as the source canvas, so the corners measured there also hold in this one.
  cv->referenceResolution = canvas->referenceResolution;
  cv->matchWidthOrHeight = canvas->matchWidthOrHeight;

  // A full-screen invisible blocker: a click outside the list closes it.
  GameObject* blocker = GameObject::Create("Blocker", root);
  // Made before the panel, so the panel comes later in the walk and wins the hit where they
  // overlap.
  blocker->AddComponent<RectTransform>()->Stretch();
  blocker->AddComponent<Image>()->color = Color{0, 0, 0, 0.001f};
  Handle<Dropdown> me(this);
  blocker->AddComponent<Button>()->onClick.Subscribe([me] {
    if (auto* d = me.Get()) d->Hide();
  }).Release();
  blocker->GetComponent<Button>()->pressedScale = 1;

  // With the default sizes, 3 options give 3 * 96 + 16 = 304, while 5 give 496 and are cut to 480,
  // leaving the rest to scrolling.
  float listH = std::min(maxListHeight, itemHeight * static_cast<float>(options.size()) + 16);
  GameObject* panel = GameObject::Create("Panel", root);
  auto* prt = panel->AddComponent<RectTransform>();
  prt->Set({0, 0}, {0, 0}, {0, 1}, corners[0] - Vec2{0, 6}, {width, listH});
  auto* bg = panel->AddComponent<Image>("ui_panel");
  bg->type = Image::Type::Sliced;
  bg->pixelsPerUnitMultiplier = 0.5f;
  panel->AddComponent<RectMask2D>();
  auto* scroll = panel->AddComponent<ScrollRect>();
  scroll->horizontal = false;

  GameObject* content = GameObject::Create("Content", panel);
  auto* crt = content->AddComponent<RectTransform>();
  crt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, itemHeight * options.size()});
  auto* layout = content->AddComponent<LayoutGroup>();
  layout->kind = LayoutGroup::Kind::Vertical;
  layout->childControlWidth = true;
  layout->fitContent = true;
  layout->paddingLeft = layout->paddingRight = 8;
  scroll->content = crt;

  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i), content);
    // The 16 is the layout's left and right padding of 8 each.
    item->AddComponent<RectTransform>()->sizeDelta = {width - 16, itemHeight};
    auto* img = item->AddComponent<Image>("ui_rounded");
    img->type = Image::Type::Sliced;
    img->color = static_cast<int>(i) == value_ ? Color::Rgb(0xFFE8A3) : Color{1, 1, 1, 0};
    auto* b = item->AddComponent<Button>();
    b->pressedScale = 1;
    int index = static_cast<int>(i);
    b->onClick.Subscribe([me, index] {
      if (auto* d = me.Get()) {
        d->SetValue(index);
        d->Hide();
      }
    }).Release();
    GameObject* label = GameObject::Create("Label", item);
    label->AddComponent<RectTransform>()->Stretch(24, 0, 24, 0);
    auto* t = label->AddComponent<Text>(options[i]);
    t->fontSize = 38;
    t->alignment = TextAnchor::MiddleLeft;
    t->color = Color::Rgb(0x3A3150);
  }
  // Child i is option i, since the content receives just these items, in order; the first one
  // needs no scrolling.
  if (value_ > 0) scroll->SnapTo(content->transform().GetChild(value_)->gameObject()->GetComponent<RectTransform>());
}

}  // namespace engine
