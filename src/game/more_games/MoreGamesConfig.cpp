/*
 * Turns the XML document into plain lists, one pass per list name. Every text value goes through
 * the same control character filter, and each list stops at kMaxEntries. Surplus entries are
 * counted rather than stored, and the count ends up as a note for the caller to log.
 */
#include "more_games/MoreGamesConfig.h"

#include <algorithm>

namespace more_games {
namespace {

// Each control byte becomes one space, so the length stays the same: "A", newline, "B" reads as "A
// B". Taking the byte as unsigned keeps UTF-8 bytes from 0x80 up from comparing as negative and
// being replaced.
std::string attribute(const rt::XmlElement& element, const char* name) {
    std::string value = element.attribute(name);
    std::replace_if(
        value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, ' ');
    return value;
}

void noteSkipped(MoreGamesConfig& config, const std::string& listName, size_t skipped) {
    if (skipped)
        config.notes.push_back("##MG# " + listName + ": " + std::to_string(skipped) + " entries past the first " +
                               std::to_string(MoreGamesConfig::kMaxEntries) + " ignored");
}

// The banner children of every `listName` child of root, in document order.
std::vector<PromoImage> images(const rt::XmlElement& root, const char* listName, MoreGamesConfig& config) {
    std::vector<PromoImage> out;
    size_t skipped = 0;
    for (const rt::XmlElement& list : root.children(listName))
        for (const rt::XmlElement& banner : list.children("banner")) {
            // The limit covers all elements of this name together. Two lists of 60 banners give
            // 100 entries and a skipped count of 20.
            if (out.size() == MoreGamesConfig::kMaxEntries) {
                ++skipped;
                continue;
            }
            out.push_back({attribute(banner, "image"), attribute(banner, "link"), attribute(banner, "apk")});
        }
    noteSkipped(config, listName, skipped);
    return out;
}

}  // namespace

MoreGamesConfig MoreGamesConfig::read(const rt::XmlElement& root) {
    MoreGamesConfig config;
    config.banners = images(root, "banner_config", config);
    config.interstitial = images(root, "interstitial", config);
    config.interstitialPortrait = images(root, "interstitial_portrait", config);
    const rt::XmlElement moreGames = root.child("more_games");
    config.hasMoreGames = moreGames.exists();
    size_t skipped = 0;
    for (const rt::XmlElement& game : moreGames.children("game")) {
        // Same limit as in images, but counted over the single more_games element.
        if (config.games.size() == kMaxEntries) {
            ++skipped;
            continue;
        }
        config.games.push_back({attribute(game, "image"), attribute(game, "name"), attribute(game, "link"),
                                attribute(game, "apk"), game.attribute("new_tag") == "true"});
    }
    noteSkipped(config, "more_games", skipped);
    return config;
}

}  // namespace more_games
