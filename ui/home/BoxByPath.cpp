#include "ui/home/BoxByPath.h"

#include <map>

#include "engine/core/Resources.h"
#include "ui/BaseBox.h"
#include "ui/BoxController.h"
#include "ui/boxes/SmallNotices.h"

namespace game {

void BoxByPath::Open(const std::string& path) {
  if (!engine::Resources::Exists(path)) {
    if (auto* box = ComingSoon::Setup()) box->Show();
    return;
  }
  // Handles go invalid with their scene, so a new scene builds its own box.
  static std::map<std::string, engine::Handle<BaseBox>> boxes;
  engine::Handle<BaseBox>& slot = boxes[path];
  if (BaseBox* live = slot.Get(); live && live->gameObject()->IsDestroying()) slot.Reset();
  BoxController::Instance().GetBoxAsync(
      slot, [path](BaseBox* first) { boxes[path] = first; },
      [](BaseBox* box) { if (box) box->Show(); }, path);
}

}  // namespace game
