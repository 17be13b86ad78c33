#pragma once
// The mini-game's end-of-game prize: after a good game it asks the date
// service, lets at most one prize a day through (against the mini-game's own
// reward-date store), shows the item in a glowing card over a night sky,
// awards it and leaves the mini-game when the card is tapped. Too early or
// without a date it ends on the plain end panel.
#include <memory>
#include <string>

#include "com/utils/TimeManager.h"
#include "runtime/core/bitmap.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"
#include "runtime/services/http.h"

namespace com::screens {
class gameScreen;
}

namespace com::game {

class EndOfGamePrize {
public:
    static constexpr const char* POPUP_SYMBOL = "ContainerPopupMc";
    static constexpr const char* BACKDROP_SYMBOL = "nightsky_class";
    static constexpr double PICTURE_SIDE = 180;
    static constexpr double POPUP_X = 360;
    static constexpr double POPUP_Y = 665;
    static constexpr double GLOW_MARGIN = 10;

    explicit EndOfGamePrize(screens::gameScreen& screen) : screen_(screen) {}
    ~EndOfGamePrize();
    EndOfGamePrize(const EndOfGamePrize&) = delete;
    EndOfGamePrize& operator=(const EndOfGamePrize&) = delete;

    // A good game: asks the date service; nothing shows until it answers.
    void start();
    // The screen is being left: a reply that comes later changes nothing.
    void cancel();
    // The glowing card with the chosen item, and the award.
    void openPanel();

    // The item drawn with a white glow 10 units around it, as a picture.
    static std::shared_ptr<rt::Bitmap> glowingPicture(const rt::DisplayObject& item);

    bool waiting() const { return request_.active(); }
    const std::shared_ptr<rt::MovieClip>& popup() const { return popup_; }

private:
    void onReply(const std::string& text);
    void onFailure(const std::string& reason);
    void onPopupTap(rt::MouseEvent& event);
    void removePopup();

    screens::gameScreen& screen_;
    std::unique_ptr<utils::TimeManager> timeManager_;
    rt::HttpRequest request_;
    std::shared_ptr<rt::MovieClip> popup_;
    rt::DisplayObjectPtr backdrop_;
    std::shared_ptr<rt::Bitmap> picture_;
};

}  // namespace com::game
