#pragma once
// The pop-up test scene "Lab" (overlay canvas, top bar, track T: a b c in Lab, o in Other) with
// helpers that write exam banks, their texts and the scene's exam trigger file.
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/panels/popups/PopUpFixture.h"

namespace tomo::test {

// One question of a bank: id, tags, alternatives (id, right), recap steps.
struct BankQuestion {
    std::string id;
    std::vector<std::string> tags;
    std::vector<std::pair<std::string, bool>> alternatives;
    std::vector<std::string> recap;
};

inline std::string BankXml(const std::vector<BankQuestion>& questions, const std::string& title = "Bank") {
    std::string xml = "<Exam><Title>" + title + "</Title><Author>Ana</Author><Questions>";
    for (const BankQuestion& q : questions) {
        xml += "<Question><IdQuestion>" + q.id + "</IdQuestion><Tags>";
        for (const auto& t : q.tags) xml += "<Tag>" + t + "</Tag>";
        xml += "</Tags><Alternatives>";
        for (const auto& [id, right] : q.alternatives)
            xml += "<Alternative right=\"" + std::string(right ? "true" : "") + "\">" + id + "</Alternative>";
        xml += "</Alternatives><Answers/><Recap>";
        for (const auto& s : q.recap) xml += "<StepId>" + s + "</StepId>";
        xml += "</Recap><Hints/></Question>";
    }
    // The bank's texts live in the same document: each id's text is "text of <id>".
    for (const BankQuestion& q : questions) {
        xml += "<message id=\"" + q.id + "\"><language type=\"EN\">text of " + q.id + "</language></message>";
        for (const auto& a : q.alternatives)
            xml += "<message id=\"" + a.first + "\"><language type=\"EN\">text of " + a.first + "</language></message>";
    }
    return xml + "</Questions></Exam>";
}

// Question Q<n> with alternatives Q<n>A.. of which the one at `right` is correct.
inline BankQuestion Q(int n, int alternatives = 5, int right = 0, std::vector<std::string> tags = {},
                      std::vector<std::string> recap = {}) {
    BankQuestion q{"Q" + std::to_string(n), std::move(tags), {}, std::move(recap)};
    for (int i = 0; i < alternatives; ++i)
        q.alternatives.emplace_back(q.id + static_cast<char>('A' + i), i == right);
    return q;
}

class AssessmentTest : public PopUpTest {
protected:
    AssessmentTest() { eng::Random::InitState(7); }
    void Bank(const std::string& name, const std::vector<BankQuestion>& questions) {
        Resource("Exams/" + name + ".xml", BankXml(questions, name));
    }
    void ExamTriggers(const std::string& xml) { Resource("Translation/ExamTriggersLab.xml", xml); }
    void SampleTemplate(const std::string& name) { CopyFromBook("Style-Default/" + name + ".tpl.json"); }
};

}  // namespace tomo::test
