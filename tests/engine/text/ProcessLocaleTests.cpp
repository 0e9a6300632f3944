// Numbers read and written the same when the process runs in a locale with a decimal comma.
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/NumberText.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/text/Culture.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

// Runs each test with the process in a Brazilian locale. The test framework builds a new fixture
// for each test, so the locale member is made before SetUp and destroyed after the test body.
class ProcessLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a machine that lacks the locale
        // reports the reason and not a pass that proved nothing.
        if (!locale.made()) GTEST_SKIP() << "no pt_BR locale to run under: " << locale.why();
    }
    test::PtBrLocale locale;
};

TEST_F(ProcessLocale, CulturesFormatWithTheirOwnSeparators) {
    struct Case {
        const char* culture;
        double value;
        const char* format;
        const char* expected;
    };
    // The pt-BR rows expect a comma because the culture asks for it; the other rows expect a point
    // although the process locale uses a comma.
    const Case cases[] = {
        {"", 1.0, "0.0", "1.0"},
        {"", 2.25, "F2", "2.25"},
        {"", 1234.5, "N1", "1,234.5"},
        {"", -0.26, "0.0", "-0.3"},
        {"", 7, "00", "07"},
        {"en", 0.125, "F2", "0.13"},
        {"pt-BR", 1234567.891, "N2", "1.234.567,89"},
        {"pt-BR", 2.5, "G", "2,5"},
        {"pt-BR", 0.256, "0.0%", "25,6%"},
    };
    for (const Case& c : cases) {
        // An empty culture name stands for FormatNumber called without a culture, so both ways of
        // formatting are covered by one table.
        const std::string text = *c.culture ? Culture::Get(c.culture).Format(c.value, c.format)
                                            : FormatNumber(c.value, c.format);
        EXPECT_EQ(text, c.expected) << c.culture << " " << c.format << " " << c.value;
    }
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
}

TEST_F(ProcessLocale, NumbersParseWithAPointOnly) {
    EXPECT_EQ(ParseDouble("2.5"), 2.5);
    EXPECT_EQ(ParseFloat("-0.75"), -0.75f);
    // A parser that followed the process locale would accept this comma and stop at the point in
    // "2.5".
    EXPECT_EQ(ParseDouble("2,5"), std::nullopt);
    EXPECT_EQ(ParseInt("1234"), 1234);
}

TEST_F(ProcessLocale, NumberTextsAndValueTextsUseAPoint) {
    struct Case {
        std::string text, expected;
    };
    // The texts are produced while this table is filled, inside the test body, so the locale is
    // already in place. The number of decimals differs by type: two for Vector3 and Rect, three
    // for Color, five for Quaternion.
    const Case cases[] = {
        {FixedText(1234.5, 2), "1234.50"},
        {GeneralText(0.5), "0.5"},
        {GeneralText(1.5e20), "1.5e+20"},
        {ScientificText(1500, 2), "1.50e+03"},
        {Vector3{1, 2.5f, -3}.ToString(), "(1.00, 2.50, -3.00)"},
        {Color{0.5f, 0.25f, 1, 1}.ToString(), "RGBA(0.500, 0.250, 1.000, 1.000)"},
        {Quaternion::identity.ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)"},
        {Rect{0.5f, 1, 2, 3}.ToString(), "(x:0.50, y:1.00, width:2.00, height:3.00)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace eng
