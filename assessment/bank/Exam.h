#pragma once
// One exam built from a bank: which questions (how many, which tag, in which order), the
// alternatives the user marked, and the translated texts. The questions are the bank's own
// records, so reordering or trimming their alternatives changes the bank too.
#include <map>
#include <string>
#include <vector>

#include "assessment/bank/ExamBank.h"

namespace tomo {

class Exam {
public:
    struct Response {
        std::vector<Question::AlternativePtr> markedTrue;
    };

    // The most questions an exam draws: a bank holds no more.
    static constexpr int kMostQuestions = static_cast<int>(ExamBank::kMaxQuestions);

    Exam() = default;
    // Draws with the engine's random stream.
    Exam(ExamBankPtr bank, int questionCount, bool randomOrder, bool randomAlternativeOrder,
         const std::string& requiredTag);

    ExamBankPtr bank;
    std::vector<QuestionPtr> questions;
    std::map<const Question*, Response> responses;

    // The translated text of a question or alternative identifier; empty when missing.
    std::string GetText(const std::string& id) const;
    void MarkAlternative(const QuestionPtr& question, const Question::AlternativePtr& alternative, bool value,
                         bool onlyOneTrue);
    bool IsMarked(const Question& question, const Question::Alternative& alternative) const;
    // Writes the exam to the log.
    void PrintExam() const;
    // The translation file a bank's texts come from: its resource name without "Exams/".
    static std::string TextFile(const std::string& bankFileName);
};

// Uniform shuffle of a list with the engine's random stream (Fisher-Yates).
template <class T>
void ShuffleInPlace(std::vector<T>& list);

}  // namespace tomo
