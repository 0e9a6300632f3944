/*
 * Gathers translated messages and writes them as one XML text. AddString keeps ids and language
 * words in the order they first came, and ToString walks both lists in that order, so replacing a
 * text doesn't move it.
 */
#include "shell/language/LanManDictionaryCreator.h"

#include <algorithm>

#include "engine/text/Ascii.h"
#include "engine/xml/XmlText.h"

namespace tomo {
namespace {

constexpr const char* kLineEnd = "\n";

}  // namespace

void LanManDictionaryCreator::AddString(const std::string& id, const std::string& language,
                                        const std::string& message) {
    auto it = std::find_if(tokens_.begin(), tokens_.end(), [&](auto& t) { return t.first == id; });
    if (it == tokens_.end()) it = tokens_.insert(tokens_.end(), {id, {}});
    // Upper-cased before both searches, so "pt" and "PT" share one entry. LanguageManager compares
    // these words case-sensitively with upper-case ones.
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
        out += "<message id=\"" + eng::xmltext::Attribute(id) + "\">" + kLineEnd;
        for (auto& word : languages_) {
            auto text = std::find_if(texts.begin(), texts.end(), [&](auto& t) { return t.first == word; });
            // With the flag on, a message lists the languages of the whole file: if only one id
            // has an ES text, the others get an empty ES element.
            if (text == texts.end() && !allocateAllLanguages) continue;
            out += "\t<language type=\"" + eng::xmltext::Attribute(word) + "\">" +
                   (text == texts.end() ? std::string() : eng::xmltext::Text(text->second)) + "</language>" + kLineEnd;
        }
        out += std::string("</message>") + kLineEnd;
    }
    out += std::string("</messages>") + kLineEnd;
    return out;
}

}  // namespace tomo
