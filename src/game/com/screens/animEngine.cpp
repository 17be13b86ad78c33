/*
 * Takes a tool from a press on the slider to the finger, and keeps count of the finished steps
 * until the screen leaves. A press runs through onSliderDown, prepare and startPull; after that
 * one frame listener runs pullFrame until the pull is long enough, and followFrame from then on.
 * The creams share one dot layer as their mask, so pick-up, release and page change must each
 * settle which cream has it and when the dots are cleared. Timers capture the bare engine and are
 * cancelled before it dies, while tween callbacks hold it weakly.
 */
#include "com/screens/animEngine.h"

#include "com/data/Repository.h"
#include "com/screens/EffectSound.h"
#include "com/screens/ToolSlider.h"
#include "com/screens/animEngineParts.h"
#include "com/utils/ScreenServices.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "tranzAnim.h"

using com::data::Repository;

namespace com::screens {

using namespace anim_engine;

// A row's number as it is, so that the log and the pick-up's refusal of an
// unknown type read it unchanged.
ToolType toolTypeOf(const data::StepRow& row) { return static_cast<ToolType>(row.animationType); }

// Any other text asks for no extra work.
SpecialAnimation specialAnimationOf(const data::StepRow& row) {
    if (row.specialAnimation == "removeObject") return SpecialAnimation::RemoveObject;
    if (row.specialAnimation == "trail") return SpecialAnimation::Trail;
    return SpecialAnimation::None;
}

animEngine::animEngine() { addEventListener(rt::Event::ADDED_TO_STAGE, this, &animEngine::onAddedToStage); }

// The two timers capture a bare this and would call into a dead engine if left running. The stage
// is owned elsewhere and can outlive the screen, so the listener on it has to go as well.
animEngine::~animEngine() {
    rt::Scheduler::main().cancel(trailTimer_);
    rt::Scheduler::main().cancel(starTimer_);
    if (tempFade_) rt::Tween::kill(tempFade_);
    if (auto stage = Repository::STAGE_REF.lock()) stage->removeListenersOf(this);
}

// The delegated constructor registers the stage listener first. A slider that is not found here is
// looked up again in setUp.
animEngine::animEngine(std::vector<data::StepRow> steps, Callback addVillage, Callback destroyParent) : animEngine() {
    myElementsArray = std::move(steps);
    mySlider = getChildByNameAs<ToolSlider>("mySlider");
    addVillage_ = std::move(addVillage);
    destroyParent_ = std::move(destroyParent);
}

// Set-up ------------------------------------------------------------------------

void animEngine::onAddedToStage(rt::Event&) {
    // Taken off so that setUp runs once; a second run would add the same check marks to
    // totalChecks again.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &animEngine::onAddedToStage);
    setUp();
}

void animEngine::setUp() {
    rt::trace("Anim engine Activated!!!");
    canPlayVoice = true;
    canPlaySound = true;
    dusUsed = false;
    star_ = getChildByNameAs<rt::MovieClip>("stea1");
    if (star_) {
        // These fields drive the star: ocupied is true from the release that places it until it
        // has fallen, and iy is the height it returns to afterwards.
        star_->setField("ocupied", false);
        star_->setField("iy", star_->y());
    }
    dotLayer_ = getChildByNameAs<rt::DisplayObjectContainer>("maskHolder_mc");
    if (!dotLayer_) rt::trace("ERROR: treatment screen has no maskHolder_mc");
    dots_ = std::make_unique<PaintDots>(dotLayer_);
    soundHolder_ = getChildByName("soundHolder");
    if (auto eyes = getChildByName("eyes")) ochi_ = childClip(*eyes, "ochi");
    if (!ochi_) rt::trace("Error: the screen has no eyes with ochi");
    curtain_ = getChildByNameAs<rt::MovieClip>("tranzition_mc");
    if (auto menu = getChildByName("menuButoane")) backBtn_ = childClip(*menu, "backBtn");
    // Hooked up before the slider check below, so a screen without a slider can still be left.
    if (backBtn_) backBtn_->addEventListener(rt::MouseEvent::CLICK, this, &animEngine::onBack);
    if (!mySlider) mySlider = getChildByNameAs<ToolSlider>("mySlider");
    // Everything below needs the slider. The stage listener is added only past this point, which
    // is why release can use mySlider without a check.
    if (!mySlider) return;

    addChild(mySlider);
    // Placed beneath the curtain, so that the curtain covers the tools when it closes.
    if (curtain_) setChildIndex(mySlider.get(), getChildIndex(curtain_.get()) - 1);
    mySlider->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &animEngine::onSliderDown);
    mySlider->addEventListener(ToolSlider::CHANGED_STEP, this, &animEngine::onChangedStep);
    if (auto stage = Repository::STAGE_REF.lock())
        stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, &animEngine::onStageUp);

    for (const data::StepRow& row : myElementsArray) {
        const ToolType type = toolTypeOf(row);
        if (type == ToolType::PaintMask || type == ToolType::PaintFadingMask) {
            if (auto layer = maskLayer(row.nume)) {
                // The creams wait hidden, already on the frame that persSelected gives;
                // showMaskLayer later makes them visible but does not set the frame.
                layer->setVisible(false);
                layer->gotoAndStop(Repository::persSelected);
            }
        } else if (type == ToolType::PlaceStar) {
            if (auto piece = getChildByName(row.nume)) piece->setAlpha(0);
        }
    }
    for (int n = 1; n <= mySlider->maxSteps; ++n) {
        auto page = mySlider->page(n);
        for (const data::StepRow& row : myElementsArray) {
            // The visibility of a check mark is the record of its step: hidden means still to do.
            // With four marks found over all pages totalChecks ends at 4, and stepDone takes one
            // off as each appears. A row without a mark on a page adds nothing there.
            auto check = page->getChildByName(row.nume + "Bifa");
            if (!check) continue;
            check->setVisible(false);
            check->setMouseEnabled(false);
            ++totalChecks;
            rt::trace("totalChecks " + std::to_string(totalChecks));
        }
    }
    // This mark is hidden here without adding to totalChecks.
    if (auto second = mySlider->page(2))
        if (auto extra = second->getChildByName("steaBifa")) extra->setVisible(false);
    if (auto sheen = getChildByName("prosopRemove1")) sheen->setAlpha(0);
    if (star_) star_->setAlpha(0);
}

// Pick-up -----------------------------------------------------------------------

void animEngine::setHandler(Handler handler) {
    // The frame listener is in place while the handler is not None. Going from Pull to Follow
    // keeps the one listener, and setting the same handler twice adds no second one.
    if (handler_ == handler) return;
    if (handler_ == Handler::None) addEventListener(rt::Event::ENTER_FRAME, this, &animEngine::onFrame);
    if (handler == Handler::None) removeEventListener(rt::Event::ENTER_FRAME, this, &animEngine::onFrame);
    handler_ = handler;
}

void animEngine::onFrame(rt::Event&) {
    // pullFrame may switch the handler to Follow, but the choice for this frame has been made by
    // then, so the tool first moves on the next frame.
    if (handler_ == Handler::Pull) pullFrame();
    else if (handler_ == Handler::Follow) followFrame();
    // Stored after the work, so that paintFrame compares the finger with where it was one frame
    // earlier.
    prevMouseX = mouseX();
    prevMouseY = mouseY();
}

void animEngine::onSliderDown(rt::MouseEvent& event) {
    setHandler(Handler::None);
    // Presses are ignored until release adds this listener back, so one tool at a time is in hand.
    mySlider->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &animEngine::onSliderDown);
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    const std::string name = target ? target->name() : std::string();
    // The tool's name is its button's name less the last three letters: "handBtn" gives "hand",
    // and the related parts are then found as "handMask", "handAnim" or "handBifa". A name of
    // three letters or fewer gives an empty string.
    myObject = name.size() > 3 ? name.substr(0, name.size() - 3) : std::string();
    rt::trace("myObject " + myObject);
    auto page = currentPage();
    auto button = page ? page->getChildByNameAs<rt::MovieClip>(name) : nullptr;
    // The press has to land on the page's own button. A bare area of the shelf, or a part nested
    // deeper, picks up nothing.
    if (name.ends_with("Btn") && button && button.get() == target) {
        heldButton_ = button;
        prepare(button);
    } else {
        myObject.clear();
        heldButton_.reset();
    }
}

// Reads the tool's row into the members that the held frames use, readies its cream or removable
// pieces, and arms the pull. currentPage is not null here, because onSliderDown has just found the
// button on it.
void animEngine::prepare(const std::shared_ptr<rt::MovieClip>& button) {
    rt::trace("bleah");
    animationType = ToolType::None;
    dusUsed = false;
    hasAnimDown = false;
    objectsToRemove = 0;
    if (const data::StepRow* row = rowOf(myObject)) {
        animationType = toolTypeOf(*row);
        myAngle = row->dragRotation;
        hasAnimation = row->animDraged;
        hasAnimDown = row->animDown;
        canFlip = row->flip;
        hasSpecialAnimation = specialAnimationOf(*row);
        if (row->animBtn)
            if (auto anim = childClip(*currentPage(), myObject + "Anim")) anim->gotoAndPlay(2);
    }
    rt::trace("animation type " + std::to_string(static_cast<int>(animationType)));
    if (hasSpecialAnimation == SpecialAnimation::RemoveObject) {
        // Counts the tool's treatment objects. Both cream types and Rub replace this with the
        // count of their Remove pieces below; the other types keep it.
        objectsToRemove = countNumbered(myObject);
        rt::trace("objects to remove " + std::to_string(objectsToRemove));
    }
    if (hasAnimDown)
        if (auto down = childClip(*button, "animDown")) down->gotoAndStop(down->totalFrames());
    auto countRemovable = [this] {
        objectsToRemove = countNumbered(myObject + "Remove");
        rt::trace("objectsToRemove " + std::to_string(objectsToRemove));
    };
    switch (animationType) {
    case ToolType::PaintMask:
        countRemovable();
        // Outlives the release, so that onChangedStep can find this cream and fade it, also when a
        // Wash tool was used after it.
        lastObject = myObject;
        showMaskLayer(myObject);
        break;
    case ToolType::PaintFadingMask:
        countRemovable();
        // An earlier cream may still be fading. Its completion clears the shared dots, which would
        // wipe out what is painted with the new one, so that fade is ended first.
        if (tempObject) {
            finishFade(tempObject);
            tempObject.reset();
        }
        showMaskLayer(myObject);
        break;
    case ToolType::Rub:
        countRemovable();
        lastObject = myObject;
        break;
    case ToolType::Wash: dusUsed = true; break;
    case ToolType::Advance:
    case ToolType::PlaceStar: break;
    case ToolType::TapInPlace: pageXAtPickUp_ = currentPage()->x(); break;
    default: return;  // no row: the tool stays on its page
    }
    startPull(button);
}

void animEngine::startPull(const std::shared_ptr<rt::MovieClip>& button) {
    rt::trace("objectsToRemove is : " + std::to_string(objectsToRemove));
    // The first pull has been shown how; the page's hint, if the art has one, is done.
    if (auto page = currentPage())
        if (auto hint = page->getChildByName(PULL_HINT)) hint->setVisible(false);
    // The tool's home, which putHome reads back. It has to be stored here, before the tool moves.
    button->setField("ix", button->x());
    button->setField("iy", button->y());
    button->setField("iscaleX", button->scaleX());
    button->setField("iscaleY", button->scaleY());
    button->setField("irotation", button->rotation());
    initY = mouseY();
    setHandler(Handler::Pull);
}

void animEngine::pullFrame() {
    // Up is towards smaller y. Pressed at 1150, the tool stays on the shelf down to and including
    // 1050, and is picked up at 1049.
    if (mouseY() >= initY - kPullDistance) return;
    auto button = heldButton_.lock();
    if (!button) return;
    pickUp(*button);
}

void animEngine::pickUp(rt::MovieClip& button) {
    // Picking up another tool ends the star's stay; the star tool leaves a placed star where it
    // is.
    if (animationType != ToolType::PlaceStar) starFall();
    if (ochi_) ochi_->gotoAndPlay(kEyesClosing);
    if (animationType == ToolType::PlaceStar) {
        button.setField("iscaleX", button.scaleX());
        button.setField("iscaleY", button.scaleY());
        button.setField("irotation", button.rotation());
        setScale(button, 1);
        button.setRotation(0);
        button.setField("onZone", false);
    }
    // A button left of its page's origin gets -1, one on it or to the right gets 1. This is read
    // now because followFrame will overwrite x with the finger's position.
    orientation = button.x() < 0 ? -1 : 1;
    setHandler(Handler::Follow);
    button.setRotation(myAngle);
    if (hasAnimation)
        if (auto anim = childClip(button, "anim")) anim->gotoAndPlay(2);
    // From here on a sideways move carries the tool and must not turn the page.
    mySlider->stopSlider();
    if (isShower(myObject)) loopSound(SHOWER_SOUND);
}

void animEngine::followFrame() {
    auto page = currentPage();
    auto button = heldButton_.lock();
    // After a page change the button no longer sits on the current page, and its position would be
    // worked out from the wrong origin.
    if (!page || !button || button->parent() != page.get()) return;
    const rt::Point finger{mouseX(), mouseY()};
    // The button is placed in its page's coordinates: a finger at 400 over a page at 360 gives 40.
    button->setX(finger.x - page->x());
    button->setY(finger.y - page->y());
    toolWork(*button);
}

// Page change -------------------------------------------------------------------

void animEngine::onChangedStep(rt::Event&) {
    // The tool stops following here; the finger up that comes later still puts it home.
    setHandler(Handler::None);
    starFall();
    // A release fade still running is cut to its end. The page fade then clears the dots and lets
    // go of the cream.
    if (tempObject) {
        finishFade(tempObject);
        std::weak_ptr<animEngine> self = sharedAs<animEngine>();
        rt::Tween::to(tweenTarget(tempObject), kPageFadeSeconds, {{"alpha", 0}}, {.onComplete = [self] {
                          auto engine = self.lock();
                          if (!engine) return;
                          engine->dots_->clear();
                          engine->tempObject.reset();
                      }});
    }
    auto layer = lastObject.empty() ? nullptr : maskLayer(lastObject);
    // A PaintMask cream stays on through the release and goes with its page. dusUsed covers the
    // case of a Wash tool used last, when lastObject still names an earlier tool's cream.
    if ((animationType == ToolType::PaintMask || dusUsed) && layer) {
        std::weak_ptr<animEngine> self = sharedAs<animEngine>();
        std::weak_ptr<rt::MovieClip> weakLayer = layer;
        rt::Tween::to(tweenTarget(layer), kPageFadeSeconds, {{"alpha", 0}}, {.onComplete = [self, weakLayer] {
                          auto engine = self.lock();
                          auto faded = weakLayer.lock();
                          if (!engine || !faded) return;
                          // The layer is hidden before its alpha goes back to 1, so the cream does
                          // not flash up and is ready for its next use. maskedLayer_ is let go
                          // only if no other cream took over the dot layer during the fade.
                          faded->setMask(nullptr);
                          if (engine->maskedLayer_ == faded) engine->maskedLayer_.reset();
                          faded->setVisible(false);
                          faded->setAlpha(1);
                          engine->dusUsed = false;
                          engine->dots_->clear();
                      }});
    }
}

// Creams ------------------------------------------------------------------------

void animEngine::showMaskLayer(const std::string& tool) {
    auto layer = maskLayer(tool);
    if (!layer) return;
    // The dot layer masks one cream at a time; the one it leaves shows nothing until picked up again.
    if (maskedLayer_ && maskedLayer_ != layer) {
        maskedLayer_->setMask(nullptr);
        maskedLayer_->setVisible(false);
    }
    // A page fade may still be running on this layer; left alone, it would hide the cream while it
    // is being painted.
    rt::Tween::killTweensOf(layer.get());
    layer->setVisible(true);
    layer->setAlpha(1);
    layer->setMask(dotLayer_);
    maskedLayer_ = layer;
}

// Brings a running release fade to its end state at once. tempFade_ is 0 when none is running, and
// then nothing changes, so callers need not check.
void animEngine::finishFade(const std::shared_ptr<rt::MovieClip>& layer) {
    if (!tempFade_) return;
    rt::Tween::kill(tempFade_);
    tempFade_ = 0;
    layer->setAlpha(0);
    dots_->clear();
}

// tempObject keeps the cream even after the fade has ended. tempFade_ tells whether the fade still
// runs, and its return to 0 turns a later finishFade into a no-op.
void animEngine::fadeReleasedCream(const std::shared_ptr<rt::MovieClip>& layer) {
    tempObject = layer;
    std::weak_ptr<animEngine> self = sharedAs<animEngine>();
    tempFade_ = rt::Tween::to(tweenTarget(layer), kReleaseFadeSeconds, {{"alpha", 0}}, {.onComplete = [self] {
                                  auto engine = self.lock();
                                  if (!engine) return;
                                  engine->tempFade_ = 0;
                                  engine->dots_->clear();
                              }});
}

// Steps -------------------------------------------------------------------------

void animEngine::stepDone(const std::string& tool) {
    rt::trace("actionDone !!!");
    // Spa steps count only while the makeup is locked. In any other case the tools still do their
    // work, but no check mark appears.
    const bool counts = Repository::GAME_STATE == FACIAL_STATE ||
                        (Repository::GAME_STATE == SPA_STATE && !utils::ScreenServices::makeupUnlocked());
    if (!counts) return;
    auto page = currentPage();
    auto check = page ? page->getChildByName(tool + "Bifa") : nullptr;
    if (!check) {
        rt::trace("nu mai gaseste bifa");
        return;
    }
    // The same step is reported repeatedly during a hold, by treatmentObjects even frame after
    // frame. A mark already shown ends the call here, so a step plays its sound and lowers
    // totalChecks once. With three marks the count goes 2, 1, 0, and the last one completes the
    // treatment.
    if (check->visible()) return;
    EffectSound::play(CHECK_SOUND);
    check->setVisible(true);
    --totalChecks;
    rt::trace("totalChecks " + std::to_string(totalChecks));
    if (totalChecks == 0) treatmentComplete();
}

void animEngine::treatmentComplete() {
    rt::trace("Give Award !!! for " + Repository::GAME_STATE);
    if (Repository::GAME_STATE != FACIAL_STATE && Repository::GAME_STATE != SPA_STATE) return;
    if (backBtn_) backBtn_->gotoAndStop(kDoneFrame);
}

void animEngine::playMaskVoice() {
    rt::trace("playVoiceMask");
    rt::trace("playVoiceMask1");
    if (nextVoiceMask.playNext() == sounds::VoiceLines::Played::Wrapped) rt::trace("playVoiceMask2");
}

void animEngine::playFacialVoice() {
    rt::trace("playVoiceFacial");
    if (nextFacialVoice.playNext() == sounds::VoiceLines::Played::None) rt::trace("Sound soundOh not found....");
}

// Exit --------------------------------------------------------------------------

void animEngine::onBack(rt::MouseEvent&) {
    // The flag stays set, so more taps while the curtain closes do not start a second exit.
    if (leaving_) return;
    leaving_ = true;
    // Without a curtain there is no CLOSED event to wait for, so the same exit runs straight away.
    if (!curtain_) {
        rt::Event closed(tranzAnim::CLOSED);
        onCurtainClosed(closed);
        return;
    }
    addChild(curtain_);
    curtain_->addEventListener(tranzAnim::CLOSED, this, &animEngine::onCurtainClosed);
    curtain_->gotoAndPlay(tranzAnim::CLOSE_LABEL);
}

void animEngine::onCurtainClosed(rt::Event&) {
    // The callbacks end this screen's life; keep it and them until the end.
    auto self = sharedAs<rt::DisplayObject>();
    Callback add = addVillage_, destroy = destroyParent_;
    // The clean-up has to come before the callbacks: it kills every tween in the game, and would
    // also end those that a newly added screen had just started.
    deconstructAnim();
    if (add) add();
    if (destroy) destroy();
}

void animEngine::deconstructAnim() {
    rt::Scheduler::main().cancel(trailTimer_);
    rt::Scheduler::main().cancel(starTimer_);
    trailTimer_ = starTimer_ = 0;
    rt::Tween::killAll();
    tempFade_ = 0;
    setHandler(Handler::None);
    // Covers both slider listeners, whether the press listener is in place or was taken off for a
    // tool in hand.
    if (mySlider) mySlider->removeListenersOf(this);
    if (auto stage = Repository::STAGE_REF.lock())
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &animEngine::onStageUp);
    if (backBtn_) backBtn_->removeEventListener(rt::MouseEvent::CLICK, this, &animEngine::onBack);
    if (curtain_) curtain_->removeEventListener(tranzAnim::CLOSED, this, &animEngine::onCurtainClosed);
    if (dots_) dots_->clear();
    removeChildren();
}

// Lookups -----------------------------------------------------------------------

const data::StepRow* animEngine::rowOf(const std::string& tool) const {
    // The result points into myElementsArray and holds only until that vector changes; an unknown
    // tool gives null.
    const data::StepRow* found = nullptr;
    for (const data::StepRow& row : myElementsArray)
        if (row.nume == tool) found = &row;  // the last match wins
    return found;
}

std::shared_ptr<rt::DisplayObjectContainer> animEngine::currentPage() const {
    return mySlider ? mySlider->page(mySlider->stepNumber) : nullptr;
}

std::shared_ptr<rt::MovieClip> animEngine::clip(const std::string& name) const {
    return getChildByNameAs<rt::MovieClip>(name);
}

std::shared_ptr<rt::MovieClip> animEngine::maskLayer(const std::string& tool) const { return clip(tool + "Mask"); }

// Counts up to the first gap in the numbers: with 1, 2 and 4 present the result is 2.
int animEngine::countNumbered(const std::string& prefix) const {
    int count = 0;
    while (getChildByName(prefix + std::to_string(count + 1))) ++count;
    return count;
}

}  // namespace com::screens
