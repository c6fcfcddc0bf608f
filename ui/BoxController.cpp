/*
 * Keeps the open boxes in one stack of handles and routes the back key, behind a single live
 * controller. Pushing and popping both renumber the popups, and the queries read the stack through
 * Stack(), which skips dead handles. A back key goes to the top box, then to the saved re-open
 * actions, then to the scene. A scene load drops the cached scene and the stack before it runs the
 * saved actions, so the boxes they open start a fresh stack.
 */
#include "ui/BoxController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "ui/BaseBox.h"

namespace game {

BoxController& BoxController::Instance() {
  // Three steps: the remembered controller, then one already in the world that has not been
  // remembered yet, then a new object. The last two store the result, so the next call ends at the
  // first step.
  if (auto* live = Existing()) return *live;
  if (auto* found = engine::FindObjectOfType<BoxController>(true)) {
    instance_ = found;
    return *found;
  }
  auto* go = engine::GameObject::Create("BoxController");
  engine::DontDestroyOnLoad(go);
  auto* c = go->AddComponent<BoxController>();
  instance_ = c;  // Awake may be deferred inside a BuildScope
  return *c;
}

BoxController* BoxController::Existing() {
  BoxController* c = instance_.Get();
  return c && !c->gameObject()->IsDestroying() ? c : nullptr;
}

void BoxController::Awake() {
  // Instance() may have stored this very object before its Awake ran, so only a different live
  // controller makes this one a duplicate.
  if (BoxController* live = Existing(); live && live != this) {
    engine::Destroy(gameObject());  // a later duplicate
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
  sceneSub_ = engine::SceneManager::sceneLoaded().Subscribe([this](int index) { OnSceneLoaded(index); });
}

void BoxController::OnDestroy() {
  sceneSub_.Reset();
  // A duplicate that is destroyed must not clear the handle to the live controller.
  if (instance_.Get() == this) instance_.Reset();
}

void BoxController::Update() {
  if (engine::Input::GetBackKeyUp()) ProcessBackBtn();
}

engine::Event<const std::string&, bool>& BoxController::boxChanged() {
  static engine::Event<const std::string&, bool> e;
  return e;
}

void BoxController::NotifyBox(const BaseBox& box, bool open) {
  engine::Log::Info("box: ", box.ClassName(), open ? " opened" : " closed");
  boxChanged().Invoke(box.ClassName(), open);
}

void BoxController::AddNewBackObj(BaseBox* box) {
  // A box is pushed once per activation; an entry left by a destroyed box is dropped.
  std::erase_if(boxStack_, [](const engine::Handle<BaseBox>& h) { return !h.IsValid(); });
  boxStack_.push_back(box);
  SettingOderLayerPopup();
}

void BoxController::Remove() {
  if (boxStack_.empty()) return;
  boxStack_.pop_back();
  // Runs only when this pop took the last entry, not when the stack was already empty. The
  // reordering comes afterwards, so it includes a box the action opens.
  if (boxStack_.empty() && actionStackEmty) actionStackEmty();
  SettingOderLayerPopup();
}

std::vector<BaseBox*> BoxController::Stack() const {
  std::vector<BaseBox*> out;
  for (auto& h : boxStack_)
    if (auto* b = h.Get()) out.push_back(b);
  return out;
}

BaseBox* BoxController::Top() const {
  auto s = Stack();
  return s.empty() ? nullptr : s.back();
}

bool BoxController::IsShowingPopup() const {
  auto s = Stack();
  return std::any_of(s.begin(), s.end(), [](BaseBox* b) { return b->isPopup; });
}

bool BoxController::IsEmptyStackBox() const { return Stack().empty(); }

// Walks the stack bottom first with one counter shared by the popups. For popup, panel, popup the
// orders are 20, none, 21; the panel moves among its siblings instead, and only if it has a
// contentPanel. Stack() returns a copy, so an OnChangeLayer callback that changes the stack does
// not disturb this loop.
void BoxController::SettingOderLayerPopup() {
  int counter = 0;
  for (BaseBox* box : Stack()) {
    if (box->isPopup) {
      box->ChangeLayerHandle(counter);  // a popup without a canvas does not advance the counter
    } else if (box->contentPanel) {
      engine::Transform& t = box->transform();
      if (t.parent()) t.SetSiblingIndex(t.parent()->childCount());
    }
  }
}

void BoxController::ProcessBackBtn() {
  // Either flag swallows the key: nothing is closed, re-opened or passed to the scene.
  if (isLoadingShow || isLockEscape) return;
  if (BaseBox* top = Top()) {
    top->OnBackKey();
    return;
  }
  if (!OpenBoxSave()) OnPressEscapeStackEmpty();
}

BaseScene* BoxController::FindScene() {
  if (!currentScene) currentScene = engine::FindObjectOfType<BaseScene>();
  return currentScene.Get();
}

void BoxController::OnPressEscapeStackEmpty() {
  if (BaseScene* scene = FindScene()) scene->OnEscapeWhenStackBoxEmpty();
}

void BoxController::AddBoxSave(const std::string& id, std::function<void()> action) {
  // The first registration of an id wins; a repeat keeps the old action and its place in the
  // order.
  for (auto& [key, a] : lstActionSaveBox_)
    if (key == id) return;
  lstActionSaveBox_.emplace_back(id, std::move(action));
}

void BoxController::RemoveBoxSave(const std::string& id) {
  std::erase_if(lstActionSaveBox_, [&](const auto& e) { return e.first == id; });
}

bool BoxController::OpenBoxSave() {
  bool any = false;
  // Copied: an action may register or remove saved boxes.
  auto actions = lstActionSaveBox_;
  // Empty actions are skipped and do not count, so with only those registered a back key still
  // reaches the scene.
  for (auto& [id, action] : actions)
    if (action) {
      action();
      any = true;
    }
  return any;
}

void BoxController::GetBoxAsync(engine::Handle<BaseBox> instance, std::function<void(BaseBox*)> onLoadedFirst,
                                std::function<void(BaseBox*)> onLoaded, const std::string& resourcePath) {
  // The lambda captures nothing and takes everything by value, so the coroutine's frame owns the
  // handle, the callbacks and the path across the wait. A box that is already there skips the wait
  // and the first callback.
  StartCoroutine([](engine::Handle<BaseBox> box, std::function<void(BaseBox*)> first, std::function<void(BaseBox*)> then,
                    std::string path) -> engine::Routine {
    if (!box) {
      co_await engine::NextFrame();  // the load's own frame, as an asynchronous read would take
      engine::GameObject* root = engine::Instantiate(path);
      box = root ? root->GetComponent<BaseBox>() : nullptr;
      if (root && !box) engine::Log::Error(path, ": the template has no box on its root");
      if (first) first(box.Get());
    }
    if (then) then(box.Get());
  }(instance, std::move(onLoadedFirst), std::move(onLoaded), resourcePath));
}

void BoxController::OnSceneLoaded(int) {
  // Reset first, because FindScene searches only while the handle is empty. The stack is cleared
  // before OpenBoxSave, or the boxes re-opened there would lose their entries.
  currentScene.Reset();
  FindScene();
  boxStack_.clear();
  OpenBoxSave();
}

}  // namespace game
