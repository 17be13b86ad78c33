#include "com/screens/animEngine.h"

#include <cmath>

#include "com/data/Repository.h"
#include "com/screens/EffectSound.h"
#include "com/screens/ToolSlider.h"
#include "com/sounds/FxSound.h"
#include "com/utils/Assets.h"
#include "com/utils/ScreenServices.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "tranzAnim.h"

using com::data::Repository;

namespace com::screens {

// A row's number as it is, so that the log and the pick-up's refusal of an
// unknown type read it unchanged.
ToolType toolTypeOf(const data::StepRow& row) { return static_cast<ToolType>(row.animationType); }

SpecialAnimation specialAnimationOf(const data::StepRow& row) {
    if (row.specialAnimation == "removeObject") return SpecialAnimation::RemoveObject;
    if (row.specialAnimation == "trail") return SpecialAnimation::Trail;
    return SpecialAnimation::None;
}

namespace {

constexpr const char* CREAM_SOUND = "cremaMp3";
constexpr const char* SHOWER_SOUND = "dusMp3";
constexpr const char* TRAIL_SOUND = "liliacMp3";
constexpr const char* CHECK_SOUND = "clingMp3";
constexpr const char* FACIAL_STATE = "cleanupScreen";
constexpr const char* SPA_STATE = "spaScreen";
constexpr const char* PULL_HINT = "pullHint";

std::weak_ptr<rt::PropertyTarget> tweenTarget(const std::shared_ptr<rt::DisplayObject>& object) { return object; }

bool isShower(const std::string& tool) { return tool == "dus1" || tool == "dus2" || tool == "dus3"; }

bool overlaps(const rt::DisplayObject& a, const rt::DisplayObject& b) { return a.hitTestObject(b); }

void loopSound(const std::string& name) { sounds::FxSound::playLogged(name); }

std::shared_ptr<rt::MovieClip> childClip(const rt::DisplayObject& parent, const std::string& name) {
    const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&parent);
    return container ? container->getChildByNameAs<rt::MovieClip>(name) : nullptr;
}

void setScale(rt::DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}

}  // namespace

animEngine::animEngine() { addEventListener(rt::Event::ADDED_TO_STAGE, this, &animEngine::onAddedToStage); }

animEngine::~animEngine() {
    rt::Scheduler::main().cancel(trailTimer_);
    rt::Scheduler::main().cancel(starTimer_);
    if (tempFade_) rt::Tween::kill(tempFade_);
    if (auto stage = Repository::STAGE_REF.lock()) stage->removeListenersOf(this);
}

animEngine::animEngine(std::vector<data::StepRow> steps, Callback addVillage, Callback destroyParent) : animEngine() {
    myElementsArray = std::move(steps);
    mySlider = getChildByNameAs<ToolSlider>("mySlider");
    addVillage_ = std::move(addVillage);
    destroyParent_ = std::move(destroyParent);
}

// Set-up ------------------------------------------------------------------------

void animEngine::onAddedToStage(rt::Event&) {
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
    if (backBtn_) backBtn_->addEventListener(rt::MouseEvent::CLICK, this, &animEngine::onBack);
    if (!mySlider) mySlider = getChildByNameAs<ToolSlider>("mySlider");
    if (!mySlider) return;

    addChild(mySlider);
    if (curtain_) setChildIndex(mySlider.get(), getChildIndex(curtain_.get()) - 1);
    mySlider->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &animEngine::onSliderDown);
    mySlider->addEventListener(ToolSlider::CHANGED_STEP, this, &animEngine::onChangedStep);
    if (auto stage = Repository::STAGE_REF.lock())
        stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, &animEngine::onStageUp);

    for (const data::StepRow& row : myElementsArray) {
        const ToolType type = toolTypeOf(row);
        if (type == ToolType::PaintMask || type == ToolType::PaintFadingMask) {
            if (auto layer = maskLayer(row.nume)) {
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
            auto check = page->getChildByName(row.nume + "Bifa");
            if (!check) continue;
            check->setVisible(false);
            check->setMouseEnabled(false);
            ++totalChecks;
            rt::trace("totalChecks " + std::to_string(totalChecks));
        }
    }
    if (auto second = mySlider->page(2))
        if (auto extra = second->getChildByName("steaBifa")) extra->setVisible(false);
    if (auto sheen = getChildByName("prosopRemove1")) sheen->setAlpha(0);
    if (star_) star_->setAlpha(0);
}

// Pick-up -----------------------------------------------------------------------

void animEngine::setHandler(Handler handler) {
    if (handler_ == handler) return;
    if (handler_ == Handler::None) addEventListener(rt::Event::ENTER_FRAME, this, &animEngine::onFrame);
    if (handler == Handler::None) removeEventListener(rt::Event::ENTER_FRAME, this, &animEngine::onFrame);
    handler_ = handler;
}

void animEngine::onFrame(rt::Event&) {
    if (handler_ == Handler::Pull) pullFrame();
    else if (handler_ == Handler::Follow) followFrame();
    prevMouseX = mouseX();
    prevMouseY = mouseY();
}

void animEngine::onSliderDown(rt::MouseEvent& event) {
    setHandler(Handler::None);
    mySlider->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &animEngine::onSliderDown);
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    const std::string name = target ? target->name() : std::string();
    myObject = name.size() > 3 ? name.substr(0, name.size() - 3) : std::string();
    rt::trace("myObject " + myObject);
    auto page = currentPage();
    auto button = page ? page->getChildByNameAs<rt::MovieClip>(name) : nullptr;
    if (name.ends_with("Btn") && button && button.get() == target) {
        heldButton_ = button;
        prepare(button);
    } else {
        myObject.clear();
        heldButton_.reset();
    }
}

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
        lastObject = myObject;
        showMaskLayer(myObject);
        break;
    case ToolType::PaintFadingMask:
        countRemovable();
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
    button->setField("ix", button->x());
    button->setField("iy", button->y());
    button->setField("iscaleX", button->scaleX());
    button->setField("iscaleY", button->scaleY());
    button->setField("irotation", button->rotation());
    initY = mouseY();
    setHandler(Handler::Pull);
}

void animEngine::pullFrame() {
    if (mouseY() >= initY - kPullDistance) return;
    auto button = heldButton_.lock();
    if (!button) return;
    pickUp(*button);
}

void animEngine::pickUp(rt::MovieClip& button) {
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
    orientation = button.x() < 0 ? -1 : 1;
    setHandler(Handler::Follow);
    button.setRotation(myAngle);
    if (hasAnimation)
        if (auto anim = childClip(button, "anim")) anim->gotoAndPlay(2);
    mySlider->stopSlider();
    if (isShower(myObject)) loopSound(SHOWER_SOUND);
}

void animEngine::followFrame() {
    auto page = currentPage();
    auto button = heldButton_.lock();
    if (!page || !button || button->parent() != page.get()) return;
    const rt::Point finger{mouseX(), mouseY()};
    button->setX(finger.x - page->x());
    button->setY(finger.y - page->y());
    toolWork(*button);
}

// Work while held ---------------------------------------------------------------

void animEngine::toolWork(rt::MovieClip& button) {
    auto zone = button.getChildByName("hitZone");
    if (!zone) return;
    if (objectsToRemove != 0 && animationType != ToolType::Advance) removeOnTouch(button, *zone);
    if (canFlip) mirror(button, *zone);
    if (animationType == ToolType::Wash) {
        if (canFlip) {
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
        if (!object || !object->visible() || !overlaps(zone, *object)) continue;
        std::weak_ptr<rt::DisplayObject> faded = object;
        rt::Tween::to(tweenTarget(object), seconds, {{"alpha", 0}}, {.onComplete = [faded] {
                          if (auto gone = faded.lock()) gone->setVisible(false);
                      }});
        if (button.currentFrame() == 1) button.gotoAndPlay(2);
    }
}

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
    if (dots_->gateOpen() && x != prevMouseX && y != prevMouseY) dots_->paint({x + zone.x(), y + zone.y()});
    if (soundHolder_ && overlaps(zone, *soundHolder_)) {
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
        if (button.currentFrame() == 1) {
            button.gotoAndPlay(2);
            const std::string sound = myObject + "Mp3";
            if (!sounds::FxSound::tryPlaySound(sound, 1)) rt::trace("nu a fost gasit sunetul: " + sound);
            if (myObject == "shadowCos") EffectSound::play(CREAM_SOUND);
        }
        if (object->currentFrame() < object->totalFrames()) object->gotoAndPlay(object->currentFrame() + 1);
    }
    if (removalDone()) stepDone(myObject);
}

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
    if (!star_ || !overlaps(zone, *star_) || star_->fieldAs<bool>("ocupied").value_or(false)) return;
    star_->setAlpha(0.5);
    star_->setField("onHit", true);
}

void animEngine::heldFrame() {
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
    setHandler(Handler::None);
    mySlider->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &animEngine::onSliderDown);
    counter = 0;
    canPlayVoice = true;
    if (sounds::FxSound::player().channel(TRAIL_SOUND)) sounds::FxSound::StopSound(TRAIL_SOUND);
    else rt::trace("Sound liliacMp3 not found to Stop");
    if (isShower(myObject)) sounds::FxSound::StopSound(SHOWER_SOUND);
    if (animationType != ToolType::PlaceStar) openEyes();
    // Only the tool still in hand: one whose work ended at an earlier finger up
    // stays as it is. It goes home from wherever it is, also when the page
    // changed under it.
    auto button = myObject.empty() ? nullptr : heldButton_.lock();
    if (!button) return;
    putHome(*button);
    releaseWork();
}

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
        if (auto page = currentPage(); page && std::abs(page->x() - pageXAtPickUp_) < kPlaceTolerance) {
            animationType = ToolType::None;
            myObject.clear();
        }
        break;
    default: break;
    }
}

void animEngine::openEyes() {
    if (ochi_ && ochi_->currentFrame() != 1) ochi_->gotoAndPlay(kEyesOpening);
}

void animEngine::starFall() {
    rt::trace("star fall...");
    rt::Scheduler::main().cancel(starTimer_);
    starTimer_ = 0;
    if (!star_ || !star_->fieldAs<bool>("ocupied").value_or(false)) return;
    std::weak_ptr<animEngine> self = sharedAs<animEngine>();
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

// Page change -------------------------------------------------------------------

void animEngine::onChangedStep(rt::Event&) {
    setHandler(Handler::None);
    starFall();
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
    if ((animationType == ToolType::PaintMask || dusUsed) && layer) {
        std::weak_ptr<animEngine> self = sharedAs<animEngine>();
        std::weak_ptr<rt::MovieClip> weakLayer = layer;
        rt::Tween::to(tweenTarget(layer), kPageFadeSeconds, {{"alpha", 0}}, {.onComplete = [self, weakLayer] {
                          auto engine = self.lock();
                          auto faded = weakLayer.lock();
                          if (!engine || !faded) return;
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
    rt::Tween::killTweensOf(layer.get());
    layer->setVisible(true);
    layer->setAlpha(1);
    layer->setMask(dotLayer_);
    maskedLayer_ = layer;
}

void animEngine::finishFade(const std::shared_ptr<rt::MovieClip>& layer) {
    if (!tempFade_) return;
    rt::Tween::kill(tempFade_);
    tempFade_ = 0;
    layer->setAlpha(0);
    dots_->clear();
}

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
    const bool counts = Repository::GAME_STATE == FACIAL_STATE ||
                        (Repository::GAME_STATE == SPA_STATE && !utils::ScreenServices::makeupUnlocked());
    if (!counts) return;
    auto page = currentPage();
    auto check = page ? page->getChildByName(tool + "Bifa") : nullptr;
    if (!check) {
        rt::trace("nu mai gaseste bifa");
        return;
    }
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
    if (leaving_) return;
    leaving_ = true;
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

int animEngine::countNumbered(const std::string& prefix) const {
    int count = 0;
    while (getChildByName(prefix + std::to_string(count + 1))) ++count;
    return count;
}

}  // namespace com::screens
