// Any bytes: parsing gives a document or an error value, and walking the
// document touches every element, attribute and text without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/services/xml_reader.h"

namespace {

size_t walk(const rt::XmlElement& element, int depth) {
    size_t seen = element.name().size() + element.text().size() + element.attribute("image").size();
    if (depth > 64) return seen;
    for (const rt::XmlElement& child : element.children()) {
        seen += walk(child, depth + 1);
        seen += element.children(child.name()).size();
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const rt::XmlParseResult parsed =
        rt::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) {
        if (parsed.error.empty()) __builtin_trap();  // a failure must say why
        return 0;
    }
    const rt::XmlElement root = parsed.document->root();
    volatile size_t sink = walk(root, 0) + root.toXmlString().size();
    (void)sink;
    return 0;
}
