// A book's JSON that does not parse is told by its line and column (in characters), where the
// offending token begins, with the text of that line up to it.
#include <gtest/gtest.h>

#include "engine/core/types/JsonRead.h"

namespace eng::test {
namespace {

TEST(ParseBookJson, ASyntaxErrorGivesItsPlaceAndTheTextNearIt) {
    struct Case {
        const char* text;
        const char* place;
        const char* near;  // "" when the reason names none
    } const cases[] = {
        {"{\n  \"a\": 1\n  \"b\": 2\n}", "line 3, column 3", "near \"\"b\"\""},          // a comma left out
        {"{\r\n  \"a\": 1,\r\n  \"b\" 2\r\n}", "line 3, column 7", "near \"\"b\" 2\""},  // CRLF lines
        {"{\"a\": [1, 2,]}", "line 1, column 13", "near \"{\"a\": [1, 2,]\""},
        {"{\"a\": 12x}", "line 1, column 7", "near \"{\"a\": 12x\""},
        {"{\"a\": 1", "line 1, column 8", "near \"{\"a\": 1\""},  // cut short
        {"", "line 1, column 1", ""},
        // Columns in characters; the text cut to its last 40 bytes at a character's start, control
        // characters as blanks.
        {"{\"é\": \"ééééééééééééééééééééééééé\"\t\"b\"}", "line 1, column 35", "near \"ééééééééééééééééé\" \"b\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why, place;
        EXPECT_TRUE(ParseBookJson(c.text, &why, &place).is_discarded());
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(why.rfind("not valid JSON (", 0), 0u) << why;
        if (*c.near) {
            EXPECT_NE(why.find(c.near), std::string::npos) << why;
        }
        std::string both;
        ParseBookJson(c.text, &both);
        EXPECT_EQ(both, place + ": " + why);
    }
}

}  // namespace
}  // namespace eng::test
