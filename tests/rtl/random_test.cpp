#include "rtl/random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Random, DrawsEveryValueOfTheRangeAboutEquallyOften) {
  rtl::Randomize();
  constexpr int kRange = 6;
  constexpr int kDraws = 60000;
  std::array<int, kRange> seen{};
  for (int i = 0; i < kDraws; ++i) {
    const int value = rtl::Random(kRange);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, kRange);
    ++seen[static_cast<std::size_t>(value)];
  }
  // 10000 expected each; 500 off is more than five standard deviations.
  for (int count : seen) EXPECT_NEAR(count, kDraws / kRange, 500);

  for (int i = 0; i < 100; ++i) ASSERT_EQ(rtl::Random(1), 0);
}

}  // namespace
