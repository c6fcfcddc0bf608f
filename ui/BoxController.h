#pragma once
// BoxController: the one stack of open boxes, kept across scene loads. It sets
// the drawing order of the popups (20 for the lowest, one more per popup
// above), closes the top box on the back key (Escape, gamepad B, Android back)
// or, with no box open, hands the key to the scene's BaseScene, and forgets
// the stack when a scene is loaded (the old scene's boxes died with it).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/BaseScene.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace game {

class BaseBox;

class BoxController : public engine::Component {
 public:
  static constexpr int BASE_INDEX_LAYER = 20;

  engine::Handle<BaseScene> currentScene;
  bool isLoadingShow = false;
  bool isLockEscape = false;
  std::function<void()> actionStackEmty;
  std::function<void()> actionOnClosedOneBox;

  /// The controller: the live one, or a new "BoxController" object kept across loads.
  static BoxController& Instance();
  /// The live controller or null (never creates one).
  static BoxController* Existing();

  void AddNewBackObj(BaseBox* box);
  /// Pops the top entry whatever box is closing (nothing when empty).
  void Remove();
  bool IsShowingPopup() const;
  bool IsEmptyStackBox() const;
  /// The back key: close the top box, else re-open saved boxes, else the scene's action.
  void ProcessBackBtn();
  void OnPressEscapeStackEmpty();
  void AddBoxSave(const std::string& id, std::function<void()> action);
  void RemoveBoxSave(const std::string& id);
  /// Runs every registered re-open action; true if there was at least one.
  bool OpenBoxSave();
  /// Over a few frames: if `instance` is empty, builds the template at
  /// `resourcePath` and hands it to `onLoadedFirst` (null when the template is
  /// missing or has no box); then, in every case, hands the box to `onLoaded`.
  void GetBoxAsync(engine::Handle<BaseBox> instance, std::function<void(BaseBox*)> onLoadedFirst,
                   std::function<void(BaseBox*)> onLoaded, const std::string& resourcePath);
  /// The open boxes, bottom first (destroyed ones left out).
  std::vector<BaseBox*> Stack() const;
  BaseBox* Top() const;

  /// Raised when a box is enabled (true) or disabled (false), with its id.
  static engine::Event<const std::string&, bool>& boxChanged();
  void NotifyBox(const BaseBox& box, bool open);

  // Engine hooks.
  /// At creation: becomes the instance, survives loads, listens to scene loads.
  void Awake() override;
  /// Every frame: the back key.
  void Update() override;
  void OnDestroy() override;

 private:
  void SettingOderLayerPopup();
  void OnSceneLoaded(int buildIndex);
  BaseScene* FindScene();
  std::vector<engine::Handle<BaseBox>> boxStack_;
  std::vector<std::pair<std::string, std::function<void()>>> lstActionSaveBox_;  // in registration order
  engine::Subscription sceneSub_;
  static inline engine::Handle<BoxController> instance_;
};

}  // namespace game
