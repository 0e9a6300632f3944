/*
 * Tests numbers and dates written by the rules of a culture, and the strict parsers that read
 * them. Culture::Get picks a culture by name and its Format and FormatDate are checked against
 * tables of expected text, while FormatNumber and the parsers are called without a culture. A
 * parser's result tests false when the text is refused, and ParseDateExact can also explain why
 * through its error argument.
 */
#include <gtest/gtest.h>

#include "engine/text/Culture.h"

namespace eng {
namespace {

struct NumberCase {
    double value;
    const char* format;
    const char* en;
    const char* ptBR;
    const char* es;
    const char* ptPT;
};

TEST(Culture, FormatsNumbersPerCulture) {
    // Halves round away from zero, so 0.125 gives 0.13 and -2.5 gives -3. 1.005 gives 1.00 because
    // the nearest double lies just below it, and -0.001 loses its sign once it rounds to zero. The
    // pt-PT group separator is a no-break space, written as the bytes C2 A0; the literals are
    // split after it because a hex escape would otherwise take in the digits that follow.
    const NumberCase cases[] = {
        {1234.5, "F2", "1234.50", "1234,50", "1234,50", "1234,50"},
        {1234567.891, "N2", "1,234,567.89", "1.234.567,89", "1.234.567,89", "1\xC2\xA0" "234\xC2\xA0" "567,89"},
        {0.125, "F2", "0.13", "0,13", "0,13", "0,13"},
        {2.5, "F0", "3", "3", "3", "3"},
        {-2.5, "F0", "-3", "-3", "-3", "-3"},
        {1.005, "F2", "1.00", "1,00", "1,00", "1,00"},
        {-0.001, "F2", "0.00", "0,00", "0,00", "0,00"},
        {7, "00", "07", "07", "07", "07"},
        {123, "00", "123", "123", "123", "123"},
        {3.14159, "0.00", "3.14", "3,14", "3,14", "3,14"},
        {0.5, "0.##", "0.5", "0,5", "0,5", "0,5"},
        {1234.5, "#,##0.00", "1,234.50", "1.234,50", "1.234,50", "1\xC2\xA0" "234,50"},
        {0.256, "0.0%", "25.6%", "25,6%", "25,6%", "25,6%"},
        {5, "'x'00' m'", "x05 m", "x05 m", "x05 m", "x05 m"},
        {2.5, "G", "2.5", "2,5", "2,5", "2,5"},
        {1e-7, "G", "1E-07", "1E-07", "1E-07", "1E-07"},
        {42, "D4", "0042", "0042", "0042", "0042"},
        {1234.5, "", "1234.5", "1234,5", "1234,5", "1234,5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Culture::Get("en").Format(c.value, c.format), c.en) << c.format << " " << c.value;
        EXPECT_EQ(Culture::Get("pt-BR").Format(c.value, c.format), c.ptBR) << c.format << " " << c.value;
        EXPECT_EQ(Culture::Get("es").Format(c.value, c.format), c.es) << c.format << " " << c.value;
        EXPECT_EQ(Culture::Get("pt-PT").Format(c.value, c.format), c.ptPT) << c.format << " " << c.value;
    }
}

// A name matches with an underscore or in another case, en-US falls back to its language, and an
// unknown name yields a culture whose name is empty. Has tells beforehand whether a culture
// exists.
TEST(Culture, NamesAndFallback) {
    EXPECT_EQ(Culture::Get("pt_br").name, "pt-BR");
    EXPECT_EQ(Culture::Get("en-US").name, "en");
    EXPECT_EQ(Culture::Get("xx").name, "");
    EXPECT_FALSE(Culture::Has("fr"));
    EXPECT_EQ(FormatNumber(2.5, "F1"), "2.5");
}

TEST(Culture, FormatsDates) {
    // The last field is milliseconds, so 42 is written as 042 by fff. A single letter such as g
    // selects a pattern that belongs to the culture, while longer formats are spelled out field by
    // field, with literal words in quotes.
    DateTime t{2026, 3, 7, 14, 5, 9, 42};
    struct Case {
        const char* culture;
        const char* format;
        const char* expected;
    } cases[] = {
        {"en", "d", "3/7/2026"},
        {"en", "g", "3/7/2026 2:05 PM"},
        {"en", "D", "Saturday, March 7, 2026"},
        {"pt-BR", "g", "07/03/2026 14:05"},
        {"pt-BR", "D", "sábado, 7 de março de 2026"},
        {"es", "g", "07/03/2026 14:05"},
        {"es", "T", "14:05:09"},
        {"pt-PT", "d", "07/03/2026"},
        {"en", "yyyy-MM-ddTHH:mm:ss.fff", "2026-03-07T14:05:09.042"},
        {"en", "dd/MM/yy h:mm tt", "07/03/26 2:05 PM"},
        {"pt-BR", "dddd, dd 'de' MMM", "sábado, 07 de mar"},
    };
    for (const auto& c : cases) EXPECT_EQ(Culture::Get(c.culture).FormatDate(t, c.format), c.expected) << c.format;
}

TEST(Culture, ParsesDatesStrictly) {
    std::string error;
    auto t = ParseDateExact("17/12/2026 14:00", "dd/MM/yyyy HH:mm", &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(*t, (DateTime{2026, 12, 17, 14, 0, 0, 0}));
    EXPECT_TRUE(ParseDateExact("29/02/2024 00:00", "dd/MM/yyyy HH:mm"));
    // Each text breaks the format or the calendar: a single digit where two are required, text
    // left over after the minutes, a day the month lacks (2026 is no leap year), month 13, hour
    // 24, other separators, or nothing at all.
    const char* bad[] = {"17/12/2026 9:00", "17/12/2026 14:00:00", "1/2/2020 10:00", "31/04/2026 10:00",
                         "29/02/2026 10:00", "17/13/2026 10:00", "17/12/2026 24:00", "17-12-2026 10:00", ""};
    for (const char* text : bad) {
        EXPECT_FALSE(ParseDateExact(text, "dd/MM/yyyy HH:mm", &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Culture, InvariantNumberParsing) {
    EXPECT_EQ(ParseDouble("2.5"), 2.5);
    EXPECT_EQ(ParseDouble(" -1e3 "), -1000);
    EXPECT_EQ(ParseFloat("+.5"), 0.5f);
    EXPECT_EQ(ParseInt("42"), 42);
    // Surrounding spaces and a leading plus are accepted above, but the whole text must be a plain
    // decimal number, so "1 2" fails and is not read as 1. ParseInt also refuses a value beyond
    // the range of a 32-bit integer.
    for (const char* bad : {"2,5", "", "abc", "1.2.3", "inf", "nan", "0x10", "1 2"}) EXPECT_FALSE(ParseDouble(bad)) << bad;
    EXPECT_FALSE(ParseInt("4.0"));
    EXPECT_FALSE(ParseInt("99999999999"));
}

TEST(DateTime, CalendarRules) {
    // 2000 is a leap year because 400 divides it; 1900 is divisible by 100 but not by 400, so its
    // February has 28 days.
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ((DateTime{2026, 3, 7}).DayOfWeek(), 6);
    EXPECT_TRUE(DateTime::Now().IsValid());
}

}  // namespace
}  // namespace eng
