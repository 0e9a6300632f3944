#pragma once
// An exam bank: a book's multiple-choice questions for one subject, read from the XML resource
// "Exams/<name>". The bank holds identifiers only; their texts are messages of the translation
// file of the same name in the folder "Exams". Banks are outside content: the reader caps the
// document's size and the number of questions, alternatives and lists, and a malformed bank is
// logged and read as empty.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class XmlElement;
}

namespace tomo {

struct Question {
    struct Alternative {
        std::string id = "0";
        float pesoCorreto = 1;
        float pesoErrado = 0;
        bool correct = false;
        bool selecionada = false;  // never set
        static std::shared_ptr<Alternative> ReadNode(const eng::XmlElement& node);
    };
    struct Answer {
        std::string id;
        std::string resposta;  // never set
        std::string correta;
        std::string tipo;
        static Answer ReadNode(const eng::XmlElement& node);
    };
    using AlternativePtr = std::shared_ptr<Alternative>;

    std::string id = "0";
    std::string reference;
    std::string style = "default";
    std::vector<std::string> recap;
    int minNResp = 0;
    int maxNResp = 1;
    std::vector<AlternativePtr> alternatives;
    std::vector<std::string> tags;
    std::vector<Answer> answers;
    std::vector<std::string> hints;

    bool HasTag(const std::string& tag) const;
    static std::shared_ptr<Question> ReadNode(const eng::XmlElement& node);
};
using QuestionPtr = std::shared_ptr<Question>;

struct ExamBank {
    // Element names of the bank file.
    static constexpr const char* kExam = "Exam";
    static constexpr const char* kTitle = "Title";
    static constexpr const char* kAuthor = "Author";
    static constexpr const char* kQuestions = "Questions";
    static constexpr const char* kQuestion = "Question";
    static constexpr const char* kFolder = "Exams/";

    // Limits for outside content.
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr size_t kMaxQuestions = 1000;
    static constexpr size_t kMaxListEntries = 64;  // alternatives, tags, answers, steps per question

    std::string id;
    std::string author;
    std::string fileName;
    std::vector<QuestionPtr> questions;

    // Fills the bank from the resource `fileName` ("Exams/<name>"); a missing resource logs
    // "File not found", a malformed one logs the file, place and reason; both leave it empty.
    void Load(const std::string& fileName);
    // Fills the bank from a document's text; `origin` names it in the log. False (and the bank
    // left empty) when the text is not a well-formed bank.
    bool Read(std::string_view xml, const std::string& origin);
};
using ExamBankPtr = std::shared_ptr<ExamBank>;

}  // namespace tomo
