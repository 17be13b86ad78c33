#pragma once
// What the two house ads share: the geometry from the ad layer's stage
// metrics, a picture loader whose tap opens a link, and opening that link.
#include <memory>
#include <string>

#include "ads/AdGeometry.h"
#include "ads/HouseAdList.h"
#include "runtime/services/http.h"
#include "runtime/services/picture_loader.h"

namespace ads {

AdGeometry stageMetricsGeometry();

// The longest side of the largest screen the game is laid out for (1440 x 2560):
// a full-screen interstitial needs no more, a banner far less.
inline constexpr int kMaxHouseAdPictureSide = 2560;

// A loader requesting the entry's picture; a tap on it opens that entry's link,
// the link of the picture it shows, whatever the list's head is by then.
std::shared_ptr<rt::PictureLoader> loadEntryPicture(std::shared_ptr<rt::HttpClient> http, const HouseAdEntry& entry,
                                                    rt::PictureLoader::Handlers handlers);

// The "Loading: N KB of M KB." progress text.
std::string loadingProgressText(const rt::HttpProgress& progress);

inline constexpr const char* PICTURE_ERROR_LINE =
    "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

}  // namespace ads
