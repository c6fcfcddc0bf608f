#pragma once
// A one-line text entry. A click focuses it and starts the platform's text
// input (the on-screen keyboard on a phone); typed text is appended,
// Backspace deletes a character, Return or a click elsewhere ends the edit.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric, Name };
  Handle<Text> textComponent;
  Handle<Text> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // characters (not bytes); 0: no limit
  ContentType contentType = ContentType::Standard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  InputField() { pressedScale = 1; }
  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(const PointerEventData& e) override;
  /// Every frame while focused: takes the typed text and editing keys.
  void Update() override;
  void OnDisable() override;
  void Start() override { Show(); }

  /// Length in characters of a UTF-8 text.
  static size_t CharacterCount(const std::string& utf8);

 private:
  friend class EventSystem;
  void Show();
  bool Accepts(char32_t c) const;
  std::string text_;
  bool focused_ = false;
  float caretTime_ = 0;
};

}  // namespace engine
