/*
 * Runs a row of tabs in which one at a time is selected and has its view shown. Enabling the row
 * clears every tab and, after a short wait, opens the default one; button clicks take the same
 * path through SelectTab, which closes the old tab, opens the new one and then calls onTabOpened.
 * MakeTabController builds the buttons and leaves the views for its caller to fill in.
 */
#include "ui/shop/TabController.h"

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/kit/KitArt.h"
#include "ui/kit/UIKit.h"

namespace game {

void TabController::OnEnable() {
  // No tab is selected (and no view shown) until the default one opens.
  selectedTabIndex = -1;
  for (size_t i = 0; i < tabs.size(); ++i) UpdateTab(static_cast<int>(i));
  // self is a parameter and not a capture: a coroutine copies its parameters into its own frame,
  // while captures would die with the temporary lambda.
  StartCoroutine([](TabController* self) -> engine::Routine {
    co_await engine::WaitSecondsRealtime(OPEN_DELAY);
    self->OpenTab();
  }(this));
}

void TabController::SelectTab(int tabIndex) {
  if (tabIndex == selectedTabIndex || tabIndex < 0 || tabIndex >= static_cast<int>(tabs.size())) return;
  if (selectedTabIndex < 0) {
    for (size_t i = 0; i < tabs.size(); ++i) UpdateTab(static_cast<int>(i));  // the first time every tab
  } else {
    UpdateTab(selectedTabIndex);
  }
  // Set before onTabOpened runs, so a callback that selects the same tab again returns at the
  // first check.
  selectedTabIndex = tabIndex;
  UpdateTabStatus(tabs[static_cast<size_t>(tabIndex)].btnTab.Get(), true);
  if (auto* v = tabs[static_cast<size_t>(tabIndex)].detailView.Get()) v->SetActive(true);
  if (onTabOpened) onTabOpened(tabIndex);
}

void TabController::UpdateTab(int tabIndex) {
  auto& t = tabs[static_cast<size_t>(tabIndex)];
  UpdateTabStatus(t.btnTab.Get(), false);
  if (auto* v = t.detailView.Get()) v->SetActive(false);
}

void TabController::UpdateTabStatus(engine::Button* button, bool selected) {
  if (!button) return;
  if (auto* img = button->GetComponent<engine::Image>()) img->SetSprite(selected ? sprTabSelected : sprTabNormal);
  if (auto* label = button->transform().Find("Label"))
    if (auto* t = label->gameObject()->GetComponent<engine::Text>())
      t->color = selected ? kit::TextDark() : engine::Color::White();
  button->transform().SetLocalScale(selected ? engine::Vec2{1.06f, 1.06f} : engine::Vec2{1, 1});
}

TabController* MakeTabController(engine::GameObject* parent, const std::string& name,
                                 const std::vector<std::string>& labels, engine::Vec2 pos, float width) {
  KitArt::Register();
  engine::GameObject* go = kit::Node(name, parent, pos, {width, 110});
  auto* tc = go->AddComponent<TabController>();
  // Dividing by at least 1 keeps an empty label list from dividing by zero. For width 900 and
  // three labels, w is 300, the centres fall at -300, 0 and 300, and each button is 286 wide.
  float w = width / static_cast<float>(std::max<size_t>(1, labels.size()));
  for (size_t i = 0; i < labels.size(); ++i) {
    engine::GameObject* tab =
        kit::Node("Tab" + std::to_string(i), go, {-width / 2 + w * (static_cast<float>(i) + 0.5f), 0}, {w - 14, 100});
    auto* img = tab->AddComponent<engine::Image>("kit_tab_off");
    img->type = engine::Image::Type::Sliced;
    auto* b = tab->AddComponent<engine::Button>();
    kit::MakeText(tab, "Label", labels[i], {0, 0}, {w - 40, 60}, 40, engine::Color::White(), true);
    tc->tabs.push_back({b, {}});
    // At creation each tab button selects its own index.
    kit::Bind(b, [h = engine::Handle<TabController>(tc), i] { if (h) h->SelectTab(static_cast<int>(i)); });
  }
  return tc;
}

}  // namespace game
