/*
 * Keeps one ordered list of layer names for the whole process: a layer's value is its zero-based
 * index there, and its ID is that index plus one, so that 0 can stand for an unknown name.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& L() {
  static std::vector<std::string> l = {"Background", "Default", "Ground", "Player", "Foreground", "Fx", "UI", "Popup"};
  return l;
}
}  // namespace

const std::vector<std::string>& SortingLayer::layers() { return L(); }

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  auto& l = L();
  auto it = std::find(l.begin(), l.end(), name);
  if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
  return static_cast<int>(it - l.begin());
}

int SortingLayer::NameToID(const std::string& name) {
  auto& l = L();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin()) + 1;
}

std::string SortingLayer::IDToName(int id) {
  auto& l = L();
  return id >= 1 && id <= static_cast<int>(l.size()) ? l[static_cast<size_t>(id - 1)] : "Default";
}

int SortingLayer::Add(const std::string& name) {
  auto& l = L();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  // Appending leaves the values and IDs of existing layers as they were; the first name added
  // after the eight built-in ones gets value 8 and ID 9.
  l.push_back(name);
  return static_cast<int>(l.size()) - 1;
}

}  // namespace engine
