#pragma once
// The bride selection: the three brides side by side, each by her saved
// snapshot or her default art, the selected one front-centre. A tap picks the
// bride whose pixel is under the finger and zooms her in beside her name plate
// with Select and Close. Select (or Back) goes on to the village; Home goes to
// the title screen.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/sounds/VoiceLines.h"
#include "com/utils/IGoHome.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/sprite.h"

namespace com::screens {

class playerSelectScreen : public rt::MovieClip, public utils::IGoHome {
public:
    using Callback = std::function<void()>;

    static constexpr const char* SYMBOL = "playerSelectScreen";
    static constexpr const char* ENTER_INTRO = "enter_intro";
    static constexpr const char* VOICE_PREFIX = "genericSound";
    static constexpr const char* LEAVE_SOUND = "characterSelect";
    static constexpr std::array<const char*, 3> BRIDE_NAMES = {"Anastasia", "Sophia", "Angelina"};
    static constexpr double kZoomSeconds = 0.5;
    static constexpr double kZoomX = 340;
    static constexpr double kZoomDrop = 150;
    static constexpr double kSnapshotZoom = 0.2;
    static constexpr double kDefaultArtZoom = 0.1;
    static constexpr double kSnapshotScale = 0.75;
    static constexpr double kSnapshotCentreX = 50;
    static constexpr int kSnapshotFrame = 2;

    playerSelectScreen(Callback _addNextScreen, Callback _destroyParent);
    std::string className() const override { return "playerSelectScreen"; }

    // Leaves for the village through the curtain; the back key calls it too.
    void destroyPlayerSelectScreen();
    // Leaves for the title screen at once; the selection is kept.
    void goHome() override;

    // The bride clip of bride 1 to 3 (null for another number or when the art lacks it).
    std::shared_ptr<rt::MovieClip> brideClip(int bride) const;
    // Her snapshot holder, while she is shown by her snapshot.
    const std::shared_ptr<rt::Sprite>& snapshotHolder(int bride) const { return persSprites_[bride - 1]; }

    // The pick state: the picked bride clip, the index into the candidates, the candidates.
    rt::DisplayObjectPtr currentDragObj;
    unsigned indexOfObjects = 0;
    std::vector<rt::DisplayObjectPtr> parentsUnderPoint;

private:
    struct RestPose {
        double x = 0, y = 0, scaleX = 1, scaleY = 1;
    };

    void onAddedToStage(rt::Event& event);
    void showSnapshots();
    void placeSelectedFrontCentre();
    void onScreenTap(rt::MouseEvent& event);
    void onBrideTap(rt::MouseEvent& event);
    void pickAt(rt::Point stagePoint);
    void zoomIn(int bride);
    void zoomOut();
    void reactivate();
    void setZoomListeners(bool on);
    void setInput(bool on);
    void select();
    void onCurtainClosed(rt::Event& event);
    void teardown();
    void leave(const Callback& next);
    int brideOf(const rt::DisplayObject& clip) const;

    Callback addNextScreen;
    Callback destroyParent;
    sounds::VoiceLines nextVoice{VOICE_PREFIX};
    std::array<std::shared_ptr<rt::MovieClip>, 3> brides_;
    std::array<std::shared_ptr<rt::Sprite>, 3> persSprites_;
    std::array<RestPose, 3> restPoses_;
    rt::DisplayObjectPtr panel_, dimmer_, hint_;
    bool leaving_ = false;
    bool tornDown_ = false;
};

}  // namespace com::screens
