// Delayed actions, the countdown format and the weighted pick.
#include <climits>
#include <vector>

#include "TestSupport.h"
#include "core/Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

using game::Helper;

// Checks Helper's static functions by their results: the two formatters through tables of input
// and text, the weighted pick by counting a thousand draws, and the delayed actions by stepping
// frames under a changing time scale. Only that last test needs a scene object, because Owner has
// to host the coroutines.
class HelperTest : public bqtest::EngineTest {};

struct Owner : engine::Component {};

TEST_F(HelperTest, FormatsCountdowns) {
  struct Case { double seconds; const char* text; };
  // Fractions are cut, not rounded: 599.9 gives 09:59. Exactly 3600 still shows as 60:00, and
  // hours appear from 3601 on. They do not wrap at a day, so 360000 / 3600 gives 100. Negative
  // input shows as zero.
  const Case cases[] = {
      {0, "00:00"},    {59, "00:59"},       {60, "01:00"},        {599.9, "09:59"},  {3599, "59:59"},
      {3600, "60:00"}, {3601, "01:00:01"},  {3661, "01:01:01"},   {86399, "23:59:59"}, {360000, "100:00:00"},
      {-5, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::getFormattedTimeFromSeconds(c.seconds), c.text) << c.seconds;
}

TEST_F(HelperTest, CountsGetGroupSeparators) {
  // LLONG_MIN is included because its positive counterpart does not fit a long long, so simply
  // negating it would overflow.
  const struct { long long v; const char* s; } cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-45000, "-45,000"},
      {LLONG_MIN, "-9,223,372,036,854,775,808"}};
  for (auto& c : cases) EXPECT_EQ(game::Helper::FormatCount(c.v), c.s);
}

TEST_F(HelperTest, WeightedPickFollowsTheWeights) {
  struct Case { std::vector<int> weights; std::vector<int> expectedCounts; };
  const Case cases[] = {
      {{0, 5, 0}, {0, 1000, 0}},
      {{0, 0, 0}, {1000, 0, 0}},
      {{}, {1000}},                 // nothing to pick: 0
      {{-3, 2}, {1000, 0}},         // total below 1: 0
      {{1, 1, 2}, {250, 250, 500}}, // approximately, see below
  };
  for (const Case& c : cases) {
    // At least one slot, since empty weights still yield index 0; at() throws if a pick falls
    // outside.
    std::vector<int> counts(std::max<size_t>(c.weights.size(), 1), 0);
    for (int i = 0; i < 1000; ++i) ++counts.at(Helper::RandomByWeight(c.weights));
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_NEAR(counts[i], c.expectedCounts[i], 60) << i;
  }
  // With no positive total the random source is not touched.
  engine::Random::InitState(7);
  // The first number after seeding with 7. Had the pick drawn one, the comparison below would meet
  // the second.
  uint32_t expected = engine::Random::NextUInt();
  engine::Random::InitState(7);
  const int none[] = {0, 0, -1};
  Helper::RandomByWeight(none);
  EXPECT_EQ(engine::Random::NextUInt(), expected);
}

TEST_F(HelperTest, DelayedActionWaitsGameTimeAndConditionsWaitFrames) {
  auto* owner = engine::GameObject::Create("owner")->AddComponent<Owner>();
  int ranAfterDelay = 0, ranOnCondition = 0;
  bool ready = false;
  owner->StartCoroutine(Helper::StartAction([&] { ++ranAfterDelay; }, 1.0f));
  owner->StartCoroutine(Helper::StartAction([&] { ++ranOnCondition; }, [&] { return ready; }));

  Frames(30);
  engine::Time::SetTimeScale(0);  // paused just before the delay ends
  // These frames must not count towards the delay: only the 30 before and the 40 after do.
  Frames(120);
  EXPECT_EQ(ranAfterDelay, 0) << "a paused game does not advance the delay";
  engine::Time::SetTimeScale(1);
  Frames(40);
  EXPECT_EQ(ranAfterDelay, 1);

  EXPECT_EQ(ranOnCondition, 0);
  ready = true;
  Frames(2);
  EXPECT_EQ(ranOnCondition, 1);
  Frames(10);
  EXPECT_EQ(ranAfterDelay + ranOnCondition, 2) << "each runs once";
}

}  // namespace
