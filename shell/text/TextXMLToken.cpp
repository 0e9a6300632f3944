/*
 * Looks a token up in the language manager and writes the message to an interface text: on waking,
 * when the token is set, and on every update while autoUpdate is on. The rich kind overrides only
 * GetText, so the inherited UpdateText shows its converted text.
 */
#include "shell/text/TextXMLToken.h"

#include "engine/core/types/TypeBuilder.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(TextXMLToken, eng::Behaviour, fields(targetText, token, tagFileName, autoUpdate),
              methods(UpdateText, SetToken, Clear, SetNameAsToken))
TOMO_REGISTER(TextXMLTokenRich, TextXMLToken)

void TextXMLToken::Awake() {
    if (!targetText) targetText = GetComponent<eng::Text>();
    UpdateText();
}

void TextXMLToken::Update() {
    if (autoUpdate) UpdateText();
}

void TextXMLToken::UpdateText() {
    if (auto* t = targetText.get()) t->SetText(GetText());
}

void TextXMLToken::SetToken(const std::string& value) {
    token = value;
    UpdateText();
}

void TextXMLToken::Clear() { SetToken(""); }

// Changes the token only; the shown text follows at the next UpdateText.
void TextXMLToken::SetNameAsToken() { token = gameObject()->name; }

std::string TextXMLToken::GetText() {
    // An empty token gives an empty text without a lookup, which is what Clear relies on.
    if (token.empty()) return "";
    if (tagFileName.empty()) return LanguageManager::GetMessage(token);
    return LanguageManager::GetMessage(tagFileName, token, "Translation");
}

std::string TextXMLTokenRich::ConvertBrackets(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash counts only directly before a bracket. Before another character, or at the
        // end of the text, it is copied like the rest.
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '[' || text[i + 1] == ']')) {
            // Steps over the bracket too, so the next turn does not convert it.
            out += text[++i];
        } else if (c == '[') {
            out += '<';
        } else if (c == ']') {
            out += '>';
        } else {
            out += c;
        }
    }
    return out;
}

// Conversion comes after the lookup, so the brackets belong in the translated message and not in
// the token.
std::string TextXMLTokenRich::GetText() { return ConvertBrackets(TextXMLToken::GetText()); }

}  // namespace tomo
