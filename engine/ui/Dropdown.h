#pragma once
// A closed box showing the chosen option; a click opens the list of options
// over everything (scrollable when long), a click on an option chooses it and
// a click outside closes the list.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class GameObject;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Handle<Text> captionText;
  float itemHeight = 96;      // canvas units: touch-friendly rows
  float maxListHeight = 480;
  Event<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  bool isExpanded() const { return list_.Get() != nullptr; }
  void Show();
  void Hide();
  void RefreshShownValue();

  void Start() override { RefreshShownValue(); }
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  int value_ = 0;
  Handle<GameObject> list_;
};

}  // namespace engine
