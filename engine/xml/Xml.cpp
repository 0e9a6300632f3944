/*
 * Parses XML text with pugixml and gives read access to it through XmlDocument and XmlElement. An
 * element is a small handle: a node pointer together with the document it belongs to. A handle
 * without a node is valid and answers with empty names, texts and lists, so lookups can be chained
 * without a check at each step. Element lookups by name accept a name with or without its prefix,
 * while attributes must match in full.
 */
#include "engine/xml/Xml.h"

#include <sstream>

#include <pugixml.hpp>

namespace eng {
namespace {

// Every node below `top` in document order, walked without recursion so that deep documents
// cannot exhaust the stack.
template <class Fn>
void WalkBelow(pugi::xml_node top, Fn&& fn) {
    // Goes down to the first child, or else climbs until a node has a next sibling. For a holding
    // b and d, with c inside b, the order is b, c, d; a itself is not visited.
    pugi::xml_node n = top.first_child();
    while (n) {
        fn(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != top && !n.next_sibling()) n = n.parent();
        // Back at the top the walk is done; going on would run into the siblings of `top`.
        if (n == top) break;
        n = n.next_sibling();
    }
}

// XmlElement keeps its node as an untyped pointer; this wraps it in pugixml's handle again, which
// copies no node.
pugi::xml_node Node(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

std::string_view LocalPart(std::string_view name) {
    auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Wanted "item" matches both "item" and "x:item", but wanted "x:item" needs that prefix as
// written. Namespace addresses are not compared.
bool NameMatches(pugi::xml_node n, std::string_view wanted) {
    std::string_view name = n.name();
    return name == wanted || LocalPart(name) == wanted;
}

std::string Location(std::string_view text, ptrdiff_t offset) {
    int line = 1, column = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// A declared entity is refused outright; an undeclared one cannot be expanded either.
bool CheckDoctype(const pugi::xml_document& doc, std::string* error) {
    // Relies on Parse setting parse_doctype; without that flag pugixml keeps no doctype node and
    // there would be nothing to find.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype && std::string_view(n.value()).find("<!ENTITY") != std::string_view::npos)
            return Fail(error, "entity declarations are not allowed");
    return true;
}

}  // namespace

std::string XmlElement::name() const { return node_ ? Node(node_).name() : ""; }
std::string XmlElement::localName() const { return std::string(LocalPart(name())); }
ptrdiff_t XmlElement::sourceOffset() const { return node_ ? Node(node_).offset_debug() : -1; }
std::string XmlElement::prefix() const {
    std::string n = name();
    auto colon = n.find(':');
    return colon == std::string::npos ? std::string() : n.substr(0, colon);
}

// Tells a missing attribute (nullopt) from one present but empty.
std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a : Node(node_).attributes())
        if (std::string_view(a.name()) == name) return std::string(a.value());
    return std::nullopt;
}

// The fallback stands in only for a missing attribute; an empty one gives an empty string.
std::string XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
    auto a = attribute(name);
    return a ? *a : std::string(fallback);
}

std::vector<std::pair<std::string, std::string>> XmlElement::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (node_)
        for (pugi::xml_attribute a : Node(node_).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

XmlElement XmlElement::parent() const {
    if (!node_) return {};
    pugi::xml_node p = Node(node_).parent();
    // Above the root element stands pugixml's document node, so the root's parent comes back as an
    // empty handle.
    if (!p || p.type() != pugi::node_element) return {};
    return XmlElement(doc_, p.internal_object());
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node c : Node(node_).children())
        if (c.type() == pugi::node_element) out.push_back(XmlElement(doc_, c.internal_object()));
    return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node c : Node(node_).children())
        if (c.type() == pugi::node_element && NameMatches(c, name)) out.push_back(XmlElement(doc_, c.internal_object()));
    return out;
}

XmlElement XmlElement::child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node c : Node(node_).children())
        if (c.type() == pugi::node_element && NameMatches(c, name)) return XmlElement(doc_, c.internal_object());
    return {};
}

// Gives matches at any depth in document order, without the element itself; a match inside another
// match is listed too.
std::vector<XmlElement> XmlElement::Descendants(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    WalkBelow(Node(node_), [&](pugi::xml_node n) {
        if (n.type() == pugi::node_element && NameMatches(n, name)) out.push_back(XmlElement(doc_, n.internal_object()));
    });
    return out;
}

// Joins text and CDATA from all depths: "<a>x<b>y</b>z</a>" gives "xyz".
std::string XmlElement::innerText() const {
    std::string out;
    if (!node_) return out;
    WalkBelow(Node(node_), [&](pugi::xml_node n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    });
    return out;
}

std::string XmlElement::innerXml() const {
    std::ostringstream out;
    // The raw format adds no indentation or line breaks between the nodes.
    if (node_)
        for (pugi::xml_node c : Node(node_).children()) c.print(out, "", pugi::format_raw);
    return out.str();
}

std::string XmlElement::outerXml() const {
    std::ostringstream out;
    if (node_) Node(node_).print(out, "", pugi::format_raw);
    return out.str();
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* error, const XmlOptions& options) {
    // Checked first, before pugixml allocates anything for the text.
    if (text.size() > options.maxBytes) {
        Fail(error, "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                        std::to_string(options.maxBytes));
        return std::nullopt;
    }
    // Removed before loading, so that error columns and sourceOffset do not count its three bytes.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    auto doc = std::make_shared<pugi::xml_document>();
    // The single flag keeps text of white space alone when it is its element's only child, as in
    // "<a> </a>", and drops the indentation between elements.
    unsigned flags = pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
    if (options.keepLineBreaks) flags &= ~pugi::parse_eol;
    // Replaces the single flag by the one that keeps white space between elements as well.
    if (options.keepWhitespace) flags = (flags & ~pugi::parse_ws_pcdata_single) | pugi::parse_ws_pcdata;
    pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!r) {
        Fail(error, Location(text, r.offset) + ": " + r.description());
        return std::nullopt;
    }
    if (!CheckDoctype(*doc, error)) return std::nullopt;
    if (!doc->document_element()) {
        Fail(error, "no root element");
        return std::nullopt;
    }
    XmlDocument out;
    out.doc_ = std::move(doc);
    return out;
}

XmlElement XmlDocument::root() const {
    if (!doc_) return {};
    return XmlElement(doc_, doc_->document_element().internal_object());
}

std::vector<XmlElement> XmlDocument::Descendants(std::string_view name) const {
    XmlElement r = root();
    std::vector<XmlElement> out;
    if (!r) return out;
    // The root is tested on its own, because XmlElement::Descendants leaves out the element it
    // starts from; added first, it keeps document order.
    if (NameMatches(pugi::xml_node(static_cast<pugi::xml_node_struct*>(r.node_)), name)) out.push_back(r);
    auto rest = r.Descendants(name);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

}  // namespace eng
