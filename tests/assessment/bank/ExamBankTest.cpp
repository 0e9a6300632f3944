// Reading exam banks: defaults, missing lists, the "right" attribute, bad numbers, malformed
// documents and missing files.
#include <gtest/gtest.h>

#include "assessment/bank/ExamBank.h"
#include "tests/assessment/AssessmentFixture.h"

namespace tomo::test {
namespace {

// Feeds small XML documents to ExamBank and compares the fields it fills with the values written
// in the markup. Text goes in through Read, whose result says whether the document was usable.
// Files go in through Load, where the outcome shows in the question list and in the log kept by
// the fixture. A new bank is made for each document, so nothing read earlier can satisfy a later
// check.
class ExamBankTest : public AssessmentTest {};

// The body is pasted in without escaping, so it must itself be well-formed XML.
std::string OneQuestion(const std::string& body) {
    return "<Exam><Title>T</Title><Questions><Question>" + body + "</Question></Questions></Exam>";
}

TEST_F(ExamBankTest, ReadsTheDocumentInOrder) {
    ExamBank bank;
    ASSERT_TRUE(bank.Read(R"(<Exam><Title>Physics1</Title><Author>Ana</Author><Questions>
        <Question><IdQuestion>Q1</IdQuestion><Reference>r</Reference><Style>big</Style>
          <Tags><Tag>inner</Tag><Tag>outer</Tag></Tags>
          <Alternatives minNRep="2" maxNRep="3"><Alternative right="true" weightRight="0.5" weightWrong="2">Q1A</Alternative>
            <Alternative>Q1B</Alternative></Alternatives>
          <Answers><Answer correta="c" tipo="t">a1</Answer></Answers>
          <Recap><StepId>s1</StepId><StepId>s2</StepId></Recap><Hints><StepId>h1</StepId></Hints></Question>
        <Question><IdQuestion>Q2</IdQuestion></Question></Questions></Exam>)",
                          "test"));
    // The id comes from the Title element, not from the "test" label passed as the second
    // argument.
    EXPECT_EQ(bank.id, "Physics1");
    EXPECT_EQ(bank.author, "Ana");
    ASSERT_EQ(bank.questions.size(), 2u);
    const Question& q = *bank.questions[0];
    EXPECT_EQ(q.id, "Q1");
    EXPECT_EQ(q.reference, "r");
    EXPECT_EQ(q.style, "big");
    EXPECT_EQ(q.tags, (std::vector<std::string>{"inner", "outer"}));
    // Names change between file and record: minNRep and maxNRep fill minNResp and maxNResp,
    // weightRight fills pesoCorreto and weightWrong fills pesoErrado.
    EXPECT_EQ(q.minNResp, 2);
    EXPECT_EQ(q.maxNResp, 3);
    ASSERT_EQ(q.alternatives.size(), 2u);
    EXPECT_TRUE(q.alternatives[0]->correct);
    EXPECT_FLOAT_EQ(q.alternatives[0]->pesoCorreto, 0.5f);
    EXPECT_FLOAT_EQ(q.alternatives[0]->pesoErrado, 2);
    EXPECT_FALSE(q.alternatives[1]->correct);
    ASSERT_EQ(q.answers.size(), 1u);
    EXPECT_EQ(q.answers[0].correta, "c");
    EXPECT_EQ(q.answers[0].tipo, "t");
    EXPECT_EQ(q.recap, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(q.hints, (std::vector<std::string>{"h1"}));
    EXPECT_EQ(bank.questions[1]->id, "Q2");
}

TEST_F(ExamBankTest, InputsTable) {
    // The defaults are id "0", an answer range of 0 to 1 and weight 1. Unreadable numbers fall
    // back to them: "x" gives 0, 99999999999 does not fit a 32-bit int and gives 1, and "1,5"
    // gives 1, not 1.5. For right, "yes" and a padded " true " count as true, while an empty
    // value, "0" and "False" count as false.
    struct Case {
        const char* name;
        std::string xml;
        // Kept apart from the question count because a bank without a Questions list is read
        // successfully with zero questions, while a truncated one fails with zero.
        bool read;
        size_t questions;
        std::string id;        // the first question's
        int minN, maxN;
        bool right;            // the first alternative's
        float weightRight;
        size_t alternatives;
    } const cases[] = {
        {"defaults", OneQuestion("<Alternatives><Alternative/></Alternatives>"), true, 1, "0", 0, 1, false, 1, 1},
        {"missing required lists", OneQuestion("<IdQuestion>Q</IdQuestion>"), true, 1, "Q", 0, 1, false, 1, 0},
        {"right as yes", OneQuestion("<Alternatives><Alternative right=\"yes\">A</Alternative></Alternatives>"), true, 1,
         "0", 0, 1, true, 1, 1},
        {"right empty", OneQuestion("<Alternatives><Alternative right=\"\">A</Alternative></Alternatives>"), true, 1,
         "0", 0, 1, false, 1, 1},
        {"right 0", OneQuestion("<Alternatives><Alternative right=\"0\">A</Alternative></Alternatives>"), true, 1, "0",
         0, 1, false, 1, 1},
        {"right with blanks", OneQuestion("<Alternatives><Alternative right=\" true \">A</Alternative></Alternatives>"),
         true, 1, "0", 0, 1, true, 1, 1},
        {"right False", OneQuestion("<Alternatives><Alternative right=\"False\">A</Alternative></Alternatives>"), true,
         1, "0", 0, 1, false, 1, 1},
        {"bad numbers",
         OneQuestion("<Alternatives minNRep=\"x\" maxNRep=\"99999999999\"><Alternative weightRight=\"1,5\">A"
                     "</Alternative></Alternatives>"),
         true, 1, "0", 0, 1, false, 1, 1},
        {"no questions list", "<Exam><Title>T</Title></Exam>", true, 0, "", 0, 1, false, 1, 0},
        {"malformed", "<Exam><Title>T</Title><Questions><Question>", false, 0, "", 0, 1, false, 1, 0},
        {"empty", "", false, 0, "", 0, 1, false, 1, 0},
        {"not a bank", "<triggers/>", false, 0, "", 0, 1, false, 1, 0},
        {"entities refused", "<!DOCTYPE Exam [<!ENTITY a \"aaaa\">]><Exam><Title>&a;</Title></Exam>", false, 0, "", 0, 1,
         false, 1, 0},
    };
    for (const Case& c : cases) {
        ExamBank bank;
        EXPECT_EQ(bank.Read(c.xml, "case"), c.read) << c.name;
        ASSERT_EQ(bank.questions.size(), c.questions) << c.name;
        // Rows with no questions carry filler in the remaining columns, and questions[0] would not
        // exist.
        if (!c.questions) continue;
        const Question& q = *bank.questions[0];
        EXPECT_EQ(q.id, c.id) << c.name;
        EXPECT_EQ(q.minNResp, c.minN) << c.name;
        EXPECT_EQ(q.maxNResp, c.maxN) << c.name;
        ASSERT_EQ(q.alternatives.size(), c.alternatives) << c.name;
        if (!c.alternatives) continue;
        EXPECT_EQ(q.alternatives[0]->correct, c.right) << c.name;
        EXPECT_FLOAT_EQ(q.alternatives[0]->pesoCorreto, c.weightRight) << c.name;
        // Building a std::string makes this a comparison of text; two const char pointers would
        // compare addresses. The defaults row has an empty Alternative element, hence the empty
        // id.
        EXPECT_EQ(q.alternatives[0]->id, c.name == std::string("defaults") ? "" : "A") << c.name;
    }
}

TEST_F(ExamBankTest, MalformedBankLogsTheFilePlaceAndReason) {
    // The document stops inside Questions on its second line. The expected message ends at the
    // word "line", which leaves the exact position and reason free to vary.
    Resource("Exams/Broken.xml", "<Exam><Title>T</Title>\n<Questions>");
    ExamBank bank;
    bank.Load("Exams/Broken");
    EXPECT_TRUE(bank.questions.empty());
    EXPECT_TRUE(log.Contains("Exam bank Exams/Broken not read: line"));
}

TEST_F(ExamBankTest, MissingBankLogsFileNotFound) {
    ExamBank bank;
    bank.Load("Exams/Nope");
    EXPECT_EQ(bank.fileName, "Exams/Nope");
    EXPECT_TRUE(bank.questions.empty());
    EXPECT_TRUE(log.Contains("File not found"));
}

TEST_F(ExamBankTest, QuestionsAndAlternativesAreCapped) {
    std::vector<BankQuestion> many;
    for (size_t i = 0; i < ExamBank::kMaxQuestions + 5; ++i) many.push_back(Q(static_cast<int>(i), 1));
    // Replaces the first question by one with ten alternatives too many, so a single document
    // tests both caps.
    many[0] = Q(0, static_cast<int>(ExamBank::kMaxListEntries) + 10);
    ExamBank bank;
    // Going over a cap is not an error: Read still succeeds and the surplus is dropped.
    ASSERT_TRUE(bank.Read(BankXml(many), "big"));
    EXPECT_EQ(bank.questions.size(), ExamBank::kMaxQuestions);
    EXPECT_EQ(bank.questions[0]->alternatives.size(), ExamBank::kMaxListEntries);
}

}  // namespace
}  // namespace tomo::test
