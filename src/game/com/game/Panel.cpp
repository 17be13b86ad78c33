/*
 * Remembers in one list the buttons that onTap gave listeners, so stopTaps can release them
 * together, and supplies the score text and back handler that panels share.
 */
#include "com/game/Panel.h"

#include <string>

#include "com/screens/gameScreen.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/core/text_field.h"

namespace com::game {

void Panel::stopTaps() {
    for (const auto& button : tapped_) button->removeListenersOf(this);
    // Emptied so that a later call, such as the destructor's after destroy, finds nothing left to
    // release.
    tapped_.clear();
}

void Panel::showScore() {
    if (auto text = getChildByNameAs<rt::TextField>("score_txt")) text->setText(rt::numberText(screen_.SCORE()));
}

void Panel::onBack(rt::MouseEvent& event) {
    event.stopPropagation();
    screen_.backClicked();
}

rt::DisplayObjectPtr Panel::findButton(std::string_view childName) const {
    auto button = getChildByName(childName);
    if (!button) rt::trace("ERROR: " + className() + " has no " + std::string(childName));
    return button;
}

}  // namespace com::game
