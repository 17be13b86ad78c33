#pragma once
// The cross-promotion configuration document, read into its lists. Attribute
// values are text ("" when missing) with control characters taken out; the
// banner children of every banner_config, interstitial and
// interstitial_portrait element are taken together in document order, and
// only the first more_games element is read.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/services/xml_reader.h"

namespace more_games {

// A banner or interstitial picture with its link and the package id it advertises.
struct PromoImage {
    std::string image;
    std::string link;
    std::string apk;
};

struct PromoGame {
    std::string image;
    std::string name;
    std::string link;
    std::string apk;
    bool newTag = false;  // new_tag is exactly "true"
};

struct MoreGamesConfig {
    // A hostile document cannot make the package build or request without bound.
    static constexpr size_t kMaxEntries = 100;

    std::vector<PromoImage> banners;
    bool hasMoreGames = false;  // a more_games element stands in the document
    std::vector<PromoGame> games;
    std::vector<PromoImage> interstitial;
    std::vector<PromoImage> interstitialPortrait;

    // Lines for the log about what was left out (lists past kMaxEntries).
    std::vector<std::string> notes;

    static MoreGamesConfig read(const rt::XmlElement& root);
};

}  // namespace more_games
