// The authors' tools: older quiz files converted to bank XML with messages, and messages made
// from a plain text list.
#include <string>

#include <gtest/gtest.h>

#include "assessment/bank/ExamAuthoring.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "tests/assessment/AssessmentFixture.h"

namespace tomo::test {
namespace {

class ExamAuthoringTest : public AssessmentTest {};

// The skeleton is the pattern for a question: QX becomes Q1 throughout, so QXA and QXB become Q1A
// and Q1B.
TEST_F(ExamAuthoringTest, ConvertsAQuizFileWithTheRightAlternativeAndMessages) {
    auto* o = eng::SceneObject::Create("Converter");
    auto* c = o->AddComponent<ConvertQuizToExam>();
    const std::string skeleton =
        "<Question><IdQuestion>QX</IdQuestion><Tags><Tag></Tag></Tags><Alternatives>"
        "<Alternative right=\"\">QXA</Alternative><Alternative right=\"\">QXB</Alternative></Alternatives></Question>";
    // rightAnswer counts from 0, so 1 marks the second alternative, Q1B. The text comes with
    // spaces at both ends, which are trimmed, and its &amp; must still be escaped in the message.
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
    // The output has no root element of its own, so it is wrapped as a bank before reading; the
    // messages may stand beside the questions.
    ASSERT_TRUE(bank.Read("<Exam><Questions>" + out + "</Questions></Exam>", "converted"));
    ASSERT_EQ(bank.questions.size(), 1u);
    EXPECT_TRUE(bank.questions[0]->alternatives[1]->correct);
    EXPECT_FALSE(bank.questions[0]->alternatives[0]->correct);
}

// The numbers of the questions are the index plus a skip read from a scene, counted past the int
// range without overflow.
TEST_F(ExamAuthoringTest, QuestionNumbersPastTheIntRangeDoNotOverflow) {
    struct Case {
        const char* skip;
        const char* first;
        const char* second;
    };
    // The first question takes the skip itself and the second the skip plus 1. 2147483647 + 1
    // gives 2147483648, which a 32-bit int cannot hold; the lowest int checks the negative end,
    // where adding 1 gives -2147483647.
    const Case cases[] = {{"1", "Q1", "Q2"},
                          {"2147483647", "Q2147483647", "Q2147483648"},
                          {"-2147483648", "Q-2147483648", "Q-2147483647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skip);
        // The skip is put into the JSON as a bare number, so it takes the path of a real scene
        // file through the loader.
        eng::SceneLoader::LoadSceneText(
            std::string(R"({"objects": [{"name": "Converter", "components": [{"type": "ConvertQuizToExam", "skip": )") +
                c.skip + "}]}]}",
            "Converter.json", engine->activeScene());
        eng::SceneObject* o = eng::SceneObject::Find("Converter");
        ASSERT_NE(o, nullptr);
        const std::string out = o->GetComponent<ConvertQuizToExam>()->Convert(
            "<quiz><Question><questionText>a</questionText></Question>"
            "<Question><questionText>b</questionText></Question></quiz>",
            "<IdQuestion>QX</IdQuestion>");
        // With several questions the output alternates: a question, its message, then the next
        // question. These have no answers, so there is one message for each.
        EXPECT_EQ(out, "<IdQuestion>" + std::string(c.first) + "</IdQuestion>\n<message id=\"" + c.first +
                           "\"><language type=\"PT\">a</language></message>\n<IdQuestion>" + c.second +
                           "</IdQuestion>\n<message id=\"" + c.second +
                           "\"><language type=\"PT\">b</language></message>\n");
        // Removed at once, so that Find in the next round cannot return this converter with the
        // old skip.
        eng::DestroyImmediate(o);
    }
}

TEST_F(ExamAuthoringTest, MessagesFromATextList) {
    // The id ends at the first space and the rest is kept as it is, so the second space of "Q2
    // Two" stays in front of the text. A blank line makes no message, markup characters are
    // escaped, and [IMG] is given the question's id.
    EXPECT_EQ(ReadTxtAndCreateMessages::Messages("Q1 What <is> this? [IMG]\n   \n Q2  Two\n"),
              "<Message id=\"Q1\"><language type=\"PT\">What &lt;is&gt; this? [IMG:Q1]</language></Message>\n"
              "<Message id=\"Q2\"><language type=\"PT\"> Two</language></Message>\n");
}

TEST_F(ExamAuthoringTest, ExamTestLoadsItsBankAndTheManagerIsMadeOnce) {
    Bank("Physics1", {Q(1)});
    auto* t = eng::SceneObject::Create("Tester")->AddComponent<ExamTest>();
    // The name has to be set before the frame below, in which the component loads its bank; it
    // matches the bank file written above.
    t->testExamName = "Physics1";
    Frames(1);
    ASSERT_TRUE(t->exam);
    EXPECT_EQ(t->exam->questions.size(), 1u);
    ExamManager* m = ExamManager::Instance();
    ASSERT_TRUE(m);
    // A second call must return the same manager and not make another.
    EXPECT_EQ(m, ExamManager::Instance());
    EXPECT_EQ(m->gameObject()->name, "ExamManager");
}

}  // namespace
}  // namespace tomo::test
