#pragma once
// BaseBox: the base of every box (dialog, panel, banner) shown over a scene.
// A box is a template built under "Box/..." whose root carries a Canvas and
// one component derived from BaseBox. Showing it activates the object; the
// enable step pushes it on BoxController's stack (unless isNotStack), names it
// after its class and scales its main panel in over 0.5 s on real time.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BaseBox : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> mainPanel;     // scaled in on show; may be empty
  engine::Handle<engine::RectTransform> contentPanel;  // non-popup boxes: moved last on reorder
  float mainPanelScaleOnShow = 1;
  bool isNotStack = false;
  bool isPopup = false;
  bool isAnim = true;
  engine::Handle<engine::Canvas> popupCanvas;
  engine::Handle<engine::CanvasGroup> canvasGroupPanel;  // kept for box classes; the framework does not use it
  bool isBoxSave = false;
  std::string iDPopup;
  /// One-shot: run the next time the box is disabled, then cleared.
  std::function<void()> OnCloseBox;
  /// Run after the box's canvas order was set, with its sorting-layer id.
  std::function<void(int)> OnChangeLayer;
  std::function<void()> actionOpenSaveBox;

  // --- the box life cycle (override and call the base where a box adds to it) ---
  virtual void SetIDPopup();
  virtual void SetupBase(bool isSaveBox, std::function<void()> actionOpenBoxSave);
  /// Once, at creation, after the canvas was taken.
  virtual void OnAwake() {}
  /// The enable step: push, name, appear.
  virtual void OnEnableBox();
  virtual void DoAppear();
  /// On the box's first frame.
  virtual void OnStart() {}
  /// Activates the box (nothing if it is already open).
  virtual void Show();
  virtual void SaveBox();
  virtual void RemoveSaveBox();
  /// Pops the controller's top entry (unless isNotStack), then DoClose.
  virtual void Close();
  /// The back key on the top box: Close, unless the box must lead somewhere
  /// (a box that ends a level takes its way out instead, so no one is stranded).
  virtual void OnBackKey() { Close(); }
  virtual void DoClose();
  /// The disable step: OnCloseBox once, then the controller's actionOnClosedOneBox.
  virtual void OnDisableBox();
  virtual bool IsActive() { return true; }

  const std::string& GetIDPopup() const { return iDPopup; }
  void InitBoxSave(bool saveBox, std::function<void()> openSaveBox);
  /// Closes at the end of the current frame.
  void DelayClose();
  /// Gives the box its sorting order from its place among the stack's popups.
  void ChangeLayerHandle(int& indexInStack);
  bool IsOpen() const;

  /// The concrete class's name, which becomes iDPopup.
  virtual std::string ClassName() const = 0;

  // Engine hooks: creation, enable, first frame and disable run the steps above.
  void Awake() final;
  void OnEnable() final;
  void Start() final { OnStart(); }
  void OnDisable() final;
};

}  // namespace game
