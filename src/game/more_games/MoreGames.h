#pragma once
// The more-games panel: a dimmed layer over the game and on it a white box
// with the rotating banner, the grid of game cards and a close mark. Built
// once from the downloaded configuration, then opened and closed any number
// of times with a 500 ms animation.
#include <memory>
#include <string>

#include "more_games/MoreGamesConfig.h"
#include "more_games/Z_CoreMovieClip.h"
#include "more_games/Z_PanelMotion.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/services/xml_reader.h"

namespace rt {
class DisplayObjectContainer;
}

namespace more_games {

class CrossPromotion;
class Z_Banner;
class Z_SlideList;

class MoreGames : public Z_CoreMovieClip {
public:
    static constexpr double baseWidth = 903;
    static constexpr double miniumHeight = 533;
    static constexpr double topCompensation = 18;
    static constexpr double offsetX = 40;
    static constexpr double offsetY = 40;
    static constexpr double kBannerHeight = 192;
    static constexpr int64_t kAnimationMs = 500;

    MoreGames();
    std::string className() const override { return "MoreGames"; }

    // Sizes the panel for a W x H area and starts loading its configuration.
    void start(double width, double height);
    bool isReady() const { return ready_; }
    // Adds the panel on top of parent and opens it; false (logged) before it is ready.
    bool showMoreGames(rt::DisplayObjectContainer& parent);
    // Closes it; once closed it leaves its parent and sends the close event.
    void close();

    std::string currentGameName() const;

    std::string xml_link;
    const CrossPromotion* reference = nullptr;

    // Layout, for the owner and tests.
    double ratio() const { return r_; }
    double baseHeight() const { return baseHeight_; }
    double boxHeight() const { return boxHeight_; }
    double baseX() const { return baseX_; }
    double baseY() const { return baseY_; }
    const std::shared_ptr<rt::Sprite>& container() const { return container_; }
    const std::shared_ptr<rt::Sprite>& overlay() const { return overlay_; }
    const std::shared_ptr<Z_Banner>& banner() const { return banner_; }
    const std::shared_ptr<Z_SlideList>& grid() const { return grid_; }
    const std::shared_ptr<rt::Sprite>& closeMark() const { return closeMark_; }

private:
    void populate(const rt::XmlDocumentPtr& document);
    void onBannerReady();
    void buildGameList();
    void makeCard(size_t index, const rt::BitmapDataPtr& icon);
    void buildGrid();
    void finish();
    void animateTo(bool closing);

    bool ready_ = false;
    double W_ = 0, H_ = 0, r_ = 1;
    double baseHeight_ = 0, innerHeight_ = 0, boxHeight_ = 0, baseX_ = 0, baseY_ = 0;
    MoreGamesConfig config_;
    size_t cardsMade_ = 0;
    rt::ListenerId bannerReadyListener_ = 0;

    std::shared_ptr<rt::Sprite> overlay_ = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> container_ = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Shape> box_;
    std::shared_ptr<rt::Shape> frameLine_;
    std::shared_ptr<Z_Banner> banner_;
    std::shared_ptr<Z_SlideList> grid_;
    std::shared_ptr<rt::Sprite> closeMark_;
    Z_PanelMotion motion_{overlay_, container_};
};

// A close mark: the package's close picture at 0.9, over the top-right corner
// of a box `boxWidth` wide whose top edge is at `top`.
std::shared_ptr<rt::Sprite> makeCloseMark(double boxWidth, double top);

}  // namespace more_games
