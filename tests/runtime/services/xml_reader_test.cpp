/*
 * Checks XML reading through parse results and element handles: a parse yields either a document
 * or an error text, and lookups that match nothing give empty values. rootOf turns markup into a
 * root element for tests that expect a good parse, while the malformed-input and lifetime tests
 * inspect the parse result themselves. The tests share no state.
 */
#include "runtime/services/xml_reader.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// A failed parse is reported with EXPECT, since gtest's ASSERT macros need a void function, and a
// default XmlElement goes back so that the caller's own checks still run.
XmlElement rootOf(std::string_view text) {
    XmlParseResult parsed = XmlDocument::parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.ok() ? parsed.document->root() : XmlElement();
}

// An element without the attribute contributes an empty string, so out[i] belongs to elements[i].
std::vector<std::string> attributes(const std::vector<XmlElement>& elements, std::string_view name) {
    std::vector<std::string> out;
    out.reserve(elements.size());
    for (const XmlElement& e : elements) out.push_back(e.attribute(name));
    return out;
}

TEST(XmlReader, ChildrenByNameKeepDocumentOrderAcrossInterleavedSiblings) {
    const XmlElement root = rootOf(R"(<anything>
        <banner_config><banner image="b1"/></banner_config>
        <more_games><game name="one" new_tag="true"/><other/><game name="two"/></more_games>
        <banner_config><banner image="b2"/><banner image="b3"/></banner_config>
        <more_games><game name="ignored"/></more_games>
    </anything>)");
    EXPECT_EQ(root.name(), "anything");
    std::vector<std::string> banners;
    for (const XmlElement& config : root.children("banner_config"))
        for (const std::string& image : attributes(config.children("banner"), "image")) banners.push_back(image);
    EXPECT_EQ(banners, (std::vector<std::string>{"b1", "b2", "b3"}));
    // child takes the first more_games, so the game named "ignored" in the second one stays out of
    // the list.
    const std::vector<XmlElement> games = root.child("more_games").children("game");
    EXPECT_EQ(attributes(games, "name"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(attributes(games, "new_tag"), (std::vector<std::string>{"true", ""}));
    // attribute returns an empty string for a missing attribute, so hasAttribute is needed to tell
    // missing from empty.
    EXPECT_FALSE(games[1].hasAttribute("new_tag"));
    EXPECT_EQ(root.children().size(), 4u);  // whitespace between elements is no child
}

TEST(XmlReader, MissingElementsReadAsEmpty) {
    const XmlElement root = rootOf("<r><a x='1'/></r>");
    const XmlElement missing = root.child("nothing");
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.attribute("x"), "");
    EXPECT_EQ(missing.text(), "");
    EXPECT_TRUE(missing.children("a").empty());
    EXPECT_EQ(root.child("a").attribute("y"), "");
}

// Text inside a nested element is left out, and the pieces around it join with no separator, as
// the "beforeafter" case shows.
TEST(XmlReader, TextJoinsOwnTextAndCdataWithEscapesResolved) {
    struct Case {
        const char* xml;
        const char* text;
    };
    const Case cases[] = {
        {"<testMode>true</testMode>", "true"},
        {"<t> true </t>", " true "},  // kept as written: callers compare exactly
        {"<t>a &amp; b &lt;c&gt; &#65;</t>", "a & b <c> A"},
        {"<t><![CDATA[<not markup>]]></t>", "<not markup>"},
        {"<t>before<inner>nested</inner>after</t>", "beforeafter"},
        {"<t/>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(rootOf(c.xml).text(), c.text) << c.xml;
}

TEST(XmlReader, MalformedDocumentsAreErrorValues) {
    const char* cases[] = {
        "", "   ", "just text", "<a>", "<a></b>", "<a x=1/>", "<!-- only a comment -->", "\xff\xfe<\x00",
    };
    for (const char* text : cases) {
        XmlParseResult parsed = XmlDocument::parse(text);
        EXPECT_FALSE(parsed.ok()) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
}

// Expanded, lol3 would be ten lol2 of ten lol each: 100 copies, 300 characters.
TEST(XmlReader, DeclaredEntitiesAreNeverExpanded) {
    // An entity bomb and an external entity: both stay as written, nothing is read from disk.
    const std::string bomb = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [
 <!ENTITY lol "lol">
 <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
 <!ENTITY xxe SYSTEM "file:///etc/passwd">
]>
<lolz a="&lol3;">&lol3;|&xxe;</lolz>)";
    const XmlElement root = rootOf(bomb);
    EXPECT_EQ(root.name(), "lolz");
    EXPECT_EQ(root.text(), "&lol3;|&xxe;");
    EXPECT_EQ(root.attribute("a"), "&lol3;");
}

TEST(XmlReader, ElementsOutliveTheirDocumentHandle) {
    XmlElement game;
    {
        // parsed is destroyed at the closing brace, so game has to keep what it refers to alive by
        // itself.
        XmlParseResult parsed = XmlDocument::parse("<r><game name='kept'/></r>");
        game = parsed.document->root().child("game");
    }
    EXPECT_EQ(game.attribute("name"), "kept");
    // Attribute quotes are written double although the source had single ones.
    EXPECT_EQ(game.toXmlString(), "<game name=\"kept\"/>");
}

}  // namespace
}  // namespace rt
