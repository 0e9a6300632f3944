/*
 * Turns the XML text of a bank into Question records. Load fetches the resource and passes it to
 * Read, which checks the root element, takes title and author, and lets Question::ReadNode build
 * each question with its alternatives, answers and lists. Optional parts that are missing or
 * unreadable keep the defaults of the structs, so only a document that cannot be parsed or has the
 * wrong root is refused. Lists that are too long are cut, not rejected.
 */
#include "assessment/bank/ExamBank.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/text/Strings.h"
#include "engine/xml/Xml.h"
#include "engine/xml/XmlNumber.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

namespace {

// Question element names.
constexpr const char* kIdQuestion = "IdQuestion";
constexpr const char* kReference = "Reference";
constexpr const char* kStyle = "Style";
constexpr const char* kAlternatives = "Alternatives";
// The attributes are spelled with "NRep" while the fields they fill end in "NResp"; the spelling
// here is the one looked up in the file.
constexpr const char* kMaxNRep = "maxNRep";
constexpr const char* kMinNRep = "minNRep";
constexpr const char* kAlternative = "Alternative";
constexpr const char* kTags = "Tags";
constexpr const char* kTag = "Tag";
constexpr const char* kAnswers = "Answers";
constexpr const char* kAnswer = "Answer";
constexpr const char* kRecap = "Recap";
constexpr const char* kStepId = "StepId";
constexpr const char* kHints = "Hints";
// Alternative and answer attributes.
constexpr const char* kWeightRight = "weightRight";
constexpr const char* kWeightWrong = "weightWrong";
constexpr const char* kRight = "right";
constexpr const char* kTipo = "tipo";
constexpr const char* kCorreta = "correta";

// The children of `list` named `name`, at most the list cap (a missing list is empty).
std::vector<eng::XmlElement> Entries(const eng::XmlElement& list, const char* name) {
    if (!list) return {};
    std::vector<eng::XmlElement> all = list.children(name);
    // Entries beyond the cap are dropped without a log line, unlike surplus questions in Read.
    if (all.size() > ExamBank::kMaxListEntries) all.resize(ExamBank::kMaxListEntries);
    return all;
}

std::vector<std::string> Texts(const eng::XmlElement& list, const char* name) {
    std::vector<std::string> out;
    for (const eng::XmlElement& e : Entries(list, name)) out.push_back(e.innerText());
    return out;
}

// The field is changed only by a number that parses and fits an int. An absent attribute, other
// text or a value such as 3000000000 leaves the default the caller's struct came with.
void ReadInt(const eng::XmlElement& e, const char* attribute, int& field) {
    auto text = e.attribute(attribute);
    if (!text) return;
    auto v = eng::xmlnum::ParseInteger(eng::strings::Trim(*text));
    if (v && *v >= INT_MIN && *v <= INT_MAX) field = static_cast<int>(*v);
}

void ReadFloat(const eng::XmlElement& e, const char* attribute, float& field) {
    auto text = e.attribute(attribute);
    if (!text) return;
    if (auto v = eng::xmlnum::ParseFloat(eng::strings::Trim(*text))) field = *v;
}

// "right": absent or empty is false; true/false/1/0 (blanks around ignored) are that value;
// anything else is true.
bool ReadRight(const eng::XmlElement& e) {
    std::string text = eng::strings::Trim(e.Attribute(kRight));
    if (text.empty()) return false;
    std::string lower = text;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // outside ASCII can have in a plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "false" || lower == "0") return false;
    return true;
}

}  // namespace

// The identifier is the element's text, while the weights and the right mark are attributes.
// Without weight attributes an alternative counts 1 when right and 0 when wrong.
std::shared_ptr<Question::Alternative> Question::Alternative::ReadNode(const eng::XmlElement& node) {
    auto a = std::make_shared<Alternative>();
    a->id = node.innerText();
    ReadFloat(node, kWeightRight, a->pesoCorreto);
    ReadFloat(node, kWeightWrong, a->pesoErrado);
    a->correct = ReadRight(node);
    return a;
}

// Both attributes are kept as the text they have in the file; nothing here interprets them.
Question::Answer Question::Answer::ReadNode(const eng::XmlElement& node) {
    Answer a;
    a.id = node.innerText();
    a.correta = node.Attribute(kCorreta);
    a.tipo = node.Attribute(kTipo);
    return a;
}

std::shared_ptr<Question> Question::ReadNode(const eng::XmlElement& node) {
    auto q = std::make_shared<Question>();
    if (auto e = node.child(kIdQuestion)) q->id = e.innerText();
    if (auto e = node.child(kReference)) q->reference = e.innerText();
    // An empty Style element counts as a missing one, so the style stays "default". Identifier and
    // reference differ: an element that is present but empty does overwrite them.
    if (auto e = node.child(kStyle); e && !e.innerText().empty()) q->style = e.innerText();
    q->tags = Texts(node.child(kTags), kTag);
    eng::XmlElement alternatives = node.child(kAlternatives);
    if (alternatives) {
        // A question without these attributes keeps 0 as its minimum and 1 as its maximum. The two
        // are not compared with each other here.
        ReadInt(alternatives, kMinNRep, q->minNResp);
        ReadInt(alternatives, kMaxNRep, q->maxNResp);
    }
    // No check is needed for a missing parent element, because Entries returns an empty list for
    // it.
    for (const eng::XmlElement& e : Entries(alternatives, kAlternative)) q->alternatives.push_back(Alternative::ReadNode(e));
    for (const eng::XmlElement& e : Entries(node.child(kAnswers), kAnswer)) q->answers.push_back(Answer::ReadNode(e));
    q->recap = Texts(node.child(kRecap), kStepId);
    q->hints = Texts(node.child(kHints), kStepId);
    return q;
}

bool Question::HasTag(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

void ExamBank::Load(const std::string& name) {
    fileName = name;
    std::optional<std::string> text = QorResources::LoadText(name);
    if (!text) {
        eng::Log::Error("File not found");
        return;
    }
    Read(*text, name);
}

bool ExamBank::Read(std::string_view xml, const std::string& origin) {
    // Old content is cleared before parsing, so a failed read cannot leave questions of an earlier
    // document behind.
    id.clear();
    author.clear();
    questions.clear();
    std::string error;
    eng::XmlOptions options;
    options.maxBytes = kMaxBytes;
    auto doc = eng::XmlDocument::Parse(xml, &error, options);
    // When parsing fails this is an empty element, which the test below refuses even if the parser
    // gave no reason.
    eng::XmlElement exam = doc ? doc->root() : eng::XmlElement();
    if (doc && (!exam || exam.localName() != kExam)) error = "the document is not an \"Exam\"";
    if (!error.empty() || !exam) {
        eng::Log::Error("Exam bank " + origin + " not read: " + (error.empty() ? "empty document" : error));
        return false;
    }
    if (auto e = exam.child(kTitle)) id = e.innerText();
    if (auto e = exam.child(kAuthor)) author = e.innerText();
    eng::XmlElement list = exam.child(kQuestions);
    // A bank without a Questions element is still well formed: the result is true with no
    // questions, so callers must check the list themselves.
    if (!list) return true;
    std::vector<eng::XmlElement> all = list.children(kQuestion);
    if (all.size() > kMaxQuestions) {
        eng::Log::Warning("Exam bank " + origin + " has more than " + std::to_string(kMaxQuestions) +
                          " questions; the rest are left out");
        // The first 1000 questions in document order are kept, and the cut comes before any of the
        // others is built.
        all.resize(kMaxQuestions);
    }
    for (const eng::XmlElement& e : all) questions.push_back(Question::ReadNode(e));
    return true;
}

}  // namespace tomo
