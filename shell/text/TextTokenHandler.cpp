/*
 * Loads a text resource, splits it into sections by key and answers lookups by prefixed id. The
 * load happens once, in Start or in the first GetInfo, whichever comes first.
 */
#include "engine/text/Strings.h"
#include "shell/text/TextTokenHandler.h"

#include "engine/core/types/TypeBuilder.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

TOMO_REGISTER(TextTokenHandler, eng::Behaviour, fields(contentHtml, presetPrefix))

std::map<std::string, std::string> TextTokenHandler::Parse(const std::string& text) {
    std::map<std::string, std::string> sections;
    std::string key, body;
    bool open = false;
    auto store = [&] {
        // A repeated key keeps its last body. A bare "#" has an empty key, so it ends the section
        // before it and its own lines are dropped.
        if (open && !key.empty()) sections[key] = body;
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = eng::strings::Trim(text.substr(start, end - start));
        if (!line.empty() && line[0] == '#') {
            store();
            key = line.substr(1);
            body.clear();
            open = true;
        } else if (open) {
            // Lines are trimmed and joined with nothing between them: "#a", " x " and "y" give
            // section "a" the body "xy". Lines before the first key are ignored.
            body += line;
        }
        start = end + 1;
    }
    store();
    return sections;
}

void TextTokenHandler::Start() {
    if (!initialized_) {
        if (contentHtml.empty()) {
            eng::Destroy(this);
            return;
        }
        Initialize();
    }
}

void TextTokenHandler::Initialize() {
    // A resource that cannot be loaded counts as an empty text and the flag is set all the same,
    // so it is not tried again.
    content_ = Parse(QorResources::LoadText(contentHtml).value_or(""));
    initialized_ = true;
}

std::string TextTokenHandler::GetInfo(const std::string& id) {
    // Another component may ask before Start has run, so the lookup loads the sections itself.
    if (!initialized_ && !contentHtml.empty()) Initialize();
    auto it = content_.find(presetPrefix + id);
    return it == content_.end() ? std::string() : it->second;
}

}  // namespace tomo
