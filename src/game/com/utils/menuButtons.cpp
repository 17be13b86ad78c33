/*
 * Runs a menu bar that folds its buttons onto the toggle and fans them back out to the places they
 * had in the art. Those places are recorded when the bar reaches the stage, before the first fold,
 * and both folding and opening read them. Saving a picture hides the bar and the screen's controls
 * for the current game state, captures the parent screen and puts up a notice before everything is
 * shown again. Leaving the stage drops the bar's listeners and its notices.
 */
#include "com/utils/menuButtons.h"
#include "com/utils/ScreenServices.h"

#include <map>

#include "com/data/Repository.h"
#include "com/sounds/FxSound.h"
#include "com/sounds/SoundSwitch.h"
#include "com/utils/Assets.h"
#include "com/utils/BasicButon.h"
#include "com/utils/IGoHome.h"
#include "com/utils/saveJpg.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"
#include "runtime/time/tween.h"

namespace com::utils {

using com::data::Repository;

namespace {

constexpr int kPictureQuality = 100;
constexpr int kPictureWidth = 720;
constexpr int kPictureHeight = 1280;
constexpr double kPressedScale = 0.9;

// The screen's own controls that a saved picture leaves out, by game state.
const std::vector<std::string>* controlsHiddenInPicture(const std::string& state) {
    // Built once and kept for the whole run, so the pointer handed out stays valid. A state
    // without an entry gives null, which onSave takes as no picture for this screen.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"dressupScreen", {"moreGamesBtn", "slider", "dressupButtonsHolder"}},
        {"makeupScreen", {"moreGamesBtn", "slider", "makeupButtonsHolder"}},
        {"spaScreen", {"moreGamesBtn"}},
        {"cleanupScreen", {"moreGamesBtn"}},
        {"photoScreen", {"saveBtn", "moreGamesBtn", "bgBtn", "stickerSlider", "slider", "recicle"}},
        {"playerSelectScreen", {"moreGamesBtn"}},
        {"villageScreen", {"moreGamesBtn"}},
    };
    auto found = table.find(state);
    return found == table.end() ? nullptr : &found->second;
}

// The item list and its backdrop, on the dress-up screen while the list shows.
const std::vector<std::string> kItemListControls = {"bgSlider", "mySlider"};

void setScale(rt::DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}

// Tweens get a weak reference, so the one passed here does not by itself keep a button alive after
// its bar is gone.
std::weak_ptr<rt::PropertyTarget> tweenTarget(const rt::DisplayObjectPtr& object) { return object; }

// Hidden for the capture, each put back as it was.
class HiddenForCapture {
public:
    void hide(const rt::DisplayObjectPtr& object) {
        if (!object) return;
        hidden_.push_back({object, object->visible()});
        object->setVisible(false);
    }
    ~HiddenForCapture() {
        // Restored in reverse order, so an object hidden twice ends as it began: its entries read
        // true, then false, and the true one is applied last. Being a destructor, this also runs
        // on an early return or an exception.
        for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it) it->object->setVisible(it->wasVisible);
    }

private:
    struct Entry {
        rt::DisplayObjectPtr object;
        bool wasVisible;
    };
    std::vector<Entry> hidden_;
};

}  // namespace

menuButtons::menuButtons() { addEventListener(rt::Event::ADDED_TO_STAGE, this, &menuButtons::onAddedToStage); }

menuButtons::~menuButtons() = default;

std::shared_ptr<rt::MovieClip> menuButtons::savingScreen() const {
    const auto shown = notices_.shown();
    // The list may be empty, and back() on an empty one would be undefined; the last entry is
    // taken as the latest notice.
    return shown.empty() ? nullptr : shown.back();
}

// Buttons the art lacks are left out, so callers can use each entry without a null check. The
// toggle and the dimmer are not part of the fan.
std::vector<rt::DisplayObjectPtr> menuButtons::fanButtons() const {
    std::vector<rt::DisplayObjectPtr> buttons;
    for (const rt::DisplayObjectPtr& button : {rateBtn, rt::DisplayObjectPtr(soundBtn), saveBtn, homeBtn, backBtn}) {
        if (button) buttons.push_back(button);
    }
    return buttons;
}

void menuButtons::onAddedToStage(rt::Event&) {
    // Setup runs once. Running it again on a folded bar would record the folded positions as the
    // open ones.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &menuButtons::onAddedToStage);
    menuBtn = getChildByName("menuBtn");
    rateBtn = getChildByName("rateBtn");
    soundBtn = getChildByNameAs<rt::MovieClip>("soundBtn");
    saveBtn = getChildByName("saveBtn");
    homeBtn = getChildByName("homeBtn");
    backBtn = getChildByName("backBtn");
    blackScreen = getChildByName("blackScreen");
    if (!menuBtn || !rateBtn || !soundBtn || !saveBtn || !homeBtn || !backBtn || !blackScreen)
        rt::trace("ERROR: menuButtons: the bar's art lacks some of its buttons");

    menuOpened = false;
    if (rt::Stage* onStage = stage()) BasicButon::pinToEdge(*this, *onStage, true);
    // The village has no way back.
    if (backBtn && Repository::GAME_STATE == "villageScreen") backBtn->setVisible(false);
    for (const auto& button : fanButtons()) {
        // The open position, kept on the button itself. It must be set before closeMenu below,
        // which reads Save's fields to place Back, and before openMenu, which dereferences both
        // fields for every fan button.
        button->setField("ix", button->x());
        button->setField("iy", button->y());
    }
    // Called without a tap, so the buttons fold but the dimmer is left as the art has it.
    closeMenu();

    showSoundState();
    if (menuBtn) menuBtn->addEventListener(rt::MouseEvent::CLICK, this, &menuButtons::onToggle);
    if (rateBtn) rateBtn->addEventListener(rt::MouseEvent::CLICK, this, &menuButtons::onRate);
    if (soundBtn) soundBtn->addEventListener(rt::MouseEvent::CLICK, this, &menuButtons::onSound);
    if (homeBtn) homeBtn->addEventListener(rt::MouseEvent::CLICK, this, &menuButtons::onHome);
    if (saveBtn) {
        saveBtn->addEventListener(rt::MouseEvent::CLICK, this, &menuButtons::onSave);
        saveBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &menuButtons::onSavePressed);
        saveBtn->addEventListener(rt::MouseEvent::ROLL_OUT, this, &menuButtons::onSaveReleasedOff);
    }
    addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &menuButtons::onRemovedFromStage);
}

void menuButtons::onRemovedFromStage(rt::Event&) {
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &menuButtons::onRemovedFromStage);
    // Back is not in this list because the bar puts no listener of its own on it.
    for (const auto& button : {menuBtn, rateBtn, rt::DisplayObjectPtr(soundBtn), saveBtn, homeBtn, blackScreen}) {
        if (button) button->removeListenersOf(this);
    }
    // No notice outlives the bar, waiting or fading.
    notices_.dropAll();
}

void menuButtons::showSoundState() {
    // Frame 2 is the muted picture, shown when the effects volume is exactly 0; any other volume
    // shows frame 1.
    if (soundBtn) soundBtn->gotoAndStop(Repository::FX_VOLUME == 0 ? 2 : 1);
}

void menuButtons::onToggle(rt::MouseEvent& event) {
    if (menuOpened) closeMenu(&event);
    else openMenu();
}

void menuButtons::onDimmerTapped(rt::MouseEvent& event) { closeMenu(&event); }

void menuButtons::openMenu() {
    menuOpened = true;
    rt::trace("open menu....");
    for (const auto& button : fanButtons()) {
        rt::Tween::to(tweenTarget(button), kFoldSeconds,
                      {{"x", *button->fieldAs<double>("ix")}, {"y", *button->fieldAs<double>("iy")}, {"alpha", 1}});
    }
    if (blackScreen) {
        blackScreen->setVisible(true);
        // Starts from clear so that the dimmer fades in to kDimmerAlpha; it must be visible first,
        // since closing leaves it hidden.
        blackScreen->setAlpha(0);
        blackScreen->addEventListener(rt::MouseEvent::CLICK, this, &menuButtons::onDimmerTapped);
        rt::Tween::to(tweenTarget(blackScreen), kFoldSeconds, {{"alpha", kDimmerAlpha}});
    }
    ScreenServices::hideBanner();
}

// Sends rate, sound, save and home to the toggle's position while they fade out. Back stays
// visible and usable: if Save's open x is 300, Back slides to 300 while Save leaves it. The tap is
// only tested for null, to decide whether the dimmer goes too.
void menuButtons::closeMenu(rt::MouseEvent* tap) {
    menuOpened = false;
    rt::trace("close menu....");
    const double foldX = menuBtn ? menuBtn->x() : 0, foldY = menuBtn ? menuBtn->y() : 0;
    for (const auto& button : {rateBtn, rt::DisplayObjectPtr(soundBtn), saveBtn, homeBtn}) {
        if (button) rt::Tween::to(tweenTarget(button), kFoldSeconds, {{"x", foldX}, {"y", foldY}, {"alpha", 0}});
    }
    // Folded, Back stands where Save stands when open.
    if (backBtn && saveBtn) {
        rt::Tween::to(tweenTarget(backBtn), kFoldSeconds,
                      {{"x", *saveBtn->fieldAs<double>("ix")}, {"y", *saveBtn->fieldAs<double>("iy")}, {"alpha", 1}});
    }
    if (!tap || !blackScreen) return;
    // Unhooked before the fade, so a second tap on the fading dimmer does not fold the bar again;
    // openMenu hooks it up anew.
    blackScreen->removeEventListener(rt::MouseEvent::CLICK, this, &menuButtons::onDimmerTapped);
    std::weak_ptr<rt::DisplayObject> dimmer = blackScreen;
    rt::Tween::to(tweenTarget(blackScreen), kFoldSeconds, {{"alpha", 0}}, {.onComplete = [dimmer] {
                      // Hidden only once fully faded. The weak reference keeps this callback
                      // harmless if the dimmer is destroyed before the tween ends.
                      if (auto d = dimmer.lock()) d->setVisible(false);
                  }});
}

void menuButtons::onRate(rt::MouseEvent&) {
    const auto& links = rt::services().links;
    if (!links) {
        rt::trace("ERROR: menuButtons: no link opener; the store page is not opened");
        return;
    }
    // The id is percent-encoded because it becomes a query value, where a character such as &
    // would otherwise end it.
    links->open(RATE_URL_PREFIX + rt::percentEncoded(Repository::gameId));
}

void menuButtons::onSound(rt::MouseEvent&) {
    sounds::SoundSwitch::toggle();
    showSoundState();
}

void menuButtons::onHome(rt::MouseEvent&) {
    // Locking keeps the screen alive until this handler returns, even if goHome makes its other
    // owners let go of it.
    auto screen = Repository::GAME_SCREEN.lock();
    rt::trace("menu home: " + (screen ? screen->className() : std::string("no screen")));
    // The screen may have gone since it registered (the treatment screens
    // register none and the village before them is gone): then Home does
    // nothing, and the village keeps its page for the way back.
    auto* home = dynamic_cast<IGoHome*>(screen.get());
    if (!home) {
        rt::trace("menu home: GAME_SCREEN is gone or cannot go home; nothing to do");
        return;
    }
    home->goHome();
    // Reached only after goHome has been called; the early return above leaves oldX untouched.
    Repository::oldX = 0;
}

void menuButtons::onSavePressed(rt::MouseEvent&) {
    if (saveBtn) setScale(*saveBtn, kPressedScale);
}

void menuButtons::onSaveReleasedOff(rt::MouseEvent&) {
    if (saveBtn) setScale(*saveBtn, 1);
}

void menuButtons::onSave(rt::MouseEvent&) {
    sounds::FxSound::playLogged(SAVE_SOUND, 1);
    rt::DisplayObjectContainer* screen = parent();
    // This check must stay ahead of capture, which dereferences the state's list without testing
    // it. The sound has already played by then, even when no picture follows.
    if (!screen || !controlsHiddenInPicture(Repository::GAME_STATE)) return;
    capture(*screen);
}

void menuButtons::capture(rt::DisplayObjectContainer& screen) {
    // All in one go, so no frame is drawn with the controls gone; each is put
    // back as it was when `hidden` ends, after the notice is up.
    HiddenForCapture hidden;
    hidden.hide(sharedAs<rt::DisplayObject>());
    if (menuOpened) hidden.hide(blackScreen);
    // A copy, because names may be added below and the shared table must not change. On the
    // dress-up screen that makes three names, or five while the item list shows.
    std::vector<std::string> names = *controlsHiddenInPicture(Repository::GAME_STATE);
    const bool dressingUp = Repository::GAME_STATE == "dressupScreen" || Repository::GAME_STATE == "makeupScreen";
    if (dressingUp && Repository::sliderVerticalVisible)
        names.insert(names.end(), kItemListControls.begin(), kItemListControls.end());
    for (const std::string& name : names) {
        rt::DisplayObjectPtr control = screen.getChildByName(name);
        // A missing control is logged and skipped, and the picture is still taken.
        if (control) hidden.hide(control);
        else rt::trace("ERROR: menuButtons: the screen has no " + name + " to hide from the picture");
    }
    ScreenServices::hideBanner();
    const bool saved = saveJpg::createJPG(kPictureQuality, kPictureWidth, kPictureHeight, screen, Repository::gameId);
    // Shown after the capture, so the notice is not in the picture it reports on. The result of
    // createJPG picks between the saved and the not-saved notice.
    notices_.show(screen, saved ? NOTICE_SYMBOL : NOT_SAVED_NOTICE_SYMBOL);
}

}  // namespace com::utils
