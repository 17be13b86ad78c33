/*
 * Shows the bride clips, zooms in the one that is tapped and stores her number when Select is
 * pressed. Set-up waits for the stage event, where the clips are found by name and their rest
 * poses recorded. A tap runs pickAt() and zoomIn() and parks the candidate in
 * Repository::tempPersSelected; select() copies it to persSelected, while zoomOut() tweens her
 * back to her rest pose. Input is off during both tweens until reactivate() restores it. Every way
 * out ends in leave(), which tears the screen down before it runs the callbacks.
 */
#include "com/screens/playerSelectScreen.h"

#include "com/data/BrideRecord.h"
#include "com/data/Repository.h"
#include "com/screens/EffectSound.h"
#include "com/screens/PixelPick.h"
#include "com/utils/ScreenServices.h"
#include "com/utils/TrackManager.h"
#include "runtime/core/bitmap.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/time/tween.h"
#include "tranzAnim.h"

using com::data::Repository;

namespace com::screens {
namespace {

// Entry k - 1 names the clip of bride k. pickAt() searches by the same names, so the order fixes
// the bride numbers and the spelling must match the art.
const std::vector<std::string> CANDIDATE_NAMES = {"pers1Btn", "pers2Btn", "pers3Btn"};

// Two things can be lacking: the block itself (null) or a value inside it. Either one means no
// snapshot.
bool hasStoredSnapshot(int bride) {
    auto* block = utils::ScreenServices::brideSnapshot(bride);
    return block && block->has_value();
}

std::weak_ptr<rt::PropertyTarget> tweenTarget(const std::shared_ptr<rt::MovieClip>& clip) { return clip; }

}  // namespace

playerSelectScreen::playerSelectScreen(Callback _addNextScreen, Callback _destroyParent)
    : addNextScreen(std::move(_addNextScreen)), destroyParent(std::move(_destroyParent)) {
    Repository::GAME_STATE = "playerSelectScreen";
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &playerSelectScreen::onAddedToStage);
}

std::shared_ptr<rt::MovieClip> playerSelectScreen::brideClip(int bride) const {
    return bride >= 1 && bride <= 3 ? brides_[bride - 1] : nullptr;
}

// Compares addresses, not names, and returns 0 when the clip is none of the three, which pickAt()
// treats as a miss.
int playerSelectScreen::brideOf(const rt::DisplayObject& clip) const {
    for (int k = 1; k <= 3; ++k)
        if (brides_[k - 1].get() == &clip) return k;
    return 0;
}

void playerSelectScreen::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &playerSelectScreen::onAddedToStage);
    // Registered here rather than in the constructor: the screen's shared owner exists only now.
    Repository::GAME_SCREEN = sharedAs<rt::DisplayObject>();
    for (int k = 1; k <= 3; ++k) {
        brides_[k - 1] = getChildByNameAs<rt::MovieClip>(CANDIDATE_NAMES[k - 1]);
        if (brides_[k - 1]) brides_[k - 1]->setMouseChildren(false);
        else rt::trace("ERROR: playerSelectScreen has no " + CANDIDATE_NAMES[k - 1]);
    }
    panel_ = getChildByName("panouPers");
    dimmer_ = getChildByName("blackScreen");
    hint_ = getChildByName("chooseYourCharacter");
    if (hint_) hint_->setVisible(Repository::chooseYourCharacterTextAvailable);
    showSnapshots();
    placeSelectedFrontCentre();
    // Recorded after showSnapshots() and placeSelectedFrontCentre(), because both change what
    // counts as rest. Taken earlier, zoomOut() would send a swapped bride back to the wrong place.
    for (int k = 0; k < 3; ++k)
        if (brides_[k]) restPoses_[k] = {brides_[k]->x(), brides_[k]->y(), brides_[k]->scaleX(), brides_[k]->scaleY()};
    if (panel_) panel_->setVisible(false);
    if (dimmer_) dimmer_->setVisible(false);
    addEventListener(rt::MouseEvent::CLICK, this, &playerSelectScreen::onScreenTap);
    setZoomListeners(true);
}

void playerSelectScreen::showSnapshots() {
    for (int k = 1; k <= 3; ++k) {
        const auto& clip = brides_[k - 1];
        if (!clip || !hasStoredSnapshot(k)) continue;
        rt::BitmapDataPtr picture = com::data::pictureOf(k);
        // A block that failed to decode left no picture: she keeps her default art.
        if (!picture) {
            rt::trace("bride " + std::to_string(k) + " has a stored snapshot but no picture; showing her default art");
            continue;
        }
        // The snapshot brings its own scale through the holder, so the clip's own scale is first
        // set to 1.
        clip->setScaleX(1);
        clip->setScaleY(1);
        clip->gotoAndStop(kSnapshotFrame);
        auto holder = std::make_shared<rt::Sprite>();
        holder->setName("pers" + std::to_string(k));
        auto bitmap = std::make_shared<rt::Bitmap>(picture, true);
        // Centres the picture on x = 50, y = 0 of the holder: a 400 by 600 picture is placed at
        // -150, -300. The holder's 0.75 scale then applies to the offset as well, so the centre
        // lands at x = 37.5 in the clip.
        bitmap->setX(kSnapshotCentreX - picture->width() / 2.0);
        bitmap->setY(-picture->height() / 2.0);
        holder->addChild(bitmap);
        holder->setScaleX(kSnapshotScale);
        holder->setScaleY(kSnapshotScale);
        clip->addChild(holder);
        persSprites_[k - 1] = holder;
    }
}

void playerSelectScreen::placeSelectedFrontCentre() {
    const int selected = Repository::persSelected;
    // Bride 2 already stands in the centre.
    if (selected == 2) return;
    auto chosen = brideClip(selected), centre = brideClip(2);
    if (!chosen || !centre) return;
    // Swaps the depth as well as the places, so the chosen bride is also drawn at the centre's
    // level. The brides_ array keeps its order; index k - 1 still means bride k after the swap.
    swapChildren(chosen.get(), centre.get());
    // Her old place is kept before it is overwritten, since the centre bride moves there next.
    const double chosenX = chosen->x(), chosenY = chosen->y();
    chosen->setX(centre->x() + (selected == 3 ? 20 : 10));
    chosen->setY(centre->y());
    centre->setX(chosenX);
    centre->setY(chosenY);
}

void playerSelectScreen::setZoomListeners(bool on) {
    for (const auto& clip : brides_) {
        if (!clip) continue;
        if (on) clip->addEventListener(rt::MouseEvent::CLICK, this, &playerSelectScreen::onBrideTap);
        else clip->removeEventListener(rt::MouseEvent::CLICK, this, &playerSelectScreen::onBrideTap);
    }
}

void playerSelectScreen::setInput(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void playerSelectScreen::onBrideTap(rt::MouseEvent& event) { pickAt({event.stageX, event.stageY}); }

void playerSelectScreen::pickAt(rt::Point stagePoint) {
    const rt::Stage* stageNow = stage();
    if (!stageNow) return;
    parentsUnderPoint = PixelPick::findObjectsUnderPoint(*stageNow, stagePoint, CANDIDATE_NAMES);
    currentDragObj.reset();
    // The first candidate with a solid pixel under the finger wins. If the first is transparent
    // there and the second is not, the loop stops with indexOfObjects at 1; if all are
    // transparent, currentDragObj stays null and the tap counts as a miss.
    for (indexOfObjects = 0; indexOfObjects < parentsUnderPoint.size(); ++indexOfObjects) {
        const auto& candidate = parentsUnderPoint[indexOfObjects];
        if (!PixelPick::isPixelTransparent(*candidate, stagePoint)) {
            currentDragObj = candidate;
            break;
        }
    }
    const int bride = currentDragObj ? brideOf(*currentDragObj) : 0;
    if (bride == 0) {
        reactivate();
        return;
    }
    nextVoice.playNext();
    zoomIn(bride);
    rt::trace("select pers " + std::to_string(bride));
    // zoomOut() and select() both read this number later; persSelected itself stays unchanged
    // until Select.
    Repository::tempPersSelected = bride;
    if (hint_) hint_->setVisible(false);
}

// Expects a bride from 1 to 3 whose clip exists, which pickAt() ensures through brideOf().
void playerSelectScreen::zoomIn(int bride) {
    setZoomListeners(false);
    setInput(false);
    if (dimmer_) dimmer_->setVisible(true);
    if (panel_) panel_->setVisible(true);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(panel_.get()))
        if (auto plate = container->getChildByNameAs<rt::MovieClip>("numePers")) plate->gotoAndStop(bride);
    const auto& clip = brides_[bride - 1];
    const double zoom = persSprites_[bride - 1] ? kSnapshotZoom : kDefaultArtZoom;
    // The growth is added to the present scale: a snapshot bride at 1 goes to 1.2, while default
    // art gains 0.1 on whatever scale it has.
    rt::Tween::to(tweenTarget(clip), kZoomSeconds,
                  {{"x", kZoomX},
                   {"y", clip->y() + kZoomDrop},
                   {"scaleX", clip->scaleX() + zoom},
                   {"scaleY", clip->scaleY() + zoom}},
                  {.onComplete = [this] { reactivate(); }});
    // reactivate() puts the tap listener back on all clips when the tween ends, so the enlarged
    // bride is disabled here to keep her from being picked again. zoomOut() enables her again.
    clip->setMouseEnabled(false);
    for (const auto& other : brides_)
        if (other && other != clip) other->setVisible(false);
}

void playerSelectScreen::zoomOut() {
    for (const auto& clip : brides_)
        if (clip) clip->setVisible(true);
    if (dimmer_) dimmer_->setVisible(false);
    if (panel_) panel_->setVisible(false);
    setInput(false);
    const int bride = Repository::tempPersSelected;
    const auto clip = brideClip(bride);
    if (!clip) {
        // With no clip to move there is no tween to end, so input has to be restored here.
        reactivate();
        return;
    }
    const RestPose& rest = restPoses_[bride - 1];
    rt::Tween::to(tweenTarget(clip), kZoomSeconds,
                  {{"x", rest.x}, {"y", rest.y}, {"scaleX", rest.scaleX}, {"scaleY", rest.scaleY}},
                  {.onComplete = [this] { reactivate(); }});
    clip->setMouseEnabled(true);
}

// Runs at the end of either tween and after a miss, and clears the pick state for the next tap.
void playerSelectScreen::reactivate() {
    setZoomListeners(true);
    setInput(true);
    indexOfObjects = 0;
    parentsUnderPoint.clear();
    currentDragObj.reset();
}

void playerSelectScreen::onScreenTap(rt::MouseEvent& event) {
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    if (!target) return;
    const std::string& name = target->name();
    if (name == "selectBtn") select();
    else if (name == "closeBtn") zoomOut();
    else if (name == "backBtn") destroyPlayerSelectScreen();
}

void playerSelectScreen::select() {
    Repository::persSelected = Repository::tempPersSelected;
    destroyPlayerSelectScreen();
    // Without a curtain the screen may already have been left by now, so from here on just static
    // data is read.
    const int bride = Repository::persSelected;
    if (bride >= 1 && bride <= 3)
        utils::ScreenServices::trackAction("Personaje", "Character Selected", BRIDE_NAMES[bride - 1]);
}

void playerSelectScreen::destroyPlayerSelectScreen() {
    // A second Select or Back while the curtain is closing is ignored, so the curtain is not
    // restarted.
    if (leaving_) return;
    leaving_ = true;
    EffectSound::play(LEAVE_SOUND);
    auto curtain = getChildByNameAs<rt::MovieClip>("tranzition_mc");
    Repository::chooseYourCharacterTextAvailable = false;
    if (!curtain) {
        rt::trace("ERROR: playerSelectScreen has no tranzition_mc");
        leave(addNextScreen);
        return;
    }
    addChild(curtain);
    curtain->addEventListener(tranzAnim::CLOSED, this, &playerSelectScreen::onCurtainClosed);
    curtain->gotoAndPlay(tranzAnim::CLOSE_LABEL);
}

void playerSelectScreen::onCurtainClosed(rt::Event&) { leave(addNextScreen); }

void playerSelectScreen::goHome() {
    rt::trace("here2");
    // Blocks a later curtain exit, but does not test the flag itself: Home works even while the
    // curtain is closing, and teardown() then drops the curtain's listener.
    leaving_ = true;
    leave([this] {
        rt::Event home(ENTER_INTRO);
        dispatchEvent(home);
    });
}

// The argument may be a reference to this screen's own addNextScreen, so it is copied before any
// callback runs. The next screen is added before this one is removed.
void playerSelectScreen::leave(const Callback& next) {
    teardown();
    // The callbacks end this screen's life; keep them and the screen past it.
    auto self = sharedAs<rt::DisplayObject>();
    Callback then = next, destroy = destroyParent;
    if (then) then();
    if (destroy) destroy();
}

void playerSelectScreen::teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    for (int k = 0; k < 3; ++k) {
        auto& holder = persSprites_[k];
        if (!holder) continue;
        if (auto bitmap = holder->getChildAt(0)) {
            if (auto* shown = dynamic_cast<rt::Bitmap*>(bitmap.get())) shown->setBitmapData(nullptr);
        }
        if (brides_[k] && holder->parent() == brides_[k].get()) brides_[k]->removeChild(holder.get());
        holder.reset();
    }
    // The zoom tweens finish by calling reactivate() through a plain this pointer, so they must be
    // stopped before the screen goes.
    rt::Tween::killAll();
    removeEventListener(rt::MouseEvent::CLICK, this, &playerSelectScreen::onScreenTap);
    setZoomListeners(false);
    if (auto curtain = getChildByName("tranzition_mc"))
        curtain->removeEventListener(tranzAnim::CLOSED, this, &playerSelectScreen::onCurtainClosed);
    removeChildren();
}

}  // namespace com::screens
