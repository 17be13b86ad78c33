/*
 * Takes the brush from takeOut through finger down, a follow step on each frame and finger up,
 * with putAway as the way out of any of these. The frame listener's id doubles as the painting
 * flag, and endPainting clears it both for a finished stroke and for an abandoned one. Only finger
 * up hands the drawing to the pick's callback.
 */
#include "com/screens/MakeupBrush.h"

#include <cmath>

#include "com/screens/EffectSound.h"
#include "com/screens/Pulse.h"
#include "com/utils/Assets.h"
#include "runtime/core/log.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/time/tween.h"

namespace com::screens {

MakeupBrush::MakeupBrush(rt::DisplayObjectContainer& screen) : screen_(screen) {}

MakeupBrush::~MakeupBrush() {
    // The listeners and the pending timeout hold a bare this pointer, so both must end before the
    // object does.
    putAway();
    rt::Scheduler::main().cancel(soundPause_);
}

rt::BitmapDataPtr MakeupBrush::patternPicture(const std::string& patternSymbol) {
    auto pattern = utils::Assets::create(patternSymbol);
    if (!pattern) return nullptr;
    const int width = int(pattern->width());
    const int height = int(pattern->height());
    // Sizes are cut to whole pixels, so a pattern under one pixel wide or high gives null instead
    // of an empty bitmap.
    if (width <= 0 || height <= 0) return nullptr;
    auto picture = std::make_shared<rt::BitmapData>(width, height, true, 0x00000000);
    // Moves the pattern's origin to the middle of the picture: one of 40 by 30 is drawn at 20, 15.
    rt::drawInto(*picture, *pattern, rt::Matrix::translation(width / 2.0, height / 2.0));
    return picture;
}

void MakeupBrush::takeOut(Pick pick) {
    putAway();
    clip_ = utils::Assets::createAs<rt::MovieClip>(SYMBOL);
    if (!clip_) {
        rt::trace("ERROR: art has no symbol " + std::string(SYMBOL));
        return;
    }
    screen_.addChild(clip_);
    clip_->setMouseEnabled(false);
    Pulse::storeRestScale(*clip_);
    Pulse::setCanAnim(*clip_, true);
    Pulse::animIn(clip_);
    downListener_ = clip_->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { onMouseDownF(); });
    clip_->setX(kRestX);
    clip_->setY(kRestY);
    clip_->gotoAndStop(pick.frameLabel);

    layer_ = std::move(pick.layer);
    bride_ = pick.bride;
    onStrokeEnd_ = std::move(pick.onStrokeEnd);
    // Without a layer the brush is still out and follows the finger, but draws nothing.
    if (!layer_) return;
    layer_->setVisible(true);
    layer_->setScrollRect(rt::Rectangle{0, 0, layer_->width(), layer_->height()});
    auto& pen = layer_->graphics();
    pen.lineStyle(kThickness);
    if (pick.picture) pen.lineBitmapStyle(pick.picture, rt::Matrix{}, false, true);
    pen.moveTo(pick.penStart.x, pick.penStart.y);
}

void MakeupBrush::putAway() {
    // Must run while clip_ is still set, because the frame listener is removed through it.
    endPainting();
    if (!clip_) return;
    clip_->removeEventListener(downListener_);
    downListener_ = 0;
    rt::Tween::killTweensOf(clip_.get());
    if (auto* parent = clip_->parent()) parent->removeChild(clip_.get());
    clip_.reset();
    layer_.reset();
    onStrokeEnd_ = nullptr;
}

void MakeupBrush::onMouseDownF() {
    // A second press during a stroke would overwrite the listener ids and leave the first pair
    // attached for good.
    if (painting() || !clip_) return;
    auto* stage = screen_.stage();
    if (!stage) return;
    Pulse::setCanAnim(*clip_, false);
    frameListener_ = clip_->addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onEnterFrame(); });
    // The stage is remembered because the listener has to come off this same one, even if the
    // screen has left it by then.
    upStage_ = stage->sharedAs<rt::Stage>();
    upListener_ = stage->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { onMouseUpF(); });
}

void MakeupBrush::onEnterFrame() {
    if (!clip_) return;
    clip_->setX(screen_.mouseX());
    clip_->setY(screen_.mouseY());
    // The bride is held weakly; once it is gone the brush still follows the finger but no longer
    // draws.
    auto bride = bride_.lock();
    if (!layer_ || !bride) return;
    auto tip = clip_->getChildByName(TIP);
    const double tipX = tip ? tip->x() : 0;
    const double tipY = tip ? tip->y() : 0;
    // The tip's offset is in brush units and the pen works in layer units, so it is divided by the
    // bride's scale: a tip 30 to the right at scale 1.5 adds 20. A scale of zero counts as 1.
    const double scaleX = bride->scaleX() != 0 ? bride->scaleX() : 1;
    const double scaleY = bride->scaleY() != 0 ? bride->scaleY() : 1;
    layer_->graphics().lineTo(layer_->mouseX() + tipX / scaleX, layer_->mouseY() + tipY / scaleY);
    if (canPlaySound_ && tip && layer_->hitTestObject(*tip)) playSoundFard();
}

void MakeupBrush::playSoundFard() {
    EffectSound::play(SOUND);
    canPlaySound_ = false;
    // Finger up allows the sound again before the timeout has run, so an older one may be pending;
    // left alone, it would cut the new pause short.
    rt::Scheduler::main().cancel(soundPause_);
    soundPause_ = rt::Scheduler::main().setTimeout(kSoundPauseMs, [this] {
        soundPause_ = 0;
        canPlaySound_ = true;
    });
}

void MakeupBrush::onMouseUpF() {
    // Leaves the layer and the callback in place, so the next press goes on with the same drawing.
    endPainting();
    if (clip_) {
        Pulse::setCanAnim(*clip_, true);
        Pulse::animIn(clip_);
        clip_->setX(kRestX);
        clip_->setY(kRestY);
    }
    canPlaySound_ = true;
    EffectSound::stop(SOUND);
    if (layer_ && onStrokeEnd_) onStrokeEnd_(layer_->graphics().commands());
}

void MakeupBrush::endPainting() {
    // Each id is checked before use, so calling this twice or with no stroke running does nothing.
    if (frameListener_ && clip_) clip_->removeEventListener(frameListener_);
    frameListener_ = 0;
    if (auto stage = upStage_.lock(); stage && upListener_) stage->removeEventListener(upListener_);
    upListener_ = 0;
    upStage_.reset();
}

}  // namespace com::screens
