#include "shell/language/LanManDictionaryCreator.h"

#include <algorithm>

#include "engine/text/Ascii.h"

namespace tomo {
namespace {

constexpr const char* kLineEnd = "\n";

// Ids and texts are escaped so that the reader gets back exactly what was added.
std::string Escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

void LanManDictionaryCreator::AddString(const std::string& id, const std::string& language,
                                        const std::string& message) {
    auto it = std::find_if(tokens_.begin(), tokens_.end(), [&](auto& t) { return t.first == id; });
    if (it == tokens_.end()) it = tokens_.insert(tokens_.end(), {id, {}});
    std::string word = eng::strings::AsciiUpper(language);
    if (std::find(languages_.begin(), languages_.end(), word) == languages_.end()) languages_.push_back(word);
    auto text = std::find_if(it->second.begin(), it->second.end(), [&](auto& t) { return t.first == word; });
    if (text == it->second.end())
        it->second.emplace_back(word, message);
    else
        text->second = message;
}

std::string LanManDictionaryCreator::ToString() const {
    std::string out = std::string("<messages>") + kLineEnd;
    for (auto& [id, texts] : tokens_) {
        out += "<message id=\"" + Escape(id) + "\">" + kLineEnd;
        for (auto& word : languages_) {
            auto text = std::find_if(texts.begin(), texts.end(), [&](auto& t) { return t.first == word; });
            if (text == texts.end() && !allocateAllLanguages) continue;
            out += "\t<language type=\"" + Escape(word) + "\">" +
                   (text == texts.end() ? std::string() : Escape(text->second)) + "</language>" + kLineEnd;
        }
        out += std::string("</message>") + kLineEnd;
    }
    out += std::string("</messages>") + kLineEnd;
    return out;
}

}  // namespace tomo
