// The delimited table reader and the short messages read through it.
#include <cmath>

#include <gtest/gtest.h>

#include "shell/GlobalSettings.h"
#include "shell/devtools/ContentFromText.h"
#include "shell/devtools/MessageStrings.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

class Tables : public ShellTest {
protected:
    // The tables differ on purpose: planets has commas, carriage returns and no final line break,
    // while moons has semicolons, plain line feeds and a final one. In the message table, field 0
    // is the key and the texts follow in the order of the language index.
    Tables() {
        Resource("TextFiles/planets.txt",
                 "Mercury,0.39,4879\r\nVenus,0.72,12104\r\nEarth,1,12756\r\nMars,1.52,n/a\r\nJupiter,5.2,139820");
        Resource("TextFiles/moons.txt", "name;planet;radius\nMoon;Earth;1737\nPhobos;Mars;11\nIo;Jupiter;1821\n");
        Resource("TextFiles/Templates/row.txt", "<row>{0}</row>");
        Resource("UniqueStrings/planets.txt", "EARTH;Earth;Terra;Tierra;Terra\nMARS;Mars;Marte;Marte;Marte\nSHORT;Only\n");
    }
};

TEST_F(Tables, FieldsLinesAndCounts) {
    ContentFromText t;
    // SetFile puts "TextFiles/" in front of the name, whereas SetFilePath, used further down,
    // takes the whole path.
    t.SetFile("planets");
    EXPECT_EQ(t.currentPath, "TextFiles/planets");
    EXPECT_EQ(t.GetLineCount(), 5);
    EXPECT_EQ(t.ReadWholeLine(1), "Venus,0.72,12104");  // no carriage return left
    EXPECT_EQ(t.GetField(2, 0), "Earth");
    EXPECT_EQ(t.GetField(4, 2), "139820");
    EXPECT_EQ(t.GetField(9, 0), "");  // no such line
    EXPECT_EQ(t.GetField(0, 3), "");  // no such field
    EXPECT_EQ(t.GetFieldInFile("TextFiles/moons", 1, 0), "Moon;Earth;1737");  // "," fields of a ";" table
    // GetFieldInFile has left the moons table current, so this reads "Phobos;Mars;11" and the
    // count below is that of the moons heading. The CSV calls split at ";", the plain ones at ",".
    EXPECT_EQ(t.ReadAsCSV(2, 1), "Mars");
    EXPECT_EQ(t.GetFieldCountInCSV(0), 3.0f);
    EXPECT_EQ(ContentFromText::GetTemplate("row"), "<row>{0}</row>");
}

TEST_F(Tables, SearchesGiveTheFirstMatchingLineOrMinusOne) {
    ContentFromText t;
    t.SetFilePath("TextFiles/moons");
    EXPECT_EQ(t.GetLineCount(), 5);  // the final line feed leaves an empty last line
    EXPECT_EQ(t.GetLineInCSV("name"), 0);  // a match on the first line is 0 ...
    EXPECT_EQ(t.GetLineInCSV("Titan"), -1);  // ... and no match is not
    EXPECT_EQ(t.GetLineInCSV("Mars"), 2);
    // Here the column matters. Column 0 holds the moons' own names, so "Mars" is not in it; a
    // negative column finds nothing instead of failing.
    EXPECT_EQ(t.GetLineWithField("Mars", 0), -1);
    EXPECT_EQ(t.GetLineWithField("Mars", 1), 2);
    EXPECT_EQ(t.GetLineWithField("Mars", -1), -1);
    EXPECT_EQ(t.GetLine("Moon;Earth;1737"), 1);  // a whole line is one "," field
    // The whole field has to match, and with "," as the separator that field is the complete line,
    // so its beginning is not enough.
    EXPECT_EQ(t.GetLine("Moon"), -1);
}

TEST_F(Tables, MinimumAndMaximumCompareTheSameFieldAndSkipText) {
    ContentFromText t;
    t.SetFile("planets");
    EXPECT_FLOAT_EQ(t.GetMin(1), 0.39f);
    EXPECT_FLOAT_EQ(t.GetMax(1), 5.2f);
    // The values are compared as numbers: as text, "12104" would come before "4879". The "n/a" of
    // Mars is left out and logged.
    EXPECT_FLOAT_EQ(t.GetMin(2), 4879);
    EXPECT_FLOAT_EQ(t.GetMax(2), 139820);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "field 2 \"n/a\" is not a number"));
    // NaN stands for "no number found", both for a column of names and for a column that does not
    // exist, so callers must test for it with isnan; comparing with == cannot find it.
    EXPECT_TRUE(std::isnan(t.GetMax(0)));  // no numbers at all
    EXPECT_TRUE(std::isnan(t.GetMin(7)));
    t.SetFilePath("TextFiles/moons");
    // The heading "radius" is skipped as text, which leaves 1737, 11 and 1821.
    EXPECT_FLOAT_EQ(t.GetMinInCSV(2), 11);
    EXPECT_FLOAT_EQ(t.GetMaxInCSV(2), 1821);
}

TEST_F(Tables, DebugLinesNameEachFieldAndLine) {
    ContentFromText t;
    t.SetFilePath("TextFiles/moons");
    t.DebugFieldContent(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "field:2 / Content:Earth"));
    t.DebugFieldCount();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "line: 3 / Fields:3"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Line: 3 / Content: Io;Jupiter;1821"));
}

TEST_F(Tables, MissingTablesReadAsEmpty) {
    ContentFromText t;
    t.SetFile("nothing");
    // A missing table acts like an empty text, which still counts as one empty line.
    EXPECT_EQ(t.GetLineCount(), 1);
    EXPECT_EQ(t.GetLineInCSV("x"), -1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Text table not found: TextFiles/nothing"));
}

TEST_F(Tables, MessagesFollowTheLanguage) {
    struct Case {
        int language;
        const char* earth;
        const char* cannotCut;
    };
    // The part before the underscore names the table and the rest is the key. Language 0 reads
    // field 1, so index 2 reads field 3, "Tierra". The built-in message has no text of its own for
    // language 2 and gives the English one.
    for (Case c : {Case{0, "Earth", "Cannot cut first generation plants in this experiment."},
                   Case{1, "Terra", "Não se pode cortar plantas de geração P nesse experimento."},
                   Case{2, "Tierra", "Cannot cut first generation plants in this experiment."}}) {
        // languageIndex() returns a reference, so the language is changed by assigning to the
        // call.
        GlobalSettings::languageIndex() = c.language;
        EXPECT_EQ(MessageStrings::ReadMessage("planets_EARTH"), c.earth);
        EXPECT_EQ(MessageStrings::GetMessage(MessageStrings::kCannotCut), c.cannotCut);
    }
    GlobalSettings::languageIndex() = 1;
    EXPECT_EQ(MessageStrings::GetMessage(MessageStrings::kReceptacleFull),
              "Por favor esvazie o pires antes de pegar uma semente do banco.");
    // Unknown keys, missing lines, missing fields and names without an underscore all read as
    // empty text, not as an error.
    EXPECT_EQ(MessageStrings::GetMessage("OTHER"), "");
    EXPECT_EQ(MessageStrings::ReadMessage("planets_PLUTO"), "");
    EXPECT_EQ(MessageStrings::ReadMessage("planets_SHORT"), "");  // the line has no such field
    EXPECT_EQ(MessageStrings::ReadMessage("nounderscore"), "");
    MessageStrings::SetReader("TextFiles/moons");
    EXPECT_EQ(MessageStrings::reader().GetLineInCSV("Io"), 3);
}

}  // namespace
}  // namespace tomo::test
