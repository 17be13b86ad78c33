#pragma once
// The village hub: a map five pages wide that the player swipes through, its
// houses the doors to the activities, and in front the selected bride (her
// snapshot, or her default body when she was never saved). A tap on a door
// plays the door's opening; its leaf's event closes the curtain, under which
// the next screen is added and the village removed.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "com/utils/IGoHome.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/sprite.h"
#include "runtime/time/scheduler.h"

namespace com::screens {

class villageScreen : public rt::MovieClip, public utils::IGoHome {
public:
    using Callback = std::function<void()>;

    static constexpr const char* SYMBOL = "villageScreen";
    static constexpr const char* ENTER_INTRO = "enter_intro";
    static constexpr const char* DOOR_SOUND = "casutaMp3";
    static constexpr const char* LOCKED_SOUND = "lockedMp3";
    static constexpr const char* LOCK_PANEL = "unloackHousesScreen";
    // Only its length matters: a page index is valid while it has an entry there.
    static constexpr std::array<double, 5> endMapPositions = {-80, 720, 1440, 2160, 2960};
    // The tap layer's x for each page.
    static constexpr std::array<double, 5> endDoorsPositions = {-80, -720, -1440, -2160, -2960};
    static constexpr double kPageWidth = 720;
    static constexpr double kSwipeDistance = 20;
    static constexpr double kScrollEase = 0.2;
    static constexpr double kMapX = -80;
    static constexpr double kPanFarX = -2960;
    static constexpr double kPanSeconds = 4;
    static constexpr double kDoorsSeconds = 1;
    static constexpr double kViewExtraWidth = 100;
    static constexpr double kPictureOffsetX = 100;

    // The callbacks add the spa, the bride selection, the facial, the dress-up
    // (also makeup), the photo booth and the mini-game, and remove this village.
    villageScreen(Callback addSpa, Callback addPlayerSelect, Callback addCleanup, Callback addDressup,
                  Callback addPhoto, Callback addGame, Callback destroyParent);
    ~villageScreen() override;
    std::string className() const override { return "villageScreen"; }

    // The village over its art, its door leaves bound to their door events.
    static std::shared_ptr<villageScreen> create(Callback addSpa, Callback addPlayerSelect, Callback addCleanup,
                                                 Callback addDressup, Callback addPhoto, Callback addGame,
                                                 Callback destroyParent);

    // The menu bar's Home: straight to the title screen.
    void goHome() override;
    // Ends the village's listeners, timer and scrolling and remembers the page; twice is harmless.
    void destroyVillage();

    int posIndex = 0;     // the page shown
    double currentX = 0;  // the view's left edge in map units, eased towards the page
    double myXSwipe = 0;  // stage x of the last finger down

    bool inputEnabled() const { return inputOn_; }
    bool frameListenersAtRest() const override;
    // The snapshot container while she is shown by her picture.
    const std::shared_ptr<rt::Sprite>& bridePicture() const { return bridePicture_; }
    const std::shared_ptr<rt::MovieClip>& lockPanel() const { return lockPanel_; }

private:
    void onAddedToStage(rt::Event& event);
    void onCurtainOpened(rt::Event& event);
    void pan();
    void enableInput();
    void setInput(bool on);
    void onScroll(rt::Event& event);
    // The scroll loop's next left edge, and its view at the current one.
    double nextScrollX() const;
    rt::Rectangle scrollView() const;
    void onStageDown(rt::MouseEvent& event);
    void onStageUp(rt::MouseEvent& event);
    void onDoorsDown(rt::MouseEvent& event);
    void onDoorsUp(rt::MouseEvent& event);
    void tap(const std::string& buttonName);
    void openDoor(const std::string& doorName);
    void enterHouse(const std::string& house, const char* state);
    bool houseClosed(const std::string& house) const;
    void onDoorEvent(rt::Event& event);
    void closeCurtain();
    void onCurtainClosed(rt::Event& event);
    void showHouses();
    void showBridePicture();
    void removeBridePicture();
    void showLockPanel(const std::string& house);
    void onLockPanelTapped(rt::MouseEvent& event);
    void stopMotion();
    static bool validPage(int page) { return page >= 0 && page < int(endMapPositions.size()); }

    Callback addSpa_, addPlayerSelect_, addCleanup_, addDressup_, addPhoto_, addGame_, destroyParent_;
    std::shared_ptr<rt::MovieClip> map_, curtain_, lockPanel_;
    std::shared_ptr<rt::DisplayObjectContainer> doors_;
    std::array<rt::DisplayObjectPtr, 3> bodies_;
    std::shared_ptr<rt::Sprite> bridePicture_;
    rt::TaskId inputTimer_ = 0;
    bool inputOn_ = false;
    bool tapArmed_ = false;
    bool listening_ = false;
};

}  // namespace com::screens
