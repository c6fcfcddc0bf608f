/*
 * Keeps the typed text as UTF-8 and edits it by whole characters. Typing, Backspace and outside
 * callers go through SetText, which filters, limits, shows the result and raises onValueChanged.
 * Activation and deactivation keep focused_ in step with the EventSystem's focus, and Update
 * handles keys only in between.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Splits UTF-8 into code points (invalid bytes are dropped).
std::vector<std::pair<char32_t, std::string>> Decode(const std::string& s) {
  std::vector<std::pair<char32_t, std::string>> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte
    // gives 0 and is skipped.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) { ++i; continue; }
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (ok) out.emplace_back(cp, s.substr(i, n));
    // After a broken sequence only one byte is skipped, so a valid character right behind it is
    // still read.
    i += ok ? n : 1;
  }
  return out;
}

}  // namespace

size_t InputField::CharacterCount(const std::string& s) { return Decode(s).size(); }

bool InputField::Accepts(char32_t c) const {
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || c == '-';
    case ContentType::Alphanumeric: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case ContentType::Name: return c != '<' && c != '>';
  }
  return true;
}

void InputField::SetText(const std::string& t) {
  std::string clean;
  size_t count = 0;
  for (auto& [cp, bytes] : Decode(t)) {
    if (!Accepts(cp)) continue;
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    // A minus sign is kept only as the first character: "1-2" becomes "12".
    if (contentType == ContentType::IntegerNumber && cp == '-' && count > 0) continue;
    clean += bytes;
    ++count;
  }
  // Input that changes nothing, such as typing at the limit, raises no event.
  if (clean == text_) return;
  text_ = clean;
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Show() {
  bool caret = focused_ && std::fmod(caretTime_, 1.0f) < 0.55f;
  // The caret is added only to the displayed text, never to text_.
  if (auto* t = textComponent.Get()) t->text = text_ + (caret ? "|" : "");
  if (auto* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractive()) return;
  focused_ = true;
  caretTime_ = 0;
  EventSystem::SetFocus(this);
  Show();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Clearing the flag before touching the focus makes a nested call return at once, so onEndEdit
  // is raised once per edit.
  focused_ = false;
  if (EventSystem::focused() == this) EventSystem::SetFocus(nullptr);
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  caretTime_ += Time::unscaledDeltaTime();
  if (!Input::inputString().empty()) SetText(text_ + Input::inputString());
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    // Removes the last code point with all its bytes, so no half character stays behind.
    auto cps = Decode(text_);
    cps.pop_back();
    std::string t;
    for (auto& [cp, bytes] : cps) t += bytes;
    SetText(t);
  }
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
  Show();
}

}  // namespace engine
