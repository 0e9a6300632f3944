// Any bytes through the XML reader and every accessor of the resulting tree.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/xml/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    eng::XmlOptions options;
    // The input's length picks the option, so both settings are covered without spending a byte on
    // it: 4 bytes keep whitespace, 5 do not.
    options.keepWhitespace = size % 2 == 0;
    auto doc = eng::XmlDocument::Parse(text, &error, options);
    if (!doc) return 0;
    for (const auto& e : doc->Descendants("a")) {
        (void)e.innerXml();
        (void)e.attributes();
        (void)e.parent().localName();
    }
    (void)doc->root().innerText();
    (void)doc->root().outerXml();
    // The calls on the root run for each document that parses, whether or not it has an "a"
    // element.
    for (const auto& c : doc->root().children()) (void)c.prefix();
    return 0;
}
