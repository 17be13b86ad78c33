/*
 * Checks how a promotion config is read from XML into lists of banners, interstitial pictures and
 * games. Each test passes XML text through readText, which parses it and hands the root element to
 * the reader, and then looks at the resulting lists, flags and notes. No network or stage is
 * needed.
 */
#include "more_games/MoreGamesConfig.h"

#include <gtest/gtest.h>

using more_games::MoreGamesConfig;

namespace {

MoreGamesConfig readText(const std::string& xml) {
    auto parsed = rt::XmlDocument::parse(xml);
    // A non-fatal check, because gtest's fatal ones need a function that returns void. On a parse
    // error the caller gets an empty config and its own checks fail too. The parsed document ends
    // with this function, so the config has to own its text.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.ok() ? MoreGamesConfig::read(parsed.document->root()) : MoreGamesConfig{};
}

std::vector<std::string> imagesOf(const std::vector<more_games::PromoImage>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& entry : list) out.push_back(entry.image);
    return out;
}

// The root element's name plays no part in the reading, which is why it can be anything here.
TEST(MoreGamesConfig, ListsOfSeveralElementsAreTakenTogetherInDocumentOrderAndOnlyTheFirstGameListCounts) {
    const auto config = readText(R"(<anything>
        <banner_config><banner image="b1" link="http://l1" apk="p1"/><banner image="b2"/></banner_config>
        <interstitial><banner image="i1"/></interstitial>
        <more_games><game image="g1" name="One" link="market://one" apk="one" new_tag="true"/></more_games>
        <banner_config><banner image="b3"/></banner_config>
        <interstitial_portrait><banner image="p1"/></interstitial_portrait>
        <interstitial><banner image="i2"/></interstitial>
        <more_games><game image="ignored"/></more_games>
        <interstitial_portrait><banner image="p2"/><banner image="p3"/></interstitial_portrait>
      </anything>)");
    EXPECT_EQ(imagesOf(config.banners), (std::vector<std::string>{"b1", "b2", "b3"}));
    EXPECT_EQ(config.banners[0].link, "http://l1");
    EXPECT_EQ(config.banners[0].apk, "p1");
    EXPECT_EQ(config.banners[1].link, "");  // a missing attribute reads as empty text
    EXPECT_EQ(imagesOf(config.interstitial), (std::vector<std::string>{"i1", "i2"}));
    EXPECT_EQ(imagesOf(config.interstitialPortrait), (std::vector<std::string>{"p1", "p2", "p3"}));
    ASSERT_TRUE(config.hasMoreGames);
    ASSERT_EQ(config.games.size(), 1u);
    EXPECT_EQ(config.games[0].name, "One");
    EXPECT_EQ(config.games[0].link, "market://one");
    EXPECT_EQ(config.games[0].apk, "one");
    // The second game list is dropped without a note. Notes are made for entries over the limit.
    EXPECT_TRUE(config.notes.empty());
}

TEST(MoreGamesConfig, OnlyTheExactTextTrueShowsTheNewRibbon) {
    // The text is compared as it stands: letter case and surrounding spaces count, and a missing
    // attribute means no ribbon.
    const struct {
        const char* attribute;
        bool shown;
    } cases[] = {{R"(new_tag="true")", true}, {R"(new_tag="True")", false},  {R"(new_tag="TRUE")", false},
                 {R"(new_tag="yes")", false}, {R"(new_tag=" true")", false}, {"", false}};
    for (const auto& c : cases) {
        const auto config =
            readText(std::string("<c><more_games><game name=\"g\" ") + c.attribute + "/></more_games></c>");
        // Fatal, since the next line would otherwise index an empty list.
        ASSERT_EQ(config.games.size(), 1u);
        EXPECT_EQ(config.games[0].newTag, c.shown) << c.attribute;
    }
}

TEST(MoreGamesConfig, HostileDocumentsAreCappedAndCleanedAndMissingListsAreNoticed) {
    std::string games, banners;
    for (int i = 0; i < 5000; ++i) games += "<game name=\"g" + std::to_string(i) + "\"/>";
    for (int i = 0; i < 300; ++i) banners += "<banner image=\"b" + std::to_string(i) + "\"/>";
    const auto huge =
        readText("<c><more_games>" + games + "</more_games><banner_config>" + banners + "</banner_config></c>");
    EXPECT_EQ(huge.games.size(), MoreGamesConfig::kMaxEntries);
    // The first 100 entries are kept, g0 to g99, rather than the last ones.
    EXPECT_EQ(huge.games.back().name, "g99");
    EXPECT_EQ(huge.banners.size(), MoreGamesConfig::kMaxEntries);
    // Each note gives the number dropped: 300 - 100 = 200 banners and 5000 - 100 = 4900 games. The
    // banner note comes first although the games stand first in the document.
    EXPECT_EQ(huge.notes, (std::vector<std::string>{"##MG# banner_config: 200 entries past the first 100 ignored",
                                                    "##MG# more_games: 4900 entries past the first 100 ignored"}));

    // The control characters are written as character references because an XML parser already
    // turns plain line breaks and tabs in attributes into spaces. Each one becomes a single space,
    // and the one at the end is not trimmed.
    const auto dirty = readText(
        "<c><more_games><game name=\"Line&#10;Feed&#9;Tab&#13;\" link=\"http://a&#10;b\"/>"
        "</more_games></c>");
    ASSERT_EQ(dirty.games.size(), 1u);
    EXPECT_EQ(dirty.games[0].name, "Line Feed Tab ");
    EXPECT_EQ(dirty.games[0].link, "http://a b");

    const auto bare = readText("<c><banner_config/></c>");
    EXPECT_FALSE(bare.hasMoreGames);
    EXPECT_TRUE(bare.banners.empty());
    const auto noGames = readText("<c><more_games/></c>");
    // The flag tells an empty game list from a missing one: the element alone sets it, without any
    // entries.
    EXPECT_TRUE(noGames.hasMoreGames);
    EXPECT_TRUE(noGames.games.empty());
}

}  // namespace
