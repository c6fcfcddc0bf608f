/*
 * Shows a banner while the preferences store reports a failed write. Install creates a persistent
 * object, Awake builds a hidden panel beneath it, and LateUpdate compares the store's state with
 * the panel's each frame.
 */
#include "core/SaveFailureNotice.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

const char* SaveFailureNotice::Message() {
  return engine::PlayerPrefs::WriteFailed() ? "Progress cannot be saved: the game's storage cannot be written." : "";
}

void SaveFailureNotice::Install() {
  auto* o = engine::GameObject::Create("SaveFailureNotice");
  o->AddComponent<SaveFailureNotice>();
  engine::DontDestroyOnLoad(o);
}

void SaveFailureNotice::Awake() {
  auto* root = engine::GameObject::Create("NoticeCanvas", gameObject());
  root->AddComponent<engine::Canvas>()->sortingOrder = 1000;  // above every screen and popup
  // Only this child is switched on and off. The component sits on the outer object, which stays
  // active so LateUpdate can still run while the banner is hidden.
  panel_ = engine::GameObject::Create("Notice", root);
  panel_->AddComponent<engine::RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -140}, {1500, 90});
  auto* back = panel_->AddComponent<engine::Image>("ui_white");
  back->color = engine::Color{0.55f, 0.05f, 0.08f, 0.9f};
  auto* label = engine::GameObject::Create("Text", panel_);
  label->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  auto* t = label->AddComponent<engine::Text>(Message());
  t->fontSize = 40;
  t->bold = true;
  t->alignment = engine::TextAnchor::MiddleCenter;
  text_ = t;
  panel_->SetActive(false);
}

void SaveFailureNotice::LateUpdate() {
  bool show = engine::PlayerPrefs::WriteFailed();
  // Work is done only when the state changes. The text is set before the panel is shown, because
  // the label built in Awake is empty if no write had failed by then.
  if (panel_ && panel_->activeSelf() != show) {
    if (text_) text_->SetText(Message());
    panel_->SetActive(show);
  }
}

}  // namespace game
