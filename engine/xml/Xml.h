#pragma once
// Read-only XML documents for content files. Document type declarations are never expanded:
// a document that declares entities is refused, and a reference to any other entity than the
// five predefined ones stays as literal text, so neither "billion laughs" nor external entities
// can do anything. Input above the
// size limit is refused before parsing.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace eng {

struct XmlOptions {
    size_t maxBytes = 16u << 20;     // larger input is refused
    bool keepLineBreaks = false;     // true keeps "\r\n" as written instead of "\n"
    // Text made only of white space is dropped between elements unless it is an element's only
    // content; true keeps it everywhere (for mixed content such as rich text).
    bool keepWhitespace = false;
};

class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }

    std::string name() const;       // as written, "svg:rect"
    std::string localName() const;  // without its prefix, "rect"
    std::string prefix() const;     // "svg", or empty
    // Where the element's name starts in the text parsed (after a leading byte order mark), for
    // messages that give a line; -1 when unknown.
    ptrdiff_t sourceOffset() const;

    std::optional<std::string> attribute(std::string_view name) const;
    std::string Attribute(std::string_view name, std::string_view fallback = {}) const;
    std::vector<std::pair<std::string, std::string>> attributes() const;

    XmlElement parent() const;
    std::vector<XmlElement> children() const;                      // child elements only
    std::vector<XmlElement> children(std::string_view name) const;  // by name or local name
    XmlElement child(std::string_view name) const;                  // the first, or empty
    // Every descendant element with that name or local name, in document order.
    std::vector<XmlElement> Descendants(std::string_view name) const;

    std::string innerText() const;  // all text below, entities decoded
    std::string innerXml() const;   // the markup of the children, as text
    std::string outerXml() const;

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<pugi::xml_document> doc, void* node) : doc_(std::move(doc)), node_(node) {}
    std::shared_ptr<pugi::xml_document> doc_;  // keeps the tree alive
    void* node_ = nullptr;                     // pugi::xml_node_struct*
};

class XmlDocument {
public:
    // Parses UTF-8 text (a leading byte order mark is skipped). On failure returns nullopt and
    // sets `error` to "line L, column C: reason".
    static std::optional<XmlDocument> Parse(std::string_view text, std::string* error = nullptr,
                                            const XmlOptions& options = {});

    XmlElement root() const;
    // Every element with that name or local name, at any depth.
    std::vector<XmlElement> Descendants(std::string_view name) const;

private:
    std::shared_ptr<pugi::xml_document> doc_;
};

}  // namespace eng
