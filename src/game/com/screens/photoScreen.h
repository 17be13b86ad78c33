#pragma once
// The photo booth: the selected bride, assembled from her record, stands in a
// frame over a backdrop; the player drags, pinches and turns her, decorates the
// picture with stickers from the sticker bar (dragged about, thrown into the
// trash can, or all removed at once), cycles the backdrops and takes the
// picture to the gallery with the camera. Back or Home leave through a yes/no
// panel and the curtain.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/utils/IGoHome.h"
#include "com/utils/PictureNotices.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace com::screens {

class photoScreen : public rt::MovieClip, public utils::IGoHome {
public:
    using Callback = std::function<void()>;

    static constexpr const char* SYMBOL = "photoScreen";
    static constexpr const char* STATE = "photoScreen";
    static constexpr const char* ENTER_INTRO = "enter_intro";
    static constexpr const char* LEAVE_PANEL = "confirmQuitScreen";
    static constexpr const char* SAVED_NOTICE = "pictureSavedScreen";
    static constexpr const char* NOT_SAVED_NOTICE = "pictureNotSavedScreen";
    static constexpr const char* BRIDE = "pers2";
    static constexpr const char* STICKER_PREFIX = "stickers";
    static constexpr double stickX = 376;
    static constexpr double stickY = 756;
    static constexpr double kMinScale = 0.25;
    static constexpr double kMaxScale = 1;
    static constexpr double kTapTolerance = 10;
    static constexpr double kLidOpenY = -108;
    static constexpr double kLidClosedY = -69;
    static constexpr double kLidSeconds = 0.5;

    // `_onComplete` adds the village, `_gotoVillage` removes this screen.
    photoScreen(Callback _onComplete, Callback _gotoVillage);
    // The booth over its art.
    static std::shared_ptr<photoScreen> create(Callback _onComplete, Callback _gotoVillage);
    ~photoScreen() override;
    std::string className() const override { return "photoScreen"; }

    // Opens the leave panel (the menu bar's back button, the back key).
    void backClicked(rt::Event* event = nullptr);
    // Opens the leave panel for the way home (the menu bar's Home).
    void goHome() override;
    void closeTutorial(rt::Event* event = nullptr);

    const std::shared_ptr<rt::MovieClip>& bride() const { return pers2; }
    const std::shared_ptr<rt::DisplayObjectContainer>& stickerLayer() const { return stickerHolder; }
    const std::shared_ptr<rt::MovieClip>& leavePanel() const { return myConfirmScreen; }
    const utils::PictureNotices& notices() const { return notices_; }

    // Screen state, for one visit.
    double diffX = 0, diffY = 0;    // dragged object minus finger
    bool recicleOpened = false;     // the trash can's lid is open
    double myY = 0;                 // finger x at finger down on the sticker bar
    bool goHomeBtnPressed = false;  // the leave panel was opened by Home
    unsigned indexOfObjects = 0;    // pick state
    std::vector<rt::DisplayObjectPtr> parentsUnderPoint;

private:
    void onAddedToStage(rt::Event& event);
    void createPers();

    void startDragObj(rt::MouseEvent& event);
    void fallowMouse(rt::Event& event);
    void stopDragObj(rt::MouseEvent& event);
    void endBrideDrag();
    void resetPick();
    void onZoom(rt::GestureEvent& event);
    void onRotate(rt::GestureEvent& event);

    void downOnSlider(rt::MouseEvent& event);
    void clickOnSlider(rt::MouseEvent& event);
    void stickDown(rt::MouseEvent& event);
    void fallowMouseStick(rt::Event& event);
    void stopDragStick(rt::MouseEvent& event);
    void endStickerDrag();
    void openRecicle();
    void closeRecicle();
    void removeAllStickersPressed(rt::MouseEvent& event);
    void yesConfirmed(rt::MouseEvent& event);
    void noConfirmed(rt::MouseEvent& event);
    void hideRemovePanel();
    void removeAllStickers();

    void changeBg(rt::MouseEvent& event);
    void showScreenBeforeSave(rt::MouseEvent& event);
    void saveClicked(rt::Event& event);
    std::vector<rt::DisplayObjectPtr> controlsLeftOutOfPicture() const;

    void onTutorialTapped(rt::MouseEvent& event);
    void onBackTap(rt::MouseEvent& event);
    void onLeaveTap(rt::MouseEvent& event);
    void noClicked();
    void yesClicked();
    void unwireLeavePanel();
    void transClosed(rt::Event& event);
    void transClosed2();
    void destroyPhoto();

    rt::Point finger() const { return {mouseX(), mouseY()}; }
    bool fingerOn(const rt::DisplayObjectPtr& object) const;
    rt::DisplayObjectPtr trashZone() const;
    rt::DisplayObjectPtr backButton() const;
    void listenOnStage(std::string_view type, void (photoScreen::*handler)(rt::MouseEvent&));
    void stopListeningOnStage(std::string_view type, void (photoScreen::*handler)(rt::MouseEvent&));

    Callback onComplete;
    Callback gotoVillage;
    std::shared_ptr<rt::MovieClip> pers2;
    std::shared_ptr<rt::DisplayObjectContainer> stickerHolder;
    std::shared_ptr<rt::MovieClip> stickerSlider, recicle, confirmPannel, myBg, blitzEfect, tutorialScreen, curtain;
    rt::DisplayObjectPtr border, bgBtn, saveBtn;
    std::shared_ptr<rt::MovieClip> myConfirmScreen;
    std::shared_ptr<rt::DisplayObject> currentDragObj;  // the bride while she is dragged
    std::shared_ptr<rt::DisplayObject> stickSelected;   // the sticker being dragged
    std::weak_ptr<rt::DisplayObject> stage_;            // where the finger-up listeners are
    utils::PictureNotices notices_;
    bool leaving_ = false;
    bool tornDown_ = false;
};

}  // namespace com::screens
