#pragma once
// Sections of a text resource by key: a line "#key" opens a section.
#include <map>
#include <string>

#include "engine/core/objects/Component.h"

namespace tomo {

class TextTokenHandler : public eng::Behaviour {
    TOMO_COMPONENT(TextTokenHandler)
    std::string contentHtml;  // the text resource's path; empty when unset
    std::string presetPrefix;

    std::string GetInfo(const std::string& id);
    // Parses a text into sections (public for tools and tests).
    static std::map<std::string, std::string> Parse(const std::string& text);

protected:
    void Start() override;

private:
    void Initialize();
    std::map<std::string, std::string> content_;
    bool initialized_ = false;
};

}  // namespace tomo
