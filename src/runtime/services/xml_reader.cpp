/*
 * Turns XML text into a tree that is read through small element handles. Parsing puts the pugixml
 * tree under shared ownership, and a handle made from it carries that share beside its node, so
 * going from root to children passes the share along. A lookup that finds nothing gives an empty
 * value or a default-built handle, which can be queried in turn without a check.
 */
#include "runtime/services/xml_reader.h"

namespace rt {

namespace {

// Default parsing keeps escapes and CDATA, skips DOCTYPE, comments, processing
// instructions and whitespace-only text. Declarations are never used to expand
// anything, so `&name;` of a declared entity is left as written.
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_doctype;

}  // namespace

std::string XmlElement::name() const { return node_.name(); }

std::string XmlElement::attribute(std::string_view name) const {
    // The copy supplies the terminating null that pugixml needs and a string_view may lack.
    return node_.attribute(std::string(name).c_str()).value();
}

// Tells x="" from no x at all, which attribute() reports alike as "".
bool XmlElement::hasAttribute(std::string_view name) const {
    return static_cast<bool>(node_.attribute(std::string(name).c_str()));
}

std::string XmlElement::text() const {
    std::string out;
    for (pugi::xml_node child : node_.children()) {
        // For <a>x<b>y</b>z</a> this joins "x" and "z" and leaves out "y".
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    }
    return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    const std::string wanted(name);
    for (pugi::xml_node child : node_.children(wanted.c_str())) {
        if (child.type() == pugi::node_element) out.push_back(XmlElement(doc_, child));
    }
    return out;
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    for (pugi::xml_node child : node_.children()) {
        // Text and CDATA nodes are children too, so they are filtered out here.
        if (child.type() == pugi::node_element) out.push_back(XmlElement(doc_, child));
    }
    return out;
}

XmlElement XmlElement::child(std::string_view name) const {
    pugi::xml_node found = node_.child(std::string(name).c_str());
    return found ? XmlElement(doc_, found) : XmlElement();
}

namespace {

// Appends pugixml's output to a string, with none of a stream's per-write overhead.
class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    // pugixml may deliver one element in several chunks, so each is appended by its size; the data
    // has no terminating null.
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

}  // namespace

std::string XmlElement::toXmlString() const {
    if (!node_) return {};
    std::string out;
    StringWriter writer(out);
    node_.print(writer, "", pugi::format_raw);
    return out;
}

XmlParseResult XmlDocument::parse(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        doc->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
    if (!parsed) {
        return {nullptr, std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset)};
    }
    pugi::xml_node root = doc->document_element();
    if (!root) return {nullptr, "No document element found"};
    std::shared_ptr<const pugi::xml_document> shared = doc;
    // The constructor is private, which rules out make_shared here. The root handle's share keeps
    // the tree alive after the local pointers go.
    return {std::shared_ptr<const XmlDocument>(new XmlDocument(XmlElement(shared, root))), {}};
}

}  // namespace rt
