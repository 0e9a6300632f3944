/*
 * Flattens trigger elements into a single map from step id to bank name, reporting whatever it
 * drops to the log with the origin in the message.
 */
#include "assessment/game/ExamTriggerFile.h"

#include "engine/core/Log.h"
#include "engine/xml/Xml.h"

namespace tomo {

namespace {

constexpr size_t kMaxBytes = 1u << 20;
constexpr size_t kMaxTriggers = 10000;

}  // namespace

ExamTriggers ReadExamTriggers(std::string_view xml, const std::string& origin) {
    ExamTriggers byStep;
    std::string error;
    eng::XmlOptions options;
    options.maxBytes = kMaxBytes;
    auto doc = eng::XmlDocument::Parse(xml, &error, options);
    if (!doc) {
        eng::Log::Error("Exam trigger file " + origin + " not read: " + error);
        return byStep;
    }
    for (const eng::XmlElement& trigger : doc->Descendants("trigger")) {
        auto id = trigger.attribute("id");
        if (!id) continue;
        for (const eng::XmlElement& step : trigger.children("step")) {
            // The test runs before each insertion, so once 10000 distinct steps are stored the
            // next step element ends the read, even a repeated one. The steps gathered so far are
            // still returned.
            if (byStep.size() >= kMaxTriggers) {
                eng::Log::Error("Exam trigger file " + origin + " offers too many steps; the rest are left out");
                return byStep;
            }
            std::string stepId = step.innerXml();
            // emplace leaves an existing entry untouched and reports false.
            if (!byStep.emplace(stepId, *id).second)
                eng::Log::Error("More than one exam trigger for step " + stepId + " ignored all but first.");
        }
    }
    return byStep;
}

}  // namespace tomo
