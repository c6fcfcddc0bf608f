#pragma once
// ConsentForm: the privacy choice that ad serving needs, asked once on the
// first launch (and again whenever the player opens it from the pause box).
// Two answers: personalised ads, or ads that do not use the player's data;
// the back key picks the second, the one that shares less.
#include <functional>
#include <string>

#include "ui/BaseBox.h"

namespace game {

class ConsentForm : public BaseBox {
 public:
  static constexpr const char* PATH = "Box/ConsentForm";
  static inline engine::Handle<ConsentForm> instance;

  /// Loads the form; `dismissed(personalizedAds)` runs once when it closes.
  static ConsentForm* Setup(std::function<void(bool personalizedAds)> dismissed);
  static void RegisterTemplate();
  /// Makes the form the one the ads controller shows.
  static void Install();

  /// The two buttons.
  void Choose(bool personalizedAds);

  std::string ClassName() const override { return "ConsentForm"; }

 private:
  std::function<void(bool)> dismissed_;
  bool choice_ = false;
};

}  // namespace game
