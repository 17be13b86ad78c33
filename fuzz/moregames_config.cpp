// Any bytes as the cross-promotion configuration: reading never faults, no
// list grows past its cap, and no value keeps a control character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "more_games/MoreGamesConfig.h"

namespace {

using more_games::MoreGamesConfig;

bool clean(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

void checkImages(const std::vector<more_games::PromoImage>& list) {
    if (list.size() > MoreGamesConfig::kMaxEntries) __builtin_trap();
    for (const auto& entry : list)
        if (!clean(entry.image) || !clean(entry.link) || !clean(entry.apk)) __builtin_trap();
}

void check(std::string_view text) {
    const rt::XmlParseResult parsed = rt::XmlDocument::parse(text);
    if (!parsed.ok()) return;
    const MoreGamesConfig config = MoreGamesConfig::read(parsed.document->root());
    checkImages(config.banners);
    checkImages(config.interstitial);
    checkImages(config.interstitialPortrait);
    if (config.games.size() > MoreGamesConfig::kMaxEntries) __builtin_trap();
    if (!config.hasMoreGames && !config.games.empty()) __builtin_trap();
    for (const auto& game : config.games)
        if (!clean(game.image) || !clean(game.name) || !clean(game.link) || !clean(game.apk)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    // The same bytes inside every list the reader knows, so that mutations reach its element walks.
    const std::string input(bytes);
    check("<c><banner_config>" + input + "</banner_config><more_games>" + input + "</more_games><interstitial>" +
          input + "</interstitial><interstitial_portrait>" + input + "</interstitial_portrait></c>");
    return 0;
}
