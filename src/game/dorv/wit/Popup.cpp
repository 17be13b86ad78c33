/*
 * Builds a panel from overridable steps, opens it by growing its container and closes it by an
 * animation that ends in removal from the parent. The order is build, init, then show; init
 * supplies the content rectangle that scaleToScreen divides by. OK, cancel and a finger on the
 * overlay end in destroy, which runs the closing animation, and destroyCompleting then sends the
 * last event and detaches the popup.
 */
#include "dorv/wit/Popup.h"

#include <algorithm>

#include "dorv/force/Animator.h"
#include "dorv/force/Core.h"
#include "dorv/force/SpecialEvent.h"
#include "dorv/wit/BaseScreenManager.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"

namespace dorv::wit {

using rt::numberText;

Popup::Popup(BaseScreenManager& screenManager, bool withOverlay)
    : force::PillarClip(screenManager.getRoot()), hasOverlay(withOverlay), manager(&screenManager) {
    setResizeable(false);
    setVisible(false);
}

// Runs after the constructor because it calls virtual steps: from the base constructor, a
// subclass's own background and buttons would not be reached.
void Popup::build() {
    auto root = manager->getRoot();
    container = std::make_shared<force::PillarClip>(root);
    addChild(container);
    generateBackground();
    if (background) container->addChild(background);
    generateButtons();
    if (hasOverlay) {
        overlay = std::make_shared<Overlay>(root);
        overlay->addEventListener(Overlay::CLICKED, this, &Popup::atCancel);
    }
    tie(cancelButton, &Popup::atCancel);
    tie(okButton, &Popup::atOk);
    DESTROY_ANIMATION = {{"scaleX", 3 * scaleX()}, {"scaleY", 3 * scaleY()}, {"alpha", 0}};
}

void Popup::generateButtons() {
    okButton = std::make_shared<rt::MovieClip>();
    cancelButton = std::make_shared<rt::MovieClip>();
}

void Popup::tie(const std::shared_ptr<rt::MovieClip>& button, void (Popup::*action)(rt::Event&)) {
    // An overridden generateButtons may leave a button null; the popup then simply has no such
    // control.
    if (!button) return;
    auto listener = force::CoreListener::bound(this, action);
    listener.addTo(*button, rt::MouseEvent::CLICK, false, 0);
    enlistEvent(button, rt::MouseEvent::CLICK, listener);
}

void Popup::init(rt::DisplayObjectContainer& parent, std::any okvalue, std::any cancelvalue) {
    auto root = manager->getRoot();
    parentContainer = &parent;
    if (overlay) {
        overlay->init(*this, root->gameWidth, root->gameHeight);
        // The overlay was just added on top. With the container at 0 and the overlay at 1, this
        // moves the overlay to 0 and the container to 1, so the dim layer does not cover the
        // content.
        setChildIndex(overlay.get(), getChildIndex(container.get()));
    }
    setX(root->gameWidth / 2.0);
    setY(root->gameHeight / 2.0);
    okValue = std::move(okvalue);
    cancelValue = std::move(cancelvalue);
    parent.addChild(sharedAs<Popup>());
    container->setResizeable(true);
    container->draw();
    generateContent();
    // A rectangle already set, for instance by generateContent, is kept. Otherwise the bounds are
    // measured in the container's own coordinates, so its current scale does not enter into them.
    if (!contentRectangle)
        contentRectangle = background ? background->getBounds(container.get()) : container->getBounds(container.get());
}

void Popup::firePopupEvent(const char* type) {
    force::SpecialEvent event(type, sharedAs<Popup>());
    dispatchEvent(event);
}

void Popup::atOk(rt::Event&) {
    // Holds the popup alive to the end of the method, since the callback or a listener may drop
    // the last outside reference. Both run before the close begins.
    auto self = sharedAs<Popup>();
    if (onOk) onOk();
    firePopupEvent(OK_PRESSED);
    destroy();
}

void Popup::atCancel(rt::Event&) {
    auto self = sharedAs<Popup>();
    if (onCancel) onCancel();
    firePopupEvent(CANCEL_PRESSED);
    destroy();
}

void Popup::show() {
    // The scale found here is the target of the opening: a container at 0.5 is set to 0 and grows
    // back to 0.5. Any scaling must therefore be done before show.
    const double sx = container->scaleX();
    const double sy = container->scaleY();
    container->setScaleX(0);
    container->setScaleY(0);
    setVisible(true);
    force::Animator::summon();
    showing_ =
        force::Animator::main()->add(container, SHOW_TIME, {{"scaleX", sx}, {"scaleY", sy}},
                                     {.endFunction = [weak = std::weak_ptr(sharedAs<Popup>())](const will::Arguments&) {
                                         if (auto self = weak.lock()) {
                                             self->showing_.reset();
                                             self->showEnd();
                                         }
                                     }});
    if (overlay) overlay->show();
}

void Popup::showEnd() { firePopupEvent(SHOWED); }

void Popup::destroy() {
    // Closing twice would end twice; an opening still running would undo the close.
    if (closing_) return;
    // Nothing here clears this flag again, so a popup closes once and a later opening takes a new
    // one.
    closing_ = true;
    if (showing_) {
        showing_->kill();
        showing_.reset();
    }
    force::Animator::summon();
    // Unlike the opening, this end function holds a strong pointer, so the popup lives until
    // destroyCompleting has run even if its owner lets go at once.
    force::Animator::main()->add(
        container, CLOSE_TIME, DESTROY_ANIMATION,
        {.endFunction = [self = sharedAs<Popup>()](const will::Arguments&) { self->destroyCompleting(); }});
    if (overlay) overlay->hide();
}

void Popup::destroyCompleting() {
    auto self = sharedAs<Popup>();
    // The event must precede the removal of listeners, or nobody would hear it. Leaving the parent
    // comes last and may drop a reference, which `self` outlasts.
    firePopupEvent(EVENT_DESTROYED);
    removeAllEventListeners();
    setVisible(false);
    if (auto* holder = parent()) holder->removeChild(this);
}

void Popup::scaleToScreen(double widthRatio, double heightRatio) {
    auto root = manager->getRoot();
    const rt::Rectangle content = contentRectangle.value_or(rt::Rectangle{});
    const double w = content.width;
    const double h = content.height;
    const double tx = root->gameWidth * widthRatio * root->inverse_minRatio;
    const double ty = root->gameHeight * heightRatio * root->inverse_minRatio;
    // The smaller ratio wins, so the content exceeds neither limit: a 400 x 200 content with
    // limits 600 and 150 gives 1.5 and 0.75, hence 0.75. Width and height are divisors, so init
    // must have measured a content that is not empty.
    const double r = std::min(tx / w, ty / h);
    rt::trace("#Scale to screen " + numberText(r) + " :" + numberText(w) + " - " + numberText(h) + " //\\ " +
              numberText(tx) + " " + numberText(ty));
    container->baseScaleX = r;
    container->baseScaleY = r;
    container->draw();
}

}  // namespace dorv::wit
