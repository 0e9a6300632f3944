/*
 * Tests that FormatFloat writes a float with as few digits as will read back to the same value
 * through ParseFloat.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/text/Culture.h"

namespace eng {
namespace {

TEST(FloatText, IsTheShortestTextThatReadsBackTheFloat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.3f, "0.3"},        {5, "5"},         {-10, "-10"},          {2.5f, "2.5"},
        {-2.5f, "-2.5"},      {0, "0"},         {0.1f + 0.2f, "0.3"},  {1e-6f, "1E-06"},
        {123456.7f, "123456.7"}, {1e20f, "1E+20"}, {0.0001f, "0.0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

TEST(FloatText, ReadsBackExactlyAndIgnoresTheCulture) {
    for (float v : {0.3f, 1.0f / 3, -7.125f, 3.14159f, 1234.5f}) {
        std::string text = FormatFloat(v);
        EXPECT_EQ(text.find(','), std::string::npos);
        EXPECT_EQ(ParseFloat(text), v) << text;
    }
    // NaN equals nothing, itself included, so only its text can be checked.
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

}  // namespace
}  // namespace eng
