#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Random.h"

namespace eng {
namespace {

std::vector<float> Draw(RandomSource& r, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(r.value());
  return out;
}

TEST(RandomTest, SameSeedSameSequence) {
  RandomSource a(42), b(42), c(43);
  auto sa = Draw(a, 50);
  EXPECT_EQ(sa, Draw(b, 50));
  EXPECT_NE(sa, Draw(c, 50));
  a.InitState(42);
  EXPECT_EQ(Draw(a, 50), sa);
}

TEST(RandomTest, RangesStayInBounds) {
  RandomSource r(1);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 5000; ++i) {
    int v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    sawMin |= v == -3;
    sawMax |= v == 2;
    float f = r.Range(2.0f, 4.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 4.0f);
    ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    Quaternion q = r.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMax);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 6), 5);
  int reversed = r.Range(5, 2);
  EXPECT_GT(reversed, 2);
  EXPECT_LE(reversed, 5);
}

}  // namespace
}  // namespace eng
