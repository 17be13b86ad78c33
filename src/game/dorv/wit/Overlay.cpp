/*
 * Draws a rectangle and fades it in and out by its alpha, with finger listeners attached only from
 * show until hide. It must be initialised first, since show and hide do nothing until init has set
 * `available`. Both go through one fade helper, whose end step fires the finished event.
 */
#include "dorv/wit/Overlay.h"

#include "dorv/force/Animator.h"

namespace dorv::wit {

Overlay::Overlay(const std::shared_ptr<force::Core>& root) : force::Background(root) {
    setResizeable(false);
    constantProportions = false;
}

void Overlay::init(rt::DisplayObjectContainer& parent, double w, double h, double a, uint32_t c) {
    theOverlay = std::make_shared<rt::MovieClip>();
    // The fill is opaque; dimming comes from the clip's alpha alone, which starts at 0 and is
    // animated up to overlay_alpha.
    theOverlay->graphics().beginFill(c, 1);
    theOverlay->graphics().drawRect(-w / 2, -h / 2, w, h);
    theOverlay->graphics().endFill();
    theOverlay->setAlpha(0);
    overlay_alpha = a;
    addChild(theOverlay);
    setVisible(false);
    available = true;
    parent.addChild(sharedAs<Overlay>());
}

void Overlay::fade(int64_t time, double alpha, force::EaseFunction ease, std::function<void()> atEnd) {
    if (fading_) fading_->kill();
    force::Animator::summon();
    fading_ = force::Animator::main()->add(
        theOverlay, time, {{"alpha", alpha}},
        {.endFunction =
             [weak = std::weak_ptr(sharedAs<Overlay>()), atEnd = std::move(atEnd)](const will::Arguments&) {
                 // The weak pointer keeps a running fade from holding the overlay alive, and
                 // atEnd, which captures a bare `this`, runs only while the lock holds. `fading_`
                 // is cleared first, so that a fade started by a listener inside atEnd is not
                 // forgotten afterwards.
                 if (auto self = weak.lock()) {
                     self->fading_.reset();
                     atEnd();
                 }
             },
         .ease = ease});
}

void Overlay::show() {
    if (!available) return;
    setVisible(true);
    registerEvents();
    fade(show_time, overlay_alpha, &force::Easing::normal, [this] { fireEvent(SHOW_FINISHED); });
}

void Overlay::hide() {
    if (!available) return;
    // Listeners go before the fade starts, so a finger during the fade-out is no longer swallowed
    // or reported here.
    unregisterEvents();
    fade(hide_time, 0, &force::Easing::easeIn, [this] {
        setVisible(false);
        fireEvent(HIDE_FINISED);
    });
}

void Overlay::registerEvents() {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Overlay::onFingerDown, true, 1000);
    addEventListener(rt::MouseEvent::CLICK, this, &Overlay::onTap, true, 1000);
}

void Overlay::unregisterEvents() {
    // The capture flag has to match the one given at registration, or the listener would stay
    // attached.
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Overlay::onFingerDown, true);
    removeEventListener(rt::MouseEvent::CLICK, this, &Overlay::onTap, true);
}

void Overlay::onFingerDown(rt::MouseEvent& event) {
    event.stopImmediatePropagation();
    if (clickable) fireEvent(CLICKED);
}

// Only swallows the click; the report was already made at finger down, so one tap gives one
// CLICKED.
void Overlay::onTap(rt::MouseEvent& event) {
    event.preventDefault();
    event.stopImmediatePropagation();
}

void Overlay::beginVisible() {
    setAlpha(1);
    setVisible(true);
}

}  // namespace dorv::wit
