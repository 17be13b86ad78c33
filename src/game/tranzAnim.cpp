/*
 * Lets the clip's timeline drive a screen change through scripts on five frames. The first frame
 * of each part shuts off input, the back key and the banner; the last one reports to listeners,
 * and the opening part may also give input back.
 */
#include "tranzAnim.h"

#include <array>
#include <string_view>

#include "DocumentClass.h"
#include "com/data/Repository.h"

using com::data::Repository;

tranzAnim::tranzAnim() {
    addFrameScript(IDLE_FRAME, [this] { stop(); });
    addFrameScript(CLOSE_FRAME, [this] { startPart(); });
    addFrameScript(COVERED_FRAME, [this] { covered(); });
    addFrameScript(OPEN_FRAME, [this] { startPart(); });
    addFrameScript(UNCOVERED_FRAME, [this] { uncovered(); });
}

// An exact, case-sensitive match; a state not listed leaves input and back key off after opening.
bool tranzAnim::opensInputIn(const std::string& gameState) {
    static constexpr std::array<std::string_view, 6> states = {"playerSelectScreen", "makeupScreen", "dressupScreen",
                                                               "introScreen",        "photoScreen",  "gameScreen"};
    for (std::string_view s : states)
        if (s == gameState) return true;
    return false;
}

void tranzAnim::startPart() {
    setParentInput(false);
    Repository::BACK_KEY_READY = false;
    DocumentClass::myAds.hideBanner();
}

void tranzAnim::covered() {
    // Stops before dispatching, so a listener that restarts the clip from its handler is not
    // halted afterwards.
    stop();
    rt::Event closed(CLOSED);
    dispatchEvent(closed);
}

void tranzAnim::uncovered() {
    // Other screens (the village) turn input and the back key on themselves, after their own delay.
    if (opensInputIn(Repository::GAME_STATE)) {
        setParentInput(true);
        Repository::BACK_KEY_READY = true;
    }
    rt::Event opened(OPENED);
    dispatchEvent(opened);
}

void tranzAnim::setParentInput(bool on) {
    // A curtain without a parent has no input to switch, but the caller's other steps still run.
    if (auto* screen = parent()) {
        screen->setMouseEnabled(on);
        screen->setMouseChildren(on);
    }
}
