#pragma once
// The house banner: the maker's own banner pictures from the house-banner
// document, one at a time in a random order, changing every refresh period,
// at the top or the bottom of the screen at about a tenth of its height. A
// tap opens the current entry's link.
#include <memory>
#include <optional>
#include <string>

#include "ads/AdGeometry.h"
#include "ads/HouseAdList.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"
#include "runtime/services/http.h"
#include "runtime/services/picture_loader.h"
#include "runtime/time/timer.h"

namespace ads {

class adManager;

class customAdBanner : public rt::MovieClip {
public:
    // A refresh time below this (or none, or not a number) counts as this.
    static constexpr double MIN_REFRESH_SECONDS = 1;

    customAdBanner(const std::shared_ptr<rt::Stage>& stage, std::shared_ptr<rt::HttpClient> http);
    ~customAdBanner() override;

    adManager* myParent = nullptr;
    bool allowTrace = true;
    std::optional<std::string> bannerPosition;

    void init(rt::XmlDocumentPtr document);
    void showBanner(const std::string& position);
    void hideBanner();
    // Places the picture on show for bannerPosition.
    void goToPosition();

    std::string className() const override { return "customAdBanner"; }
    // Null before init and for a document without entries.
    const std::shared_ptr<rt::Sprite>& bannerLayer() const { return layer_; }
    const std::shared_ptr<rt::PictureLoader>& currentLoader() const { return loader_; }
    const HouseAdList* rotation() const { return list_.get(); }
    double refreshSeconds() const { return refreshSeconds_; }

private:
    void log(const std::string& line) const;
    bool buildList();
    void refresh();
    void loadHead();
    void pictureArrived(const std::shared_ptr<rt::PictureLoader>& loader);

    std::weak_ptr<rt::Stage> stage_;
    std::shared_ptr<rt::HttpClient> http_;
    AdGeometry geometry_;
    std::shared_ptr<HouseAdList> list_;
    double refreshSeconds_ = MIN_REFRESH_SECONDS;
    std::unique_ptr<rt::Timer> refreshTimer_;
    std::shared_ptr<rt::PictureLoader> loader_;
    std::shared_ptr<rt::Sprite> layer_;
};

}  // namespace ads
