#pragma once
// The treatment engine under the facial and spa screens. A treatment is a list
// of steps, one tool each, found by name in the screen's step table. The tools
// wait on the pages of the tool slider; a tool pulled up more than 100 units
// follows the finger and does its step's work every frame (paint a cream, wash
// it off, rub, advance, pluck, place the star). A finished step shows its check
// mark, and when every check mark shows the menu bar's back button turns to
// its "done" frame. The screens leave by that back button through the curtain.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/data/StepRow.h"
#include "com/screens/PaintDots.h"
#include "com/sounds/VoiceLines.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"

namespace com::screens {

class ToolSlider;

// The kinds of tool that a step row's animationType names (1 to 7), and the
// work a row's specialAnimation text asks for besides, read once at pick-up.
enum class ToolType {
    None = 0,
    PaintMask = 1,        // paints dots that reveal the tool's mask layer
    PaintFadingMask = 2,  // as PaintMask; the layer fades out at the release
    Rub = 3,              // a facial voice while held
    Wash = 4,             // erases the dots under the tool
    Advance = 5,          // advances the screen's t + "Anim" clip a frame per held frame
    PlaceStar = 6,        // places the star piece
    TapInPlace = 7,       // cleared at the release if the page has not moved
};
enum class SpecialAnimation { None, RemoveObject, Trail };

ToolType toolTypeOf(const data::StepRow& row);
SpecialAnimation specialAnimationOf(const data::StepRow& row);

class animEngine : public rt::MovieClip {
public:
    using Callback = std::function<void()>;

    static constexpr int counterLimit = 55;
    static constexpr double kPullDistance = 100;
    static constexpr double kHalfStage = 360;
    static constexpr double kPlaceTolerance = 10;
    static constexpr int64_t kTrailGapMs = 80;
    static constexpr int64_t kStarStayMs = 1500;
    static constexpr double kStarFallDistance = 1000;
    static constexpr double kStarFallSeconds = 0.5;
    static constexpr double kPageFadeSeconds = 0.3;
    static constexpr double kReleaseFadeSeconds = 3;
    static constexpr double kTrailSeconds = 0.5;
    static constexpr double kTrailScale = 1.5;
    static constexpr double kRemoveSeconds = 0.5;
    static constexpr double kTowelRemoveSeconds = 1.5;
    static constexpr int kEyesClosing = 2;
    static constexpr int kEyesOpening = 6;
    static constexpr int kDoneFrame = 2;

    // Set by the screen before it is added.
    std::vector<data::StepRow> myElementsArray;
    std::shared_ptr<ToolSlider> mySlider;

    // The tool in hand ("" for none) and what its row says.
    std::string myObject;
    std::string lastObject;                   // the last tool of type 1 or 3 picked up
    ToolType animationType = ToolType::None;  // of the last tool picked up, kept after the release
    bool canFlip = false, hasAnimDown = false, hasAnimation = false;
    double myAngle = 0;
    SpecialAnimation hasSpecialAnimation = SpecialAnimation::None;
    int objectsToRemove = 0;
    int counter = 0;
    int totalChecks = 0;  // check marks not yet shown
    double initY = 0;
    int orientation = 1;
    double prevMouseX = 0, prevMouseY = 0;
    bool canPlaySound = true, canPlayVoice = true, addTrail = true;
    bool dusUsed = false;
    std::shared_ptr<rt::MovieClip> tempObject;  // the released type 2 cream, fading or faded
    sounds::VoiceLines nextVoiceMask{"voicemask"};
    sounds::VoiceLines nextFacialVoice{"facial"};

    animEngine();
    ~animEngine() override;

    // The clean-up when the screen leaves: timers, every tween of the game,
    // the per-frame work, the listeners, and every child of the screen.
    void deconstructAnim();

    const PaintDots* dots() const { return dots_.get(); }
    bool armed() const { return handler_ == Handler::Pull; }
    bool holding() const { return handler_ == Handler::Follow; }

protected:
    // A treatment screen over its art: its step table, and its exit. The back
    // button closes the curtain; covered, the engine cleans up, the village is
    // added and the screen removed.
    animEngine(std::vector<data::StepRow> steps, Callback addVillage, Callback destroyParent);

private:
    enum class Handler { None, Pull, Follow };

    void onAddedToStage(rt::Event& event);
    void setUp();
    void onSliderDown(rt::MouseEvent& event);
    void onChangedStep(rt::Event& event);
    void onStageUp(rt::MouseEvent& event);
    void onFrame(rt::Event& event);
    void onBack(rt::MouseEvent& event);
    void onCurtainClosed(rt::Event& event);

    void setHandler(Handler handler);
    void prepare(const std::shared_ptr<rt::MovieClip>& button);
    void startPull(const std::shared_ptr<rt::MovieClip>& button);
    void pullFrame();
    void pickUp(rt::MovieClip& button);
    void followFrame();
    void toolWork(rt::MovieClip& button);
    void removeOnTouch(rt::MovieClip& button, const rt::DisplayObject& zone);
    void mirror(rt::MovieClip& button, rt::DisplayObject& zone);
    void paintFrame(const rt::DisplayObject& zone);
    void advanceFrame(const rt::DisplayObject& zone);
    void trailFrame();
    void treatmentObjects(rt::MovieClip& button, const rt::DisplayObject& zone);
    void starFrame(const rt::DisplayObject& zone);
    void release();
    void putHome(rt::MovieClip& button);
    void releaseWork();
    void starFall();
    void openEyes();
    void heldFrame();
    bool removalDone() const;
    void stepDone(const std::string& tool);
    void treatmentComplete();
    void playMaskVoice();
    void playFacialVoice();
    void faceVoice(const rt::DisplayObject& zone);

    const data::StepRow* rowOf(const std::string& tool) const;
    std::shared_ptr<rt::DisplayObjectContainer> currentPage() const;
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) const;
    std::shared_ptr<rt::MovieClip> maskLayer(const std::string& tool) const;
    int countNumbered(const std::string& prefix) const;
    void showMaskLayer(const std::string& tool);
    void finishFade(const std::shared_ptr<rt::MovieClip>& layer);
    void fadeReleasedCream(const std::shared_ptr<rt::MovieClip>& layer);

    Handler handler_ = Handler::None;
    bool leaving_ = false;
    std::unique_ptr<PaintDots> dots_;
    std::shared_ptr<rt::DisplayObjectContainer> dotLayer_;
    std::shared_ptr<rt::MovieClip> ochi_, star_, curtain_, backBtn_, maskedLayer_;
    rt::DisplayObjectPtr soundHolder_;
    std::weak_ptr<rt::MovieClip> heldButton_;
    double pageXAtPickUp_ = 0;
    rt::TweenId tempFade_ = 0;
    rt::TaskId trailTimer_ = 0, starTimer_ = 0;
    Callback addVillage_, destroyParent_;
};

}  // namespace com::screens
