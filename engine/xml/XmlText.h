#pragma once
// Texts written into XML by writers that build their markup themselves (RecordXml).
//   - Element content: "&", "<" and ">" become "&amp;", "&lt;" and "&gt;" (so "]]>" and "</x>"
//     cannot appear); quotes, apostrophes, tab, LF and CR are written as they are. A reader
//     keeps CR only when it keeps line breaks (XmlOptions::keepLineBreaks).
//   - Attribute values: as element content, and '"' and "'" become "&quot;" and "&apos;" (so
//     either quote may delimit them); tab, LF and CR become "&#x9;", "&#xA;" and "&#xD;", which
//     attribute-value normalisation leaves as they are.
// Neither form can hold a text that XML 1.0 cannot: one that is not well-formed UTF-8, or holds
// NUL, another C0 control than tab, LF and CR, U+FFFE or U+FFFF (not even as a character
// reference). Holds() tells; such a text is the writer's to encode (RecordXml writes it as
// Base64 of its bytes).
#include <string>
#include <string_view>

namespace eng::xmltext {

// True when the text is well-formed UTF-8 made only of characters XML 1.0 allows.
bool Holds(std::string_view text);

void AppendText(std::string& out, std::string_view text);
void AppendAttribute(std::string& out, std::string_view value);

inline std::string Text(std::string_view text) {
    std::string out;
    AppendText(out, text);
    return out;
}

inline std::string Attribute(std::string_view value) {
    std::string out;
    AppendAttribute(out, value);
    return out;
}

}  // namespace eng::xmltext
