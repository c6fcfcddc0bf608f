#pragma once
// Named sorting layers, drawn back to front in this order; within a layer the
// sorting order decides, then creation order.
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  /// "Background", "Default", "Ground", "Player", "Foreground", "Fx", "UI", "Popup".
  static const std::vector<std::string>& layers();
  /// Position of the layer in drawing order; unknown names draw as "Default".
  static int GetLayerValueFromName(const std::string& name);
  /// The identifier of a layer (stable for the run); 0 for unknown names.
  static int NameToID(const std::string& name);
  static std::string IDToName(int id);
  /// Adds a layer in front of every existing one (returns its value).
  static int Add(const std::string& name);
};

}  // namespace engine
