// Building exams from a bank: counts, the tag filter, orders, marks and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "assessment/bank/Exam.h"
#include "tests/assessment/AssessmentFixture.h"

namespace tomo::test {
namespace {

// Builds exams from banks that are written as files and read back by Load, then checks what Exam's
// arguments do: the number of questions asked for, random order, shuffled alternatives and the
// required tag. An exam works on the bank's own question records, not on copies, so a shuffle
// outlives the exam that made it. Marks are kept per question in responses, and texts are looked
// up by id.
class ExamTest : public AssessmentTest {
protected:
    ExamBankPtr Load(const std::string& name) {
        auto bank = std::make_shared<ExamBank>();
        bank->Load("Exams/" + name);
        return bank;
    }
    // Questions 3, 6 and 9 are tagged inner and the other seven outer, which fixes the result of
    // the tag filter test.
    ExamBankPtr Ten() {
        std::vector<BankQuestion> qs;
        for (int i = 1; i <= 10; ++i) qs.push_back(Q(i, 5, 0, i % 3 == 0 ? std::vector<std::string>{"inner"} : std::vector<std::string>{"outer"}));
        Bank("Ten", qs);
        return Load("Ten");
    }
    static std::vector<std::string> Ids(const Exam& e) {
        std::vector<std::string> ids;
        for (const auto& q : e.questions) ids.push_back(q->id);
        return ids;
    }
};

TEST_F(ExamTest, CountIsClampedToTheBank) {
    ExamBankPtr bank = Ten();
    struct Case {
        int asked;
        size_t got;
    } const cases[] = {{25, 10}, {10, 10}, {3, 3}, {0, 0}, {-3, 0}};
    // Asking for 25 of 10 questions gives 10, and -3 gives none instead of wrapping to a huge
    // unsigned size. There must be as many responses as drawn questions.
    for (const Case& c : cases) {
        Exam e(bank, c.asked, true, false, "");
        EXPECT_EQ(e.questions.size(), c.got) << c.asked;
        EXPECT_EQ(e.responses.size(), c.got) << c.asked;
    }
}

TEST_F(ExamTest, TagFilterKeepsOnlyTaggedQuestionsInOrderEvenWhenFewerThanAsked) {
    Exam e(Ten(), 10, false, false, "inner");
    EXPECT_EQ(Ids(e), (std::vector<std::string>{"Q3", "Q6", "Q9"}));
    EXPECT_TRUE(Exam(Ten(), 10, false, false, "Inner").questions.empty());  // case-sensitive
}

TEST_F(ExamTest, WithoutRandomOrderTheKeptQuestionsAndAlternativesKeepFileOrder) {
    ExamBankPtr bank = Ten();
    for (int seed = 1; seed < 20; ++seed) {
        eng::Random::InitState(seed);
        Exam e(bank, 3, false, true, "");
        ASSERT_EQ(e.questions.size(), 3u);
        // Compares the numbers after the Q, since as text Q10 would sort before Q2.
        EXPECT_TRUE(std::is_sorted(e.questions.begin(), e.questions.end(), [](const QuestionPtr& a, const QuestionPtr& b) {
            return std::stoi(a->id.substr(1)) < std::stoi(b->id.substr(1));
        }));
        // The exam asks for shuffled alternatives, yet that has no effect while the question order
        // is not random.
        for (const auto& q : e.questions) EXPECT_EQ(q->alternatives[0]->id, q->id + "A");
    }
}

TEST_F(ExamTest, ShuffleIsUniform) {
    // Every one of the 6 orders of three questions turns up about equally often.
    Bank("Three", {Q(1), Q(2), Q(3)});
    ExamBankPtr bank = Load("Three");
    std::map<std::string, int> seen;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        Exam e(bank, 3, true, false, "");
        std::string order;
        for (const auto& q : e.questions) order += q->id;
        ++seen[order];
    }
    // An order that never came up has no entry in the map, so the loop below would not notice it;
    // the count of six does.
    ASSERT_EQ(seen.size(), 6u);
    // 6000 runs over 6 orders expect 1000 apiece, with 1000 / 5 = 200 allowed either way, so about
    // 800 to 1200 passes.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, runs / 6, runs / 6 / 5) << order;
}

TEST_F(ExamTest, RandomAlternativeOrderChangesTheBanksOwnRecords) {
    ExamBankPtr bank = Ten();
    Exam e(bank, 10, true, true, "");
    bool moved = false;
    // Looks at the bank, not the exam. If the five alternatives are shuffled evenly, all ten
    // questions keep A in front about once in 5^10, or ten million, runs.
    for (const auto& q : bank->questions) moved |= q->alternatives[0]->id != q->id + "A";
    EXPECT_TRUE(moved);
}

TEST_F(ExamTest, Marking) {
    Exam e(Ten(), 1, false, false, "");
    QuestionPtr q = e.questions[0];
    auto a = q->alternatives[0], b = q->alternatives[1];
    e.MarkAlternative(q, a, true, false);
    // Marking twice must not store the alternative twice.
    e.MarkAlternative(q, a, true, false);
    EXPECT_EQ(e.responses[q.get()].markedTrue.size(), 1u);
    e.MarkAlternative(q, b, true, false);
    EXPECT_EQ(e.responses[q.get()].markedTrue.size(), 2u);
    // The last argument makes the mark exclusive: A is dropped and B, already marked, stays as the
    // single entry.
    e.MarkAlternative(q, b, true, true);
    ASSERT_EQ(e.responses[q.get()].markedTrue.size(), 1u);
    EXPECT_EQ(e.responses[q.get()].markedTrue[0], b);
    e.MarkAlternative(q, b, false, false);
    EXPECT_TRUE(e.responses[q.get()].markedTrue.empty());
}

TEST_F(ExamTest, TextsComeFromTheTranslationFileNamedLikeTheBank) {
    Bank("Physics1", {Q(3)});
    Exam e(Load("Physics1"), 1, false, false, "");
    EXPECT_EQ(Exam::TextFile("Exams/Physics1"), "Physics1");
    EXPECT_EQ(e.GetText("Q3"), "text of Q3");
    EXPECT_EQ(e.GetText("Q3B"), "text of Q3B");
    EXPECT_EQ(e.GetText("nope"), "");
    e.PrintExam();
    EXPECT_TRUE(log.Contains("Exam Physics1 by Ana:"));
    EXPECT_TRUE(log.Contains("*********************    text of Q3     *********************"));
    EXPECT_TRUE(log.Contains("1) text of Q3A( )*"));
}

}  // namespace
}  // namespace tomo::test
