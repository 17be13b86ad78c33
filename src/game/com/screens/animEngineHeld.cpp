// The treatment engine's work while a tool is held, and at its release.
#include <cmath>

#include "com/data/Repository.h"
#include "com/screens/EffectSound.h"
#include "com/screens/ToolSlider.h"
#include "com/screens/animEngine.h"
#include "com/screens/animEngineParts.h"
#include "com/utils/Assets.h"
#include "runtime/core/log.h"

using com::data::Repository;

namespace com::screens {

using namespace anim_engine;

// Work while held ---------------------------------------------------------------

void animEngine::toolWork(rt::MovieClip& button) {
    // The contact tests below use this part of the tool. A tool without it follows the finger but
    // does no work.
    auto zone = button.getChildByName("hitZone");
    if (!zone) return;
    // For an Advance tool the count means treatment objects, which heldFrame moves on, and not
    // Remove pieces.
    if (objectsToRemove != 0 && animationType != ToolType::Advance) removeOnTouch(button, *zone);
    // Mirroring moves the hit zone, so it comes before the painting and the tests that follow.
    if (canFlip) mirror(button, *zone);
    if (animationType == ToolType::Wash) {
        if (canFlip) {
            // Adding the page's x gives the place on the screen: 40 on a page at 360 is 400, in
            // the right half. Only a tool with orientation 1 is flipped, and only in the left
            // half.
            const bool leftHalf = button.x() + currentPage()->x() <= kHalfStage;
            button.setScaleX(leftHalf && orientation == 1 ? -1 : 1);
        }
        dots_->wash(zone->getBounds(nullptr));
        heldFrame();
    }
    if (animationType == ToolType::PaintMask || animationType == ToolType::PaintFadingMask) paintFrame(*zone);
    if (animationType == ToolType::Advance) advanceFrame(*zone);
    if (animationType == ToolType::Wash) faceVoice(*zone);
    if (hasSpecialAnimation == SpecialAnimation::Trail) trailFrame();
    if (hasSpecialAnimation == SpecialAnimation::RemoveObject) treatmentObjects(button, *zone);
    if (animationType == ToolType::Rub) {
        if (Repository::GAME_STATE == SPA_STATE) heldFrame();
        // One voice line for each hold; release sets the flag again.
        if (canPlayVoice) {
            playFacialVoice();
            canPlayVoice = false;
        }
    }
    if (animationType == ToolType::PlaceStar) starFrame(*zone);
}

void animEngine::removeOnTouch(rt::MovieClip& button, const rt::DisplayObject& zone) {
    const double seconds = myObject == "prosop" ? kTowelRemoveSeconds : kRemoveSeconds;
    for (int i = 1; i <= objectsToRemove; ++i) {
        auto object = getChildByName(myObject + "Remove" + std::to_string(i));
        // A piece is hidden when its fade ends, and hidden pieces are passed over. removalDone
        // looks at alpha instead, so a piece counts as removed as soon as its fade has begun.
        if (!object || !object->visible() || !overlaps(zone, *object)) continue;
        std::weak_ptr<rt::DisplayObject> faded = object;
        rt::Tween::to(tweenTarget(object), seconds, {{"alpha", 0}}, {.onComplete = [faded] {
                          if (auto gone = faded.lock()) gone->setVisible(false);
                      }});
        // Started only from the rest frame, so that a contact lasting many frames does not keep
        // throwing the animation back to its start.
        if (button.currentFrame() == 1) button.gotoAndPlay(2);
    }
}

// Keeps the tool's parts turned to suit the half of the stage it is over. With orientation -1, a
// zone at x -30 becomes 30 in the left half, is left alone there afterwards, and turns back to -30
// in the right half. With orientation 1 the offsets stay as they are and only the rotation changes
// sign, for example from 20 to -20.
void animEngine::mirror(rt::MovieClip& button, rt::DisplayObject& zone) {
    auto dragged = button.getChildByName("objectDraged");
    auto anim = hasAnimation ? button.getChildByName("anim") : nullptr;
    const bool leftHalf = button.x() + currentPage()->x() <= kHalfStage;
    // Left: negative values take the orientation; right: positive ones.
    auto flipWhere = [this, leftHalf](rt::DisplayObject& object, bool position, bool scale) {
        if (position && (leftHalf ? object.x() < 0 : object.x() > 0)) object.setX(object.x() * orientation);
        if (scale && (leftHalf ? object.scaleX() < 0 : object.scaleX() > 0))
            object.setScaleX(object.scaleX() * orientation);
    };
    if (dragged) dragged->setScaleX(leftHalf ? 1 : orientation);
    if (anim) flipWhere(*anim, true, true);
    flipWhere(zone, true, false);
    button.setRotation(leftHalf ? myAngle : -myAngle);
}

void animEngine::paintFrame(const rt::DisplayObject& zone) {
    heldFrame();
    const double x = mouseX(), y = mouseY();
    // Both coordinates have to differ from the last frame's, so a resting finger adds no dots. The
    // dot goes under the hit zone: a finger at x 400 with the zone at -30 paints at 370.
    if (dots_->gateOpen() && x != prevMouseX && y != prevMouseY) dots_->paint({x + zone.x(), y + zone.y()});
    if (soundHolder_ && overlaps(zone, *soundHolder_)) {
        // The flag starts the loop once on entering the area; leaving stops the sound and sets the
        // flag again. The voice flag is not set again there, so its line plays once in a hold.
        if (canPlaySound) {
            loopSound(CREAM_SOUND);
            canPlaySound = false;
        }
        if (canPlayVoice) {
            playMaskVoice();
            canPlayVoice = false;
        }
    } else {
        canPlaySound = true;
        sounds::FxSound::StopSound(CREAM_SOUND);
    }
}

void animEngine::advanceFrame(const rt::DisplayObject& zone) {
    heldFrame();
    // Stops at the last frame. Nothing here turns the clip back, so a second hold goes on from
    // where the first one ended.
    if (auto anim = clip(myObject + "Anim"); anim && anim->currentFrame() < anim->totalFrames())
        anim->gotoAndStop(anim->currentFrame() + 1);
    faceVoice(zone);
}

void animEngine::faceVoice(const rt::DisplayObject& zone) {
    if (soundHolder_ && overlaps(zone, *soundHolder_) && canPlayVoice) {
        playFacialVoice();
        canPlayVoice = false;
    }
}

void animEngine::trailFrame() {
    loopSound(TRAIL_SOUND);
    // At most one piece every 80 ms. The gate closes before the art is looked up, so missing art
    // is not asked for on every frame either.
    if (!addTrail) return;
    addTrail = false;
    trailTimer_ = rt::Scheduler::main().setTimeout(kTrailGapMs, [this] {
        trailTimer_ = 0;
        addTrail = true;
    });
    auto trail = utils::Assets::create(myObject + "Trail");
    if (!trail) return;
    trail->setX(mouseX());
    trail->setY(mouseY());
    trail->setAlpha(0);
    setScale(*trail, 0);
    addChild(trail);
    // A piece grows for 0.5 s and shrinks for 0.5 s, so about twelve are on the screen at a time.
    // The callbacks hold it weakly because the screen may drop it earlier.
    std::weak_ptr<rt::DisplayObject> weakTrail = trail;
    rt::Tween::to(
        tweenTarget(trail), kTrailSeconds, {{"alpha", 1}, {"scale", kTrailScale}}, {.onComplete = [weakTrail] {
            auto grown = weakTrail.lock();
            if (!grown) return;
            rt::Tween::to(tweenTarget(grown), kTrailSeconds, {{"alpha", 0}, {"scale", 0}}, {.onComplete = [weakTrail] {
                              auto gone = weakTrail.lock();
                              if (gone && gone->parent()) gone->parent()->removeChild(gone.get());
                          }});
        }});
}

void animEngine::treatmentObjects(rt::MovieClip& button, const rt::DisplayObject& zone) {
    for (int i = 1; i <= objectsToRemove; ++i) {
        auto object = clip(myObject + std::to_string(i));
        if (!object || !overlaps(zone, *object)) continue;
        // Frame 1 is the tool at rest. Sound and animation start together, and not again until the
        // tool is back on that frame.
        if (button.currentFrame() == 1) {
            button.gotoAndPlay(2);
            const std::string sound = myObject + "Mp3";
            if (!sounds::FxSound::tryPlaySound(sound, 1)) rt::trace("nu a fost gasit sunetul: " + sound);
            if (myObject == "shadowCos") EffectSound::play(CREAM_SOUND);
        }
        // Contact moves the object on towards its last frame, which is what removalDone waits for.
        if (object->currentFrame() < object->totalFrames()) object->gotoAndPlay(object->currentFrame() + 1);
    }
    if (removalDone()) stepDone(myObject);
}

// True when no Remove piece is at full alpha and each numbered object stands on its last frame. A
// name that is not found holds nothing up, so one count serves both sets, and a count of 0 gives
// true at once.
bool animEngine::removalDone() const {
    for (int i = 1; i <= objectsToRemove; ++i) {
        auto removable = getChildByName(myObject + "Remove" + std::to_string(i));
        if (removable && removable->alpha() == 1) return false;
        auto object = clip(myObject + std::to_string(i));
        if (object && object->currentFrame() != object->totalFrames()) return false;
    }
    return true;
}

void animEngine::starFrame(const rt::DisplayObject& zone) {
    // onHit remembers the touch until the release, even if the tool moves off again. A star that
    // is placed or still falling is passed over, because ocupied holds until the fall has ended.
    if (!star_ || !overlaps(zone, *star_) || star_->fieldAs<bool>("ocupied").value_or(false)) return;
    star_->setAlpha(0.5);
    star_->setField("onHit", true);
}

void animEngine::heldFrame() {
    // The 55th held frame reports the step and starts the count over; stepDone ignores later
    // reports of a marked step. The release also sets the count to 0, so short holds do not add
    // up.
    if (++counter != counterLimit) return;
    counter = 0;
    // A step held to its end leaves none of its treatment objects behind (no spot is left on the face).
    if (animationType == ToolType::Advance)
        for (int i = 1; i <= objectsToRemove; ++i) {
            auto object = clip(myObject + std::to_string(i));
            if (object && object->currentFrame() < object->totalFrames())
                object->gotoAndPlay(object->currentFrame() + 1);
        }
    stepDone(myObject);
}

// Release -----------------------------------------------------------------------

void animEngine::onStageUp(rt::MouseEvent&) { release(); }

void animEngine::release() {
    // Any finger up on the stage comes here, also after a press that hit no tool. The frame work
    // stops first, then the press listener that onSliderDown took off is put back.
    setHandler(Handler::None);
    mySlider->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &animEngine::onSliderDown);
    counter = 0;
    canPlayVoice = true;
    if (sounds::FxSound::player().channel(TRAIL_SOUND)) sounds::FxSound::StopSound(TRAIL_SOUND);
    else rt::trace("Sound liliacMp3 not found to Stop");
    if (isShower(myObject)) sounds::FxSound::StopSound(SHOWER_SOUND);
    // The star tool leaves the eyes as they are; starFall opens them once the placed star has
    // fallen.
    if (animationType != ToolType::PlaceStar) openEyes();
    // Only the tool still in hand: one whose work ended at an earlier finger up
    // stays as it is. It goes home from wherever it is, also when the page
    // changed under it.
    auto button = myObject.empty() ? nullptr : heldButton_.lock();
    if (!button) return;
    // Has to come before releaseWork, which clears myObject for several types; putHome needs that
    // name to find the row and the page's clip.
    putHome(*button);
    releaseWork();
}

// Undoes what prepare, pickUp and the held frames changed on the tool. It also suits a tool that
// was pressed but not pulled far enough, since startPull has stored its home by then.
void animEngine::putHome(rt::MovieClip& button) {
    if (auto dragged = button.getChildByName("objectDraged")) {
        dragged->setScaleX(1);
        dragged->setRotation(0);
    } else {
        rt::trace("object doesnt have an objectDragged");
    }
    if (hasAnimDown)
        if (auto down = childClip(button, "animDown")) {
            down->gotoAndPlay(1);
            down->setRotation(0);
            down->setScaleX(1);
        }
    if (hasAnimation)
        if (auto anim = childClip(button, "anim")) anim->gotoAndStop(1);
    button.setRotation(0);
    button.setScaleX(1);
    if (const data::StepRow* row = rowOf(myObject); row && row->animBtn)
        if (auto page = currentPage())
            if (auto anim = childClip(*page, myObject + "Anim")) anim->gotoAndStop(1);
    // The stored home goes in last, over the neutral values set above. A button without these
    // fields stays where it is, at scale 1 and rotation 0.
    button.setX(button.fieldAs<double>("ix").value_or(button.x()));
    button.setY(button.fieldAs<double>("iy").value_or(button.y()));
    button.setScaleX(button.fieldAs<double>("iscaleX").value_or(1));
    button.setScaleY(button.fieldAs<double>("iscaleY").value_or(1));
    button.setRotation(button.fieldAs<double>("irotation").value_or(0));
}

void animEngine::releaseWork() {
    switch (animationType) {
    case ToolType::PaintMask:
        canPlaySound = true;
        sounds::FxSound::StopSound(CREAM_SOUND);
        break;
    case ToolType::PaintFadingMask:
        canPlaySound = true;
        sounds::FxSound::StopSound(CREAM_SOUND);
        // The layer is looked up by the tool's name, so myObject is cleared only afterwards.
        if (auto layer = maskLayer(myObject)) fadeReleasedCream(layer);
        myObject.clear();
        break;
    case ToolType::Rub:
    case ToolType::Wash:
    case ToolType::Advance: myObject.clear(); break;
    case ToolType::PlaceStar:
        if (star_ && star_->fieldAs<bool>("onHit").value_or(false) &&
            !star_->fieldAs<bool>("ocupied").value_or(false)) {
            star_->setAlpha(1);
            star_->setField("ocupied", true);
            if (auto marker = getChildByName(star_->name() + "Remove")) marker->setVisible(false);
            stepDone(myObject);
        }
        // A newly placed star and one already there both get a fresh 1.5 s. The old timer is
        // cancelled so that it cannot cut this short.
        if (star_ && star_->fieldAs<bool>("ocupied").value_or(false)) {
            rt::Scheduler::main().cancel(starTimer_);
            starTimer_ = rt::Scheduler::main().setTimeout(kStarStayMs, [this] {
                starTimer_ = 0;
                starFall();
            });
        }
        if (star_) star_->setField("onHit", false);
        myObject.clear();
        break;
    case ToolType::TapInPlace:
        // A page less than 10 units from where it stood at the press counts as unmoved: 360 then
        // and 365 now clears the tool. Otherwise its name and type stay set.
        if (auto page = currentPage(); page && std::abs(page->x() - pageXAtPickUp_) < kPlaceTolerance) {
            animationType = ToolType::None;
            myObject.clear();
        }
        break;
    default: break;
    }
}

void animEngine::openEyes() {
    // On frame 1 the eyes are at rest, and there is no closing to play back.
    if (ochi_ && ochi_->currentFrame() != 1) ochi_->gotoAndPlay(kEyesOpening);
}

void animEngine::starFall() {
    rt::trace("star fall...");
    // The fall can also begin with a page change or another tool's pick-up, so the timer is
    // cancelled to keep it from starting a second one.
    rt::Scheduler::main().cancel(starTimer_);
    starTimer_ = 0;
    if (!star_ || !star_->fieldAs<bool>("ocupied").value_or(false)) return;
    std::weak_ptr<animEngine> self = sharedAs<animEngine>();
    // A star resting at 400 falls to 1400 as it fades, then returns to 400 unseen, its alpha being
    // 0. Only then is ocupied cleared, so no star can be placed during the fall.
    rt::Tween::to(tweenTarget(star_), kStarFallSeconds, {{"alpha", 0}, {"y", star_->y() + kStarFallDistance}},
                  {.onComplete = [self] {
                      auto engine = self.lock();
                      if (!engine || !engine->star_) return;
                      auto& star = *engine->star_;
                      star.setY(star.fieldAs<double>("iy").value_or(star.y()));
                      star.setField("ocupied", false);
                      engine->openEyes();
                  }});
}

}  // namespace com::screens
