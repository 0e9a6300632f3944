/*
 * Builds bank XML and translation messages out of text resources and writes the result to the log;
 * nothing is saved to a file. Both makers load their resource, hand the text to a function that
 * only returns a string, and log that string. The converter fills a question skeleton by plain
 * text replacement, not through an XML tree, so the exact spelling inside the skeleton matters.
 * Quiz texts, tags and list lines pass through XmlEscape on their way into the output.
 */
#include "assessment/bank/ExamAuthoring.h"

#include <cstdint>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/routines/Routine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Strings.h"
#include "engine/xml/Xml.h"
#include "engine/xml/XmlText.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

TOMO_REGISTER(ExamManager, eng::Behaviour)
TOMO_REGISTER(ExamTest, eng::Behaviour, fields(testExamName))
TOMO_REGISTER(ConvertQuizToExam, eng::Behaviour,
              fields(xmlText, questionSkel, messagePrefix, messageSulfix, tagOfQuestions, skip), methods(DoIt))
TOMO_REGISTER(ReadTxtAndCreateMessages, eng::Behaviour, fields(rawText))

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would never end.
    if (from.empty()) return;
    // The search goes on behind the inserted text. With an empty tag "<Tag></Tag>" is replaced by
    // itself, and searching from the same place again would loop for ever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Maps answer positions 0 to 4 to letters, for the alternative marked right and for the message
// identifiers alike, so the two agree.
constexpr const char* kLetters = "ABCDE";

}  // namespace

std::string XmlEscape(std::string_view text) { return eng::xmltext::Attribute(text); }

ExamManager* ExamManager::Instance() {
    LessonInterface* init = interface_hooks::Instance();
    return eng::FindOrCreateInstance<ExamManager>(
               {.objectName = objectName, .create = true, .parent = init ? init->InterfaceObject() : nullptr})
        .instance;
}

void ExamTest::Start() {
    exam = std::make_shared<ExamBank>();
    exam->Load(ExamBank::kFolder + testExamName);
}

std::string ConvertQuizToExam::Convert(std::string_view quizXml, std::string_view skeleton) const {
    std::string error;
    auto doc = eng::XmlDocument::Parse(quizXml, &error, {.maxBytes = ExamBank::kMaxBytes});
    if (!doc) {
        eng::Log::Error("Quiz file not read: " + error);
        return "";
    }
    std::string out;
    int i = 0;
    for (const eng::XmlElement& q : doc->Descendants("Question")) {
        if (i >= static_cast<int>(ExamBank::kMaxQuestions)) break;
        // The value of skip is the number of the first question, so 1 gives Q1, Q2 and so on. The
        // sum is made in 64 bits because a large skip could overflow an int.
        const std::string id = "Q" + std::to_string(static_cast<int64_t>(i++) + skip);
        std::string question(skeleton);
        const std::string right = eng::strings::Trim(q.child("rightAnswer").innerText());
        if (right.size() == 1 && right[0] >= '0' && right[0] <= '4') {
            // This has to run while the skeleton still says "QX". A right answer of 2 looks for
            // right="">QXC< and sets it to true; any text other than one digit from 0 to 4 marks
            // nothing.
            const std::string alternative = std::string("QX") + kLetters[right[0] - '0'];
            ReplaceAll(question, "right=\"\">" + alternative + "<", "right=\"true\">" + alternative + "<");
        }
        ReplaceAll(question, "QX", id);
        // An empty tag element can be written in two ways, and the text replacement needs a pass
        // for each.
        ReplaceAll(question, "<Tag></Tag>", "<Tag>" + XmlEscape(tagOfQuestions) + "</Tag>");
        ReplaceAll(question, "<Tag/>", "<Tag>" + XmlEscape(tagOfQuestions) + "</Tag>");
        out += question + "\n";
        auto message = [&](const std::string& messageId, const std::string& text) {
            // Only the copied prefix has its placeholder filled, so a "QX" inside the quiz text
            // itself stays as it is.
            std::string prefix = messagePrefix;
            ReplaceAll(prefix, "QX", messageId);
            out += prefix + XmlEscape(text) + messageSulfix;
        };
        message(id, eng::strings::Trim(q.child("questionText").innerText()));
        int letter = 0;
        for (const eng::XmlElement& answer : q.child("answers").children("string")) {
            // There are only five letters, so further answers get no message.
            if (letter >= 5) break;
            message(id + kLetters[letter++], answer.innerText());
        }
    }
    return out;
}

void ConvertQuizToExam::DoIt() {
    auto quiz = QorResources::LoadText(xmlText);
    auto skeleton = QorResources::LoadText(questionSkel);
    if (!quiz || !skeleton) {
        eng::Log::Error("File not found");
        return;
    }
    eng::Log::Info(Convert(*quiz, *skeleton));
}

std::string ReadTxtAndCreateMessages::Messages(std::string_view text) {
    std::string out;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::string trimmed = eng::strings::Trim(line);
        if (trimmed.empty()) continue;
        const size_t blank = trimmed.find(' ');
        const std::string id = trimmed.substr(0, blank);
        std::string body = blank == std::string::npos ? "" : trimmed.substr(blank + 1);
        // The bare marker gets the line's own identifier: "Q1 Look [IMG]" becomes the body "Look
        // [IMG:Q1]", the form the game show reads its image names from.
        ReplaceAll(body, "[IMG]", "[IMG:" + id + "]");
        out += "<Message id=\"" + XmlEscape(id) + "\"><language type=\"PT\">" + XmlEscape(body) + "</language></Message>\n";
    }
    return out;
}

void ReadTxtAndCreateMessages::Start() {
    auto text = QorResources::LoadText(rawText);
    if (!text) {
        eng::Log::Error("File not found");
        return;
    }
    StartRoutine(LogLater(Messages(*text)), "log");
}

// The text is taken by value so that the routine owns it across the wait; a reference to the
// caller's temporary would dangle by the next frame.
eng::Routine ReadTxtAndCreateMessages::LogLater(std::string messages) {
    co_await eng::NextFrame();
    eng::Log::Info(messages);
}

}  // namespace tomo
