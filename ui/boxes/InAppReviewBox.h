#pragma once
// InAppReviewBox: the simulated platform review prompt (stars, "Submit",
// "Not now"). As with the platform's own flow, the game learns only that the
// prompt was shown and closed, never the rating.
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "ui/BaseBox.h"

namespace game {

class InAppReviewBox : public BaseBox {
 public:
  static constexpr const char* PATH = "Box/InAppReview";
  static constexpr int STARS = 5;
  static inline engine::Handle<InAppReviewBox> instance;
  engine::Handle<engine::Image> stars[STARS];

  static InAppReviewBox* Setup(std::function<void(bool ok)> done);
  static void RegisterTemplate();
  /// Makes the box the review service's prompt.
  static void Install();
  void SetStars(int count);
  int Stars() const { return stars_; }
  std::string ClassName() const override { return "InAppReviewBox"; }

 private:
  std::function<void(bool)> done_;
  int stars_ = 0;
};

}  // namespace game
