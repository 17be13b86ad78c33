#pragma once
// A thin reader over pugixml for configuration documents fetched from the
// network: child elements by name in document order, attributes as text ("" when
// missing), element text. Nothing is expanded beyond the five predefined entities
// and character references; a DOCTYPE is skipped, so declared entities stay as
// written. A malformed document is an error value.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace rt {

// One element. Keeps its document alive, so it may outlive the XmlDocument it came from.
class XmlElement {
public:
    XmlElement() = default;  // the missing element: empty name, no children, "" everywhere

    bool exists() const { return static_cast<bool>(node_); }
    std::string name() const;
    // The attribute's value, or "" when there is none.
    std::string attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const;
    // The element's own text and CDATA children, joined; not that of nested elements.
    std::string text() const;

    // Child elements with this name, in document order.
    std::vector<XmlElement> children(std::string_view name) const;
    // Every child element, in document order.
    std::vector<XmlElement> children() const;
    // The first child element with this name, or the missing element.
    XmlElement child(std::string_view name) const;

    // The element as compact XML text (for log lines).
    std::string toXmlString() const;

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node node)
        : doc_(std::move(doc)), node_(node) {}

    std::shared_ptr<const pugi::xml_document> doc_;
    pugi::xml_node node_;
};

class XmlDocument;

struct XmlParseResult {
    std::shared_ptr<const XmlDocument> document;  // null when the text is not well-formed
    std::string error;                            // what is wrong and where, when it is not
    bool ok() const { return document != nullptr; }
};

class XmlDocument {
public:
    // Whitespace-only text between elements is dropped. A document needs one root element.
    static XmlParseResult parse(std::string_view text);

    XmlElement root() const { return root_; }
    std::string toXmlString() const { return root_.toXmlString(); }

private:
    explicit XmlDocument(XmlElement root) : root_(std::move(root)) {}
    XmlElement root_;
};

using XmlDocumentPtr = std::shared_ptr<const XmlDocument>;

}  // namespace rt
