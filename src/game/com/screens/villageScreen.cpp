/*
 * Runs the village map: swipes turn its pages, and taps on the layer over it open doors, enter
 * houses or show a lock panel. Entry either pans the whole map once or reopens the page saved in
 * Repository::oldX, and input stays off until enableInput() hooks up the listeners. Swipes change
 * posIndex; onScroll() eases the map towards that page while a tween moves the tap layer. To leave
 * through the curtain, the target is written to Repository::GAME_STATE first, then closeCurtain()
 * runs, and onCurtainClosed() picks the callback from that state. Timers, tweens and listeners
 * refer to this screen, so stopMotion() and destroyVillage() have to release them.
 */
#include "com/screens/villageScreen.h"

#include <cmath>
#include <map>
#include <sstream>

#include "com/data/BrideRecord.h"
#include "com/data/Repository.h"
#include "com/screens/EffectSound.h"
#include "com/utils/Assets.h"
#include "com/utils/MyEvent.h"
#include "com/utils/ScreenServices.h"
#include "runtime/core/bitmap.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/time/tween.h"
#include "tranzAnim.h"

using com::data::Repository;
using com::utils::MyEvent;

namespace com::screens {
namespace {

struct Door {
    const char* instance;
    const char* state;
};
// Door event type -> the door clip and the state the village leaves for.
const std::map<std::string, Door, std::less<>>& doorsByType() {
    static const std::map<std::string, Door, std::less<>> doors = {
        {MyEvent::DOOR_BRIDE_SELECTED, {"door_bride", "playerSelectScreen"}},
        {MyEvent::DOOR_MAKEUP_SELECTED, {"door_makeup", "makeupScreen"}},
        {MyEvent::DOOR_DRESSUP_SELECTED, {"door_dressup", "dressupScreen"}},
        {MyEvent::DOOR_PHOTO_SELECTED, {"door_photo", "photoScreen"}},
        {MyEvent::DOOR_GAME_SELECTED, {"door_game", "gameScreen"}},
    };
    return doors;
}

// Tap buttons that open a door clip.
const std::map<std::string, std::string, std::less<>>& doorOfButton() {
    // The spa, cleanup, manicure and jacuzzi buttons are absent here because they have no door
    // clip to play; tap() handles them by name.
    static const std::map<std::string, std::string, std::less<>> doors = {
        {"playerSelectBtn", "door_bride"}, {"makeupBtn", "door_makeup"}, {"dressupBtn", "door_dressup"},
        {"photoBtn", "door_photo"},        {"gameBtn", "door_game"},
    };
    return doors;
}

// Stream output drops trailing zeros, so 320 is logged as "320" where std::to_string would give
// "320.000000".
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A template, because map_ and doors_ have different types; both go up through DisplayObject to
// the type the tween takes. The weak pointer does not keep the clip alive.
template <class T>
std::weak_ptr<rt::PropertyTarget> tweenTarget(const std::shared_ptr<T>& object) {
    return std::static_pointer_cast<rt::DisplayObject>(object);
}

}  // namespace

villageScreen::villageScreen(Callback addSpa, Callback addPlayerSelect, Callback addCleanup, Callback addDressup,
                             Callback addPhoto, Callback addGame, Callback destroyParent)
    : addSpa_(std::move(addSpa)),
      addPlayerSelect_(std::move(addPlayerSelect)),
      addCleanup_(std::move(addCleanup)),
      addDressup_(std::move(addDressup)),
      addPhoto_(std::move(addPhoto)),
      addGame_(std::move(addGame)),
      destroyParent_(std::move(destroyParent)) {
    Repository::GAME_STATE = "villageScreen";
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &villageScreen::onAddedToStage);
}

// The input timer and the pan tweens call back through a plain this pointer, so they are stopped
// here even if destroyVillage() was not run.
villageScreen::~villageScreen() { stopMotion(); }

std::shared_ptr<villageScreen> villageScreen::create(Callback addSpa, Callback addPlayerSelect, Callback addCleanup,
                                                     Callback addDressup, Callback addPhoto, Callback addGame,
                                                     Callback destroyParent) {
    return utils::Assets::make<villageScreen>(SYMBOL, std::move(addSpa), std::move(addPlayerSelect),
                                              std::move(addCleanup), std::move(addDressup), std::move(addPhoto),
                                              std::move(addGame), std::move(destroyParent));
}

// Entry -----------------------------------------------------------------------

void villageScreen::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &villageScreen::onAddedToStage);
    // Registered here rather than in the constructor: the screen's shared owner exists only now.
    Repository::GAME_SCREEN = sharedAs<rt::DisplayObject>();
    map_ = getChildByNameAs<rt::MovieClip>("map");
    doors_ = getChildByNameAs<rt::DisplayObjectContainer>("doors");
    curtain_ = getChildByNameAs<rt::MovieClip>("tranzition_mc");
    // Same order as the bride numbers: bodies_[0] is bride 1, shown by bodyA.
    const char* bodyNames[] = {"bodyA", "bodyB", "bodyC"};
    for (int k = 0; k < 3; ++k) bodies_[k] = getChildByName(bodyNames[k]);
    if (!map_ || !doors_) rt::trace("ERROR: villageScreen lacks its map or its tap layer");
    // Off until the village turns it on itself (the opening curtain does the same).
    setInput(false);
    Repository::BACK_KEY_READY = false;

    if (Repository::showTutorial) {
        // Cleared at once, so later villages take the branch that restores the saved page.
        Repository::showTutorial = false;
        posIndex = 0;
        // The pan waits until the curtain has opened, or it would play unseen. With no curtain
        // there is no event to wait for.
        if (curtain_) curtain_->addEventListener(tranzAnim::OPENED, this, &villageScreen::onCurtainOpened);
        else pan();
    } else {
        const int page = int(Repository::oldX);
        // oldX is the page number that destroyVillage() stored, not a pixel position. A number
        // outside the pages falls back to the first page.
        posIndex = validPage(page) ? page : 0;
        // Starting exactly on the page leaves nothing to ease, so the map does not slide when the
        // village opens.
        currentX = posIndex * kPageWidth;
        if (map_) {
            map_->setX(kMapX);
            map_->setScrollRect(rt::Rectangle{currentX, map_->y(),
                                              utils::ScreenServices::designWidth() + kViewExtraWidth,
                                              utils::ScreenServices::designHeight()});
        }
        if (doors_) doors_->setX(endDoorsPositions[posIndex]);
        // As long as the whole curtain timeline.
        const rt::Stage* stageNow = stage();
        // Falls back to 30 when there is no stage or its rate is not positive, which also avoids a
        // division by zero. A curtain of 45 frames at 30 frames a second gives 1500 ms; no curtain
        // gives 0.
        const double fps = stageNow && stageNow->frameRate() > 0 ? stageNow->frameRate() : 30;
        const double frames = curtain_ ? curtain_->totalFrames() : 0;
        inputTimer_ = rt::Scheduler::main().setTimeout(int64_t(std::lround(frames / fps * 1000)), [this] {
            // The timer has fired, so its id is cleared before anything else can try to cancel it.
            inputTimer_ = 0;
            enableInput();
        });
    }
    showBridePicture();
}

void villageScreen::onCurtainOpened(rt::Event&) {
    curtain_->removeEventListener(tranzAnim::OPENED, this, &villageScreen::onCurtainOpened);
    pan();
}

// The first visit of a run shows the whole map once: to its far end and back.
void villageScreen::pan() {
    if (!map_) {
        enableInput();
        return;
    }
    // Two tweens in a chain: out to the far end, then back to kMapX. Input comes on when the
    // second one ends, so no swipe or scroll step can interfere with the pan.
    rt::Tween::to(
        tweenTarget(map_), kPanSeconds, {{"x", kPanFarX}}, {.onComplete = [this] {
            rt::Tween::to(tweenTarget(map_), kPanSeconds, {{"x", kMapX}}, {.onComplete = [this] { enableInput(); }});
        }});
}

void villageScreen::setInput(bool on) {
    inputOn_ = on;
    setMouseEnabled(on);
    setMouseChildren(on);
}

void villageScreen::enableInput() {
    // Lets the listeners be attached once per village. The flag is not reset on leaving, so a late
    // call cannot hook them up again.
    if (listening_) return;
    listening_ = true;
    setInput(true);
    Repository::BACK_KEY_READY = true;
    // Swipes are heard on the stage, so they also count when they start outside the tap layer.
    if (auto stageRef = Repository::STAGE_REF.lock()) {
        stageRef->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &villageScreen::onStageDown);
        stageRef->addEventListener(rt::MouseEvent::MOUSE_UP, this, &villageScreen::onStageUp);
    }
    if (map_) map_->addEventListener(rt::Event::ENTER_FRAME, this, &villageScreen::onScroll);
    // Sets the house frames that houseClosed() reads, so it has to run before a tap can arrive.
    showHouses();
    if (doors_) {
        tapArmed_ = true;
        doors_->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &villageScreen::onDoorsDown);
        doors_->addEventListener(rt::MouseEvent::MOUSE_UP, this, &villageScreen::onDoorsUp);
    }
    if (map_)
        for (const auto& [type, door] : doorsByType()) map_->addEventListener(type, this, &villageScreen::onDoorEvent);
}

// Moves a fixed share of the remaining distance each frame. If kScrollEase were 0.25, a gap of 400
// would shrink to 300 and then 225. onScroll() and frameListenersAtRest() share this formula, so
// they agree on when the map has settled.
double villageScreen::nextScrollX() const { return currentX + (posIndex * kPageWidth - currentX) * kScrollEase; }

rt::Rectangle villageScreen::scrollView() const {
    return {currentX, 0, utils::ScreenServices::designWidth() + kViewExtraWidth, utils::ScreenServices::designHeight()};
}

void villageScreen::onScroll(rt::Event&) {
    currentX = nextScrollX();
    const rt::Rectangle view = scrollView();
    // Once the easing has settled the view no longer changes, and nothing needs drawing again.
    if (map_->scrollRect() != view) map_->setScrollRect(view);
}

bool villageScreen::frameListenersAtRest() const {
    // The scroll loop is its only one: settled, a call moves nothing.
    return !map_ || (nextScrollX() == currentX && map_->scrollRect() == scrollView());
}

// Swipes and taps -------------------------------------------------------------

void villageScreen::onStageDown(rt::MouseEvent& event) {
    // Both onStageUp() and onDoorsUp() measure the finger's travel from this x.
    myXSwipe = event.stageX;
    rt::trace("myXSwipe " + number(myXSwipe));
}

void villageScreen::onStageUp(rt::MouseEvent& event) {
    const double x = event.stageX;
    rt::trace(number(x));
    const int before = posIndex;
    // A finger moving right pulls the previous page into view. If kSwipeDistance were 50, a press
    // at 300 released at 360 would go back one page, and a release at 350 would change nothing,
    // because the comparison is strict.
    if (x > myXSwipe + kSwipeDistance) {
        --posIndex;
        rt::trace("User swiped towards right");
    } else if (x < myXSwipe - kSwipeDistance) {
        ++posIndex;
        rt::trace("User swiped towards left");
    }
    // A swipe past the first or last page is undone here, before posIndex is used as an index into
    // endDoorsPositions.
    if (!validPage(posIndex)) posIndex = before;
    // Moves just the tap layer; the map follows through onScroll(), which reads the same posIndex.
    // Without a page change the layer is sent to the place of the current page.
    if (doors_) rt::Tween::to(tweenTarget(doors_), kDoorsSeconds, {{"x", endDoorsPositions[posIndex]}});
}

void villageScreen::onDoorsDown(rt::MouseEvent&) { tapArmed_ = true; }

void villageScreen::onDoorsUp(rt::MouseEvent& event) {
    // One press allows one tap: the flag is used up by the first release, so a second release
    // without a new press does nothing.
    if (!tapArmed_) return;
    tapArmed_ = false;
    // Travel of kSwipeDistance or more is not a tap. At exactly that distance the gesture is
    // neither a tap nor a swipe, since onStageUp() asks for more.
    if (std::abs(event.stageX - myXSwipe) >= kSwipeDistance) return;
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    if (!target) return;
    rt::trace(target->name());
    tap(target->name());
}

void villageScreen::tap(const std::string& buttonName) {
    if (auto door = doorOfButton().find(buttonName); door != doorOfButton().end()) {
        openDoor(door->second);
    } else if (buttonName == "spaBtn") {
        enterHouse("spa", "spaScreen");
    } else if (buttonName == "cleanupBtn") {
        enterHouse("cleanup", "cleanupScreen");
    } else if (buttonName == "manicureBtn" || buttonName == "jacuzziBtn") {
        // Cuts off the "Btn" ending: "manicureBtn" becomes "manicure", which houseClosed() looks
        // up as "manicureHouse". An open house here plays the sound and leads nowhere.
        const std::string house = buttonName.substr(0, buttonName.size() - 3);
        if (houseClosed(house)) showLockPanel(house);
        EffectSound::play(DOOR_SOUND);
    }
}

// Starts the door's animation but does not leave by itself. The exit goes on in onDoorEvent(),
// once a door event reaches map_.
void villageScreen::openDoor(const std::string& doorName) {
    EffectSound::play(DOOR_SOUND);
    setInput(false);
    // A quit dialog opened now would be left behind under the next screen.
    Repository::BACK_KEY_READY = false;
    auto door = map_ ? map_->getChildByNameAs<rt::DisplayObjectContainer>(doorName) : nullptr;
    if (!door) {
        rt::trace("ERROR: the village map has no " + doorName);
        return;
    }
    for (const char* leaf : {"door_left", "door_right"})
        if (auto clip = door->getChildByNameAs<rt::MovieClip>(leaf)) clip->play();
}

void villageScreen::enterHouse(const std::string& house, const char* state) {
    if (houseClosed(house)) {
        showLockPanel(house);
        return;
    }
    // Must be set before closeCurtain(): without a curtain that call goes straight into
    // onCurtainClosed(), which reads this state to choose the next screen.
    Repository::GAME_STATE = state;
    closeCurtain();
    EffectSound::play(DOOR_SOUND);
}

// Frame 2 is the closed look and frame 1 the open one, as showHouses() sets them. A house missing
// from the map counts as open.
bool villageScreen::houseClosed(const std::string& house) const {
    auto clip = map_ ? map_->getChildByNameAs<rt::MovieClip>(house + "House") : nullptr;
    return clip && clip->currentFrame() == 2;
}

void villageScreen::onDoorEvent(rt::Event& event) {
    auto door = doorsByType().find(event.type());
    if (door == doorsByType().end()) return;
    // The bride door tears down at once; the others under the closed curtain.
    if (event.type() == MyEvent::DOOR_BRIDE_SELECTED) destroyVillage();
    Repository::GAME_STATE = door->second.state;
    closeCurtain();
}

void villageScreen::closeCurtain() {
    if (!curtain_) {
        // With no curtain to wait for, the closing event is made up here so that both cases leave
        // by the same path.
        rt::Event closed(tranzAnim::CLOSED);
        onCurtainClosed(closed);
        return;
    }
    // Adding a child that is already there moves it to the top, so the curtain covers the map, the
    // picture and any lock panel.
    addChild(curtain_);
    curtain_->addEventListener(tranzAnim::CLOSED, this, &villageScreen::onCurtainClosed);
    curtain_->gotoAndPlay(tranzAnim::CLOSE_LABEL);
}

void villageScreen::onCurtainClosed(rt::Event&) {
    if (curtain_) curtain_->removeEventListener(tranzAnim::CLOSED, this, &villageScreen::onCurtainClosed);
    removeBridePicture();
    const std::string state = Repository::GAME_STATE;
    // Maps a state to the member that holds its callback, so one static table serves every
    // village. Makeup and dressup share addDressup_; GAME_STATE still tells which of the two was
    // chosen.
    static const std::map<std::string, Callback villageScreen::*, std::less<>> next = {
        {"playerSelectScreen", &villageScreen::addPlayerSelect_},
        {"spaScreen", &villageScreen::addSpa_},
        {"cleanupScreen", &villageScreen::addCleanup_},
        {"dressupScreen", &villageScreen::addDressup_},
        {"makeupScreen", &villageScreen::addDressup_},
        {"photoScreen", &villageScreen::addPhoto_},
        {"gameScreen", &villageScreen::addGame_},
    };
    auto found = next.find(state);
    if (found == next.end()) {
        rt::trace("ERROR: villageScreen: curtain closed in state " + state);
        return;
    }
    // The callbacks end this village's life; keep it and them until the end.
    auto self = sharedAs<rt::DisplayObject>();
    Callback add = this->*(found->second), destroy = destroyParent_;
    // Tear-down comes first, so this village's stage listeners are gone and its page is saved
    // before the next screen is added.
    destroyVillage();
    if (add) add();
    if (destroy) destroy();
}

// Houses and the bride --------------------------------------------------------

void villageScreen::showHouses() {
    if (!map_) return;
    // First closes every house, then opens the unlocked ones. If a name appeared in two rows, one
    // unlocked row would be enough to open the house, whatever the order.
    for (const auto& row : Repository::HOUSES)
        if (auto house = map_->getChildByNameAs<rt::MovieClip>(row.nume + "House")) house->gotoAndStop(2);
    for (const auto& row : Repository::HOUSES)
        if (row.unloacked)
            if (auto house = map_->getChildByNameAs<rt::MovieClip>(row.nume + "House")) house->gotoAndStop(1);
}

void villageScreen::showBridePicture() {
    // All bodies are hidden first, so a bride number outside 1 to 3 shows neither a body nor a
    // picture.
    for (const auto& body : bodies_)
        if (body) body->setVisible(false);
    const int bride = Repository::persSelected;
    if (bride < 1 || bride > 3) return;
    const auto& body = bodies_[bride - 1];
    const auto* block = utils::ScreenServices::brideSnapshot(bride);
    rt::BitmapDataPtr picture;
    if (block && block->has_value()) {
        // The stored block is restored before the picture is asked for. A null result is handled
        // below, together with the case of no block.
        utils::ScreenServices::restoreBrideSnapshot(bride);
        picture = com::data::pictureOf(bride);
    }
    // Never saved, or her block failed to decode with no picture from earlier: her default body.
    if (!picture) {
        if (body) body->setVisible(true);
        return;
    }
    bridePicture_ = std::make_shared<rt::Sprite>();
    bridePicture_->setName("bridePicture");
    auto bitmap = std::make_shared<rt::Bitmap>(picture, true);
    // Centres the picture on the sprite's origin: 300 by 500 is placed at -150, -250. The sprite
    // can then be set at the body's position without knowing the picture's size.
    bitmap->setX(-picture->width() / 2.0);
    bitmap->setY(-picture->height() / 2.0);
    bridePicture_->addChild(bitmap);
    if (body) {
        bridePicture_->setX(body->x() + kPictureOffsetX);
        bridePicture_->setY(body->y());
    }
    // Above the map and the bodies, below the tap layer, the buttons and the curtain.
    const int below = doors_ ? getChildIndex(doors_.get()) : numChildren();
    // Inserting at the tap layer's own index pushes that layer up by one, so the picture ends up
    // directly beneath it.
    addChildAt(bridePicture_, below);
}

void villageScreen::removeBridePicture() {
    // The parent is checked because the sprite may already have been taken off this screen; the
    // reference is dropped either way.
    if (bridePicture_ && bridePicture_->parent() == this) removeChild(bridePicture_.get());
    bridePicture_.reset();
}

void villageScreen::showLockPanel(const std::string& house) {
    rt::trace("show lock screen " + house);
    EffectSound::play(LOCKED_SOUND);
    auto panel = utils::Assets::createAs<rt::MovieClip>(LOCK_PANEL);
    if (!panel) {
        rt::trace(std::string("ERROR: art has no symbol ") + LOCK_PANEL);
        return;
    }
    if (lockPanel_) lockPanel_->removeEventListener(rt::MouseEvent::CLICK, this, &villageScreen::onLockPanelTapped);
    lockPanel_ = panel;
    addChild(panel);
    // The house name doubles as the frame label, so each house gets its own page of the panel.
    panel->gotoAndStop(house);
    panel->addEventListener(rt::MouseEvent::CLICK, this, &villageScreen::onLockPanelTapped);
}

void villageScreen::onLockPanelTapped(rt::MouseEvent& event) {
    // currentTarget is the panel the listener sits on; target could be a piece of art inside it.
    auto* panel = dynamic_cast<rt::MovieClip*>(event.currentTarget());
    if (!panel) return;
    panel->removeEventListener(rt::MouseEvent::CLICK, this, &villageScreen::onLockPanelTapped);
    if (panel->parent() == this) removeChild(panel);
    // Dropped last, because lockPanel_ keeps the panel alive while the raw pointer above is still
    // in use.
    if (lockPanel_.get() == panel) lockPanel_.reset();
}

// Leaving ---------------------------------------------------------------------

void villageScreen::stopMotion() {
    rt::Scheduler::main().cancel(inputTimer_);
    inputTimer_ = 0;
    if (map_) rt::Tween::killTweensOf(map_.get());
    if (doors_) rt::Tween::killTweensOf(doors_.get());
}

void villageScreen::destroyVillage() {
    // The next village reads this in onAddedToStage() to open on the same page.
    Repository::oldX = posIndex;
    stopMotion();
    if (curtain_) curtain_->removeEventListener(tranzAnim::OPENED, this, &villageScreen::onCurtainOpened);
    if (map_) {
        map_->setScrollRect(std::nullopt);
        map_->removeEventListener(rt::Event::ENTER_FRAME, this, &villageScreen::onScroll);
        for (const auto& [type, door] : doorsByType())
            map_->removeEventListener(type, this, &villageScreen::onDoorEvent);
    }
    if (doors_) {
        doors_->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &villageScreen::onDoorsDown);
        doors_->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &villageScreen::onDoorsUp);
    }
    // The stage does not belong to this screen, so listeners left on it would still point here
    // after the village is gone.
    if (auto stageRef = Repository::STAGE_REF.lock()) {
        stageRef->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &villageScreen::onStageDown);
        stageRef->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &villageScreen::onStageUp);
    }
}

void villageScreen::goHome() {
    rt::trace("here2");
    // Holds the screen through the event and the destroy callback, which may drop its last other
    // owner.
    auto self = sharedAs<rt::DisplayObject>();
    destroyVillage();
    // Sent after the tear-down and without the curtain, but before destroyParent_ runs, so
    // listeners still find the village in place.
    rt::Event home(ENTER_INTRO);
    dispatchEvent(home);
    if (Callback destroy = destroyParent_) destroy();
}

}  // namespace com::screens
