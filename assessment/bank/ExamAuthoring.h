#pragma once
// Tools for a book's authors, placed in a scene by hand and called by nothing else: the empty
// exam manager, a bank loader to inspect a bank, the converter from older quiz files to bank
// XML and messages, and a maker of translation messages from a plain text list.
#include <string>
#include <string_view>

#include "assessment/bank/ExamBank.h"
#include "engine/core/Engine.h"

namespace tomo {

class ExamManager : public eng::Behaviour {
    TOMO_COMPONENT(ExamManager)
    static constexpr const char* objectName = "ExamManager";
    // The scene's manager, made on first use under "Managers".
    static ExamManager* Instance();
    void Initialize() {}
};

class ExamTest : public eng::Behaviour {
    TOMO_COMPONENT(ExamTest)
    std::string testExamName;
    ExamBankPtr exam;

protected:
    void Start() override;
};

class ConvertQuizToExam : public eng::Behaviour {
    TOMO_COMPONENT(ConvertQuizToExam)
    std::string xmlText;      // resource: the older quiz file
    std::string questionSkel; // resource: one question of bank XML with the placeholder "QX"
    std::string messagePrefix = "<message id=\"QX\"><language type=\"PT\">";
    std::string messageSulfix = "</language></message>\n";
    std::string tagOfQuestions = "part1";
    int skip = 1;

    // Logs the bank XML and the messages made from the quiz file.
    void DoIt();
    // The conversion itself: bank XML of every question followed by its messages.
    std::string Convert(std::string_view quizXml, std::string_view skeleton) const;
};

class ReadTxtAndCreateMessages : public eng::Behaviour {
    TOMO_COMPONENT(ReadTxtAndCreateMessages)
    std::string rawText;  // resource: lines "ID text"

    // The messages of a text: one per line that is not blank.
    static std::string Messages(std::string_view text);

protected:
    void Start() override;

private:
    eng::Routine LogLater(std::string messages);
};

// Text with the XML special characters written as entities.
std::string XmlEscape(std::string_view text);

}  // namespace tomo
