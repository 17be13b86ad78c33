#pragma once
// One game of the more-games grid: icon, title, install or play button and
// the "new" ribbon. A finger lifted on it launches the game when installed,
// else opens its store page; nothing while the grid is sliding.
#include <memory>
#include <string>

#include "more_games/Z_Picture.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/sprite.h"
#include "runtime/core/text_field.h"

namespace more_games {

class MoreGames;
class Z_SlideList;
class GameBoxBackground;

class GameBox : public rt::MovieClip {
public:
    static constexpr double $width = 190;
    static constexpr double $height = 290;
    static constexpr unsigned kIconSize = 140;

    GameBox(rt::BitmapDataPtr icon, std::string title, std::string link, MoreGames* panel, std::string packageId);
    std::string className() const override { return "GameBox"; }

    // Fixes the installed state once, from the installed-apps service.
    void checkInstalled();
    bool isInstalled() const { return installed_; }
    std::string toString() const;

    std::shared_ptr<rt::Sprite> background;
    std::shared_ptr<Z_Picture> image;
    std::shared_ptr<rt::TextField> titleText;
    std::shared_ptr<rt::Sprite> button;
    std::shared_ptr<Z_Picture> new_ribbon;
    const std::string apk;
    const std::string url;
    MoreGames* moreGames;
    Z_SlideList* slideList = nullptr;

private:
    void onTap(rt::MouseEvent& event);
    void setButtonPicture(const rt::BitmapDataPtr& picture);

    std::shared_ptr<Z_Picture> buttonPicture_;
    bool installed_ = false;
    bool checked_ = false;
};

}  // namespace more_games
