#pragma once
// TabController: a row of tab buttons, each with the view it shows. When
// enabled no tab is selected, and 0.1 s later (real time) the default tab
// opens; selecting the tab already selected does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

struct TabItem {
  engine::Handle<engine::Button> btnTab;
  engine::Handle<engine::GameObject> detailView;
};

class TabController : public engine::Component {
 public:
  static constexpr float OPEN_DELAY = 0.1f;
  std::vector<TabItem> tabs;
  std::string sprTabNormal = "kit_tab_off", sprTabSelected = "kit_tab_on";
  int defaultTabIndex = 0;
  int selectedTabIndex = -1;
  /// Run after a tab was selected (the character shop clicks the tab's first entry).
  std::function<void(int)> onTabOpened;

  void OnEnable() override;
  void OpenTab() { SelectTab(defaultTabIndex); }
  void SelectTab(int tabIndex);
  void UpdateTab(int tabIndex);
  void UpdateTabStatus(engine::Button* button, bool selected);
};

/// Builds a tab row under `parent`: `labels.size()` buttons across `width`.
TabController* MakeTabController(engine::GameObject* parent, const std::string& name,
                                 const std::vector<std::string>& labels, engine::Vec2 pos, float width);

}  // namespace game
