/*
 * Gives behaviour to UI objects that already exist: image toggles, radio groups, texts with
 * placeholders, a language dropdown, policy links and an iPad layout shift. Several of them use
 * the references they were given and otherwise look for the component on their own object. Control
 * mostly starts from a click or dropdown event, updates the stored state and picture, and then
 * goes out through the widget's own events. In a radio group the buttons report to the group,
 * which deselects the previous one.
 */
#include "ui/kit/Widgets.h"

#include <algorithm>

#include "core/Vibration.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Localization.h"
#include "services/ExternalPages.h"
#include "services/GameSDKSettings.h"

namespace game {

// --- ImageButtonToggle -------------------------------------------------------------------

void ImageButtonToggle::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (!image) image = GetComponent<engine::Image>();
  // The lambda holds a bare `this`, so the subscription kept in `click_` must not outlive the
  // component.
  if (auto* b = button.Get()) click_ = b->onClick.Subscribe([this] { Toggle(); });
  ShowSprite();
}

// There is no check for an unchanged value: setting the same state again still notifies, unlike
// RadioImageButton.
void ImageButtonToggle::UpdateIsOn(bool value, bool notify) {
  isOn = value;
  ShowSprite();
  if (!notify) return;
  onValueChanged.Invoke(value);
  onButtonValueChanged.Invoke(this, value);
}

void ImageButtonToggle::ShowSprite() {
  const std::string& s = isOn ? sprOnImage : sprOffImage;
  // An empty sprite name means no picture for that state, and the current one stays.
  if (auto* img = image.Get(); img && !s.empty()) img->SetSprite(s);
}

// --- RadioImageButton --------------------------------------------------------------------

void RadioImageButton::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (!image) image = GetComponent<engine::Image>();
  if (auto* b = button.Get())
    click_ = b->onClick.Subscribe([this] {
      Select();
      Vibration::VibrateLight();
    });
}

void RadioImageButton::UpdateIsSelected(bool value, bool notify) {
  // Setting the same value again is silent, so clicking the chosen radio button does not repeat
  // its events.
  if (value == isSelected) return;
  isSelected = value;
  const std::string& s = value ? sprOnImage : sprOffImage;
  if (auto* img = image.Get(); img && !s.empty()) img->SetSprite(s);
  transform().SetLocalScale(value ? engine::Vec2{1.05f, 1.05f} : engine::Vec2{1, 1});
  if (!notify) return;
  // The object event goes first because the group listens to it. By the time onValueChanged runs,
  // a subscribed group has already moved its index and deselected the old button.
  onObjectValueChanged.Invoke(this, value);
  onValueChanged.Invoke(value);
}

// --- RadioImageButtonGroup ---------------------------------------------------------------

void RadioImageButtonGroup::Start() {
  for (auto& h : buttons)
    if (auto* b = h.Get())
      subs_.push_back(b->onObjectValueChanged.Subscribe([this](RadioImageButton* which, bool on) { OnButtonChanged(which, on); }));
  // Runs after the subscriptions, so the report comes back to OnButtonChanged, which finds the
  // index unchanged and stops. The starting choice therefore raises no group event.
  if (selectedIndex >= 0 && selectedIndex < static_cast<int>(buttons.size()))
    if (auto* b = buttons[selectedIndex].Get()) b->UpdateIsSelected(true, true);
}

// With index 0 selected, a click on button 2 stores 2, deselects button 0 and then announces 2.
// Deselecting button 0 calls back in here with false and ends at the first line.
void RadioImageButtonGroup::OnButtonChanged(RadioImageButton* which, bool selected) {
  if (!selected) return;
  auto it = std::find_if(buttons.begin(), buttons.end(), [&](auto& h) { return h.Get() == which; });
  if (it == buttons.end()) return;
  int index = static_cast<int>(it - buttons.begin());
  if (index == selectedIndex) return;
  int old = selectedIndex;
  // Stored before the old button is deselected, so listeners to that change already see the new
  // index.
  selectedIndex = index;
  if (old >= 0 && old < static_cast<int>(buttons.size()))
    if (auto* b = buttons[old].Get()) b->UpdateIsSelected(false, true);
  onRadioButtonGroupValueChanged.Invoke(index);
}

// --- PlaceHolderText ---------------------------------------------------------------------

std::string PlaceHolderText::Format(const std::string& f, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    // A doubled brace stands for one literal brace, so "{{{0}}}" with the value "7" gives "{7}".
    if ((c == '{' || c == '}') && i + 1 < f.size() && f[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = f.find('}', i);
      std::string inner = close == std::string::npos ? "" : f.substr(i + 1, close - i - 1);
      // "{0}" or "{0:N0}": the index before any format part.
      std::string index = inner.substr(0, inner.find_first_of(":,"));
      // Limiting the index to three digits keeps std::stoi in range. Anything that is not a usable
      // index is copied as written: "{1}" with a single value stays "{1}". The format part is
      // dropped, so "{0:N0}" with "1500" gives "1500".
      bool digits = !index.empty() && index.size() < 4 && std::all_of(index.begin(), index.end(), ::isdigit);
      if (digits && static_cast<size_t>(std::stoi(index)) < values.size()) {
        out += values[std::stoi(index)];
        // Jumps to the closing brace and the loop steps past it. `close` is valid here, since a
        // missing brace leaves the index empty.
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

void PlaceHolderText::SetStringValues(const std::vector<std::string>& values) {
  if (!text) text = GetComponent<engine::Text>();
  auto* t = text.Get();
  if (!t) return;
  // The template is taken from the text once, because SetText overwrites its placeholders. "Level
  // {0}" can then show "Level 3" and later "Level 4".
  if (formatString.empty()) formatString = t->GetText();
  t->SetText(Format(formatString, values));
}

// --- LocalizationPlaceHolderText ---------------------------------------------------------

void LocalizationPlaceHolderText::SetValues(const std::vector<std::string>& values) {
  if (!text) text = GetComponent<engine::Text>();
  // Names and values pair up by position and the surplus of the longer list is ignored. A name
  // already stored is updated in place, so after a shorter call the remaining parameters keep
  // their earlier values.
  for (size_t i = 0; i < parameterNames.size() && i < values.size(); ++i) {
    auto it = std::find_if(params_.begin(), params_.end(), [&](auto& p) { return p.first == parameterNames[i]; });
    if (it == params_.end()) params_.emplace_back(parameterNames[i], values[i]);
    else it->second = values[i];
  }
  if (auto* t = text.Get()) t->SetTerm(term, params_);  // the text follows later language changes
}

// --- LanguageDropdownHandler -------------------------------------------------------------

const std::vector<std::string>& LanguageDropdownHandler::languageCodes() {
  // The order here is the order of the dropdown's rows; the other methods use a row number
  // directly as an index into this list.
  static const std::vector<std::string> codes = {"en", "es", "fr", "de", "ru", "vi", "ko", "ar", "zh"};
  return codes;
}

int LanguageDropdownHandler::CurrentIndex() {
  const auto& codes = languageCodes();
  auto it = std::find(codes.begin(), codes.end(), engine::Localization::CurrentLanguageCode());
  return it == codes.end() ? 0 : static_cast<int>(it - codes.begin());
}

// A language is offered if the localization knows its code and its native name can be drawn. When
// no fonts are available the drawing test is skipped.
bool LanguageDropdownHandler::Offered(int index) {
  if (index < 0 || index >= static_cast<int>(languageCodes().size())) return false;
  const std::string& code = languageCodes()[index];
  for (auto& l : engine::Localization::Languages())
    if (l.code == code) return !engine::Fonts::Available() || engine::Fonts::CanDraw(l.native);
  return false;
}

void LanguageDropdownHandler::Start() {
  auto* dd = ddLanguage ? ddLanguage.Get() : GetComponent<engine::Dropdown>();
  if (!dd) return;
  ddLanguage = dd;
  // Each language under its own name, as its speakers look for it; one that
  // cannot be drawn here keeps its English name and is not switched to.
  std::vector<std::string> names;
  auto langs = engine::Localization::Languages();
  for (size_t i = 0; i < languageCodes().size(); ++i) {
    std::string name = languageCodes()[i];
    for (auto& l : langs)
      if (l.code == languageCodes()[i]) name = Offered(static_cast<int>(i)) ? l.native : l.name;
    // One row is added per code, even for a language the localization lacks, which shows its bare
    // code. Skipping it would shift the later rows onto the wrong codes.
    names.push_back(name);
  }
  dd->ClearOptions();
  dd->AddOptions(names);
  // Set without notifying and before subscribing, so filling the list does not count as a language
  // switch.
  dd->SetValueWithoutNotify(CurrentIndex());
  sub_ = dd->onValueChanged.Subscribe([this](int i) { OnLanguageChanged(i); });
}

void LanguageDropdownHandler::OnLanguageChanged(int index) {
  // The dropdown has already moved to the refused row, so it is put back to the current language
  // silently.
  if (!Offered(index)) {
    if (auto* dd = ddLanguage.Get()) dd->SetValueWithoutNotify(CurrentIndex());
    return;
  }
  if (engine::Localization::SetCurrentLanguage(languageCodes()[index])) onSwitched.Invoke();
}

// --- PrivacyTermModule -------------------------------------------------------------------

void PrivacyTermModule::PrivacyClick() { ExternalPages::Open(GameSDKSettings::Get().privacyPolicyLink, "privacy"); }
void PrivacyTermModule::TermsClick() { ExternalPages::Open(GameSDKSettings::Get().termsOfUseLink, "terms"); }

// --- UIForIpadModifier -------------------------------------------------------------------

void UIForIpadModifier::Start() {
  // Matches only at the start: "iPad13,4" goes on, "iPhone14,2" returns.
  if (deviceModel.rfind("iPad", 0) != 0) return;
  // The setting is a percentage of screen height: 5 on a height of 2048 gives 102.4. The offset
  // replaces y and keeps x, so earlier y positions are lost.
  float offset = buttonHeightPercent / 100.f * static_cast<float>(engine::Screen::height());
  for (auto& h : buttonTopList)
    if (auto* r = h.Get()) r->SetAnchoredPosition({r->anchoredPosition().x, -offset});
  for (auto& h : buttonBottomList)
    if (auto* r = h.Get()) r->SetAnchoredPosition({r->anchoredPosition().x, offset});
}

}  // namespace game
