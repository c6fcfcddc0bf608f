/*
 * Carries one box from creation to disable, with the final engine hooks handing over to
 * overridable steps. Enabling pushes the box on the controller's stack, names it, announces it and
 * scales it in. Closing pops the stack first and then deactivates the object, and the disable step
 * runs the close callbacks. DoClose alone does not touch the stack, so a stacked box has to leave
 * through Close.
 */
#include "ui/BaseBox.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/BoxController.h"

namespace game {

void BaseBox::Awake() {
  popupCanvas = GetComponent<engine::Canvas>();
  if (popupCanvas && isPopup) popupCanvas->SetSortingLayerName("Popup");
  OnAwake();
}

void BaseBox::OnEnable() { OnEnableBox(); }
void BaseBox::OnDisable() { OnDisableBox(); }

void BaseBox::OnEnableBox() {
  if (!isNotStack) BoxController::Instance().AddNewBackObj(this);
  SetIDPopup();
  BoxController::Instance().NotifyBox(*this, true);
  DoAppear();
}

void BaseBox::SetIDPopup() {
  if (popupCanvas) popupCanvas->SetSortingLayerName("UI");
  iDPopup = ClassName();
}

void BaseBox::DoAppear() {
  if (!isAnim || !mainPanel) return;
  engine::Transform& t = mainPanel->transform();
  // Ends a tween left from an earlier show, so that two of them do not drive the same scale.
  engine::Tween::KillTweensOf(&t);
  t.SetLocalScale({0, 0});
  // Real time, so boxes that stop the game (time scale 0) still come up.
  engine::Tween::Scale(t, mainPanelScaleOnShow, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void BaseBox::OnDisableBox() {
  if (OnCloseBox) {
    // Moved out and cleared before the call, so a callback that sets a new OnCloseBox keeps it for
    // the next disable.
    auto once = std::move(OnCloseBox);
    OnCloseBox = nullptr;
    once();
  }
  // Existing() and not Instance(): a box disabled after the controller is gone must not create a
  // new one.
  if (auto* c = BoxController::Existing()) {
    c->NotifyBox(*this, false);
    if (c->actionOnClosedOneBox) c->actionOnClosedOneBox();
  }
}

void BaseBox::SetupBase(bool isSaveBox, std::function<void()> actionOpenBoxSave) {
  InitBoxSave(isSaveBox, std::move(actionOpenBoxSave));
}

void BaseBox::InitBoxSave(bool saveBox, std::function<void()> openSaveBox) {
  isBoxSave = saveBox;
  actionOpenSaveBox = std::move(openSaveBox);
}

void BaseBox::Show() {
  if (gameObject()->activeSelf()) return;
  gameObject()->SetActive(true);
}

void BaseBox::SaveBox() {
  if (isBoxSave) BoxController::Instance().AddBoxSave(iDPopup, actionOpenSaveBox);
}

void BaseBox::RemoveSaveBox() { BoxController::Instance().RemoveBoxSave(iDPopup); }

void BaseBox::Close() {
  // Popped before the deactivation, so the callbacks of the disable step see the stack without
  // this entry.
  if (!isNotStack) BoxController::Instance().Remove();
  DoClose();
}

void BaseBox::DoClose() {
  if (gameObject() && !gameObject()->IsDestroying()) gameObject()->SetActive(false);
}

void BaseBox::DelayClose() {
  // The box is passed as an argument because the coroutine's frame keeps its arguments, while
  // captures would die with the temporary lambda.
  StartCoroutine([](BaseBox* self) -> engine::Routine {
    co_await engine::NextFrame();
    self->Close();
  }(this));
}

void BaseBox::ChangeLayerHandle(int& indexInStack) {
  if (!popupCanvas) return;
  // The caller's counter starts at 0, so the first popup gets 20 + 0 = 20 and the next one 21.
  popupCanvas->SetSortingOrder(BoxController::BASE_INDEX_LAYER + indexInStack);
  popupCanvas->planeDistance = 5;
  if (OnChangeLayer) OnChangeLayer(popupCanvas->sortingLayerID());
  ++indexInStack;
}

bool BaseBox::IsOpen() const { return gameObject() && gameObject()->activeInHierarchy() && !gameObject()->IsDestroying(); }

}  // namespace game
