// The authors' tools: older quiz files converted to bank XML with messages, and messages made
// from a plain text list.
#include <gtest/gtest.h>

#include "assessment/bank/ExamAuthoring.h"
#include "tests/assessment/AssessmentFixture.h"

namespace tomo::test {
namespace {

class ExamAuthoringTest : public AssessmentTest {};

TEST_F(ExamAuthoringTest, ConvertsAQuizFileWithTheRightAlternativeAndMessages) {
    auto* o = eng::SceneObject::Create("Converter");
    auto* c = o->AddComponent<ConvertQuizToExam>();
    const std::string skeleton =
        "<Question><IdQuestion>QX</IdQuestion><Tags><Tag></Tag></Tags><Alternatives>"
        "<Alternative right=\"\">QXA</Alternative><Alternative right=\"\">QXB</Alternative></Alternatives></Question>";
    const std::string out = c->Convert(
        "<quiz><Question><questionText>  Sun &amp; Moon? </questionText><rightAnswer>1</rightAnswer>"
        "<answers><string>one</string><string>two</string></answers></Question></quiz>",
        skeleton);
    EXPECT_EQ(out,
              "<Question><IdQuestion>Q1</IdQuestion><Tags><Tag>part1</Tag></Tags><Alternatives>"
              "<Alternative right=\"\">Q1A</Alternative><Alternative right=\"true\">Q1B</Alternative></Alternatives>"
              "</Question>\n"
              "<message id=\"Q1\"><language type=\"PT\">Sun &amp; Moon?</language></message>\n"
              "<message id=\"Q1A\"><language type=\"PT\">one</language></message>\n"
              "<message id=\"Q1B\"><language type=\"PT\">two</language></message>\n");
    // The result reads back as a bank question with its right alternative.
    ExamBank bank;
    ASSERT_TRUE(bank.Read("<Exam><Questions>" + out + "</Questions></Exam>", "converted"));
    ASSERT_EQ(bank.questions.size(), 1u);
    EXPECT_TRUE(bank.questions[0]->alternatives[1]->correct);
    EXPECT_FALSE(bank.questions[0]->alternatives[0]->correct);
}

TEST_F(ExamAuthoringTest, MessagesFromATextList) {
    EXPECT_EQ(ReadTxtAndCreateMessages::Messages("Q1 What <is> this? [IMG]\n   \n Q2  Two\n"),
              "<Message id=\"Q1\"><language type=\"PT\">What &lt;is&gt; this? [IMG:Q1]</language></Message>\n"
              "<Message id=\"Q2\"><language type=\"PT\"> Two</language></Message>\n");
}

TEST_F(ExamAuthoringTest, ExamTestLoadsItsBankAndTheManagerIsMadeOnce) {
    Bank("Physics1", {Q(1)});
    auto* t = eng::SceneObject::Create("Tester")->AddComponent<ExamTest>();
    t->testExamName = "Physics1";
    Frames(1);
    ASSERT_TRUE(t->exam);
    EXPECT_EQ(t->exam->questions.size(), 1u);
    ExamManager* m = ExamManager::Instance();
    ASSERT_TRUE(m);
    EXPECT_EQ(m, ExamManager::Instance());
    EXPECT_EQ(m->gameObject()->name, "ExamManager");
}

}  // namespace
}  // namespace tomo::test
