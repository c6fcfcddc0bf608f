#pragma once
// Small widgets shared by the screens: an image button that toggles, radio
// image buttons and their group, texts filled with values (plain composite
// format or a localised term's named parameters), the language choice, the
// privacy and terms links, and the tablet layout fix for the top and bottom
// button rows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

/// A button that flips `isOn` on each click and shows `sprOnImage` or `sprOffImage`.
class ImageButtonToggle : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> image;  // the picture swapped (the button's own image when empty)
  std::string sprOffImage, sprOnImage;
  bool isOn = false;
  engine::Event<bool> onValueChanged;
  engine::Event<ImageButtonToggle*, bool> onButtonValueChanged;

  bool IsOn() const { return isOn; }
  void Toggle() { UpdateIsOn(!isOn, true); }
  void UpdateIsOn(bool value, bool notify);
  void SetIsOnWithoutNotify(bool value) { UpdateIsOn(value, false); }
  void Start() override;

 private:
  void ShowSprite();
  engine::Subscription click_;
};

/// A selectable image button, a little larger while selected.
class RadioImageButton : public engine::Component {
 public:
  std::string sprOffImage, sprOnImage;
  bool isSelected = false;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> image;
  engine::Event<RadioImageButton*, bool> onObjectValueChanged;
  engine::Event<bool> onValueChanged;

  bool IsSelected() const { return isSelected; }
  void Select() { UpdateIsSelected(true, true); }
  void UpdateIsSelected(bool value, bool notify);
  void SetIsSelectedWithoutNotify(bool value) { UpdateIsSelected(value, false); }
  void Awake() override;

 private:
  engine::Subscription click_;
};

/// Keeps exactly one of its buttons selected.
class RadioImageButtonGroup : public engine::Component {
 public:
  std::vector<engine::Handle<RadioImageButton>> buttons;
  int selectedIndex = 0;
  engine::Event<int> onRadioButtonGroupValueChanged;
  void Start() override;

 private:
  void OnButtonChanged(RadioImageButton* button, bool selected);
  std::vector<engine::Subscription> subs_;
};

/// Fills "{0}", "{1}", ... of a text with values (the text as first shown is the format).
class PlaceHolderText : public engine::Component {
 public:
  std::string formatString;
  engine::Handle<engine::Text> text;
  void SetString(const std::string& value) { SetStringValues({value}); }
  void SetStringValues(const std::vector<std::string>& values);
  /// Composite formatting: "{N}" is value N, "{{" and "}}" are braces; a missing value stays as written.
  static std::string Format(const std::string& format, const std::vector<std::string>& values);
};

/// Fills the named parameters of a localised term, in order, and follows language changes.
class LocalizationPlaceHolderText : public engine::Component {
 public:
  engine::Handle<engine::Text> text;
  std::string term;
  std::vector<std::string> parameterNames;  // the term's parameters, in the order values are given
  void SetValue(const std::string& value) { SetValues({value}); }
  void SetValues(const std::vector<std::string>& values);

 private:
  std::vector<std::pair<std::string, std::string>> params_;
};

/// The interface language, chosen from the nine the game ships.
class LanguageDropdownHandler : public engine::Component {
 public:
  engine::Handle<engine::Dropdown> ddLanguage;
  /// In dropdown order: English, Spanish, French, German, Russian, Vietnamese, Korean, Arabic, Chinese.
  static const std::vector<std::string>& languageCodes();
  /// Raised after the language was switched.
  engine::Event<> onSwitched;
  /// The entry of the current interface language; 0 (English) when it is not in the list.
  static int CurrentIndex();
  /// Whether the entry's language is shipped and its letters can be drawn here.
  static bool Offered(int index);
  void Start() override;
  void OnLanguageChanged(int index);

 private:
  engine::Subscription sub_;
};

/// The privacy policy and terms-of-use pages (addresses from the game's settings file).
class PrivacyTermModule : public engine::Component {
 public:
  void PrivacyClick();
  void TermsClick();
};

/// On an iPad, moves the top row of buttons down and the bottom row up by a share of the screen height.
class UIForIpadModifier : public engine::Component {
 public:
  std::vector<engine::Handle<engine::RectTransform>> buttonTopList, buttonBottomList;
  float buttonHeightPercent = 0;
  /// The device's model name as the platform reports it ("Desktop" on a desktop build).
  static inline std::string deviceModel = "Desktop";
  void Start() override;
};

}  // namespace game
