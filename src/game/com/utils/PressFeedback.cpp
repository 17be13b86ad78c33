#include "com/utils/PressFeedback.h"

#include "runtime/core/display_object.h"
#include "runtime/core/event.h"

namespace com::utils {
namespace {

void scaleTarget(rt::Event& event, double scale) {
    if (auto* button = dynamic_cast<rt::DisplayObject*>(event.currentTarget())) {
        button->setScaleX(scale);
        button->setScaleY(scale);
    }
}

}  // namespace

void shrinkWhilePressed(rt::DisplayObject& button) {
    // The handlers hold nothing, so they may outlive the dialog's owner with its button.
    button.addEventListener(rt::MouseEvent::MOUSE_DOWN, [](rt::Event& e) { scaleTarget(e, kPressedScale); });
    button.addEventListener(rt::MouseEvent::MOUSE_OUT, [](rt::Event& e) { scaleTarget(e, 1); });
}

}  // namespace com::utils
