/*
 * Runs the photo booth, where the bride is dragged, pinched and turned, stickers are put around
 * her and the scene is saved as a picture. onAddedToStage finds the parts of the art by name and
 * wires them; later code checks them for null, so a missing part leaves its feature idle. Bride
 * and sticker drags follow one pattern: a press notes the finger's offset, a frame handler follows
 * it, and one end method undoes both listeners. Leaving passes through a question panel, the
 * curtain and destroyPhoto to the callbacks, with goHomeBtnPressed choosing the route.
 */
#include "com/screens/photoScreen.h"

#include <cmath>

#include "com/data/Repository.h"
#include "com/screens/BlitzFlash.h"
#include "com/screens/EffectSound.h"
#include "com/screens/PixelPick.h"
#include "com/utils/Assets.h"
#include "com/utils/BrideAssembly.h"
#include "com/utils/PressFeedback.h"
#include "com/utils/ScreenServices.h"
#include "com/utils/TrackManager.h"
#include "com/utils/publicMethods.h"
#include "com/utils/saveJpg.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/time/tween.h"
#include "tranzAnim.h"

using com::data::Repository;
using com::utils::publicMethods;

namespace com::screens {

namespace {

constexpr const char* STICKER_SOUND = "stickerSound";
constexpr const char* TRASH_SOUND = "gunoiSound";
constexpr const char* SAVE_SOUND = "saveSound";
constexpr int kPictureQuality = 100;
constexpr int kPictureWidth = 720;
constexpr int kPictureHeight = 1280;
const std::vector<std::string> kBrideNames = {"pers1", "pers2", "pers3"};

// Keeps every report of this screen under the one category "photo".
void trackAction(const std::string& action, const std::string& label) {
    utils::ScreenServices::trackAction("photo", action, label);
}

}  // namespace

// Does no more than store the callbacks and wait: the art's parts are looked up and wired once the
// screen is on the stage.
photoScreen::photoScreen(Callback _onComplete, Callback _gotoVillage)
    : onComplete(std::move(_onComplete)), gotoVillage(std::move(_gotoVillage)) {
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &photoScreen::onAddedToStage);
}

photoScreen::~photoScreen() {
    // The stage can outlive this screen, and a drag listener left on it would call into a dead
    // object. The pointer is weak, so a stage that is already gone is simply skipped.
    if (auto stage = stage_.lock()) stage->removeListenersOf(this);
}

std::shared_ptr<photoScreen> photoScreen::create(Callback _onComplete, Callback _gotoVillage) {
    return utils::Assets::make<photoScreen>(SYMBOL, std::move(_onComplete), std::move(_gotoVillage));
}

// Entry -----------------------------------------------------------------------

void photoScreen::onAddedToStage(rt::Event&) {
    // Removed first, so a second arrival on the stage does not wire every button twice.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &photoScreen::onAddedToStage);
    // Gestures always reach the display here, so there is no input mode to set.
    Repository::GAME_SCREEN = sharedAs<rt::DisplayObject>();
    Repository::GAME_STATE = STATE;
    // Remembered because stage() gives nothing once the screen is off the stage, while the drag
    // listeners must still be removable then.
    if (rt::Stage* onStage = stage()) stage_ = onStage->sharedAs<rt::DisplayObject>();

    stickerHolder = getChildByNameAs<rt::DisplayObjectContainer>("stickerHolder");
    // The bride sits in the same container as the stickers, which lets a press bring either in
    // front of the other.
    pers2 = stickerHolder ? stickerHolder->getChildByNameAs<rt::MovieClip>(BRIDE) : nullptr;
    stickerSlider = getChildByNameAs<rt::MovieClip>("stickerSlider");
    recicle = getChildByNameAs<rt::MovieClip>("recicle");
    confirmPannel = getChildByNameAs<rt::MovieClip>("confirmPannel");
    myBg = getChildByNameAs<rt::MovieClip>("myBg");
    blitzEfect = getChildByNameAs<rt::MovieClip>("blitzEfect");
    tutorialScreen = getChildByNameAs<rt::MovieClip>("tutorialScreen");
    curtain = getChildByNameAs<rt::MovieClip>("tranzition_mc");
    border = getChildByName("border");
    bgBtn = getChildByName("bgBtn");
    saveBtn = getChildByName("saveBtn");
    if (!stickerHolder || !pers2 || !stickerSlider || !recicle || !border)
        rt::trace("ERROR: photoScreen: the booth's art lacks some of its parts");
    // The art format has no masks, so the bar takes its mask here.
    if (auto mask = getChildByName("maskSlider"); mask && stickerSlider) stickerSlider->setMask(mask);

    // The border serves only as a zone that ends drags. With its mouse input off it does not take
    // presses meant for what lies under it.
    if (border) border->setMouseEnabled(false);
    if (auto back = backButton()) back->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::onBackTap);
    if (saveBtn) saveBtn->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::showScreenBeforeSave);
    if (confirmPannel) confirmPannel->setVisible(false);
    createPers();
    if (pers2) {
        // The press only starts a pick; startDragObj decides from the pixels whether she was
        // really hit.
        pers2->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &photoScreen::startDragObj);
        pers2->addEventListener(rt::GestureEvent::GESTURE_ZOOM, this, &photoScreen::onZoom);
        pers2->addEventListener(rt::GestureEvent::GESTURE_ROTATE, this, &photoScreen::onRotate);
    }
    if (bgBtn) bgBtn->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::changeBg);
    if (stickerSlider) {
        stickerSlider->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &photoScreen::downOnSlider);
        stickerSlider->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::clickOnSlider);
    }
    if (recicle) recicle->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::removeAllStickersPressed);
    if (tutorialScreen) {
        // The flag lives in Repository, so a tutorial closed on one visit stays hidden on the
        // next.
        tutorialScreen->setVisible(Repository::tutorialAvailable);
        if (Repository::tutorialAvailable)
            tutorialScreen->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::onTutorialTapped);
    }
}

void photoScreen::createPers() {
    if (!pers2) return;
    utils::BrideAssembly::assemble(*pers2, utils::BrideAssembly::RestPose::Keep);
}

// Searched for on each call, and null once the button bar has been removed from the screen.
rt::DisplayObjectPtr photoScreen::backButton() const {
    auto bar = getChildByNameAs<rt::DisplayObjectContainer>("menuButoane");
    return bar ? bar->getChildByName("backBtn") : nullptr;
}

// Reads the pointer from the stage instead of an event, so frame handlers can ask too. Without an
// object or a stage the answer is no, which means a missing border never ends a drag and a missing
// trash zone never takes a sticker.
bool photoScreen::fingerOn(const rt::DisplayObjectPtr& object) const {
    if (!object) return false;
    const rt::Stage* onStage = stage();
    if (!onStage) return false;
    return object->hitTestPoint(onStage->mouseX(), onStage->mouseY(), true);
}

rt::DisplayObjectPtr photoScreen::trashZone() const { return recicle ? recicle->getChildByName("hitZone") : nullptr; }

// Drags listen for the release on the stage, so it is heard even when the finger is no longer over
// the dragged object.
void photoScreen::listenOnStage(std::string_view type, void (photoScreen::*handler)(rt::MouseEvent&)) {
    if (auto stage = stage_.lock()) stage->addEventListener(type, this, handler);
}

void photoScreen::stopListeningOnStage(std::string_view type, void (photoScreen::*handler)(rt::MouseEvent&)) {
    if (auto stage = stage_.lock()) stage->removeEventListener(type, this, handler);
}

// The bride: drag after a pixel pick, pinch and rotate ------------------------

void photoScreen::startDragObj(rt::MouseEvent& event) {
    const rt::Stage* onStage = stage();
    if (!onStage || !stickerHolder) return;
    const rt::Point at{event.stageX, event.stageY};
    // The bride can lie under the finger with an empty part of her picture, so candidates are
    // tried in turn and the first with a non-transparent pixel there wins. If none has one, the
    // press starts nothing.
    parentsUnderPoint = PixelPick::findObjectsUnderPoint(*onStage, at, kBrideNames);
    rt::DisplayObjectPtr picked;
    for (indexOfObjects = 0; indexOfObjects < parentsUnderPoint.size(); ++indexOfObjects) {
        if (!PixelPick::isPixelTransparent(*parentsUnderPoint[indexOfObjects], at)) {
            picked = parentsUnderPoint[indexOfObjects];
            break;
        }
    }
    if (!picked) {
        resetPick();
        return;
    }
    currentDragObj = picked;
    stickerHolder->addChild(picked);  // in front of every sticker
    // The offset keeps the grabbed point under the finger: with the bride at x 300 and the finger
    // at 260 it is 40, so a finger at 280 puts her at 320. The finger is measured on this screen
    // and the bride in stickerHolder; a shift between the two cancels out, a different scale would
    // not.
    diffX = picked->x() - mouseX();
    diffY = picked->y() - mouseY();
    addEventListener(rt::Event::ENTER_FRAME, this, &photoScreen::fallowMouse);
    listenOnStage(rt::MouseEvent::MOUSE_UP, &photoScreen::stopDragObj);
}

void photoScreen::fallowMouse(rt::Event&) {
    if (!currentDragObj) return;
    // Cut to whole pixels: finger 280.6 plus offset 40 gives 320, not 320.6.
    currentDragObj->setX(std::trunc(mouseX() + diffX));
    currentDragObj->setY(std::trunc(mouseY() + diffY));
    // Reaching the border drops the bride where she is, without waiting for the release.
    if (fingerOn(border)) endBrideDrag();
}

void photoScreen::stopDragObj(rt::MouseEvent&) { endBrideDrag(); }

// Shared end of the drag, for a release and for the border. Both listeners go together; one left
// behind would keep the follow running or end a later drag.
void photoScreen::endBrideDrag() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &photoScreen::fallowMouse);
    stopListeningOnStage(rt::MouseEvent::MOUSE_UP, &photoScreen::stopDragObj);
    resetPick();
}

// Also drops the candidate list, so no picked object is held between presses.
void photoScreen::resetPick() {
    currentDragObj.reset();
    indexOfObjects = 0;
    parentsUnderPoint.clear();
}

void photoScreen::onZoom(rt::GestureEvent& event) {
    if (!pers2) return;
    // One factor drives both axes, so her proportions hold: at 0.8 by 0.8, a factor of 1.25 gives
    // 1 by 1. Only the x scale is checked against the range.
    const double factor = event.scaleY;
    const double next = pers2->scaleX() * factor;
    // A step that would leave the range is dropped, not cut to the limit.
    if (next < kMinScale || next > kMaxScale) return;
    pers2->setScaleX(pers2->scaleX() * factor);
    pers2->setScaleY(pers2->scaleY() * factor);
}

void photoScreen::onRotate(rt::GestureEvent& event) {
    // The event carries the turn since the last step, so it is added to her rotation instead of
    // replacing it.
    if (pers2) pers2->setRotation(pers2->rotation() + event.rotation);
}

// Stickers --------------------------------------------------------------------

void photoScreen::downOnSlider(rt::MouseEvent&) { myY = mouseX(); }

// A press on the bar may be a tap or the start of a slide, so the click is judged by distance.
// Despite its name, myY holds the x that downOnSlider noted. A move of exactly kTapTolerance still
// counts as a tap.
void photoScreen::clickOnSlider(rt::MouseEvent& event) {
    // A finger that moved further dragged the bar.
    if (std::fabs(mouseX() - myY) > kTapTolerance) return;
    EffectSound::play(STICKER_SOUND);
    auto* tapped = dynamic_cast<rt::DisplayObject*>(event.target());
    if (!tapped || !stickerHolder) return;
    // The number in the tapped child's name picks the art: a child numbered 7 asks for
    // STICKER_PREFIX followed by 7.
    const std::string symbol = STICKER_PREFIX + std::to_string(publicMethods::getNumber(tapped->name()));
    rt::DisplayObjectPtr sticker = utils::Assets::create(symbol);
    if (!sticker) {
        rt::trace("photoScreen: no sticker " + symbol);
        return;
    }
    // The name is used again later: stickDown reads the number from it for tracking, and
    // removeAllStickers spares only a child named BRIDE.
    sticker->setName(symbol);
    sticker->setX(stickX);
    sticker->setY(stickY);
    stickerHolder->addChild(sticker);
    sticker->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &photoScreen::stickDown);
}

void photoScreen::stickDown(rt::MouseEvent& event) {
    auto* touched = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    // One sticker at a time: while stickSelected is set, another press is ignored, so the shared
    // offsets are not overwritten in the middle of a drag.
    if (!touched || !stickerHolder || stickSelected) return;
    trackAction("Sticker Selected", std::to_string(publicMethods::getNumber(touched->name())));
    stickSelected = touched->sharedAs<rt::DisplayObject>();
    // Adding a child again moves it to the front, here over the other stickers and the bride.
    stickerHolder->addChild(stickSelected);
    diffX = stickSelected->x() - mouseX();
    diffY = stickSelected->y() - mouseY();
    listenOnStage(rt::MouseEvent::MOUSE_UP, &photoScreen::stopDragStick);
    addEventListener(rt::Event::ENTER_FRAME, this, &photoScreen::fallowMouseStick);
}

void photoScreen::fallowMouseStick(rt::Event&) {
    if (!stickSelected) return;
    stickSelected->setX(std::trunc(mouseX() + diffX));
    stickSelected->setY(std::trunc(mouseY() + diffY));
    if (fingerOn(trashZone())) {
        // The flag keeps the opening tween from starting again in each frame that the finger stays
        // over the bin.
        if (!recicleOpened) openRecicle();
    } else {
        closeRecicle();
    }
    // As with the bride, the border ends the drag at once.
    if (fingerOn(border)) endStickerDrag();
}

void photoScreen::stopDragStick(rt::MouseEvent&) { endStickerDrag(); }

void photoScreen::endStickerDrag() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &photoScreen::fallowMouseStick);
    stopListeningOnStage(rt::MouseEvent::MOUSE_UP, &photoScreen::stopDragStick);
    // Emptying stickSelected allows the next press to start a drag. The local pointer keeps the
    // sticker alive until it has been taken off the screen below.
    std::shared_ptr<rt::DisplayObject> sticker = std::move(stickSelected);
    stickSelected.reset();
    // The bin counts only at the end of the drag: passing over it opens the lid but deletes
    // nothing, and a sticker let go elsewhere stays where it is.
    if (!sticker || !fingerOn(trashZone())) return;
    EffectSound::play(TRASH_SOUND);
    sticker->removeListenersOf(this);
    if (sticker->parent()) sticker->parent()->removeChild(sticker.get());
    if (recicleOpened) closeRecicle();
}

void photoScreen::openRecicle() {
    // Set even when the lid is missing, so that the open state does not depend on the art.
    recicleOpened = true;
    if (auto lid = recicle ? recicle->getChildByName("topRecicle") : nullptr)
        rt::Tween::to(lid, kLidSeconds, {{"y", kLidOpenY}});
}

void photoScreen::closeRecicle() {
    recicleOpened = false;
    if (auto lid = recicle ? recicle->getChildByName("topRecicle") : nullptr)
        rt::Tween::to(lid, kLidSeconds, {{"y", kLidClosedY}});
}

// A tap on the bin only asks; the stickers go in yesConfirmed. The buttons are wired on each
// opening, and hideRemovePanel unwires them again.
void photoScreen::removeAllStickersPressed(rt::MouseEvent&) {
    if (!confirmPannel) return;
    confirmPannel->setVisible(true);
    if (auto yes = confirmPannel->getChildByName("yesBtn"))
        yes->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::yesConfirmed);
    if (auto no = confirmPannel->getChildByName("noBtn"))
        no->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::noConfirmed);
    utils::ScreenServices::hideBanner();
}

void photoScreen::hideRemovePanel() {
    if (!confirmPannel) return;
    confirmPannel->setVisible(false);
    // Unwired along with hiding, which pairs with the wiring on each opening. destroyPhoto calls
    // this too, in case the question is still open.
    for (const char* name : {"yesBtn", "noBtn"})
        if (auto button = confirmPannel->getChildByName(name)) button->removeListenersOf(this);
}

void photoScreen::noConfirmed(rt::MouseEvent&) { hideRemovePanel(); }

void photoScreen::yesConfirmed(rt::MouseEvent&) {
    hideRemovePanel();
    removeAllStickers();
}

void photoScreen::removeAllStickers() {
    if (!stickerHolder) return;
    // Pass after pass until the bride stands alone.
    bool removed = true;
    while (removed) {
        removed = false;
        // Goes through a copy, because removeChild changes the container's own list. With the
        // bride and three stickers, the first pass removes three and the second finds nothing and
        // ends the loop.
        for (const auto& child : std::vector<rt::DisplayObjectPtr>(stickerHolder->children())) {
            if (child->name() == BRIDE) continue;
            child->removeListenersOf(this);
            stickerHolder->removeChild(child.get());
            removed = true;
        }
    }
}

// Backdrops and the camera ----------------------------------------------------

void photoScreen::changeBg(rt::MouseEvent&) {
    if (!myBg) return;
    // Frames count from 1 and wrap round: of 5 backdrops, 2 leads to 3 and 5 leads back to 1.
    const int next = myBg->currentFrame() >= myBg->totalFrames() ? 1 : myBg->currentFrame() + 1;
    myBg->gotoAndStop(next);
    trackAction("Bg Button Used", "Bg" + std::to_string(next));
}

// Takes no picture yet. It starts the flash, and saveClicked does the work when the flash reports
// DONE.
void photoScreen::showScreenBeforeSave(rt::MouseEvent&) {
    EffectSound::play(SAVE_SOUND);
    if (blitzEfect) {
        blitzEfect->gotoAndPlay(2);
        blitzEfect->addEventListener(BlitzFlash::DONE, this, &photoScreen::saveClicked);
    }
    utils::ScreenServices::hideBanner();
}

// Gathers what must not be in the saved picture, since createJPG is given this whole screen. Names
// the art does not have are skipped.
std::vector<rt::DisplayObjectPtr> photoScreen::controlsLeftOutOfPicture() const {
    std::vector<rt::DisplayObjectPtr> controls;
    for (const char* name : {"menuButoane", "saveBtn", "moreGamesBtn", "bgBtn", "stickerSlider", "slider", "recicle"})
        if (auto control = getChildByName(name)) controls.push_back(control);
    // An earlier picture's notice is no part of this one.
    for (const auto& notice : notices_.shown()) controls.push_back(notice);
    return controls;
}

void photoScreen::saveClicked(rt::Event&) {
    // Added again by each tap on the save button, so it is removed here to get one picture per
    // flash.
    if (blitzEfect) blitzEfect->removeEventListener(BlitzFlash::DONE, this, &photoScreen::saveClicked);
    // Hidden and shown again within this handler, so no drawn frame lacks them.
    const std::vector<rt::DisplayObjectPtr> controls = controlsLeftOutOfPicture();
    for (const auto& control : controls) control->setVisible(false);
    // The result is kept instead of acted on at once, because the controls must come back whether
    // or not the picture was saved.
    const bool saved =
        utils::saveJpg::createJPG(kPictureQuality, kPictureWidth, kPictureHeight, *this, Repository::gameId);
    for (const auto& control : controls) control->setVisible(true);
    // A refused picture is not reported as saved.
    notices_.show(*this, saved ? SAVED_NOTICE : NOT_SAVED_NOTICE);
}

// Tutorial --------------------------------------------------------------------

void photoScreen::onTutorialTapped(rt::MouseEvent&) { closeTutorial(); }

// The event is not used, so the tutorial can also be closed without a tap.
void photoScreen::closeTutorial(rt::Event*) {
    if (tutorialScreen) {
        tutorialScreen->setVisible(false);
        tutorialScreen->removeEventListener(rt::MouseEvent::CLICK, this, &photoScreen::onTutorialTapped);
    }
    Repository::tutorialAvailable = false;
}

// Leaving ---------------------------------------------------------------------

void photoScreen::onBackTap(rt::MouseEvent&) { backClicked(); }

void photoScreen::backClicked(rt::Event*) {
    // myConfirmScreen doubles as the sign that the question is open, so a second request does not
    // stack another panel. leaving_ blocks it while the curtain closes.
    if (myConfirmScreen || leaving_) return;
    auto panel = utils::Assets::createAs<rt::MovieClip>(LEAVE_PANEL);
    if (!panel) {
        rt::trace(std::string("ERROR: art has no symbol ") + LEAVE_PANEL);
        return;
    }
    // Set only after the panel was made; if the art lacks it, the booth's state stays as it was.
    Repository::GAME_STATE = "quitScreen";
    myConfirmScreen = panel;
    addChild(panel);
    for (const char* name : {"yesBtn", "noBtn"}) {
        auto button = panel->getChildByName(name);
        if (!button) continue;
        button->addEventListener(rt::MouseEvent::CLICK, this, &photoScreen::onLeaveTap);
        utils::shrinkWhilePressed(*button);
    }
    utils::ScreenServices::hideBanner();
}

void photoScreen::goHome() {
    // The same test as in backClicked, made before the flag is set. Otherwise a call while the
    // back question is open would turn its Yes into a trip to the intro.
    if (myConfirmScreen || leaving_) return;
    goHomeBtnPressed = true;
    backClicked();
}

void photoScreen::onLeaveTap(rt::MouseEvent& event) {
    auto* button = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!button) return;
    // Only yesBtn leaves; a tap on the other wired button counts as No.
    if (button->name() == "yesBtn") yesClicked();
    else noClicked();
}

// Called for both answers and again in destroyPhoto; with no panel it does nothing.
void photoScreen::unwireLeavePanel() {
    if (!myConfirmScreen) return;
    for (const char* name : {"yesBtn", "noBtn"})
        if (auto button = myConfirmScreen->getChildByName(name)) button->removeListenersOf(this);
}

void photoScreen::noClicked() {
    // Undoes what backClicked changed, so the booth is active again and can ask anew.
    Repository::GAME_STATE = STATE;
    unwireLeavePanel();
    if (myConfirmScreen && myConfirmScreen->parent() == this) removeChild(myConfirmScreen.get());
    myConfirmScreen.reset();
    // Cleared so that a later plain back tap leads to the village and not to the intro.
    goHomeBtnPressed = false;
}

void photoScreen::yesClicked() {
    // Done first, so a second tap on Yes cannot start the exit again. The panel itself stays in
    // view until the curtain has closed.
    unwireLeavePanel();
    leaving_ = true;
    if (!curtain) {
        // With no curtain there is no CLOSED event to wait for, so the handler is called directly
        // with one made here.
        rt::Event closed(tranzAnim::CLOSED);
        transClosed(closed);
        return;
    }
    addChild(curtain);  // above the panel and the notices
    curtain->addEventListener(tranzAnim::CLOSED, this, &photoScreen::transClosed);
    curtain->gotoAndPlay(tranzAnim::CLOSE_LABEL);
}

void photoScreen::transClosed(rt::Event&) {
    if (curtain) curtain->removeEventListener(tranzAnim::CLOSED, this, &photoScreen::transClosed);
    // The question panel is the same for both exits; the flag set by goHome decides here. That
    // route must branch off before destroyPhoto, which clears the flag.
    if (goHomeBtnPressed) {
        transClosed2();
        return;
    }
    trackAction("BackBtn Clicked", "Exit Photo Booth");
    if (myConfirmScreen && myConfirmScreen->parent() == this) removeChild(myConfirmScreen.get());
    myConfirmScreen.reset();
    // The callbacks end this screen's life; keep it and them until the end.
    auto self = sharedAs<rt::DisplayObject>();
    // gotoVillage runs first, to remove this screen, and onComplete second, to add the village.
    const Callback removeThis = gotoVillage, addVillage = onComplete;
    destroyPhoto();
    if (removeThis) removeThis();
    if (addVillage) addVillage();
}

// The route home: it announces ENTER_INTRO while the screen is still in place and does not call
// onComplete, so no village is added. The question panel goes with removeChildren inside
// destroyPhoto.
void photoScreen::transClosed2() {
    auto self = sharedAs<rt::DisplayObject>();
    const Callback removeThis = gotoVillage;
    destroyPhoto();
    rt::Event enterIntro(ENTER_INTRO);
    dispatchEvent(enterIntro);
    if (removeThis) removeThis();
}

void photoScreen::destroyPhoto() {
    // Runs once; a repeated call finds the flag and leaves.
    if (tornDown_) return;
    tornDown_ = true;
    if (pers2) {
        pers2->removeEventListener(rt::GestureEvent::GESTURE_ZOOM, this, &photoScreen::onZoom);
        pers2->removeEventListener(rt::GestureEvent::GESTURE_ROTATE, this, &photoScreen::onRotate);
    }
    // Takes this screen's listeners off each sticker as well as removing it, so it has to come
    // while stickerHolder still has its children.
    removeAllStickers();
    goHomeBtnPressed = false;
    // The members have different pointer types, so they are converted to one type to share a list.
    // Parts the art lacked are null and skipped.
    for (const auto& control : {bgBtn, rt::DisplayObjectPtr(stickerSlider), rt::DisplayObjectPtr(recicle),
                                rt::DisplayObjectPtr(pers2), saveBtn, rt::DisplayObjectPtr(tutorialScreen),
                                rt::DisplayObjectPtr(blitzEfect), rt::DisplayObjectPtr(confirmPannel)})
        if (control) control->removeListenersOf(this);
    // The loop above clears only the listed objects themselves; the Yes and No buttons inside the
    // panel are unwired here.
    hideRemovePanel();
    // A drag still running ends here too.
    removeEventListener(rt::Event::ENTER_FRAME, this, &photoScreen::fallowMouse);
    removeEventListener(rt::Event::ENTER_FRAME, this, &photoScreen::fallowMouseStick);
    // Covers the MOUSE_UP listeners of both drags in one call, whichever was running.
    if (auto stage = stage_.lock()) stage->removeListenersOf(this);
    resetPick();
    stickSelected.reset();
    // Every tween of the game, not only this screen's: none completes on a screen that is going.
    rt::Tween::killAll();
    // backButton finds the button through this screen's children, so it has to be asked before
    // removeChildren.
    if (auto back = backButton()) back->removeListenersOf(this);
    unwireLeavePanel();
    notices_.dropAll();
    // Comes last, after everything that still looks up children by name.
    removeChildren();
}

}  // namespace com::screens
