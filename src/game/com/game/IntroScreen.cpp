/*
 * Prepares the tutorial clip to show the selected bride and arms the play button once the panel is
 * on the stage. A tap on it stops the clip and switches to the game.
 */
#include "com/game/IntroScreen.h"

#include "com/data/Repository.h"
#include "com/screens/gameScreen.h"
#include "com/utils/Assets.h"
#include "runtime/core/log.h"

using com::data::Repository;

namespace com::game {

IntroScreen::IntroScreen(screens::gameScreen& screen) : Panel(screen) {
    if (auto clip = tutorial()) {
        std::vector<int> frames;
        if (auto* library = utils::Assets::library()) frames = library->hookFrames(clip->className(), BRIDE_HOOK);
        // The clip owns the script, so a strong pointer in it would keep the clip alive forever.
        std::weak_ptr<rt::MovieClip> weak = clip;
        // Falls back to frame 1 when no hook frame is found. The selection is read each time the
        // script runs, not here.
        clip->addFrameScript(frames.empty() ? 1 : frames.front(), [weak] {
            auto owner = weak.lock();
            auto basket = owner ? owner->getChildByNameAs<rt::MovieClip>("basket") : nullptr;
            if (basket) basket->gotoAndStop(Repository::persSelected);
        });
    }
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &IntroScreen::onAddedToStage);
}

void IntroScreen::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &IntroScreen::onAddedToStage);
    onTap("playBtn", &IntroScreen::onPlay);
}

void IntroScreen::onPlay(rt::MouseEvent&) {
    if (auto clip = tutorial()) clip->stop();
    screen_.switchState(screens::gameScreen::SUB_IN_GAME);
}

void IntroScreen::destroy() {
    rt::trace("IntroScreen destroyed !");
    stopTaps();
}

}  // namespace com::game
