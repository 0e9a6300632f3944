// The sequence catalogue: lines of five fields, codes in upper case, look-ups by code and id.
#include "lessons/sequences/SDReader.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

class SDReaderTest : public ShellTest {};

TEST_F(SDReaderTest, EveryCatalogueResourceIsReadInOrderAndStrangeLinesAreSkipped) {
    Resource("Sds/SDListB.txt", "// second\n b2 , code-b , App , 7 , geo \r\n");
    Resource("Sds/SDListA.txt", "\n// first\na1,ação-1,App,6,bio\nonly,four,fields,here\na,b,c,d,e,f\n");
    Resource("Sds/Other.txt", "x1,other,App,1,x\n");
    const auto& sds = SDReader::GetAllSDs();
    ASSERT_EQ(sds.size(), 2u);
    EXPECT_EQ(SDReader::Describe(sds[0]), "ID: a1; SDCode: AÇÃO-1; appID: App; serie: 6; materiaID: bio; ");
    EXPECT_EQ(SDReader::Describe(sds[1]), "ID: b2; SDCode: CODE-B; appID: App; serie: 7; materiaID: geo; ");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Reading SD file, found strange line: only,four,fields,here"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Reading SD file, found strange line: a,b,c,d,e,f"));
    EXPECT_EQ(SDReader::GetSDByCode("código"), std::nullopt);
    EXPECT_EQ(SDReader::GetSDByCode("Ação-1")->ID, "a1");
    EXPECT_EQ(SDReader::GetSDByID("b2")->SDCode, "CODE-B");
    EXPECT_EQ(SDReader::GetSDByID("B2"), std::nullopt);  // ids are as given or in upper case
    log.Clear();
    SDReader::PrintAllSds();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "ID: b2; SDCode: CODE-B;"));
}

}  // namespace
}  // namespace tomo::test
