#pragma once
// The package's full-screen advertisement: a dimmed layer and one picture of
// the configuration's interstitial list (portrait or landscape), with rounded
// corners, a frame line and a close mark. Pictures load one after another; a
// picture is shown only once loaded and when its game is not installed.
#include <memory>
#include <string>
#include <vector>

#include "more_games/Z_CoreMovieClip.h"
#include "more_games/Z_Image_Ad.h"
#include "more_games/Z_PanelMotion.h"
#include "more_games/Z_Picture.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/services/xml_reader.h"

namespace rt {
class DisplayObjectContainer;
}

namespace more_games {

class CrossPromotion;

class Interstitial : public Z_CoreMovieClip {
public:
    static constexpr double BASE_WIDTH = 900;
    static constexpr double BASE_HEIGHT = 500;
    static constexpr double offsetX = 50;
    static constexpr double offsetY = 50;
    static constexpr double kCornerRadius = 17.5;
    static constexpr int64_t kAnimationMs = 500;

    Interstitial();
    std::string className() const override { return "Interstitial"; }

    // Sizes it for a W x H area, builds its frame and starts loading.
    void preload(double width, double height);
    // Opens the first valid picture from startIndex on, wrapping once around; false when none.
    bool show(rt::DisplayObjectContainer& parent, size_t startIndex);
    void close();
    // Ends its use: listeners, deferred starts and children go.
    void destroy();

    bool isReady() const { return ready_; }
    bool portrait() const { return portrait_; }
    double ratio() const { return r_; }
    double baseX() const { return baseX_; }
    double baseY() const { return baseY_; }
    const std::vector<Z_Image_Ad>& images() const { return images_; }
    const std::shared_ptr<rt::Sprite>& container() const { return container_; }
    const std::shared_ptr<rt::Sprite>& overlay() const { return overlay_; }
    const std::shared_ptr<rt::Sprite>& holder() const { return holder_; }
    const std::shared_ptr<rt::Sprite>& closeMark() const { return closeMark_; }
    const std::string& holderLink() const { return holderLink_; }
    const std::string& holderApk() const { return holderApk_; }
    const rt::BitmapDataPtr& shownPicture() const { return picture_->bitmapData(); }

    std::string xml_link;
    const CrossPromotion* reference = nullptr;

private:
    void populate(const rt::XmlDocumentPtr& document);
    void walk(size_t index);
    void onPictureTouched();

    bool ready_ = false;
    bool portrait_ = false;
    double W_ = 0, H_ = 0, r_ = 1, baseWidth_ = BASE_WIDTH, baseHeight_ = BASE_HEIGHT, baseX_ = 0, baseY_ = 0;
    std::vector<Z_Image_Ad> images_;
    std::shared_ptr<rt::Sprite> overlay_ = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> container_ = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> holder_ = std::make_shared<rt::Sprite>();
    std::shared_ptr<Z_Picture> picture_ = std::make_shared<Z_Picture>(nullptr);
    std::shared_ptr<rt::Shape> mask_;
    std::shared_ptr<rt::Shape> frameLine_;
    std::shared_ptr<rt::Sprite> closeMark_;
    std::string holderLink_;
    std::string holderApk_;
    Z_PanelMotion motion_{overlay_, container_};
};

}  // namespace more_games
