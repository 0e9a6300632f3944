/*
 * Reads a trigger document into a map from step id to the triggers of that step, so that selecting
 * a step needs one lookup. A trigger with an id is copied into the list of each step child it has;
 * given a file name, TriggerCheck also warns about odd types and unknown steps without dropping
 * anything. The type is stored as plain text, and KindOf and PedagogicalIcon interpret it on
 * demand.
 */
#include "panels/popups/PopUpTriggerFile.h"

#include "engine/core/Log.h"
#include "engine/xml/Xml.h"
#include "lessons/TrackManager.h"
#include "shell/files/BookWarnings.h"

#include <optional>

namespace tomo {

namespace {

constexpr const char* kDefaultType = "default";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The types a trigger is meant to be of; any other is read as a tip.
constexpr std::string_view kTypes[] = {kDefaultType, "tip", "knowMore", "pedagogical", "pedagogical:anchor",
                                       "pedagogical:peek"};

bool KnownType(const std::string& type) {
    for (std::string_view t : kTypes)
        if (type == t) return true;
    // Same substring test as in KindOf, so "pedagogical:other" draws no warning although the list
    // lacks it.
    return Contains(type, "pedagogical");
}

// Warnings about one trigger of the book's file: where it is, and what it is read as.
struct TriggerCheck {
    std::string_view body;  // the text parsed
    // Borrowed, like body: a check must not outlive the arguments of ReadPopUpTriggers.
    const std::string& file;

    std::string At(const eng::XmlElement& e) const {
        const ptrdiff_t offset = e.sourceOffset();
        // A negative offset counts as 0, because the cast would otherwise make it a huge position.
        return file + ": line " + std::to_string(bookwarnings::LineAt(body, offset < 0 ? 0 : static_cast<size_t>(offset)));
    }
    void Type(const eng::XmlElement& e, const PopUpTrigger& t) const {
        if (KnownType(t.type)) return;
        std::string known;
        for (std::string_view k : kTypes)
            if (k != kDefaultType) known += (known.empty() ? "\"" : ", \"") + std::string(k) + "\"";
        bookwarnings::Once(At(e) + ": trigger \"" + t.id + "\" is of the type \"" + t.type + "\", none of " + known +
                           ": it is taken as a tip");
    }
    void Step(const eng::XmlElement& e, const PopUpTrigger& t, const std::string& step) const {
        if (TrackManager::instance().HasStepInAnyTrack(step)) return;
        bookwarnings::Once(At(e) + ": trigger \"" + t.id + "\" names the step \"" + step +
                           "\", which is in no track: it never shows");
    }
};

}  // namespace

TriggersByStep ReadPopUpTriggers(std::string_view xml, const std::string& file) {
    TriggersByStep byStep;
    std::string error;
    auto doc = eng::XmlDocument::Parse(xml, &error);
    if (!doc) {
        eng::Log::Error("Pop-up trigger file " + (file.empty() ? "" : file + " ") + "not read: " + error);
        return byStep;
    }
    // Lines are counted in the text after a UTF-8 byte order mark, if there is one.
    std::string_view body = xml.substr(0, 3) == "\xEF\xBB\xBF" ? xml.substr(3) : xml;
    std::optional<TriggerCheck> check;
    if (!file.empty()) check.emplace(TriggerCheck{body, file});
    const std::vector<eng::XmlElement> triggers = doc->Descendants("trigger");
    for (const eng::XmlElement& e : triggers) {
        auto id = e.attribute("id");
        if (!id || id->empty()) {
            eng::Log::Error((file.empty() ? "" : file + ": ") + "Pop-up trigger without an id skipped");
            continue;
        }
        PopUpTrigger t{*id, e.Attribute("type", kDefaultType)};
        if (check) check->Type(e, t);
        for (const eng::XmlElement& step : e.children()) {
            if (step.localName() != "step") continue;
            // A step named by two triggers gets both, and a trigger naming a step twice is listed
            // twice. The key is the inner XML, not trimmed here.
            byStep[step.innerXml()].push_back(t);
            if (check) check->Step(step, t, step.innerXml());
        }
    }
    return byStep;
}

// Pedagogical is matched by substring, knowMore only as the whole string: "pedagogical:peek" is
// Pedagogical, "knowMore:x" and "default" are Tip.
TriggerKind KindOf(const PopUpTrigger& trigger) {
    if (Contains(trigger.type, "pedagogical")) return TriggerKind::Pedagogical;
    if (trigger.type == "knowMore") return TriggerKind::KnowMore;
    return TriggerKind::Tip;
}

const char* PedagogicalIcon(const std::string& type) {
    if (Contains(type, ":anchor")) return "AnchorBtn";
    if (Contains(type, ":peek")) return "PeekBtn";
    return "DiveBtn";
}

}  // namespace tomo
