#include "panels/popups/PopUpTriggerFile.h"

#include "engine/core/Log.h"
#include "engine/xml/Xml.h"

namespace tomo {

namespace {

constexpr const char* kDefaultType = "default";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

TriggersByStep ReadPopUpTriggers(std::string_view xml, const std::string& file) {
    TriggersByStep byStep;
    std::string error;
    auto doc = eng::XmlDocument::Parse(xml, &error);
    if (!doc) {
        eng::Log::Error("Pop-up trigger file " + (file.empty() ? "" : file + " ") + "not read: " + error);
        return byStep;
    }
    const std::vector<eng::XmlElement> triggers = doc->Descendants("trigger");
    for (const eng::XmlElement& e : triggers) {
        auto id = e.attribute("id");
        if (!id || id->empty()) {
            eng::Log::Error((file.empty() ? "" : file + ": ") + "Pop-up trigger without an id skipped");
            continue;
        }
        PopUpTrigger t{*id, e.Attribute("type", kDefaultType)};
        for (const eng::XmlElement& step : e.children())
            if (step.localName() == "step") byStep[step.innerXml()].push_back(t);
    }
    return byStep;
}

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
