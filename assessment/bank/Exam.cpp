/*
 * Draws an exam from a question bank and keeps the marks given to its alternatives. The
 * constructor copies the bank's list of question pointers, filters and thins it, optionally
 * shuffles it, and opens an empty response per question. MarkAlternative changes those responses,
 * while IsMarked and PrintExam read them. Responses are keyed by the question's address, so a
 * lookup needs the same question object, not an equal copy.
 */
#include "assessment/bank/Exam.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

// Swaps each position with a random one from itself to the end. With three items, position 0 draws
// from 0 to 2 and position 1 from 1 to 2; the last needs no draw. Lists of zero or one item are
// left alone.
template <class T>
void ShuffleInPlace(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i + 1 < n; ++i) std::swap(list[i], list[eng::Random::Range(i, n)]);
}
// The template's body is in this source file, so another element type used elsewhere needs its own
// line here.
template void ShuffleInPlace(std::vector<QuestionPtr>&);
template void ShuffleInPlace(std::vector<Question::AlternativePtr>&);
template void ShuffleInPlace(std::vector<std::string>&);

Exam::Exam(ExamBankPtr b, int questionCount, bool randomOrder, bool randomAlternativeOrder,
           const std::string& requiredTag)
    : bank(std::move(b)) {
    // An empty bank stands in for null, so the rest of the constructor can read it without a test.
    if (!bank) bank = std::make_shared<ExamBank>();
    questions = bank->questions;
    // The limit comes from the whole bank, before the tag filter. With 10 questions, 5 wanted and
    // 3 tagged, the limit is 5, nothing more is removed and the exam has 3.
    const int count = std::clamp(questionCount, 0, static_cast<int>(questions.size()));
    if (!requiredTag.empty())
        std::erase_if(questions, [&](const QuestionPtr& q) { return !q->HasTag(requiredTag); });
    // Removing random entries after the filter draws from the tagged questions only and leaves the
    // rest in bank order.
    while (static_cast<int>(questions.size()) > count)
        questions.erase(questions.begin() + eng::Random::Range(0, static_cast<int>(questions.size())));
    if (randomOrder) {
        ShuffleInPlace(questions);
        // Alternatives are shuffled only together with the questions, and inside the question
        // objects the bank's list also points to.
        if (randomAlternativeOrder)
            for (const QuestionPtr& q : questions) ShuffleInPlace(q->alternatives);
    }
    for (const QuestionPtr& q : questions) responses[q.get()] = Response{};
}

std::string Exam::TextFile(const std::string& bankFileName) {
    std::string name = bankFileName;
    if (name.starts_with(ExamBank::kFolder)) name.erase(0, std::char_traits<char>::length(ExamBank::kFolder));
    return name;
}

std::string Exam::GetText(const std::string& id) const {
    return LanguageManager::GetMessage(TextFile(bank ? bank->fileName : ""), id, "Exams");
}

// If A is marked, marking B with onlyOneTrue leaves just B; without it both are marked. Marking
// twice adds no duplicate, and unmarking something unmarked changes nothing.
void Exam::MarkAlternative(const QuestionPtr& question, const Question::AlternativePtr& alternative, bool value,
                           bool onlyOneTrue) {
    if (!question || !alternative) return;
    auto& marks = responses[question.get()].markedTrue;
    auto it = std::find(marks.begin(), marks.end(), alternative);
    if (value && onlyOneTrue) {
        marks.assign(1, alternative);
    } else if (value) {
        if (it == marks.end()) marks.push_back(alternative);
    } else if (it != marks.end()) {
        marks.erase(it);
    }
}

// Uses find because operator[] would insert an entry; a question without a response counts as
// unmarked.
bool Exam::IsMarked(const Question& question, const Question::Alternative& alternative) const {
    auto it = responses.find(&question);
    if (it == responses.end()) return false;
    return std::any_of(it->second.markedTrue.begin(), it->second.markedTrue.end(),
                       [&](const Question::AlternativePtr& a) { return a.get() == &alternative; });
}

void Exam::PrintExam() const {
    eng::Log::Info("Exam " + (bank ? bank->id : "") + " by " + (bank ? bank->author : "") + ":");
    for (const QuestionPtr& q : questions) {
        eng::Log::Info("*********************    " + GetText(q->id) + "     *********************");
        int n = 1;
        // A marked, correct second alternative prints as "2) text(x)*".
        for (const auto& a : q->alternatives)
            eng::Log::Info(std::to_string(n++) + ") " + GetText(a->id) + "(" + (IsMarked(*q, *a) ? "x" : " ") + ")" +
                           (a->correct ? "*" : ""));
    }
}

}  // namespace tomo
